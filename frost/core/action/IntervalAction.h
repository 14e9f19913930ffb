#pragma once
// Base of actions that last a while (moves, fades, delays, composites) and of
// the game's own timed effects.
//
// A subclass:
//   - calls init(duration) from its own init (duration in seconds);
//   - overrides start(Node*) to read start values, calling the base first;
//   - overrides update(t), t being the progress from 0 to 1;
//   - overrides stop() to restore what it must, calling the base last;
//   - implements clone() and, when it has one, reverse().
// The engine drives it only through step(dt), by the stepping rule of
// TimedAction; getTarget(), getDuration() and getElapsed() are there to read.
#include "frost/core/action/TimedAction.h"

namespace frost {

class IntervalAction : public TimedAction {
public:
    // Always true; a negative duration is logged and taken as 0.
    bool init(float duration);

    IntervalAction* clone() const override = 0;
    IntervalAction* reverse() const override;

protected:
    IntervalAction() = default;
};

}  // namespace frost
