#include "engine/RandomUtils.h"

#include <cmath>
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
    if (a > b) std::swap(a, b);
    std::mt19937 generator = freshGenerator();
    return std::uniform_int_distribution<int>(a, b)(generator);
}

float RandomUtils::randFLOAT(float a, float b) {
    std::mt19937 generator = freshGenerator();
    double u = std::generate_canonical<double, std::numeric_limits<double>::digits>(generator);
    // Some library versions can round up to exactly 1; keep the range open.
    if (u >= 1.0) u = std::nextafter(1.0, 0.0);
    return static_cast<float>(double(a) + (double(b) - double(a)) * u);
}

}  // namespace nsKWEngine
