/*
 * Picks an index by weight in two steps: drawFraction makes a fraction from one generator value,
 * and chooseIndex adds up weights until the sum passes it. The two forms of sel draw from separate
 * static generators, so calls to one do not shift the sequence of the other.
 */
#include "engine/ProbSelector.h"

#include <ctime>

namespace nsKWEngine {

namespace {
constexpr uint32_t FRACTION_BITS = 1u << 23;
uint32_t timeSeed() { return static_cast<uint32_t>(std::time(nullptr)); }
}  // namespace

Well512& ProbSelector::vectorGenerator() {
    static Well512 generator(timeSeed());
    return generator;
}

Well512& ProbSelector::listGenerator() {
    static Well512 generator(timeSeed());
    return generator;
}

void ProbSelector::seed(uint32_t s) {
    vectorGenerator().seed(s);
    listGenerator().seed(s);
}

double ProbSelector::drawFraction(Well512& generator) {
    // The product wraps at 32 bits before the remainder is taken. Remainder 0 is the draw that
    // selects nothing; 1 becomes fraction 0, and the largest, 8388607, stays just below 1.
    const uint32_t m = (generator.GetValue() * 16807u) % FRACTION_BITS;
    if (m == 0) return -1;
    return double(m - 1) / double(FRACTION_BITS);
}

int ProbSelector::chooseIndex(double u, const std::vector<double>& weights) {
    if (u < 0) return -1;
    double sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // With weights 0.25, 0.25, 0.5 and u = 0.3 the sum reaches 0.25, then 0.5, so index 1 is
        // chosen.
        if (weights[i] > 0) sum += weights[i];
        if (weights[i] > 0 && u < sum) return static_cast<int>(i);
    }
    return -1;
}

int ProbSelector::select(Well512& generator, const std::vector<double>& weights) {
    return chooseIndex(drawFraction(generator), weights);
}

int ProbSelector::sel(const std::vector<float>& weights) {
    return select(vectorGenerator(), std::vector<double>(weights.begin(), weights.end()));
}

int ProbSelector::selTerminated(std::initializer_list<double> list) {
    std::vector<double> weights;
    for (double w : list) {
        if (!weights.empty() && w == 0.0) break;
        weights.push_back(w);
    }
    return select(listGenerator(), weights);
}

}  // namespace nsKWEngine
