#pragma once
// Runs timed actions one after another; its duration is the sum of theirs.
//
// A child starts (reading its start values) only when the sequence reaches
// it. When a step carries the sequence past a child's end, that child gets
// update(1) and stop() before the next child starts, and the next child gets
// its own progress in the same step; instant and zero-duration children
// therefore run in the step that reaches them. Stopping the sequence stops
// the child that is running.
#include <initializer_list>
#include <vector>

#include "frost/base/RefVector.h"
#include "frost/core/action/IntervalAction.h"

namespace frost {

class Sequence : public IntervalAction {
public:
    static Sequence* create(TimedAction* first, TimedAction* second);
    static Sequence* create(std::initializer_list<TimedAction*> actions);
    static Sequence* create(const std::vector<TimedAction*>& actions);
    // Null entries are logged and left out.
    bool init(const std::vector<TimedAction*>& actions);

    void start(Node* target) override;
    // t from 0 to 1 over the whole sequence.
    void update(float t) override;
    void stop() override;
    void forgetTarget() override;
    Sequence* clone() const override;
    // The reversed children in reverse order; null when one of them has no reverse.
    Sequence* reverse() const override;

    const RefVector<TimedAction*>& actions() const { return actions_; }

protected:
    Sequence() = default;
    void applyElapsed(double elapsed) override;

private:
    RefVector<TimedAction*> actions_;
    std::vector<double> startTimes_;  // seconds from the sequence's start to each child's start
    size_t current_ = 0;              // the child reached last
    bool currentStarted_ = false;
};

}  // namespace frost
