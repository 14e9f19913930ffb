/*
 * Reads the time from the system or, once pin() is called, from a static clock that advance()
 * moves. Pinning again restarts at the new second with nothing advanced, and unpin() discards both
 * values.
 */
#include "engine/RunClock.h"

#include <sys/time.h>

#include <cmath>

namespace nsKWEngine {

namespace {

struct PinnedClock {
    bool pinned = false;
    int64_t startSeconds = 0;
    // Kept as whole microseconds so that adding 1/60 s frame after frame
    // gives the same instant on every machine.
    int64_t advancedMicroseconds = 0;
};

PinnedClock& state() {
    static PinnedClock clock;
    return clock;
}

}  // namespace

RunClock::Instant RunClock::now() {
    const PinnedClock& clock = state();
    if (clock.pinned) {
        // A start of 100 with 2500000 microseconds advanced reads as 102 seconds and 500000
        // microseconds.
        return {clock.startSeconds + clock.advancedMicroseconds / 1000000, clock.advancedMicroseconds % 1000000};
    }
    timeval system{};
    ::gettimeofday(&system, nullptr);
    return {static_cast<int64_t>(system.tv_sec), static_cast<int64_t>(system.tv_usec)};
}

void RunClock::pin(int64_t epochSeconds) {
    PinnedClock& clock = state();
    clock.pinned = true;
    clock.startSeconds = epochSeconds;
    clock.advancedMicroseconds = 0;
}

void RunClock::unpin() { state() = PinnedClock{}; }

bool RunClock::isPinned() { return state().pinned; }

void RunClock::advance(double seconds) {
    PinnedClock& clock = state();
    // The negated comparison refuses NaN as well as zero and negative steps.
    if (!clock.pinned || !(seconds > 0)) return;
    // A step of 1/60 s is rounded to 16667 microseconds, so 60 frames add 1000020.
    clock.advancedMicroseconds += static_cast<int64_t>(std::llround(seconds * 1e6));
}

}  // namespace nsKWEngine
