#pragma once
// Time-driven callbacks of one frame: the action pass, per-frame updates,
// custom selectors and keyed callbacks, and the queue of functions handed
// over from other threads.
//
// Timing rule (all times in seconds): a callback with interval 0 is called
// every pass with that pass's dt. With interval > 0 the time since it was
// scheduled (or last called) accumulates, and the callback is called in the
// first pass where it reaches the interval, with the accumulated time as dt;
// the accumulator then restarts at 0, so there is at most one call per pass.
// A delay works the same way for the first call. A callback scheduled during a
// pass is first considered in the next pass. Paused targets are skipped and
// accumulate no time.
//
// Targets are not retained. A callback removed, paused or whose target is
// destroyed (also a plain object that never unscheduled) during a pass is not
// called afterwards; removed entries are never touched again.
// Every function is main-thread only except runOnMainThread.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frost/core/Node.h"

namespace frost {

class ActionManager;

class Scheduler {
public:
    // `repeat` value for "until unscheduled".
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The manager stepped first in every pass (not owned; may be null).
    void setActionManager(ActionManager* actionManager) { actionManager_ = actionManager; }

    // Custom selector on any object. `repeat` counts the calls after the first
    // (REPEAT_FOREVER keeps it until unscheduled); `delay` (seconds) holds back
    // the first call. Scheduling the same selector again for the same target
    // only changes its interval.
    void schedule(Node::Selector selector, Object* target, float interval, unsigned repeat, float delay,
                  bool paused);
    // Safe from inside the selector itself.
    void unschedule(Node::Selector selector, Object* target);
    bool isScheduled(Node::Selector selector, const Object* target) const;

    // Keyed callback, repeated forever every `interval` seconds. The same key
    // on the same target replaces the function and the interval.
    void schedule(std::function<void(float)> callback, Object* target, float interval, bool paused,
                  const std::string& key);
    // Nothing when absent.
    void unschedule(const std::string& key, Object* target);
    bool isScheduled(const std::string& key, const Object* target) const;

    // The target's update(dt) once per pass; lower priority first, then in
    // scheduling order. A second call for the same target does nothing.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Object* target);
    // Every callback of the target; also forgets its paused state.
    void unscheduleAll(Object* target);
    // Every callback of every target and the hand-over queue (tests, shutdown).
    void unscheduleEverything();

    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(Object* target) const;

    // The one thread-safe operation: queues fn to run on the main thread in
    // the next pass, after the updates and selectors, first in first out. A
    // function queued while the queue runs waits for the following pass.
    void runOnMainThread(std::function<void()> fn);

    // One pass: action manager, per-frame updates, selectors and keyed
    // callbacks, then the hand-over queue. dt in seconds.
    void update(float dt);

private:
    struct Entry;
    using EntryPtr = std::unique_ptr<Entry>;

    Entry* findSelector(Node::Selector selector, const Object* target) const;
    Entry* findKeyed(const std::string& key, const Object* target) const;
    Entry* findUpdate(const Object* target) const;
    void addTimer(EntryPtr entry, bool paused);
    void removeTimer(Entry* entry);
    void removeUpdate(Entry* entry);
    void setPausedForNewEntry(const Object* target, bool paused);
    bool hasEntries(const Object* target) const;
    void insertUpdate(EntryPtr entry);
    void runUpdates(float dt);
    void runTimers(float dt);
    void advanceTimer(Entry& entry, float dt);
    void call(Entry& entry, float dt);
    void runHandedOver();
    // Drops removed entries from the lists; never during a pass (the pass
    // walks them by index).
    void eraseRemoved(bool always);

    ActionManager* actionManager_ = nullptr;
    // Removed entries stay in the lists, flagged, until the next erase.
    std::vector<EntryPtr> updates_;  // sorted by priority, then scheduling order
    std::vector<EntryPtr> timers_;   // selectors and keyed callbacks, in scheduling order
    // Updates scheduled during a pass, sorted in after it.
    std::vector<EntryPtr> pendingUpdates_;
    // Live entries by target.
    std::unordered_map<const Object*, Entry*> updateOf_;
    std::unordered_map<const Object*, std::vector<Entry*>> timersOf_;
    size_t removedEntries_ = 0;
    int passDepth_ = 0;
    std::unordered_set<const Object*> pausedTargets_;
    uint64_t nextOrder_ = 0;

    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace frost
