#pragma once
// An action with a fixed duration: the base of interval and instant actions,
// and what Sequence and Parallel combine.
//
// Stepping rule: the first step after start() sets the elapsed time to 0 (its
// dt is not counted, so a frame that follows a long pause feeds no time into
// a fresh action); every later step adds its dt. Progress passed to update(t)
// is elapsed / duration clamped to 0..1; a duration of 0 gives progress 1 at
// the first step. The action is done when elapsed >= duration after a step.
//
// Elapsed time is kept in double precision: with a fixed frame time of 1/60 s
// (as a float, a hair above 1/60) an action of d seconds then finishes after
// exactly 60 x d counted frames instead of one frame early or late depending
// on rounding.
#include "frost/core/action/Action.h"

namespace frost {

class TimedAction : public Action {
public:
    // Seconds.
    float getDuration() const { return duration_; }
    // Seconds since the first step (0 before it).
    float getElapsed() const { return static_cast<float>(elapsed_); }

    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    // Puts the action at `elapsed` seconds since its start and applies the
    // progress there. Composites drive their children with it, so a child's
    // elapsed time is always its own time within the composite.
    void advanceTo(double elapsed);

    // A fresh, unstarted copy (autoreleased).
    virtual TimedAction* clone() const = 0;
    // The action played backwards (autoreleased), or null when it has none.
    virtual TimedAction* reverse() const;

protected:
    TimedAction() = default;
    // Negative or NaN durations are logged and taken as 0.
    void setDuration(float duration);
    // Applies the time reached by a step or advanceTo(). The default passes
    // the progress to update(t); composites override it to work in seconds.
    virtual void applyElapsed(double elapsed);
    // elapsed / duration clamped to 0..1; 1 for a duration of 0.
    float progressAt(double elapsed) const;
    double elapsedSeconds() const { return elapsed_; }

private:
    float duration_ = 0;
    double elapsed_ = 0;
    bool firstStepPending_ = true;
};

}  // namespace frost
