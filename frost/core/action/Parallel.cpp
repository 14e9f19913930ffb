/*
 * Drives several timed actions from one shared clock. Progress is turned back into elapsed
 * seconds, which are handed to each running child and capped at that child's own duration. The
 * per-child running flags decide who is still advanced and who needs a stop. Since calls into a
 * child can end or restart this action, the run token is compared after each one in start and
 * applyElapsed.
 */
#include "frost/core/action/Parallel.h"

#include <algorithm>

#include "frost/base/Log.h"

namespace frost {

Parallel* Parallel::create(TimedAction* first, TimedAction* second) {
    return create(std::vector<TimedAction*>{first, second});
}

Parallel* Parallel::create(std::initializer_list<TimedAction*> actions) {
    return create(std::vector<TimedAction*>(actions));
}

Parallel* Parallel::create(const std::vector<TimedAction*>& actions) {
    auto* parallel = new Parallel();
    parallel->init(actions);
    return autoreleased(parallel);
}

bool Parallel::init(const std::vector<TimedAction*>& actions) {
    actions_.clear();
    float longest = 0;
    for (TimedAction* action : actions) {
        if (!action) {
            log("Parallel: a null action was left out");
            continue;
        }
        actions_.push(action);
        longest = std::max(longest, action->getDuration());
    }
    running_.assign(actions_.size(), false);
    return IntervalAction::init(longest);
}

void Parallel::start(Node* target) {
    IntervalAction::start(target);
    running_.assign(actions_.size(), false);
    const unsigned token = runToken();
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Set before the child starts, so a stop arriving from inside that call also stops this
        // child.
        running_[i] = true;
        actions_[i]->start(target_);
        if (token != runToken()) return;
    }
}

void Parallel::update(float t) { applyElapsed(static_cast<double>(t) * getDuration()); }

void Parallel::applyElapsed(double elapsed) {
    if (!target_) return;
    const unsigned token = runToken();
    // At the end every running child is finished, whatever its own duration compares to.
    const bool atEnd = elapsed >= getDuration();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        TimedAction* child = actions_[i];
        // With children of 1 s and 3 s at elapsed 1.5, the first is completed and stopped, while
        // the second advances to 1.5, its halfway point.
        if (!atEnd && elapsed < child->getDuration()) {
            child->advanceTo(elapsed);
            if (token != runToken()) return;
            continue;
        }
        child->advanceTo(child->getDuration());  // progress exactly 1
        if (token != runToken()) return;
        // Cleared before the call, so a stop of the whole parallel from inside it does not stop
        // this child again.
        running_[i] = false;
        child->stop();
        if (token != runToken()) return;
    }
}

void Parallel::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = false;
        actions_[i]->stop();
    }
    IntervalAction::stop();
}

void Parallel::forgetTarget() {
    for (TimedAction* child : actions_) child->forgetTarget();
    running_.assign(actions_.size(), false);
    IntervalAction::forgetTarget();
}

Parallel* Parallel::clone() const {
    std::vector<TimedAction*> copies;
    for (TimedAction* child : actions_) copies.push_back(child->clone());
    return create(copies);
}

Parallel* Parallel::reverse() const {
    std::vector<TimedAction*> reversed;
    for (TimedAction* child : actions_) {
        TimedAction* back = child->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace frost
