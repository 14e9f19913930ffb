/*
 * Replays one timed action endlessly by keeping the seconds spent in the current pass. A step adds
 * its time, completes as many passes as fit, then advances the inner action to the remainder.
 * Between passes the inner action is stopped and started again. Any of these calls may end this
 * action, so the run token taken at the top of the step is checked before going on.
 */
#include "frost/core/action/RepeatForever.h"

#include <cmath>

#include "frost/base/Log.h"

namespace frost {

namespace {
// A step much longer than the inner action (a frame after a long stall) would
// otherwise replay hundreds of passes in one step; the extra whole passes are
// dropped and only the phase within the pass is kept.
constexpr int kMaxPassesPerStep = 100;
}  // namespace

RepeatForever* RepeatForever::create(TimedAction* action) {
    auto* repeat = new RepeatForever();
    if (!repeat->init(action)) {
        delete repeat;
        return nullptr;
    }
    return autoreleased(repeat);
}

bool RepeatForever::init(TimedAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    // Retained before the old one is released, so passing the same action again cannot destroy it.
    action->retain();
    if (inner_) inner_->release();
    inner_ = action;
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    passElapsed_ = 0;
    firstStepPending_ = true;
    innerRunning_ = false;
    if (!target_ || !inner_) return;
    innerRunning_ = true;
    inner_->start(target_);
}

void RepeatForever::step(float dt) {
    if (!target_ || !inner_ || !innerRunning_) return;
    const unsigned token = runToken();
    if (firstStepPending_) {
        firstStepPending_ = false;
        passElapsed_ = 0;
    } else if (dt > 0) {
        passElapsed_ += dt;
    }

    const double duration = inner_->getDuration();
    // Handled apart because the loop below would subtract nothing per pass and fmod by zero gives
    // no usable phase.
    if (duration <= 0) {
        inner_->advanceTo(0);
        if (token != runToken()) return;
        restartInner(token);
        return;
    }

    int passes = 0;
    // With a duration of 0.5 and 1.2 s accumulated, two passes complete and the inner action ends
    // the step at 0.2.
    while (passElapsed_ >= duration) {
        if (++passes > kMaxPassesPerStep) {
            // The inner action has just been restarted by the previous pass, so it only needs
            // advancing to the phase.
            passElapsed_ = std::fmod(passElapsed_, duration);
            break;
        }
        inner_->advanceTo(duration);  // progress exactly 1
        if (token != runToken()) return;
        if (!restartInner(token)) return;
        passElapsed_ -= duration;
    }
    inner_->advanceTo(passElapsed_);
}

bool RepeatForever::restartInner(unsigned token) {
    // Lowered during the inner stop, so a stop of this action from inside it does not stop the
    // inner one twice.
    innerRunning_ = false;
    inner_->stop();
    if (token != runToken()) return false;
    innerRunning_ = true;
    inner_->start(target_);
    return token == runToken();
}

void RepeatForever::stop() {
    if (innerRunning_ && inner_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::forgetTarget() {
    if (inner_) inner_->forgetTarget();
    innerRunning_ = false;
    Action::forgetTarget();
}

RepeatForever* RepeatForever::clone() const { return inner_ ? create(inner_->clone()) : nullptr; }

RepeatForever* RepeatForever::reverse() const {
    TimedAction* back = inner_ ? inner_->reverse() : nullptr;
    return back ? create(back) : nullptr;
}

}  // namespace frost
