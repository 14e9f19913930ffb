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
    for (const Entry& entry : entries) {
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
    entries_.push_back(Entry{action, target, false});
    TargetState& state = targets_[keyOf(target)];
    ++state.liveActions;
    state.paused = state.paused || paused;
}

long ActionManager::findLive(const Action* action) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed && entries_[i].action == action) return static_cast<long>(i);
    }
    return -1;
}

bool ActionManager::markRemoved(size_t index) {
    Entry& entry = entries_[index];
    if (entry.removed) return false;
    entry.removed = true;
    auto it = targets_.find(keyOf(entry.target));
    if (it != targets_.end() && --it->second.liveActions == 0) targets_.erase(it);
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
    // nodes that remove their own actions: erase first, release after, and
    // repeat until nothing removed is left.
    while (std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; })) {
        std::vector<Action*> released;
        auto kept = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
            if (e.removed) released.push_back(e.action);
            return e.removed;
        });
        entries_.erase(kept, entries_.end());
        ++busy_;
        for (Action* action : released) action->release();
        --busy_;
    }
}

void ActionManager::removeAction(Action* action) {
    const long index = findLive(action);
    if (index < 0) return;
    stopAndRemove(static_cast<size_t>(index));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.removed || entry.target != target || entry.action->getTag() != tag) continue;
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
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].target != target) continue;
        if (markRemoved(i)) entries_[i].action->stop();
    }
    --busy_;
    compact();
}

void ActionManager::forgetTarget(Node* target) {
    if (!target || targets_.find(keyOf(target)) == targets_.end()) return;
    ++busy_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].target != target) continue;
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
    for (const Entry& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    auto it = targets_.find(keyOf(target));
    return it == targets_.end() ? 0 : it->second.liveActions;
}

size_t ActionManager::numberOfRunningActions() const {
    size_t count = 0;
    for (const auto& [key, state] : targets_) count += state.liveActions;
    return count;
}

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
        if (entries_[i].removed || isTargetPaused(entries_[i].target)) continue;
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
