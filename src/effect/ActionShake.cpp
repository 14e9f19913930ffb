/*
 * Jitters the target around the position recorded in start. update works from that position and
 * not from the current one, so the random offsets do not add up to a drift. Whatever else moves
 * the node meanwhile is overwritten, at the latest by stop.
 */
#include "effect/ActionShake.h"

#include <cmath>

#include "engine/RandomUtils.h"
#include "frost/core/Node.h"

ActionShake* ActionShake::create(float duration, float x, float y) {
    auto* action = new ActionShake();
    if (!action->initWithDuration(duration, x, y)) {
        delete action;
        return nullptr;
    }
    return frost::autoreleased(action);
}

ActionShake* ActionShake::create(float duration, float strength) { return create(duration, strength, strength); }

bool ActionShake::initWithDuration(float duration, float x, float y) {
    if (!init(duration)) return false;
    strengthX = x;
    strengthY = y;
    return true;
}

void ActionShake::start(frost::Node* target) {
    frost::IntervalAction::start(target);
    if (target) startPosition = target->position();
}

void ActionShake::update(float /*t*/) {
    frost::Node* target = getTarget();
    if (!target) return;
    // A strength of 3.7 gives offsets from -3 to 3, and 0.9 gives none. The absolute value keeps
    // the lower bound below the upper one for a negative strength.
    const float ax = std::fabs(std::trunc(strengthX));
    const float ay = std::fabs(std::trunc(strengthY));
    target->setPosition(startPosition.x + nsKWEngine::RandomUtils::randFLOAT(-ax, ax),
                        startPosition.y + nsKWEngine::RandomUtils::randFLOAT(-ay, ay));
}

void ActionShake::stop() {
    if (frost::Node* target = getTarget()) target->setPosition(startPosition);
    frost::IntervalAction::stop();
}

ActionShake* ActionShake::clone() const { return create(getDuration(), strengthX, strengthY); }

ActionShake* ActionShake::reverse() const { return clone(); }
