/*
 * Draws uniform numbers from a Mersenne Twister kept, with the last given seed and a one-shot
 * override, in a static state built on first use. The two-argument randINT draws through the
 * overload that takes a generator, then lets a matching override replace the result.
 */
#include "engine/RandomUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <utility>

#include "engine/ProbSelector.h"

namespace nsKWEngine {

namespace {

struct DrawOverride {
    int low = 0;
    int high = 0;
    int value = 0;
};

struct SharedState {
    // This starting seed is not recorded: currentSeed() reports 0 until seed() is called.
    std::mt19937 generator{RandomUtils::freshSeed()};
    uint32_t seed = 0;
    std::optional<DrawOverride> override;
};

SharedState& shared() {
    static SharedState state;
    return state;
}

}  // namespace

std::mt19937& RandomUtils::generator() { return shared().generator; }

uint32_t RandomUtils::freshSeed() {
    std::random_device device;
    return device();
}

void RandomUtils::seed(uint32_t value) {
    SharedState& state = shared();
    state.generator.seed(value);
    state.seed = value;
    // An override left pending would otherwise replace a draw of the newly seeded run.
    state.override.reset();
    ProbSelector::seed(value);
}

uint32_t RandomUtils::currentSeed() { return shared().seed; }

void RandomUtils::overrideNextDraw(int low, int high, int value) { shared().override = DrawOverride{low, high, value}; }

void RandomUtils::clearOverride() { shared().override.reset(); }

int RandomUtils::randINT(int a, int b) {
    SharedState& state = shared();
    const int drawn = randINT(state.generator, a, b);
    // The ends must match in the order given: an override for (1, 6) is not used by randINT(6, 1)
    // and stays pending.
    if (state.override && state.override->low == a && state.override->high == b) {
        const int value = state.override->value;
        state.override.reset();
        return value;
    }
    return drawn;
}

int RandomUtils::randINT(std::mt19937& generator, int a, int b) {
    if (a > b) std::swap(a, b);
    constexpr uint64_t GENERATOR_MAX = 4294967295u;
    // In 64 bits: the widest range, every int, has 2^32 values.
    const uint64_t n = uint64_t(int64_t(b) - int64_t(a)) + 1;
    // Only the full int range gets here, with n = 2^32. Dividing by it would make q zero, and a
    // raw generator value already covers the range evenly.
    if (n > GENERATOR_MAX) return static_cast<int>(int64_t(a) + int64_t(generator()));
    const uint64_t q = GENERATOR_MAX / n;
    uint64_t x;
    // For 1 to 6, n is 6 and q is 715827882, so values from 4294967292 up are redrawn. An x of
    // 1500000000 gives x / q = 2 and the result 3.
    do {
        x = generator();
    } while (x >= q * n);
    return static_cast<int>(int64_t(a) + int64_t(x / q));
}

float RandomUtils::randFLOAT(float a, float b) {
    double u = std::generate_canonical<double, std::numeric_limits<double>::digits>(shared().generator);
    // Some library versions can round up to exactly 1; keep the range open.
    if (u >= 1.0) u = std::nextafter(1.0, 0.0);
    return static_cast<float>(double(a) + (double(b) - double(a)) * u);
}

}  // namespace nsKWEngine
