/*
 * Plays its children in turn from a single clock in seconds. init() turns the child durations into
 * start times, and applyElapsed() walks forward from current_, starting, advancing and stopping
 * each child the elapsed time has reached. update() and stepping both end in applyElapsed(), so
 * current_ and currentStarted_ are the shared state that start(), stop() and forgetTarget() must
 * keep in step with it.
 */
#include "frost/core/action/Sequence.h"

#include <algorithm>

#include "frost/base/Log.h"

namespace frost {

Sequence* Sequence::create(TimedAction* first, TimedAction* second) {
    return create(std::vector<TimedAction*>{first, second});
}

Sequence* Sequence::create(std::initializer_list<TimedAction*> actions) {
    return create(std::vector<TimedAction*>(actions));
}

Sequence* Sequence::create(const std::vector<TimedAction*>& actions) {
    auto* sequence = new Sequence();
    sequence->init(actions);
    return autoreleased(sequence);
}

bool Sequence::init(const std::vector<TimedAction*>& actions) {
    actions_.clear();
    startTimes_.clear();
    double total = 0;
    for (TimedAction* action : actions) {
        if (!action) {
            log("Sequence: a null action was left out");
            continue;
        }
        actions_.push(action);
        startTimes_.push_back(total);
        total += action->getDuration();
    }
    return IntervalAction::init(static_cast<float>(total));
}

void Sequence::start(Node* target) {
    IntervalAction::start(target);
    current_ = 0;
    currentStarted_ = false;
}

// Turns progress back into seconds: t = 0.5 on a 4 s sequence applies 2 s. current_ only moves
// forward between starts, so a smaller t does not return to finished children.
void Sequence::update(float t) { applyElapsed(static_cast<double>(t) * getDuration()); }

void Sequence::applyElapsed(double elapsed) {
    if (!target_) return;
    // Calls into a child can change the run token. It is compared after each of them, and a
    // difference ends the loop before it touches state that belongs to another run.
    const unsigned token = runToken();
    // At (or past) the end every remaining child is finished, whatever
    // rounding says about the individual boundaries.
    const bool atEnd = elapsed >= getDuration();
    while (current_ < actions_.size()) {
        TimedAction* child = actions_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            child->start(target_);
            if (token != runToken()) return;
        }
        const double childStart = startTimes_[current_];
        const double childEnd = childStart + child->getDuration();
        if (!atEnd && elapsed < childEnd) {
            // With children of 1 s and 2 s and elapsed at 1.5, the first is finished at 1 and the
            // second gets 0.5.
            child->advanceTo(elapsed - childStart);
            return;
        }
        child->advanceTo(child->getDuration());  // progress exactly 1
        if (token != runToken()) return;
        // The state moves on before the child's stop(), so a stop() of the sequence from inside
        // that call does not stop the same child again.
        currentStarted_ = false;
        ++current_;
        child->stop();
        if (token != runToken()) return;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    IntervalAction::stop();
}

void Sequence::forgetTarget() {
    for (TimedAction* child : actions_) child->forgetTarget();
    currentStarted_ = false;
    IntervalAction::forgetTarget();
}

Sequence* Sequence::clone() const {
    std::vector<TimedAction*> copies;
    for (TimedAction* child : actions_) copies.push_back(child->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<TimedAction*> reversed;
    for (auto it = actions_.raw().rbegin(); it != actions_.raw().rend(); ++it) {
        TimedAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace frost
