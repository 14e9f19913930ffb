/*
 * Creates an interval action that does nothing but last its duration: the trail time and colours
 * are accepted and dropped, and update is not overridden.
 */
#include "effect/ActionTrail.h"

ActionTrail* ActionTrail::create(float duration, float trailTime, const frost::Rgb8& startAdd,
                                 const frost::Rgb8& endAdd, const frost::Rgba8& startMul,
                                 const frost::Rgba8& endMul) {
    auto* action = new ActionTrail();
    if (!action->initWithDurationAndTrail(duration, trailTime, startAdd, endAdd, startMul, endMul)) {
        delete action;
        return nullptr;
    }
    return frost::autoreleased(action);
}

bool ActionTrail::initWithDurationAndTrail(float duration, float /*trailTime*/, const frost::Rgb8& /*startAdd*/,
                                           const frost::Rgb8& /*endAdd*/, const frost::Rgba8& /*startMul*/,
                                           const frost::Rgba8& /*endMul*/) {
    return init(duration);
}

ActionTrail* ActionTrail::clone() const {
    // Only the duration was kept, so it is all a copy can carry over; the 0 and the colours passed
    // here have no effect.
    return create(getDuration(), 0, frost::Rgb8::BLACK, frost::Rgb8::BLACK, frost::Rgba8{}, frost::Rgba8{});
}

ActionTrail* ActionTrail::reverse() const { return nullptr; }
