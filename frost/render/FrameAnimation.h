#pragma once
// The action that plays an Animation on a sprite.
//
// Duration = the animation's duration x its loops. Frame i is shown while the
// progress within the current loop lies in frame i's share of the units; the
// first frame is shown at the first step, the last one at the end. At stop,
// when the animation restores the original frame, the frame the sprite showed
// when the action started is put back (inside RepeatForever that happens at
// the end of every pass); otherwise the last frame shown stays.
// A target that is not a Sprite is left alone.
#include <vector>

#include "frost/core/action/IntervalAction.h"

namespace frost {

class Animation;
class Sprite;
class SpriteFrame;

class FrameAnimation : public IntervalAction {
public:
    // Autoreleased; null without an animation.
    static FrameAnimation* create(Animation* animation);
    ~FrameAnimation() override;

    Animation* animation() const { return animation_; }

    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    FrameAnimation* clone() const override;
    // Index of the frame last shown, -1 before the first.
    int currentFrameIndex() const { return current_; }

protected:
    FrameAnimation() = default;
    bool initWithAnimation(Animation* animation);

private:
    int frameIndexAt(float t) const;

    Animation* animation_ = nullptr;      // retained
    SpriteFrame* originalFrame_ = nullptr;  // retained while running
    std::vector<float> ends_;  // cumulative share (0..1] of each frame within one loop
    int current_ = -1;
};

}  // namespace frost
