#pragma once
// Runs timed actions together; its duration is the longest of theirs.
//
// All children start when the parallel starts. Each gets progress by its own
// duration; a shorter child is finished (update(1), stop()) in the step that
// passes its end. Stopping the parallel stops the children still running.
#include <initializer_list>
#include <vector>

#include "frost/base/RefVector.h"
#include "frost/core/action/IntervalAction.h"

namespace frost {

class Parallel : public IntervalAction {
public:
    static Parallel* create(TimedAction* first, TimedAction* second);
    static Parallel* create(std::initializer_list<TimedAction*> actions);
    static Parallel* create(const std::vector<TimedAction*>& actions);
    // Null entries are logged and left out.
    bool init(const std::vector<TimedAction*>& actions);

    void start(Node* target) override;
    // t from 0 to 1 over the longest child.
    void update(float t) override;
    void stop() override;
    void forgetTarget() override;
    Parallel* clone() const override;
    // Every child reversed; null when one of them has no reverse.
    Parallel* reverse() const override;

    const RefVector<TimedAction*>& actions() const { return actions_; }

protected:
    Parallel() = default;
    void applyElapsed(double elapsed) override;

private:
    RefVector<TimedAction*> actions_;
    std::vector<bool> running_;  // started and not finished yet, per child
};

}  // namespace frost
