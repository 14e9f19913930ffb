/*
 * Interpolates between the position read at start and a fixed end, so a restarted action departs
 * from wherever the node then is.
 */
#include "frost/core/action/MoveTo.h"

#include "frost/core/Node.h"

namespace frost {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->init(duration, position);
    return autoreleased(action);
}

bool MoveTo::init(float duration, const Vec2& position) {
    endPosition_ = position;
    return IntervalAction::init(duration);
}

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    if (!target_) return;
    startPosition_ = target->position();
}

void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition(startPosition_ + (endPosition_ - startPosition_) * t);
}

// Copies only the end; the clone reads its own start position when it is started.
MoveTo* MoveTo::clone() const { return create(getDuration(), endPosition_); }

}  // namespace frost
