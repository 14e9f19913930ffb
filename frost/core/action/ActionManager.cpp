#include "frost/core/action/ActionManager.h"

#include <algorithm>

#include "frost/base/Log.h"
#include "frost/core/Node.h"
#include "frost/core/action/Action.h"

namespace frost {

ActionManager::~ActionManager() {
    std::vector<Entry> entries;
    entries.swap(entries_);
    targets_.clear();
    live_.clear();
    for (const Entry& entry : entries) {
        if (entry.released) continue;
        entry.action->forgetTarget();
        entry.action->release();
    }
}

const Object* ActionManager::keyOf(const Node* target) const { return target; }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
    if (findLive(action) >= 0) {
        log("ActionManager: this action is already running; it was not added again");
        return;
    }
    action->retain();
    action->start(target);
    const size_t index = entries_.size();
    // Map nodes stay put until erased, and a target's state is erased only
    // once none of its entries is live.
    TargetState& state = targets_[keyOf(target)];
    entries_.push_back(Entry{action, target, &state, false, false});
    live_[action] = index;
    ++liveActions_;
    ++state.liveActions;
    state.paused = state.paused || paused;
    // A long-lived target whose actions come and go keeps a short list.
    if (state.entries.size() > 2 * state.liveActions + 8) {
        std::erase_if(state.entries, [this](size_t i) { return entries_[i].removed; });
    }
    state.entries.push_back(index);
}

long ActionManager::findLive(const Action* action) const {
    const auto it = live_.find(action);
    return it == live_.end() ? -1 : static_cast<long>(it->second);
}

std::vector<size_t> ActionManager::entriesOf(const Node* target) const {
    const auto it = targets_.find(keyOf(target));
    return it == targets_.end() ? std::vector<size_t>() : it->second.entries;
}

bool ActionManager::markRemoved(size_t index) {
    Entry& entry = entries_[index];
    if (entry.removed) return false;
    entry.removed = true;
    live_.erase(entry.action);
    --liveActions_;
    ++removedEntries_;
    toRelease_.push_back(index);
    if (--entry.state->liveActions == 0) targets_.erase(keyOf(entry.target));
    return true;
}

void ActionManager::stopAndRemove(size_t index) {
    ++busy_;
    if (markRemoved(index)) entries_[index].action->stop();
    --busy_;
    compact();
}

void ActionManager::compact() {
    if (busy_ > 0) return;
    // Releasing an action may destroy it, and its destructor may destroy
    // nodes that remove their own actions: indices stay valid while the
    // releases run, and they repeat until nothing removed is left held.
    while (!toRelease_.empty()) {
        std::vector<size_t> batch;
        batch.swap(toRelease_);
        std::sort(batch.begin(), batch.end());
        ++busy_;
        for (size_t index : batch) {
            Entry& entry = entries_[index];
            entry.released = true;
            entry.action->release();
        }
        --busy_;
    }
    // Erasing moves every later entry: worth it only once removed entries
    // make up half of the list, which keeps each removal O(1) on average.
    if (removedEntries_ > 0 && removedEntries_ * 2 >= entries_.size()) eraseRemoved();
}

void ActionManager::eraseRemoved() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
    removedEntries_ = 0;
    for (auto& [key, state] : targets_) state.entries.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        live_[entries_[i].action] = i;
        entries_[i].state->entries.push_back(i);
    }
}

void ActionManager::removeAction(Action* action) {
    const long index = findLive(action);
    if (index < 0) return;
    stopAndRemove(static_cast<size_t>(index));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    const auto it = targets_.find(keyOf(target));
    if (it == targets_.end()) return;
    for (size_t i : it->second.entries) {
        const Entry& entry = entries_[i];
        if (entry.removed || entry.action->getTag() != tag) continue;
        stopAndRemove(i);
        return;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || targets_.find(keyOf(target)) == targets_.end()) return;
    // Called from the node's destructor (its last reference is gone): stop()
    // would run overrides against a half-destroyed node.
    if (target->referenceCount() == 0) {
        forgetTarget(target);
        return;
    }
    ++busy_;
    // Actions that a stop() adds to the same target are left running.
    for (size_t i : entriesOf(target)) {
        if (markRemoved(i)) entries_[i].action->stop();
    }
    --busy_;
    compact();
}

void ActionManager::forgetTarget(Node* target) {
    if (!target || targets_.find(keyOf(target)) == targets_.end()) return;
    ++busy_;
    for (size_t i : entriesOf(target)) {
        if (markRemoved(i)) entries_[i].action->forgetTarget();
    }
    --busy_;
    compact();
}

void ActionManager::removeAllActions() {
    ++busy_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (markRemoved(i)) entries_[i].action->stop();
    }
    --busy_;
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const auto it = targets_.find(keyOf(target));
    if (it == targets_.end()) return nullptr;
    for (size_t i : it->second.entries) {
        const Entry& entry = entries_[i];
        if (!entry.removed && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    auto it = targets_.find(keyOf(target));
    return it == targets_.end() ? 0 : it->second.liveActions;
}

size_t ActionManager::numberOfRunningActions() const { return liveActions_; }

void ActionManager::pauseTarget(Object* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Object* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Object* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void ActionManager::update(float dt) {
    if (inPass_) {
        log("ActionManager: an action pass was started inside another; ignored");
        return;
    }
    inPass_ = true;
    ++busy_;
    // Entries appended during the pass lie past `count`: they wait for the
    // next pass. Indices stay valid because nothing is erased until the end.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].state->paused) continue;
        Action* action = entries_[i].action;
        RetainGuard<Node> keepTarget(entries_[i].target);
        RetainGuard<Action> keepAction(action);
        action->step(dt);
        if (entries_[i].removed || !action->isDone()) continue;
        if (markRemoved(i)) action->stop();
    }
    --busy_;
    inPass_ = false;
    compact();
}

}  // namespace frost
