#pragma once
// Weighted choice of an index, driven by WELL512a generators.
//
// A draw turns one generator value into a fraction u in [0, 1); the chosen
// index is the first whose running weight sum exceeds u. Weights are meant
// to sum to 1: when they sum to u or less nothing is chosen (-1). A zero
// (or negative) weight is never chosen.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/Well512.h"

namespace nsKWEngine {

class ProbSelector {
public:
    // Uses the first process-wide generator.
    static int sel(const std::vector<float>& weights);
    // Weights as a list ended by 0.0: `w0` always counts (even when 0), the
    // following ones up to the first 0.0, which is not a weight. Uses the
    // second process-wide generator. sel(0.25, 0.25, 0.5, 0.0).
    template <typename... Rest>
    static int sel(double w0, Rest... rest) {
        return selTerminated({w0, static_cast<double>(rest)...});
    }

    // The choice with a given generator, for reproducible callers and tests.
    static int select(Well512& generator, const std::vector<double>& weights);
    // The choice for a known fraction u (a draw that selected nothing is -1).
    static int chooseIndex(double u, const std::vector<double>& weights);
    // One fraction in [0, 1), or -1 when the draw selects nothing.
    static double drawFraction(Well512& generator);

    // Reseeds both process-wide generators (reproducible runs and bots).
    // Until then they are seeded with the time in whole seconds.
    static void seed(uint32_t seed);

private:
    static int selTerminated(std::initializer_list<double> weights);
    static Well512& vectorGenerator();
    static Well512& listGenerator();
};

}  // namespace nsKWEngine
