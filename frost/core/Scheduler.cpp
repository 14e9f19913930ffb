#include "frost/core/Scheduler.h"

#include <algorithm>

#include "frost/base/Log.h"
#include "frost/core/action/ActionManager.h"

namespace frost {

namespace {
// Every live scheduler, so the destruction of a target reaches each of them.
std::vector<Scheduler*>& liveSchedulers() {
    static std::vector<Scheduler*> schedulers;
    return schedulers;
}

void forgetDestroyedTarget(Object* dying) {
    for (Scheduler* scheduler : liveSchedulers()) scheduler->unscheduleAll(dying);
}

// Accumulated frame times are sums of float steps; a callback due at exactly
// its interval must not slip a frame because of rounding.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

struct Scheduler::Entry {
    enum class Kind { UPDATE, SELECTOR, KEYED };
    Kind kind = Kind::SELECTOR;
    Object* target = nullptr;
    Node* node = nullptr;  // the target when it is a node (held during its call)
    Node::Selector selector = nullptr;
    std::function<void(float)> callback;
    // A keyed callback replaced while it runs takes over once the call is back.
    std::function<void(float)> replacement;
    bool hasReplacement = false;
    int callDepth = 0;
    std::string key;
    int priority = 0;
    uint64_t order = 0;
    double interval = 0;
    unsigned repeat = REPEAT_FOREVER;
    unsigned calls = 0;
    double delay = 0;
    double elapsed = 0;
    bool delayDone = false;
    bool removed = false;

    // Flags the entry removed; its function (and what that holds) goes at
    // once unless it is running.
    void retire() {
        removed = true;
        if (callDepth > 0) return;
        callback = nullptr;
        replacement = nullptr;
        hasReplacement = false;
    }
};

Scheduler::Scheduler() {
    // Targets are not retained; a target destroyed without unscheduling is
    // forgotten here instead of being called after its death.
    liveSchedulers().push_back(this);
    Object::setDestructionObserver(&forgetDestroyedTarget);
}

Scheduler::~Scheduler() {
    auto& schedulers = liveSchedulers();
    schedulers.erase(std::remove(schedulers.begin(), schedulers.end(), this), schedulers.end());
}

// ---------------------------------------------------------------- lookups

Scheduler::Entry* Scheduler::findSelector(Node::Selector selector, const Object* target) const {
    const auto it = timersOf_.find(target);
    if (it == timersOf_.end()) return nullptr;
    for (Entry* entry : it->second) {
        if (entry->kind == Entry::Kind::SELECTOR && entry->selector == selector) return entry;
    }
    return nullptr;
}

Scheduler::Entry* Scheduler::findKeyed(const std::string& key, const Object* target) const {
    const auto it = timersOf_.find(target);
    if (it == timersOf_.end()) return nullptr;
    for (Entry* entry : it->second) {
        if (entry->kind == Entry::Kind::KEYED && entry->key == key) return entry;
    }
    return nullptr;
}

Scheduler::Entry* Scheduler::findUpdate(const Object* target) const {
    const auto it = updateOf_.find(target);
    return it == updateOf_.end() ? nullptr : it->second;
}

bool Scheduler::hasEntries(const Object* target) const {
    return updateOf_.count(target) > 0 || timersOf_.count(target) > 0;
}

bool Scheduler::isScheduled(Node::Selector selector, const Object* target) const {
    return findSelector(selector, target) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Object* target) const {
    return findKeyed(key, target) != nullptr;
}

// ---------------------------------------------------------------- registration

void Scheduler::setPausedForNewEntry(const Object* target, bool paused) {
    // The paused flag of a target with callbacks already registered stays as
    // it is; a target's first callback sets it.
    if (paused) {
        pausedTargets_.insert(target);
    } else if (!hasEntries(target)) {
        pausedTargets_.erase(target);
    }
}

void Scheduler::addTimer(EntryPtr entry, bool paused) {
    setPausedForNewEntry(entry->target, paused);
    entry->order = nextOrder_++;
    entry->target->watchDestruction();
    timersOf_[entry->target].push_back(entry.get());
    timers_.push_back(std::move(entry));
}

void Scheduler::schedule(Node::Selector selector, Object* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!selector || !target) {
        log("Scheduler::schedule: null selector or target ignored");
        return;
    }
    if (Entry* existing = findSelector(selector, target)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->kind = Entry::Kind::SELECTOR;
    entry->target = target;
    entry->node = dynamic_cast<Node*>(target);
    entry->selector = selector;
    entry->interval = std::max(0.0f, interval);
    entry->repeat = repeat;
    entry->delay = std::max(0.0f, delay);
    addTimer(std::move(entry), paused);
}

void Scheduler::unschedule(Node::Selector selector, Object* target) {
    if (Entry* entry = findSelector(selector, target)) removeTimer(entry);
}

void Scheduler::schedule(std::function<void(float)> callback, Object* target, float interval, bool paused,
                         const std::string& key) {
    if (!callback || !target) {
        log("Scheduler::schedule: null callback or target ignored (key \"%s\")", key.c_str());
        return;
    }
    if (Entry* existing = findKeyed(key, target)) {
        if (existing->callDepth > 0) {
            existing->replacement = std::move(callback);
            existing->hasReplacement = true;
        } else {
            existing->callback = std::move(callback);
        }
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->kind = Entry::Kind::KEYED;
    entry->target = target;
    entry->node = dynamic_cast<Node*>(target);
    entry->callback = std::move(callback);
    entry->key = key;
    entry->interval = std::max(0.0f, interval);
    addTimer(std::move(entry), paused);
}

void Scheduler::unschedule(const std::string& key, Object* target) {
    if (Entry* entry = findKeyed(key, target)) removeTimer(entry);
}

void Scheduler::removeTimer(Entry* entry) {
    if (entry->removed) return;
    entry->retire();
    ++removedEntries_;
    const auto it = timersOf_.find(entry->target);
    if (it != timersOf_.end()) {
        std::erase(it->second, entry);
        if (it->second.empty()) timersOf_.erase(it);
    }
    eraseRemoved(false);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    if (findUpdate(target)) return;
    setPausedForNewEntry(target, paused);
    auto entry = std::make_unique<Entry>();
    entry->kind = Entry::Kind::UPDATE;
    entry->target = target;
    entry->node = target;
    entry->priority = priority;
    entry->order = nextOrder_++;
    target->watchDestruction();
    updateOf_[target] = entry.get();
    // The pass walks the list by index: an update scheduled during it is
    // sorted in afterwards (it would not have been called in this pass).
    if (passDepth_ > 0) {
        pendingUpdates_.push_back(std::move(entry));
        return;
    }
    insertUpdate(std::move(entry));
}

void Scheduler::insertUpdate(EntryPtr entry) {
    // After every entry of the same or a lower priority.
    const int priority = entry->priority;
    auto position = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                     [](int value, const EntryPtr& other) { return value < other->priority; });
    updates_.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(Object* target) {
    if (Entry* entry = findUpdate(target)) removeUpdate(entry);
}

void Scheduler::removeUpdate(Entry* entry) {
    if (entry->removed) return;
    entry->retire();
    ++removedEntries_;
    const auto it = updateOf_.find(entry->target);
    if (it != updateOf_.end() && it->second == entry) updateOf_.erase(it);
    eraseRemoved(false);
}

void Scheduler::unscheduleAll(Object* target) {
    if (Entry* update = findUpdate(target)) {
        update->retire();
        ++removedEntries_;
        updateOf_.erase(target);
    }
    const auto timers = timersOf_.find(target);
    if (timers != timersOf_.end()) {
        for (Entry* entry : timers->second) {
            entry->retire();
            ++removedEntries_;
        }
        timersOf_.erase(timers);
    }
    pausedTargets_.erase(target);
    eraseRemoved(false);
}

void Scheduler::unscheduleEverything() {
    for (const EntryPtr& entry : updates_) entry->retire();
    for (const EntryPtr& entry : timers_) entry->retire();
    for (const EntryPtr& entry : pendingUpdates_) entry->retire();
    updateOf_.clear();
    timersOf_.clear();
    pausedTargets_.clear();
    removedEntries_ = updates_.size() + timers_.size() + pendingUpdates_.size();
    eraseRemoved(true);
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
}

void Scheduler::eraseRemoved(bool always) {
    if (passDepth_ > 0 || removedEntries_ == 0) return;
    // Erasing moves the entries behind: done once removed entries make up
    // half of the lists, so that a removal costs O(1) on average.
    const size_t total = updates_.size() + timers_.size() + pendingUpdates_.size();
    if (!always && removedEntries_ * 2 < total) return;
    auto removed = [](const EntryPtr& entry) { return entry->removed; };
    std::erase_if(updates_, removed);
    std::erase_if(timers_, removed);
    std::erase_if(pendingUpdates_, removed);
    removedEntries_ = 0;
}

// ---------------------------------------------------------------- pausing

void Scheduler::pauseTarget(Object* target) {
    if (target) pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(Object* target) { pausedTargets_.erase(target); }

bool Scheduler::isTargetPaused(Object* target) const { return pausedTargets_.count(target) > 0; }

// ---------------------------------------------------------------- hand-over

void Scheduler::runOnMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

void Scheduler::runHandedOver() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        batch.swap(queue_);
    }
    for (auto& fn : batch) fn();
}

// ---------------------------------------------------------------- the pass

void Scheduler::update(float dt) {
    if (actionManager_) actionManager_->update(dt);
    ++passDepth_;
    runUpdates(dt);
    runTimers(dt);
    --passDepth_;
    if (passDepth_ == 0) {
        std::vector<EntryPtr> pending;
        pending.swap(pendingUpdates_);
        for (EntryPtr& entry : pending) insertUpdate(std::move(entry));
        eraseRemoved(false);
    }
    runHandedOver();
}

void Scheduler::runUpdates(float dt) {
    // Nothing is erased during the pass, so indices stay valid; entries
    // removed meanwhile are flagged and skipped, updates added meanwhile wait
    // for the next pass.
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *updates_[i];
        if (entry.removed || isTargetPaused(entry.target)) continue;
        call(entry, dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Timers added meanwhile lie past `count`: they wait for the next pass.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *timers_[i];
        if (entry.removed || isTargetPaused(entry.target)) continue;
        advanceTimer(entry, dt);
    }
}

void Scheduler::advanceTimer(Entry& entry, float dt) {
    entry.elapsed += dt;
    float callDt = dt;
    if (!entry.delayDone && entry.delay > 0) {
        if (entry.elapsed + TIME_EPSILON < entry.delay) return;
        entry.delayDone = true;
        callDt = static_cast<float>(entry.elapsed);
    } else {
        entry.delayDone = true;
        if (entry.interval > 0) {
            if (entry.elapsed + TIME_EPSILON < entry.interval) return;
            callDt = static_cast<float>(entry.elapsed);
        }
    }
    entry.elapsed = 0;
    ++entry.calls;
    const bool last = entry.repeat != REPEAT_FOREVER && entry.calls > entry.repeat;
    // The entry outlives the call even if the callback unschedules it: the
    // pass erases nothing.
    call(entry, callDt);
    if (last && !entry.removed) removeTimer(&entry);
}

void Scheduler::call(Entry& entry, float dt) {
    // A node target is held for the length of its call: an update may remove
    // the node from the tree (and drop its last reference).
    Node* node = entry.node && entry.node->referenceCount() > 0 ? entry.node : nullptr;
    RetainGuard<Node> keep(node);
    switch (entry.kind) {
        case Entry::Kind::UPDATE:
            entry.node->update(dt);
            break;
        case Entry::Kind::SELECTOR:
            (entry.target->*entry.selector)(dt);
            break;
        case Entry::Kind::KEYED:
            // The callback may replace or remove itself while running: a
            // replacement waits, a removal frees it once the call is back.
            ++entry.callDepth;
            entry.callback(dt);
            if (--entry.callDepth > 0) break;
            if (entry.hasReplacement) {
                entry.callback = std::move(entry.replacement);
                entry.replacement = nullptr;
                entry.hasReplacement = false;
            }
            if (entry.removed) entry.retire();
            break;
    }
}

}  // namespace frost
