#pragma once
// A timer that counts seconds only when its owner feeds it the frame time,
// and reports to one member-function callback of its owner.
//
// updateTimer(dt) reports TimerStart on the first update after construction
// or reset() (that update's time is not counted), then TimerTick each time
// `interval` seconds have gathered - at most one tick per update, the
// surplus carried over - and TimerComplete (stopping the timer) once the
// tick count reaches `repeatCount` when that is positive. `count` is never
// reset, so a re-used one-shot timer still completes on its first tick.
//
// A callback may stop, restart, reset or even delete the timer.
#include <cstdint>
#include <type_traits>

#include "frost/base/Object.h"

namespace nsKWEngine {

enum _enTimerEventType { TimerStart = 0, TimerTick = 1, TimerComplete = 5 };

class KWTimer;
// A member function of any engine object: (timer, event type, tick count).
using KWTimerHandler = void (frost::Object::*)(KWTimer*, _enTimerEventType, int);

class KWTimer {
public:
    KWTimer() = default;
    virtual ~KWTimer();
    KWTimer(const KWTimer&) = delete;
    KWTimer& operator=(const KWTimer&) = delete;

    // The target is not retained.
    void setTimerListener(frost::Object* target, KWTimerHandler handler);
    template <typename T, typename Owner>
        requires std::is_base_of_v<frost::Object, Owner> && std::is_base_of_v<Owner, T>
    void setTimerListener(T* target, void (Owner::*handler)(KWTimer*, _enTimerEventType, int)) {
        setTimerListener(static_cast<frost::Object*>(target), static_cast<KWTimerHandler>(handler));
    }

    void start() { running = true; }
    void stop() { running = false; }
    void pause() { paused = true; }
    void resume() { paused = false; }
    // The next update reports TimerStart again and counts from 0 seconds.
    void reset();
    bool isRunning() const { return running; }
    bool isPaused() const { return paused; }

    // Calls the listener, if any.
    void onTimerStateEvent(_enTimerEventType type, int n);
    // Once per frame from the owner; dt in seconds.
    void updateTimer(float dt);

    float interval = 0;     // seconds per tick; set before starting
    float elapsed = 0;      // seconds gathered toward the next tick
    bool resetPending = true;
    int32_t count = 0;      // ticks so far, never reset
    int32_t repeatCount = 0;  // ticks to completion; 0 or less: endless
    bool paused = false;
    bool running = true;
    frost::Object* target = nullptr;
    KWTimerHandler handler = nullptr;

private:
    // Set while updateTimer runs; the destructor raises the flag it points
    // to, so the update stops touching a timer its callback deleted.
    bool* destroyedDuringUpdate_ = nullptr;
};

}  // namespace nsKWEngine
