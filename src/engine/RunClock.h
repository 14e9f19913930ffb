#pragma once
// The wall clock as the game reads it (potion recharge, the daily quest
// date, record dates). Normally it is the system's clock. A recorded or
// replayed session pins it: it then starts at a given second and moves on
// only with the frames the host runs (1/60 s each), so a replay sees the
// same dates and the same recharges as the session it came from.
#include <cstdint>

namespace nsKWEngine {

class RunClock {
public:
    // Seconds and microseconds since the epoch.
    struct Instant {
        int64_t seconds = 0;
        int64_t microseconds = 0;
    };

    static Instant now();
    static int64_t nowSeconds() { return now().seconds; }

    // From now on the clock reads `epochSeconds` plus the time advanced.
    static void pin(int64_t epochSeconds);
    static void unpin();
    static bool isPinned();
    // Moves a pinned clock on (the host calls it once per frame).
    static void advance(double seconds);
};

}  // namespace nsKWEngine
