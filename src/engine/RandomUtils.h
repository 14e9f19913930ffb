#pragma once
// Uniform random numbers for spawning and effects. Each call seeds a fresh
// Mersenne Twister from the system's random device, so results cannot be
// replayed; use ProbSelector with a seed for reproducible choices.

namespace nsKWEngine {

class RandomUtils {
public:
    // Uniform in [a, b], both ends included (the ends may come in any order).
    static int randINT(int a, int b);
    // a + (b - a) * u with u uniform in [0, 1), computed in double precision.
    static float randFLOAT(float a, float b);
};

}  // namespace nsKWEngine
