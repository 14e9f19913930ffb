#include "engine/KWTimer.h"

namespace nsKWEngine {

KWTimer::~KWTimer() {
    if (destroyedDuringUpdate_) *destroyedDuringUpdate_ = true;
}

void KWTimer::setTimerListener(frost::Object* listenerTarget, KWTimerHandler listenerHandler) {
    target = listenerTarget;
    handler = listenerHandler;
}

void KWTimer::reset() {
    resetPending = true;
    elapsed = 0;
}

void KWTimer::onTimerStateEvent(_enTimerEventType type, int n) {
    if (target && handler) (target->*handler)(this, type, n);
}

void KWTimer::updateTimer(float dt) {
    if (paused || !running) return;
    bool destroyed = false;
    bool* outer = destroyedDuringUpdate_;  // an update nested in a callback
    destroyedDuringUpdate_ = &destroyed;
    // Reports and afterwards tells whether the timer still exists.
    auto report = [&](_enTimerEventType type, int n) {
        onTimerStateEvent(type, n);
        if (destroyed) {
            if (outer) *outer = true;
            return false;
        }
        return true;
    };

    bool alive = true;
    if (resetPending) {
        resetPending = false;
        elapsed = 0;
        alive = report(TimerStart, count);
    } else {
        elapsed += dt;
    }
    if (alive && elapsed >= interval) {
        ++count;
        elapsed -= interval;
        alive = report(TimerTick, count);
        if (alive && repeatCount > 0 && count >= repeatCount) {
            // Stopped before the report, so a callback that starts the timer
            // again for another round keeps it running.
            running = false;
            alive = report(TimerComplete, count);
        }
    }
    if (alive) destroyedDuringUpdate_ = outer;
}

}  // namespace nsKWEngine
