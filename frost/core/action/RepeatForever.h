#pragma once
// Repeats a timed action until stopped; never done.
//
// Each time the inner action completes it gets update(1) and stop(), is
// started again on the target, and the time that overshot its end carries
// into the new pass within the same step. An inner action of duration 0 runs
// once per step.
#include "frost/core/action/Action.h"
#include "frost/core/action/TimedAction.h"

namespace frost {

class RepeatForever : public Action {
public:
    static RepeatForever* create(TimedAction* action);
    // False (and logged) for a null action.
    bool init(TimedAction* action);
    ~RepeatForever() override;

    void start(Node* target) override;
    // The first step counts no time, like an interval action's.
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    void forgetTarget() override;
    RepeatForever* clone() const;
    // Repeats the inner action's reverse; null when it has none.
    RepeatForever* reverse() const;

    TimedAction* innerAction() const { return inner_; }

protected:
    RepeatForever() = default;

private:
    // Ends the current pass of the inner action and starts the next; false
    // when that stopped this action.
    bool restartInner(unsigned token);

    TimedAction* inner_ = nullptr;  // retained
    double passElapsed_ = 0;        // seconds into the current pass
    bool firstStepPending_ = true;
    bool innerRunning_ = false;
};

}  // namespace frost
