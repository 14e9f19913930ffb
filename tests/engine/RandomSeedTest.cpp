// One seed decides every random draw of a session: the shared generator and
// the weighted chooser start again from it, and an override for one draw
// leaves the sequence after it unchanged. The pinned clock moves only with
// what it is given.
#include <gtest/gtest.h>

#include <vector>

#include "engine/KWDate.h"
#include "engine/ProbSelector.h"
#include "engine/RandomUtils.h"
#include "engine/RunClock.h"

namespace {

using nsKWEngine::ProbSelector;
using nsKWEngine::RandomUtils;
using nsKWEngine::RunClock;

std::vector<double> draws() {
    std::vector<double> values;
    for (int i = 0; i < 20; ++i) {
        values.push_back(RandomUtils::randINT(0, 1000));
        values.push_back(RandomUtils::randFLOAT(-5, 5));
        values.push_back(ProbSelector::sel(0.25, 0.25, 0.25, 0.25, 0.0));
        values.push_back(ProbSelector::sel(std::vector<float>{0.5f, 0.5f}));
    }
    return values;
}

TEST(RandomSeed, OneSeedGivesTheSameDrawsEveryTime) {
    RandomUtils::seed(1234);
    const std::vector<double> first = draws();
    RandomUtils::seed(99);
    const std::vector<double> other = draws();
    RandomUtils::seed(1234);
    EXPECT_EQ(draws(), first);
    EXPECT_NE(other, first);
    EXPECT_EQ(RandomUtils::currentSeed(), 1234u);
}

TEST(RandomSeed, AnOverriddenDrawKeepsTheSequenceAfterIt) {
    RandomUtils::seed(5);
    RandomUtils::randINT(38, 42);
    const int b = RandomUtils::randINT(38, 42);
    RandomUtils::seed(5);
    RandomUtils::overrideNextDraw(38, 42, 40);
    EXPECT_EQ(RandomUtils::randINT(38, 42), 40);
    EXPECT_EQ(RandomUtils::randINT(38, 42), b);  // once only, and the generator moved on as without it
}

TEST(RunClock, APinnedClockMovesOnlyWithTheFrames) {
    RunClock::pin(1700000000);
    EXPECT_EQ(RunClock::nowSeconds(), 1700000000);
    for (int frame = 0; frame < 120; ++frame) RunClock::advance(1.0 / 60);
    EXPECT_EQ(RunClock::nowSeconds(), 1700000002);
    EXPECT_EQ(static_cast<int64_t>(nsKWEngine::KWDate().getTime() / 1000), 1700000002);
    RunClock::unpin();
    EXPECT_FALSE(RunClock::isPinned());
    EXPECT_GT(RunClock::nowSeconds(), 1700000000);
}

}  // namespace
