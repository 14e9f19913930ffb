/*
 * Checks the Well512 generator, the weighted chooser built on it, and the integer and float draws.
 * One Well512 value becomes a fraction in drawFraction, and chooseIndex walks the weights with it;
 * select does both on a generator the caller owns, while sel uses a process-wide one that seed
 * restarts. An index of -1 means nothing was chosen. Tests with their own generator can expect
 * exact values; those on the shared one check ranges, or reseed and compare two runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "engine/ProbSelector.h"
#include "engine/RandomUtils.h"
#include "engine/Well512.h"

using namespace nsKWEngine;

namespace {

// Reference outputs from tests/engine/well512_reference.py, which runs the
// generator's published recurrence independently of the engine's code.
struct WellReference {
    uint32_t seed;
    std::array<uint32_t, 8> first;    // values 0..7
    // These come after 32 steps, two turns of the 16-word state, so a mistake that shows only once
    // rewritten words are fed back in is caught as well.
    std::array<uint32_t, 8> later;    // values 32..39
};

// The seeds include both ends of the 32-bit range. The seed 0 row must stay first, because the
// fraction test below takes its values by position.
const WellReference kWellReferences[] = {
    {0u,
     {0x66c2c768u, 0x2beb4e7cu, 0xadf9bd76u, 0xf3b2d553u, 0x1b7365f1u, 0x11b39010u, 0x4e37ff50u, 0xdf35e0c0u},
     {0xdf8630a0u, 0xcce455a8u, 0x4ae9195bu, 0xbef3376eu, 0x194bfcf5u, 0xd4cac145u, 0xf5001c06u, 0x8d1a9943u}},
    {1u,
     {0xf6cf4969u, 0x13eda95cu, 0x913adaf6u, 0x95f74d13u, 0x4273b1d1u, 0x8d33dc20u, 0xfaf7e028u, 0x31d5dfdcu},
     {0x0392c1e0u, 0x69623b2eu, 0x164adc94u, 0xcadf9f55u, 0xa67dcb5bu, 0x02789c43u, 0x192c6613u, 0xb2887ae5u}},
    {12345u,
     {0x6782b557u, 0xe7e35363u, 0x47fd81f9u, 0x86b6f394u, 0xdff14612u, 0x6bb094c1u, 0x22d05678u, 0x9a2629e4u},
     {0x84a23a6cu, 0xa62bca6du, 0x682a9311u, 0xfa5f7e21u, 0xf17b5a25u, 0xad6bc71eu, 0x49c6c429u, 0xfafe265du}},
    {0xFFFFFFFFu,
     {0x193c6848u, 0xcd2e0b7cu, 0x41f93df6u, 0x31b28d93u, 0x28736e11u, 0x32338800u, 0xf677f458u, 0xf015ccc4u},
     {0xc74d2f5eu, 0x54e8b3a3u, 0x9dcacc59u, 0xc0bfef1du, 0xfde4421du, 0x641b2f97u, 0xd5779c23u, 0x4771cd6cu}},
};

}  // namespace

TEST(Well512, SeedsLinearlyFromOneValue) {
    Well512 generator(12345);
    EXPECT_EQ(generator.index, 0u);
    EXPECT_EQ(generator.state[0], 12345u);
    // Each state word is twice the one before plus 100: 12345, 24790, 49680 and so on.
    EXPECT_EQ(generator.state[1], 12345u * 2 + 100);
    EXPECT_EQ(generator.state[2], (12345u * 2 + 100) * 2 + 100);
    Well512 wrapping(0xFFFFFFFFu);
    // Twice 0xFFFFFFFF wraps to 0xFFFFFFFE, and adding 100 wraps again, to 98.
    EXPECT_EQ(wrapping.state[1], 0xFFFFFFFFu * 2u + 100u);  // uint32 arithmetic
}

TEST(Well512, MatchesTheReferenceRecurrence) {
    for (const auto& ref : kWellReferences) {
        SCOPED_TRACE(ref.seed);
        Well512 generator(ref.seed);
        std::vector<uint32_t> values;
        // All 40 values are drawn in one run, since the later block is found by position and no
        // value may be skipped.
        for (int i = 0; i < 40; ++i) values.push_back(generator.GetValue());
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(values[i], ref.first[i]) << "value " << i;
            EXPECT_EQ(values[32 + i], ref.later[i]) << "value " << 32 + i;
        }
    }
    std::array<uint32_t, 16> state{};
    for (uint32_t k = 0; k < 16; ++k) state[k] = k + 1;
    // Starts in the middle of the state with the words 1 to 16, so the recurrence is checked apart
    // from the seeding rule.
    Well512 fromState(state, 5);
    const uint32_t expected[] = {0xf054011eu, 0xec30201au, 0xd0280002u, 0xc0080106u, 0xb424200eu, 0xa004015au};
    for (uint32_t value : expected) EXPECT_EQ(fromState.GetValue(), value);
}

TEST(ProbSelector, DrawsTheFractionFromTheGeneratorValue) {
    Well512 generator(0);
    for (uint32_t r : kWellReferences[0].first) {
        // m is the low 23 bits of r * 16807. The product may overflow 32 bits without harm,
        // because 2^23 divides 2^32. Taking 1 off gives fractions from 0 up to just under 1, and m
        // = 0 has no place in that range, which is why it is handled separately below.
        const uint32_t m = (r * 16807u) % (1u << 23);
        ASSERT_NE(m, 0u);
        EXPECT_DOUBLE_EQ(ProbSelector::drawFraction(generator), (m - 1) / double(1u << 23));
    }
    // A generator value that is a multiple of 2^23 selects nothing.
    Well512 zero(std::array<uint32_t, 16>{}, 0);
    // With zero in every state word the shifts and xors can only yield 0 again, so m is 0 and the
    // draw is refused. Even a single weight of 1.0 is then not picked.
    EXPECT_EQ(ProbSelector::drawFraction(zero), -1);
    EXPECT_EQ(ProbSelector::select(zero, {1.0}), -1);
}

TEST(ProbSelector, ChoosesTheFirstIndexWhoseRunningSumExceedsTheFraction) {
    struct Case {
        double u;
        std::vector<double> weights;
        int expected;
    };
    // For u = 0.25 the running sums are 0.2, 0.5 and 1.0; 0.5 is the first above u, so index 1 is
    // chosen. In the negative row the -1.0 is left out of the sum; if added, the total would be
    // -0.5 and index 1 could never be reached.
    const Case cases[] = {
        {0.25, {0.2, 0.3, 0.5}, 1},
        {0.0, {0.2, 0.3, 0.5}, 0},
        {0.2, {0.2, 0.3, 0.5}, 1},       // strictly below the sum
        {0.999, {0.2, 0.3, 0.5}, 2},
        {0.7, {0.2, 0.3}, -1},           // weights sum to less than u
        {0.5, {0.2, 0.3}, -1},           // ... or exactly to u
        {0.0, {0.0, 0.0, 1.0}, 2},       // zero weights are skipped
        {0.1, {-1.0, 0.5}, 1},           // a negative weight counts as none
        {0.1, {}, -1},
        {-1, {1.0}, -1},                 // a draw that selected nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        EXPECT_EQ(ProbSelector::chooseIndex(c.u, c.weights), c.expected);
    }
}

TEST(ProbSelector, DistributionFollowsTheWeightsAndNeverPicksAZeroWeight) {
    Well512 generator(20240601);
    // One zero weight sits between others and one at the end, the two places where an off-by-one
    // in the walk could pick it.
    const std::vector<double> weights = {0.2, 0.0, 0.3, 0.5, 0.0};
    std::array<int, 5> counts{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const int index = ProbSelector::select(generator, weights);
        // A draw may select nothing, and -1 cast to size_t would index far outside counts. The
        // fixed seed makes the result the same on every run.
        ASSERT_GE(index, 0);
        ++counts[static_cast<size_t>(index)];
    }
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[4], 0);
    // With 100000 draws the standard deviation of a share is at most about 0.0016, so 0.01 leaves
    // ample room for chance while still exposing a wrong weight.
    EXPECT_NEAR(counts[0] / double(draws), 0.2, 0.01);
    EXPECT_NEAR(counts[2] / double(draws), 0.3, 0.01);
    EXPECT_NEAR(counts[3] / double(draws), 0.5, 0.01);
}

TEST(ProbSelector, ProcessWideChoicesRepeatAfterTheSameSeed) {
    // Mixes the vector form with the zero-ended list form, so the comparison shows that one seed
    // restarts both.
    auto run = [] {
        std::vector<int> picks;
        for (int i = 0; i < 50; ++i) picks.push_back(ProbSelector::sel({0.25f, 0.25f, 0.25f, 0.25f}));
        for (int i = 0; i < 50; ++i) picks.push_back(ProbSelector::sel(0.25, 0.25, 0.25, 0.25, 0.0));
        return picks;
    };
    ProbSelector::seed(99);
    const auto first = run();
    ProbSelector::seed(99);
    EXPECT_EQ(run(), first);
    // The set also shows that no draw gave -1 and that the closing 0.0 was never taken as a fifth
    // choice.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2, 3}));
}

TEST(ProbSelector, ListFormTakesTheFirstWeightAndStopsAtTheFirstZero) {
    ProbSelector::seed(5);
    for (int i = 0; i < 200; ++i) {
        // The leading zero is kept as the first weight, and the list ends only at the last 0.0, so
        // 1.0 has index 1. -1 is allowed because a generator value may select nothing.
        const int zeroFirst = ProbSelector::sel(0.0, 1.0, 0.0);
        EXPECT_TRUE(zeroFirst == 1 || zeroFirst == -1);
        EXPECT_EQ(ProbSelector::sel(0.0, 0.0, 1.0), -1);  // the list is just {0}
        const int ints = ProbSelector::sel(1, 0);          // integers convert safely
        EXPECT_TRUE(ints == 0 || ints == -1);
    }
}

TEST(RandomUtils, IntegersStayInTheClosedRange) {
    for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomUtils::randINT(3, 3), 3);
    std::set<int> faces;
    // Enough draws that missing one of the six faces by chance is practically impossible.
    for (int i = 0; i < 2000; ++i) {
        const int face = RandomUtils::randINT(1, 6);
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 6);
        faces.insert(face);
    }
    EXPECT_EQ(faces.size(), 6u);
    for (int i = 0; i < 100; ++i) {
        // Ends given the wrong way round are accepted and mean the same range.
        const int swapped = RandomUtils::randINT(5, 1);
        EXPECT_GE(swapped, 1);
        EXPECT_LE(swapped, 5);
    }
}

// The first outputs of a Mersenne Twister with its default seed 5489 are
// 3499211612, 581869302, 3890346734, 3586334585 and 545404204.
TEST(RandomUtils, IntegersScaleTheGeneratorValueDown) {
    struct Case {
        int a, b;
        std::vector<int> expected;
    };
    // q is 4294967295 divided by the number of possible results, cut to a whole number, and a draw
    // is the low end plus value / q. For -3 to 3 that is 4294967295 / 7 = 613566756; 3499211612 /
    // q gives 5, and -3 + 5 = 2. The full int range needs no division, so its values are only
    // shifted down by 2^31.
    const Case cases[] = {
        {0, 9, {8, 1, 9, 8, 1}},        // q = 429496729
        {1, 6, {5, 1, 6, 6, 1}},        // q = 715827882
        {-3, 3, {2, -3, 3, 2, -3}},     // q = 613566756
        {9, 0, {8, 1, 9, 8, 1}},        // ends in any order
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
         {3499211612 - 2147483648, 581869302 - 2147483648, 3890346734 - 2147483648, 3586334585 - 2147483648,
          545404204 - 2147483648}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        // Made anew with the default seed for each row, so every row starts from 3499211612.
        std::mt19937 generator;
        std::vector<int> drawn;
        for (size_t i = 0; i < c.expected.size(); ++i) drawn.push_back(RandomUtils::randINT(generator, c.a, c.b));
        EXPECT_EQ(drawn, c.expected);
    }
    // For 0 to 2^31 - 1, q = 1 and values from 2^31 up are drawn again.
    std::mt19937 generator;
    const int wide = RandomUtils::randINT(generator, 0, std::numeric_limits<int>::max());
    EXPECT_EQ(wide, 581869302);  // 3499211612 is past 2^31 and was drawn again
}

TEST(RandomUtils, FloatsStayInTheHalfOpenRange) {
    for (int i = 0; i < 2000; ++i) {
        const float v = RandomUtils::randFLOAT(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        // The upper end itself is let through, because a result just below 3 can round up to it in
        // float.
        ASSERT_LE(v, 3.0f);
    }
    // With equal ends there is no interval to draw from, and the end itself is returned.
    EXPECT_EQ(RandomUtils::randFLOAT(4.0f, 4.0f), 4.0f);
}
