/*
 * Sets opacity by linear interpolation over progress, with fading in and fading out serving as
 * each other's reverse.
 */
#include "frost/core/action/Fade.h"

#include <cmath>

#include "frost/core/Node.h"

namespace frost {

namespace {
uint8_t opacityAt(float from, float to, float t) {
    // Rounds to nearest, as a bare cast would truncate: 0 to 255 at t = 0.5 is 127.5, stored as
    // 128. The result fits the byte only while t stays within 0 to 1.
    return static_cast<uint8_t>(std::lround(from + (to - from) * t));
}
}  // namespace

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->init(duration);
    return autoreleased(action);
}

void FadeIn::start(Node* target) {
    IntervalAction::start(target);
    if (!target_) return;
    target->setOpacity(0);
}

void FadeIn::update(float t) {
    if (!target_) return;
    target_->setOpacity(opacityAt(0, 255, t));
}

FadeIn* FadeIn::clone() const { return create(getDuration()); }

IntervalAction* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->init(duration);
    return autoreleased(action);
}

void FadeOut::start(Node* target) {
    IntervalAction::start(target);
    if (!target_) return;
    startOpacity_ = target->opacity();
}

void FadeOut::update(float t) {
    if (!target_) return;
    target_->setOpacity(opacityAt(startOpacity_, 0, t));
}

FadeOut* FadeOut::clone() const { return create(getDuration()); }

// The start opacity is not carried over: reversing a fade that began at 100 still rises to 255.
IntervalAction* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

}  // namespace frost
