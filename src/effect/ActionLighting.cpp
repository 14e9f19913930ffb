/*
 * Gives the flash of ActionFlash a type of its own, overriding clone so that a copy is an
 * ActionLighting too.
 */
#include "effect/ActionLighting.h"

ActionLighting* ActionLighting::create(float duration, const frost::Rgb8& color) {
    auto* action = new ActionLighting();
    if (!action->initWithDurationAndColor(duration, color)) {
        delete action;
        return nullptr;
    }
    return frost::autoreleased(action);
}

ActionLighting* ActionLighting::clone() const { return create(getDuration(), getColor()); }

ActionLighting* ActionLighting::reverse() const { return nullptr; }
