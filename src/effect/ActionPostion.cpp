/*
 * Moves the target by a fixed offset from wherever it stands at each update, so it adds to moves
 * made by others in between, and a higher frame rate carries it further.
 */
#include "effect/ActionPostion.h"

#include "frost/core/Node.h"

ActionPostion* ActionPostion::create(float duration, const frost::Vec2& stepOffset) {
    auto* action = new ActionPostion();
    if (!action->initWithDuration(duration, stepOffset)) {
        delete action;
        return nullptr;
    }
    return frost::autoreleased(action);
}

bool ActionPostion::initWithDuration(float duration, const frost::Vec2& stepOffset) {
    if (!init(duration)) return false;
    offset = stepOffset;
    return true;
}

void ActionPostion::update(float /*t*/) {
    frost::Node* target = getTarget();
    if (!target) return;
    const frost::Vec2& at = target->position();
    // With an offset of (2, 0) a node at (10, 5) goes to (12, 5), then to (14, 5).
    target->setPosition(at.x + offset.x, at.y + offset.y);
}

ActionPostion* ActionPostion::clone() const { return create(getDuration(), offset); }

ActionPostion* ActionPostion::reverse() const { return nullptr; }
