#pragma once
// A sprite that plays one engine animation (a list of frames with one delay)
// once, a number of times or without end, and calls back when it is done.
//
// Idle after creation, showing the first frame; running between
// runAnimation() and the end of its passes or stopAnimation().
#include <functional>
#include <string>
#include <vector>

#include "frost/render/Animation.h"
#include "frost/render/Sprite.h"

namespace frost {
class Action;
}

class FLAnimationSprite : public frost::Sprite {
public:
    // Any negative loop count plays without end (the callback is never called).
    static constexpr int LOOP_FOREVER = -1;
    // Told which sprite finished.
    using Callback = std::function<void(frost::Node*)>;

    // Autoreleased; null when the animation has no usable first frame.
    static FLAnimationSprite* create(frost::Animation* animation, int loops);
    // An animation of the image files in order, `delay` seconds each; files
    // that cannot be loaded are logged and left out.
    static FLAnimationSprite* create(const std::vector<std::string>& files, float delay, int loops);
    ~FLAnimationSprite() override;

    using frost::Sprite::init;
    // Shows the animation's first frame (false when there is none), keeps the
    // animation and sets its own loop count: 1 when playing without end (the
    // repetition does the rest), `loops` otherwise.
    virtual bool init(frost::Animation* animation, int loops);
    // Shows frame `index` of the animation; an index past the end is ignored.
    virtual void setSpriteFrame(unsigned index);
    // Stops what runs, then plays the animation. Unless it repeats without
    // end, the running flag is cleared at its end and then the callback (if
    // any) is called with this sprite, which stays alive during the call.
    virtual void runAnimation(Callback callback);
    // Stops the animation and shows frame 0.
    virtual void stopAnimation();
    virtual bool isRunningAnimation() const { return running; }
    virtual void setRunningAnimation(bool value) { running = value; }

    int getLoops() const { return loops; }
    frost::Animation* getAnimation() const { return animation; }

protected:
    FLAnimationSprite() = default;

private:
    bool playsForever() const { return loops < 0; }
    void onPlayed(const Callback& callback);
    void setCurrentAction(frost::Action* action);

    frost::Animation* animation = nullptr;  // retained
    int loops = 1;
    bool running = false;
    // Retained while it is the current one, so stopping it later never
    // reaches an action the engine has already let go of.
    frost::Action* currentAction = nullptr;
};
