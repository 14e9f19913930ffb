#pragma once
// Several owned timers under integer keys, fed together.
#include <cstddef>
#include <map>

#include "engine/KWTimer.h"

namespace nsKWEngine {

class KWTimerGroup {
public:
    KWTimerGroup() = default;
    // Deletes the timers still in the group.
    virtual ~KWTimerGroup();
    KWTimerGroup(const KWTimerGroup&) = delete;
    KWTimerGroup& operator=(const KWTimerGroup&) = delete;

    // Takes ownership; a timer already under the key is deleted first.
    void addTimer(int key, KWTimer* timer);
    KWTimer* timerForKey(int key) const;
    void removeTimer(int key);
    // The first entry holding this timer.
    void removeTimer(KWTimer* timer);
    void removeAllTimer();
    // updateTimer(dt) on every timer in ascending key order. Callbacks may
    // add or remove timers of the group: a timer removed before its turn is
    // not updated, one added during the pass waits for the next.
    void updateTimerGroup(float dt);

    size_t size() const { return timers.size(); }

private:
    std::map<int, KWTimer*> timers;
};

}  // namespace nsKWEngine
