#pragma once
// A list of sprite frames played in order (see FrameAnimation).
//
// Each frame lasts a number of units (1 when appended by the add calls);
// one unit lasts frameDelay() seconds. duration() = total units x delay, for
// one loop.
#include <string>

#include "frost/base/Object.h"
#include "frost/base/RefVector.h"

namespace frost {

class SpriteFrame;

class AnimationFrame : public Object {
public:
    // Autoreleased; null without a frame.
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits = 1);
    ~AnimationFrame() override;

    SpriteFrame* spriteFrame() const { return frame_; }
    float delayUnits() const { return delayUnits_; }

private:
    AnimationFrame() = default;
    SpriteFrame* frame_ = nullptr;  // retained
    float delayUnits_ = 1;
};

class Animation : public Object {
public:
    // Empty; delay per unit 0, one loop, the original frame not restored.
    static Animation* create();

    // Seconds per unit.
    void setFrameDelay(float seconds);
    float frameDelay() const { return delay_; }
    // Appends the whole image of the file as a frame. False (logged) when
    // the image cannot be loaded.
    bool addFrameFromFile(const std::string& file);
    // Appends a cached sprite frame by name. False (logged) when unknown.
    bool addFrameWithName(const std::string& frameName);
    void addFrame(SpriteFrame* frame, float delayUnits = 1);
    // Times the frame list is played (at least 1).
    void setLoops(unsigned loops);
    unsigned loops() const { return loops_; }
    // Whether the frame shown before the animation is put back at its end.
    void setRestoreOnStop(bool restore) { restoreOnStop_ = restore; }
    bool restoresOnStop() const { return restoreOnStop_; }

    const RefVector<AnimationFrame*>& frames() const { return frames_; }
    float totalUnits() const { return totalUnits_; }
    // One loop, seconds.
    float duration() const { return totalUnits_ * delay_; }

private:
    Animation() = default;
    RefVector<AnimationFrame*> frames_;
    float delay_ = 0;
    float totalUnits_ = 0;
    unsigned loops_ = 1;
    bool restoreOnStop_ = false;
};

}  // namespace frost
