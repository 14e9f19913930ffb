#pragma once
// The sprite that plays the named motions of an animation description. Every
// world object and the lobby illustrations show one. It does not schedule
// itself: its owner calls updateNode(dt) from its own per-frame update, so a
// paused owner freezes its picture too.
//
// Time is in seconds. A motion's pass ends when the elapsed time passes the
// sum of its frame delays; the overshoot carries into the next pass. Events
// go to one listener: START when a motion starts (frame 0, play count =
// startCount), PASS_END at the end of every pass (last frame, passes counted
// so far) and FINISH right after the PASS_END that reaches the play limit.
// A finished motion keeps its last frame shown, or starts its next motion.
//
// The listener may start another motion, replace the description or remove
// the node from its parent while it is being told of an event; the node
// stops working on the motion it was in and keeps what the listener did.
//
// As every game sprite it passes colour, opacity, visibility and the blend
// function down to its children (the owner's effects tint the whole object).
#include <memory>
#include <string>
#include <type_traits>

#include "engine/BaseSprite.h"
#include "resource/SpriteAnimationInfo.h"

enum _enAnimationEventType {
    ANIMATION_EVENT_START = 0,
    ANIMATION_EVENT_PASS_END = 1,
    ANIMATION_EVENT_FINISH = 2,
};

class SpriteAnimationNode;
// A member function of any engine object: (node, motion name, frame index,
// event type, play count).
using SpriteAnimationListener = void (frost::Object::*)(SpriteAnimationNode*, const std::string&, int,
                                                        _enAnimationEventType, int);

class SpriteAnimationNode : public BaseSprite {
public:
    // A frame step reports at most this many passes; time left over after
    // them is folded into the current pass. Only motions whose frames are far
    // shorter than a step get there (and without it, frames of a tiny delay
    // would never use up the step's time).
    static constexpr int MAX_PASSES_PER_STEP = 64;

    // Autoreleased; null when the sprite cannot be initialised.
    static SpriteAnimationNode* create();
    ~SpriteAnimationNode() override;

    // Creation hook: the sprite base's initialisation.
    bool node() override;
    // One frame step: stateUpdate(delta), then stateApply(). Seconds.
    void updateNode(float delta) override;
    void setContentSize(const frost::Size& size) override;

    // Deletes the description held so far and takes ownership of this one
    // (null allowed). The current motion is forgotten: it pointed into the
    // old description; start one with setMotionEntryName.
    void setSpriteAnimationInfo(stSpriteAnimationInfo* info);
    stSpriteAnimationInfo* getSpriteAnimationInfo() const { return info.get(); }

    // Starts the named motion from frame 0 and shows that frame at once.
    // Without force, asking for the motion being played does nothing. A
    // name the description lacks (or no description) is logged and ignored:
    // the current motion goes on.
    void setMotionEntryName(std::string name, bool force);
    // Restarts the current motion.
    void reset();

    // One listener at a time; the target is not retained (its owner clears
    // it, or outlives the node). (nullptr, nullptr) removes it.
    void setAnimationListener(frost::Object* target, SpriteAnimationListener method);
    template <typename T, typename Owner>
        requires std::is_base_of_v<frost::Object, Owner> && std::is_base_of_v<Owner, T>
    void setAnimationListener(T* target, void (Owner::*method)(SpriteAnimationNode*, const std::string&, int,
                                                                 _enAnimationEventType, int)) {
        setAnimationListener(static_cast<frost::Object*>(target), static_cast<SpriteAnimationListener>(method));
    }

    // The frame that covers the elapsed time, searching forward from frame
    // n; counts and reports the passes it runs past.
    int frameSearch(int n);
    // Advances the elapsed time while playing and finds the frame to show.
    void stateUpdate(float delta);
    // Shows the current frame when it changed: an image file as the texture,
    // a sprite-frame name from the sprite-frame cache (a missing name leaves
    // the picture as it was).
    void stateApply();
    // Tells the listener, if there is one.
    virtual void onAnimationStateEvent(const std::string& name, int frameIndex, _enAnimationEventType type,
                                       int playCount);

    const std::string& getEntryName() const { return entryName; }
    const stAnimationMotionEntry* getCurrentEntry() const { return entry; }
    float getElapsed() const { return elapsed; }
    int getFrameIndex() const { return frameIndex; }
    int getPlayCount() const { return playCount; }
    int getPlayLimit() const { return playLimit; }
    bool isPlaying() const { return playing; }

protected:
    SpriteAnimationNode() = default;

private:
    // The end of the last pass of a limited motion: report, then chain to the
    // next motion or stay on the last frame.
    int finishMotion(int lastFrame, unsigned motionSerialAtStart);

    std::unique_ptr<stSpriteAnimationInfo> info;
    stAnimationMotionEntry* entry = nullptr;  // inside info
    std::string entryName;
    float elapsed = 0;   // seconds since the start of the current pass
    float frameEnd = 0;  // seconds: end of the frames before the one examined
    int frameIndex = 0;
    bool frameDirty = false;
    int playCount = 1;
    int playLimit = -1;
    frost::Object* listenerTarget = nullptr;
    SpriteAnimationListener listenerMethod = nullptr;
    bool playing = false;
    // Changes whenever a motion starts or the description is replaced, so a
    // search interrupted by a listener that did either stops there.
    unsigned motionSerial = 0;
};
