#pragma once
// Occupies time in a sequence, as a pause of its duration. It takes the
// arguments of a trail (a second time and the trail's colours) so callers can
// describe a trail step in one place, but only the duration has any effect.
#include "frost/base/Color.h"
#include "frost/core/action/IntervalAction.h"

class ActionTrail : public frost::IntervalAction {
public:
    // duration in seconds; the other arguments are not used.
    static ActionTrail* create(float duration, float trailTime, const frost::Rgb8& startAdd,
                               const frost::Rgb8& endAdd, const frost::Rgba8& startMul,
                               const frost::Rgba8& endMul);

    bool initWithDurationAndTrail(float duration, float trailTime, const frost::Rgb8& startAdd,
                                  const frost::Rgb8& endAdd, const frost::Rgba8& startMul,
                                  const frost::Rgba8& endMul);

    ActionTrail* clone() const override;
    // No way back: null.
    ActionTrail* reverse() const override;

protected:
    ActionTrail() = default;
};
