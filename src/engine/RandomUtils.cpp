#include "engine/RandomUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>

namespace nsKWEngine {

namespace {
std::mt19937 freshGenerator() {
    std::random_device device;
    return std::mt19937(device());
}
}  // namespace

int RandomUtils::randINT(int a, int b) {
    std::mt19937 generator = freshGenerator();
    return randINT(generator, a, b);
}

int RandomUtils::randINT(std::mt19937& generator, int a, int b) {
    if (a > b) std::swap(a, b);
    constexpr uint64_t GENERATOR_MAX = 4294967295u;
    // In 64 bits: the widest range, every int, has 2^32 values.
    const uint64_t n = uint64_t(int64_t(b) - int64_t(a)) + 1;
    if (n > GENERATOR_MAX) return static_cast<int>(int64_t(a) + int64_t(generator()));
    const uint64_t q = GENERATOR_MAX / n;
    uint64_t x;
    do {
        x = generator();
    } while (x >= q * n);
    return static_cast<int>(int64_t(a) + int64_t(x / q));
}

float RandomUtils::randFLOAT(float a, float b) {
    std::mt19937 generator = freshGenerator();
    double u = std::generate_canonical<double, std::numeric_limits<double>::digits>(generator);
    // Some library versions can round up to exactly 1; keep the range open.
    if (u >= 1.0) u = std::nextafter(1.0, 0.0);
    return static_cast<float>(double(a) + (double(b) - double(a)) * u);
}

}  // namespace nsKWEngine
