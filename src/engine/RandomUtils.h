#pragma once
// Uniform random numbers for the run (pattern choice, scenery, quests,
// effects). Every draw comes from one process-wide Mersenne Twister, and
// seed() also reseeds the weighted chooser's generators, so one seed decides
// every random choice of a session: a recorded session replays exactly.
// Until seed() is called the generator starts from the system's random
// device (a different world every session).
#include <cstdint>
#include <random>

namespace nsKWEngine {

class RandomUtils {
public:
    // Uniform in [a, b], both ends included (the ends may come in any order).
    static int randINT(int a, int b);
    // The same draw from a given generator: with n = b - a + 1 and
    // q = 4294967295 / n, values x >= q * n are drawn again (so every result
    // is equally likely) and the result is a + x / q.
    static int randINT(std::mt19937& generator, int a, int b);
    // a + (b - a) * u with u uniform in [0, 1), computed in double precision.
    static float randFLOAT(float a, float b);

    // Reseeds the shared generator and the weighted chooser (ProbSelector).
    static void seed(uint32_t seed);
    // A seed from the system's random device, for a session that was given none.
    static uint32_t freshSeed();
    // The seed last given to seed(), or 0 before.
    static uint32_t currentSeed();

    // Makes the next randINT(low, high) with exactly these ends return
    // `value` (a generator value is still drawn, so the sequence after it is
    // the same as without the override). Only for tools that set a world up
    // on purpose (a chosen pattern); one override is kept at a time.
    static void overrideNextDraw(int low, int high, int value);
    static void clearOverride();

    // The shared generator (a copy of it carries the whole random state).
    static std::mt19937& generator();
};

}  // namespace nsKWEngine
