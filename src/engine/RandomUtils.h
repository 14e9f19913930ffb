#pragma once
// Uniform random numbers for spawning and effects. Each call seeds a fresh
// Mersenne Twister from the system's random device, so results cannot be
// replayed; use ProbSelector with a seed for reproducible choices.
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
};

}  // namespace nsKWEngine
