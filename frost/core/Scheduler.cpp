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

Scheduler::EntryPtr Scheduler::findSelector(Node::Selector selector, const Object* target) const {
    for (const EntryPtr& entry : timers_) {
        if (entry->kind == Entry::Kind::SELECTOR && entry->target == target && entry->selector == selector) return entry;
    }
    return nullptr;
}

Scheduler::EntryPtr Scheduler::findKeyed(const std::string& key, const Object* target) const {
    for (const EntryPtr& entry : timers_) {
        if (entry->kind == Entry::Kind::KEYED && entry->target == target && entry->key == key) return entry;
    }
    return nullptr;
}

Scheduler::EntryPtr Scheduler::findUpdate(const Object* target) const {
    for (const EntryPtr& entry : updates_) {
        if (entry->target == target) return entry;
    }
    return nullptr;
}

bool Scheduler::hasEntries(const Object* target) const {
    auto ofTarget = [target](const EntryPtr& entry) { return entry->target == target; };
    return std::any_of(updates_.begin(), updates_.end(), ofTarget) ||
           std::any_of(timers_.begin(), timers_.end(), ofTarget);
}

bool Scheduler::isScheduled(Node::Selector selector, const Object* target) const {
    return findSelector(selector, target) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Object* target) const {
    return findKeyed(key, target) != nullptr;
}

// ---------------------------------------------------------------- registration

void Scheduler::addTimer(const EntryPtr& entry, bool paused) {
    // The paused flag of a target with callbacks already registered stays as
    // it is; a target's first callback sets it.
    if (paused) {
        pausedTargets_.insert(entry->target);
    } else if (!hasEntries(entry->target)) {
        pausedTargets_.erase(entry->target);
    }
    entry->order = nextOrder_++;
    entry->target->watchDestruction();
    timers_.push_back(entry);
}

void Scheduler::schedule(Node::Selector selector, Object* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!selector || !target) {
        log("Scheduler::schedule: null selector or target ignored");
        return;
    }
    if (EntryPtr existing = findSelector(selector, target)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto entry = std::make_shared<Entry>();
    entry->kind = Entry::Kind::SELECTOR;
    entry->target = target;
    entry->node = dynamic_cast<Node*>(target);
    entry->selector = selector;
    entry->interval = std::max(0.0f, interval);
    entry->repeat = repeat;
    entry->delay = std::max(0.0f, delay);
    addTimer(entry, paused);
}

void Scheduler::unschedule(Node::Selector selector, Object* target) {
    if (EntryPtr entry = findSelector(selector, target)) removeTimer(entry);
}

void Scheduler::schedule(std::function<void(float)> callback, Object* target, float interval, bool paused,
                         const std::string& key) {
    if (!callback || !target) {
        log("Scheduler::schedule: null callback or target ignored (key \"%s\")", key.c_str());
        return;
    }
    if (EntryPtr existing = findKeyed(key, target)) {
        existing->callback = std::move(callback);
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto entry = std::make_shared<Entry>();
    entry->kind = Entry::Kind::KEYED;
    entry->target = target;
    entry->node = dynamic_cast<Node*>(target);
    entry->callback = std::move(callback);
    entry->key = key;
    entry->interval = std::max(0.0f, interval);
    addTimer(entry, paused);
}

void Scheduler::unschedule(const std::string& key, Object* target) {
    if (EntryPtr entry = findKeyed(key, target)) removeTimer(entry);
}

void Scheduler::removeTimer(const EntryPtr& entry) {
    entry->removed = true;
    timers_.erase(std::remove(timers_.begin(), timers_.end(), entry), timers_.end());
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    if (findUpdate(target)) return;
    if (paused) {
        pausedTargets_.insert(target);
    } else if (!hasEntries(target)) {
        pausedTargets_.erase(target);
    }
    auto entry = std::make_shared<Entry>();
    entry->kind = Entry::Kind::UPDATE;
    entry->target = target;
    entry->node = target;
    entry->priority = priority;
    entry->order = nextOrder_++;
    target->watchDestruction();
    auto position = std::find_if(updates_.begin(), updates_.end(),
                                 [priority](const EntryPtr& other) { return other->priority > priority; });
    updates_.insert(position, entry);
}

void Scheduler::unscheduleUpdate(Object* target) {
    EntryPtr entry = findUpdate(target);
    if (!entry) return;
    entry->removed = true;
    updates_.erase(std::remove(updates_.begin(), updates_.end(), entry), updates_.end());
}

void Scheduler::unscheduleAll(Object* target) {
    auto removeOf = [target](std::vector<EntryPtr>& list) {
        for (const EntryPtr& entry : list) {
            if (entry->target == target) entry->removed = true;
        }
        list.erase(std::remove_if(list.begin(), list.end(), [](const EntryPtr& entry) { return entry->removed; }),
                   list.end());
    };
    removeOf(updates_);
    removeOf(timers_);
    pausedTargets_.erase(target);
}

void Scheduler::unscheduleEverything() {
    for (const EntryPtr& entry : updates_) entry->removed = true;
    for (const EntryPtr& entry : timers_) entry->removed = true;
    updates_.clear();
    timers_.clear();
    pausedTargets_.clear();
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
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
    runUpdates(dt);
    runTimers(dt);
    runHandedOver();
}

void Scheduler::runUpdates(float dt) {
    // The snapshot keeps every entry alive; entries removed meanwhile are
    // flagged and skipped, entries added meanwhile wait for the next pass.
    const std::vector<EntryPtr> snapshot = updates_;
    for (const EntryPtr& entry : snapshot) {
        if (entry->removed || isTargetPaused(entry->target)) continue;
        call(*entry, dt);
    }
}

void Scheduler::runTimers(float dt) {
    const std::vector<EntryPtr> snapshot = timers_;
    for (const EntryPtr& entry : snapshot) {
        if (entry->removed || isTargetPaused(entry->target)) continue;
        advanceTimer(*entry, dt);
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
    // Hold the entry: the callback may unschedule it (the snapshot holds it too).
    call(entry, callDt);
    if (last && !entry.removed) {
        for (const EntryPtr& live : timers_) {
            if (live.get() == &entry) {
                const EntryPtr held = live;
                removeTimer(held);
                break;
            }
        }
    }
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
        case Entry::Kind::KEYED: {
            // A copy: the callback may replace or remove itself while running.
            const std::function<void(float)> callback = entry.callback;
            callback(dt);
            break;
        }
    }
}

}  // namespace frost
