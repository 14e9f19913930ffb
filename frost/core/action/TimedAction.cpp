/*
 * Keeps the clock of a timed action and turns it into progress. step() adds frame time and
 * advanceTo() sets the time outright; both pass it to applyElapsed(), which by default calls
 * update() with the clamped progress.
 */
#include "frost/core/action/TimedAction.h"

#include <algorithm>
#include <cmath>

#include "frost/base/Log.h"

namespace frost {

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    firstStepPending_ = true;
}

void TimedAction::step(float dt) {
    if (!target_) return;  // not started, or already stopped
    if (firstStepPending_) {
        firstStepPending_ = false;
        elapsed_ = 0;
    } else if (dt > 0) {
        elapsed_ += dt;
    }
    applyElapsed(elapsed_);
}

// The pending flag keeps an action of duration 0 from counting as done before its first step has
// applied the end state.
bool TimedAction::isDone() const { return !firstStepPending_ && elapsed_ >= duration_; }

void TimedAction::advanceTo(double elapsed) {
    if (!target_) return;
    firstStepPending_ = false;
    elapsed_ = std::max(0.0, elapsed);
    applyElapsed(elapsed_);
}

TimedAction* TimedAction::reverse() const { return nullptr; }

void TimedAction::setDuration(float duration) {
    // Written as a negation so that NaN, which fails every comparison, is caught too.
    if (!(duration >= 0)) {
        log("action: invalid duration %f, using 0", static_cast<double>(duration));
        duration = 0;
    }
    duration_ = duration;
}

void TimedAction::applyElapsed(double elapsed) { update(progressAt(elapsed)); }

float TimedAction::progressAt(double elapsed) const {
    if (duration_ <= 0) return 1.0f;
    return static_cast<float>(std::clamp(elapsed / duration_, 0.0, 1.0));
}

}  // namespace frost
