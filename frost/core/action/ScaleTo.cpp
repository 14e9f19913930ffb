/*
 * Interpolates the two scale axes independently from the values read at start to fixed ends; the
 * single-scale form uses one end for both.
 */
#include "frost/core/action/ScaleTo.h"

#include "frost/core/Node.h"

namespace frost {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->init(duration, scaleX, scaleY);
    return autoreleased(action);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return IntervalAction::init(duration);
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    if (!target_) return;
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // From (1, 2) to (3, 1), t = 0.5 gives (2, 1.5). Starting from the saved values keeps steps
    // independent of each other.
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

}  // namespace frost
