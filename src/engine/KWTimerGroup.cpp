#include "engine/KWTimerGroup.h"

#include <utility>
#include <vector>

namespace nsKWEngine {

KWTimerGroup::~KWTimerGroup() { removeAllTimer(); }

void KWTimerGroup::addTimer(int key, KWTimer* timer) {
    auto it = timers.find(key);
    if (it != timers.end()) {
        KWTimer* previous = it->second;
        timers.erase(it);
        if (previous != timer) delete previous;
    }
    timers[key] = timer;
}

KWTimer* KWTimerGroup::timerForKey(int key) const {
    auto it = timers.find(key);
    return it == timers.end() ? nullptr : it->second;
}

void KWTimerGroup::removeTimer(int key) {
    auto it = timers.find(key);
    if (it == timers.end()) return;
    KWTimer* doomed = it->second;
    timers.erase(it);  // out of the map first: its destructor may reach the group
    delete doomed;
}

void KWTimerGroup::removeTimer(KWTimer* timer) {
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->second != timer) continue;
        timers.erase(it);
        delete timer;
        return;
    }
}

void KWTimerGroup::removeAllTimer() {
    std::map<int, KWTimer*> doomed;
    doomed.swap(timers);
    for (auto& [key, timer] : doomed) delete timer;
}

void KWTimerGroup::updateTimerGroup(float dt) {
    // The timers of this pass, by key; each is looked up again before its
    // turn because an earlier callback may have removed or replaced it.
    std::vector<std::pair<int, KWTimer*>> pass(timers.begin(), timers.end());
    for (const auto& [key, timer] : pass) {
        auto it = timers.find(key);
        if (it == timers.end() || it->second != timer || !timer) continue;
        timer->updateTimer(dt);
    }
}

}  // namespace nsKWEngine
