/*
 * Computes rotation from the angle read at start plus a share of the turn, so rounding does not
 * build up over steps.
 */
#include "frost/core/action/RotateBy.h"

#include "frost/core/Node.h"

namespace frost {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->init(duration, degrees);
    return autoreleased(action);
}

bool RotateBy::init(float duration, float degrees) {
    degrees_ = degrees;
    return IntervalAction::init(duration);
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    if (!target_) return;
    startRotation_ = target->rotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    // Not wrapped here: from 350, a turn of 90 passes 395 at t = 0.5.
    target_->setRotation(startRotation_ + degrees_ * t);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), degrees_); }

RotateBy* RotateBy::reverse() const { return create(getDuration(), -degrees_); }

}  // namespace frost
