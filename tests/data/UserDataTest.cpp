// The player model: currencies and potions with their announcements, the
// recharge clock, the level tables and the quest rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "DataTestSupport.h"
#include "data/UniqueCode.h"
#include "engine/KWDate.h"

namespace datatest {
namespace {

// Drives the player model through its public calls and checks the balances, lists and events that
// result. Most tests write a starting value straight into the status record, make one or two
// calls, and read the record or the heard events. Time is replaced by a settable clock, so
// recharge cases are exact, and the quest tests work on records owned by the quest table, which
// the player's lists point to. Those records keep state and progress after the lists are cleared,
// so a test that starts over resets both.
class UserDataTest : public DataTest {
protected:
    // Keeps the order of the list, so comparing the result with a vector also checks the order in
    // which quests were added. The pointers must not be null.
    std::vector<int> ids(const std::vector<stQuestData*>& list) const {
        std::vector<int> out;
        for (const stQuestData* quest : list) out.push_back(quest->id);
        return out;
    }
    std::set<int> idSet(const std::vector<stQuestData*>& list) const {
        // The vector is kept in a local so that both iterators come from the same object. Two
        // calls to ids() would hand over iterators of two different vectors.
        const std::vector<int> v = ids(list);
        return {v.begin(), v.end()};
    }
};

// ---- currencies, potions, boosters ----

TEST_F(UserDataTest, PotionCapAppliesToAdditionsOnly) {
    struct Case {
        int start;
        int n;
        bool capped;
        int want;
    };
    // The cap of 5 limits what an addition may reach: 3 + 4 stops at 5, but 7 + 4 stays 7 because
    // a count above the cap is not pulled down. Removing one from 7 gives 6, so the cap plays no
    // part there. The floor is 0 with or without the cap, and the last case stops at the int
    // maximum instead of wrapping.
    const Case cases[] = {
        {3, 4, true, 5},   {7, 4, true, 7},  {3, 4, false, 7}, {4, 1, true, 5},  {2, 1, true, 3},
        {5, 1, true, 5},   {7, -1, true, 6}, {6, -2, true, 4}, {0, -1, true, 0}, {1, -3, false, 0},
        {std::numeric_limits<int>::max() - 1, 5, false, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        status()->potion = c.start;
        user()->addPotion(c.n, c.capped);
        EXPECT_EQ(status()->potion, c.want) << c.start << " + " << c.n << (c.capped ? " capped" : "");
    }
}

TEST_F(UserDataTest, PotionChangesAnnounceTheNewCountButAZeroChangeDoesNot) {
    status()->potion = 2;
    user()->addPotion(0, true);
    EXPECT_TRUE(events().heard.empty());
    user()->addPotion(1, false);
    // Fills the count from 3 to 5 and announces it once, so the two events hold 3 and then 5.
    user()->chargingFullPotion();
    ASSERT_EQ(events().heard.size(), 2u);
    EXPECT_EQ(events().heard[0].name, "onUserPotionUpdate");
    EXPECT_EQ(events().heard[0].value, 3);
    EXPECT_EQ(events().heard[1].value, 5);
}

TEST_F(UserDataTest, GoldAndGemsSaturateInsteadOfWrappingAndAnnounceTheTotal) {
    constexpr uint32_t MAX = std::numeric_limits<uint32_t>::max();
    // Five below the maximum plus 10 would wrap to 4 in 32 bits. The sum must stop at the maximum
    // instead.
    status()->gold = MAX - 5;
    user()->addGold(10);
    EXPECT_EQ(user()->getUserGold(), MAX);
    status()->diamond = 3;
    user()->addDiamond(-10);
    EXPECT_EQ(user()->getUserDiamond(), 0u);
    // One call can add no more than the int maximum, about half the unsigned range. Two calls from
    // 0 reach 4294967294, one short of the limit, and the third has to saturate.
    user()->addDiamond(std::numeric_limits<int>::max());
    user()->addDiamond(std::numeric_limits<int>::max());
    user()->addDiamond(std::numeric_limits<int>::max());
    EXPECT_EQ(user()->getUserDiamond(), MAX);
    // A saturated balance is an ordinary number afterwards, so spending 100 takes exactly 100 from
    // it.
    user()->addGold(-100);
    EXPECT_EQ(user()->getUserGold(), MAX - 100);
}

TEST_F(UserDataTest, CurrencyEventsCarryTheNewTotal) {
    // The recorder is touched before the first change, so that the events of both additions are
    // among those it has heard.
    events();
    status()->gold = 40;
    user()->addGold(2);
    // The gem balance is not set in this test, so the total of 7 rests on the fixture starting at
    // 0.
    user()->addDiamond(7);
    ASSERT_EQ(events().heard.size(), 2u);
    EXPECT_EQ(events().heard[0].name, "onUserGoldUpdate");
    EXPECT_EQ(events().heard[0].value, 42);
    EXPECT_EQ(events().heard[1].name, "onUserDiamondUpdate");
    EXPECT_EQ(events().heard[1].value, 7);
}

TEST_F(UserDataTest, ChecksCompareWithTheBalance) {
    status()->gold = 100;
    status()->diamond = 0;
    status()->potion = 1;
    status()->level = 10;
    // The comparison is inclusive: a balance equal to the price is enough. A price of 0 therefore
    // passes with an empty balance, as the gem line shows.
    EXPECT_TRUE(user()->checkGold(100));
    EXPECT_FALSE(user()->checkGold(101));
    EXPECT_TRUE(user()->checkDiamond(0));
    EXPECT_TRUE(user()->checkPotion(1));
    EXPECT_FALSE(user()->checkPotion(2));
    EXPECT_TRUE(user()->checkLevel(10));
    EXPECT_FALSE(user()->checkLevel(11));
}

TEST_F(UserDataTest, BoostersAreAppendedOnFirstUseAndNeverGoBelowZero) {
    events();
    user()->addItem(nsUniqueCode::RewardShield, 2);
    user()->addItem(nsUniqueCode::RewardStartDash, 1);
    user()->addItem(nsUniqueCode::RewardShield, -1);
    // Taking 5 from a count of 1 stops at 0, and the entry stays in the list. The size of 2
    // checked below depends on that.
    user()->addItem(nsUniqueCode::RewardStartDash, -5);
    const auto& items = user()->getUserPossession()->items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->itemId, nsUniqueCode::RewardShield);
    EXPECT_EQ(items[0]->count, 1);
    EXPECT_EQ(items[1]->itemId, nsUniqueCode::RewardStartDash);
    EXPECT_EQ(items[1]->count, 0);
    EXPECT_TRUE(events().heard.empty()) << "boosters send no event";
}

TEST_F(UserDataTest, RewardsPayByTheirCode) {
    status()->gold = 0;
    status()->diamond = 0;
    status()->potion = 1;
    status()->exp = 0;
    user()->questReward(nsUniqueCode::RewardGold, 300);
    user()->questReward(nsUniqueCode::RewardDiamond, 2);
    user()->questReward(nsUniqueCode::RewardExp, 50);
    user()->questReward(nsUniqueCode::RewardShield, 1);
    user()->questReward(nsUniqueCode::RewardLastSpurt, 2);
    user()->questReward(nsUniqueCode::RewardStartDash, 3);
    user()->questReward(nsUniqueCode::RewardPotion, 10);
    // A code that names no reward is ignored: it changes no balance and creates no item, which the
    // item count of 3 at the end confirms.
    user()->questReward(4999, 1000);
    EXPECT_EQ(status()->gold, 300u);
    EXPECT_EQ(status()->diamond, 2u);
    EXPECT_EQ(status()->exp, 0u) << "experience pays nothing";
    EXPECT_EQ(status()->potion, 5) << "potions are capped";
    const stUserPossession* owned = user()->getUserPossession();
    EXPECT_EQ(owned->findItem(nsUniqueCode::RewardShield)->count, 1);
    EXPECT_EQ(owned->findItem(nsUniqueCode::RewardLastSpurt)->count, 2);
    EXPECT_EQ(owned->findItem(nsUniqueCode::RewardStartDash)->count, 3);
    EXPECT_EQ(owned->items.size(), 3u);
}

// ---- potion recharge ----

TEST_F(UserDataTest, OnePotionPerTenMinuteBoundaryOfTheClockPassed) {
    struct Case {
        int64_t last;
        int64_t now;
        int potions;
        int want;
    };
    // What counts is the number of multiples of 600 between the two times, not the time elapsed.
    // For 1250 and 1800 the quotients are 2 and 3, which gives one potion; for 1250 and 2400 they
    // are 2 and 4, which gives two. A negative stored time is treated as 0, which also keeps the
    // subtraction from overflowing at the int64 minimum.
    const Case cases[] = {
        {1250, 1800, 2, 3},    // 1250 -> 1800 passes 1800
        {1250, 1799, 2, 2},    // no boundary yet, though more than a minute went by
        {1799, 1801, 2, 3},    // two seconds across a boundary
        {1250, 1200 + 600 * 2, 2, 4},
        {0, 1000000, 0, 5},    // a long absence fills up, no more
        {1250, 1800, 7, 7},    // never lowers a larger count
        {5000, 1000, 2, 2},    // a clock set back adds nothing
        {-5000, 600, 1, 2},    // a damaged time counts from the epoch
        {std::numeric_limits<int64_t>::min(), 600, 1, 2},
    };
    for (const Case& c : cases) {
        status()->potionTime = c.last;
        status()->potion = c.potions;
        // The lambda holds its own copy of the time, so the clock stays valid after this pass of
        // the loop has ended.
        user()->setClock([now = c.now] { return now; });
        user()->chargingEvent();
        EXPECT_EQ(status()->potion, c.want) << c.last << " -> " << c.now;
        // The stored time moves to now in each case, even when no potion was due or the clock went
        // back. Nothing is lost by that, because the boundaries are fixed: from 1799 the next one
        // is still 1800.
        EXPECT_EQ(status()->potionTime, c.now);
    }
}

TEST_F(UserDataTest, TheTenMinuteTimerCountsSixHundredSecondSteps) {
    status()->potionTime = 599;
    status()->potion = 1;
    user()->setClock([] { return int64_t{1200}; });
    user()->checkPotionTimer();
    // From 599 to 1200 is 601 seconds, only one whole step of elapsed time, yet both 600 and 1200
    // are passed. So two potions are added to the one already there.
    EXPECT_EQ(status()->potion, 3);
    EXPECT_EQ(status()->potionTime, 1200);
}

// ---- levels ----

TEST_F(UserDataTest, ExperienceTableSumsItsEntries) {
    ASSERT_NE(user()->getExpData(0), nullptr);
    EXPECT_EQ(user()->getExpData(0)->exp, 30);
    EXPECT_EQ(user()->getExpData(0)->totalExp, 30);
    // 238 is the first entry of 30 plus a second entry of 208, so totalExp includes the entry's
    // own experience.
    EXPECT_EQ(user()->getExpData(1)->totalExp, 238);
    EXPECT_EQ(user()->getExpData(34)->exp, 1067);
    int total = 0;
    // The loop uses each result unchecked, so every index below EXP_LEVELS must have an entry.
    // Index 35 has none.
    for (int i = 0; i < UserData::EXP_LEVELS; ++i) total += user()->getExpData(i)->exp;
    EXPECT_EQ(user()->getExpData(34)->totalExp, total);
    EXPECT_EQ(user()->getExpData(35), nullptr);
    EXPECT_EQ(user()->getExpData(-1), nullptr);
}

TEST_F(UserDataTest, EveryThirdLevelUpAlsoPaysAGem) {
    using namespace nsUniqueCode;
    // Flattens one reward into code and count pairs in their stored order. It uses the result of
    // the lookup unchecked, so the index must exist; 29 is therefore tested directly below.
    const auto codes = [&](int index) {
        std::vector<std::pair<int, int>> out;
        for (const auto& entry : user()->getLevelUpReward(index)->rewards) out.emplace_back(entry->rewardCode, entry->count);
        return out;
    };
    const std::vector<std::pair<int, int>> boosters = {{RewardStartDash, 1}, {RewardLastSpurt, 1}, {RewardShield, 1}};
    std::vector<std::pair<int, int>> withGem = boosters;
    // The gem follows the three boosters, and the comparison of vectors makes that order part of
    // the check. Of the indexes tried, 1, 4 and 28 leave 1 when divided by 3 and pay the gem,
    // while 0 and 3 do not.
    withGem.emplace_back(RewardDiamond, 1);
    EXPECT_EQ(codes(3), boosters);
    EXPECT_EQ(codes(4), withGem);
    EXPECT_EQ(codes(1), withGem);
    EXPECT_EQ(codes(28), withGem);
    EXPECT_EQ(codes(0), boosters);
    EXPECT_EQ(user()->getLevelUpReward(29), nullptr);
}

TEST(LevelUpReward, TheArgumentListEndsAtMinusOne) {
    // After the first argument come pairs of code and count until a -1 stands where a code would.
    // The pair 5003, 1 behind it must not be read, so two rewards remain.
    const stLevelUpReward reward(99, 5000, 10, 5001, 2, -1, 5003, 1);
    ASSERT_EQ(reward.rewards.size(), 2u);
    EXPECT_EQ(reward.rewards[1]->rewardCode, 5001);
    EXPECT_EQ(reward.rewards[1]->count, 2);
    EXPECT_TRUE(stLevelUpReward(0, -1).rewards.empty());
}

// ---- quests ----

TEST_F(UserDataTest, BestRunQuestsKeepTheBestRunAndCumulativeOnesAddUp) {
    stQuestData bestRun{};
    bestRun.progressType = nsQuestProgressType::BestRun;
    bestRun.targetId = 6000;
    bestRun.targetMaxCount = 100;
    // Copied before its progress type changes, so both quests share target and count and differ in
    // nothing but how runs are added up.
    stQuestData cumulative = bestRun;
    cumulative.progressType = nsQuestProgressType::Cumulative;
    user()->addQuestData(&bestRun);
    user()->addQuestData(&cumulative);
    for (const int run : {60, 70}) {
        user()->processQuest(1, 0, 6000, run);
        // Ends the run by clearing its accumulator. Without this the best-run quest would see 60 +
        // 70 as a single run and complete, instead of keeping 70.
        user()->resetOneTrialQuest();
    }
    EXPECT_EQ(bestRun.progress, 70);
    EXPECT_EQ(bestRun.state, nsQuestState::InProgress);
    EXPECT_EQ(bestRun.accumulator, 0);
    // The two runs make 130, but progress stops at the target count of 100, and reaching it
    // completes the quest.
    EXPECT_EQ(cumulative.progress, 100);
    EXPECT_EQ(cumulative.state, nsQuestState::Complete);
    // Complete quests ignore further reports; other targets never count.
    EXPECT_FALSE(user()->processQuest(&cumulative, 1, 0, 6000, 5));
    EXPECT_EQ(cumulative.progress, 100);
    EXPECT_FALSE(user()->processQuest(&bestRun, 1, 0, 6001, 500));
    EXPECT_FALSE(user()->processQuest(nullptr, 1, 0, 6000, 1));
    // The return value tells that the quest took the report, not that its progress rose: a run of
    // 10 stays below the best of 70.
    EXPECT_TRUE(user()->processQuest(&bestRun, 9, 9, 6000, 10)) << "type and proceed state take no part";
    // The lists hold the addresses of two local quests. They must be emptied before the test
    // returns, or they would point to objects that no longer exist.
    user()->clearQuestLists();
}

TEST_F(UserDataTest, ProgressCannotWrapPastTheIntRange) {
    stQuestData quest{};
    quest.progressType = nsQuestProgressType::Cumulative;
    quest.targetMaxCount = std::numeric_limits<int>::max();
    quest.progress = std::numeric_limits<int>::max() - 1;
    // The overload that takes a quest works on a record in no list. Adding 100 to one below the
    // int maximum would overflow, so the sum has to be limited before it is stored.
    user()->processQuest(&quest, 1, 0, 0, 100);
    EXPECT_EQ(quest.progress, std::numeric_limits<int>::max());
    EXPECT_EQ(quest.state, nsQuestState::Complete);
}

TEST_F(UserDataTest, InRunQuestAnnouncesProgressAndCompletion) {
    events();
    user()->resetInGameQuest();
    stQuestData* quest = user()->getInGameQuest();
    ASSERT_NE(quest, nullptr);
    ASSERT_EQ(events().heard.size(), 1u);
    EXPECT_EQ(events().heard[0].name, "onGameInQuestReset");
    EXPECT_EQ(events().heard[0].data, quest);
    // Drops the reset event, so that the names compared at the end belong to the progress reports
    // alone.
    events().heard.clear();
    user()->processInGameQuest(1, 0, quest->targetId + 1, 1);
    EXPECT_TRUE(events().heard.empty()) << "another target changes nothing";
    // Sends one report more than the target needs. The completion event must stay last, which
    // shows that the extra report on a finished quest sends nothing.
    for (int i = 0; i < quest->targetMaxCount + 1; ++i) user()->processInGameQuest(1, 0, quest->targetId, 1);
    EXPECT_EQ(events().names(), (std::vector<std::string>{"opGameInQuestUpdate", "opGameInQuestUpdate",
                                                          "opGameInQuestUpdate", "opGameInQuestComplete"}));
}

TEST_F(UserDataTest, InRunQuestsAreDrawnAgainAfterAllWereCompleted) {
    status()->level = 1;
    std::set<int> seen;
    // Only two quests are open at level 1 and each run completes the one it draws, so 40 runs work
    // only if completed quests are reset and offered again.
    for (int run = 0; run < 40; ++run) {
        user()->resetInGameQuest();
        stQuestData* quest = user()->getInGameQuest();
        ASSERT_NE(quest, nullptr);
        // A drawn in-run quest stays NotTaken while it is played, unlike the listed quests, which
        // become InProgress when they are added.
        EXPECT_EQ(quest->state, nsQuestState::NotTaken);
        EXPECT_EQ(quest->progress, 0);
        seen.insert(quest->id);
        // The run completes it.
        for (int i = 0; i < quest->targetMaxCount; ++i) user()->processInGameQuest(1, 0, quest->targetId, 1);
        EXPECT_EQ(quest->state, nsQuestState::Complete);
    }
    EXPECT_EQ(seen, (std::set<int>{601, 602})) << "603 is for levels 20 and up";
}

TEST_F(UserDataTest, WithoutAnInRunQuestForTheLevelThePreviousOneStays) {
    QuestTable::destroyInstance();
    // The single quest covers levels 5 to 9, so level 5 finds it and level 10 finds nothing.
    ASSERT_TRUE(quests()->parseJsonText(R"([{"id": 1, "kind": 6, "target_max_count": 1, "min_level": 5, "max_level": 9}])"));
    status()->level = 5;
    user()->resetInGameQuest();
    stQuestData* first = user()->getInGameQuest();
    ASSERT_NE(first, nullptr);
    status()->level = 10;
    // The first reset has already sent its event by now, so the empty list below speaks for the
    // second reset.
    events();
    user()->resetInGameQuest();
    EXPECT_EQ(user()->getInGameQuest(), first);
    EXPECT_TRUE(events().heard.empty());
}

TEST_F(UserDataTest, QuestsAreAddedByIdOnceAndUnknownIdsAddNothing) {
    EXPECT_EQ(user()->addQuestData(9999), nullptr);
    EXPECT_EQ(user()->addDailyQuestData(101), nullptr) << "101 is a standing quest";
    stQuestData* quest = user()->addQuestData(101);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->state, nsQuestState::InProgress);
    EXPECT_EQ(user()->addQuestData(101), nullptr);
    EXPECT_EQ(user()->addClearQuestData(101), nullptr) << "a quest sits in one list at most";
    EXPECT_EQ(ids(user()->getQuests()), std::vector<int>{101});
    // The two refused additions must leave the record alone. Had the cleared list touched it
    // first, the state would no longer be InProgress.
    EXPECT_EQ(quest->state, nsQuestState::InProgress);
}

TEST_F(UserDataTest, OnlyACompleteQuestCanBeClaimed) {
    stQuestData* daily = user()->addDailyQuestData(301);
    EXPECT_EQ(user()->doQuestCompleted(daily), nullptr);
    EXPECT_EQ(daily->state, nsQuestState::InProgress);
    EXPECT_EQ(ids(user()->getDailyQuests()), std::vector<int>{301});
    // Quest 301 counts target 2000, and 100 is enough to complete it. It only becomes Complete
    // here; moving it to the cleared list takes the claim below.
    user()->processQuest(1, 0, 2000, 100);
    EXPECT_EQ(user()->doQuestCompleted(daily), daily);
    EXPECT_EQ(daily->state, nsQuestState::Cleared);
    EXPECT_TRUE(user()->getDailyQuests().empty());
    EXPECT_EQ(ids(user()->getDailyClearedQuests()), std::vector<int>{301});
    EXPECT_EQ(user()->doQuestCompleted(daily), nullptr) << "claimed once only";
    stQuestData stray{};
    // The state alone does not allow a claim. The quest must also be found in one of the player's
    // active lists.
    stray.state = nsQuestState::Complete;
    EXPECT_EQ(user()->doQuestCompleted(&stray), nullptr) << "a quest in neither list";
}

TEST_F(UserDataTest, ClaimingAStandingQuestAddsItsNextQuest) {
    stQuestData* first = user()->addQuestData(101);
    user()->processQuest(1, 0, 6004, 5);
    ASSERT_EQ(first->state, nsQuestState::Complete);
    EXPECT_EQ(user()->doQuestCompleted(first), first);
    EXPECT_EQ(ids(user()->getClearedQuests()), std::vector<int>{101});
    // The claim moves 101 to the cleared list and adds 102 through its next id. The level check
    // does not deal 102 itself, so the chain is how it gets here.
    EXPECT_EQ(ids(user()->getQuests()), std::vector<int>{102});
    EXPECT_EQ(quests()->getQuestData(102)->state, nsQuestState::InProgress);
}

TEST_F(UserDataTest, TheQuestCheckDealsDailyAndStandingQuestsByLevel) {
    status()->level = 1;
    user()->checkQuestData();
    ASSERT_EQ(user()->getDailyQuests().size(), 3u);
    // Six daily quests are open at level 1 and three are dealt. The test does not fix which ones,
    // so it checks their range and, through the set, that none was dealt twice.
    for (const int id : ids(user()->getDailyQuests())) {
        EXPECT_GE(id, 301);
        EXPECT_LE(id, 306) << "307 starts at level 11 and 308 is skipped";
    }
    EXPECT_EQ(idSet(user()->getDailyQuests()).size(), 3u);
    EXPECT_EQ(ids(user()->getQuests()), std::vector<int>{101}) << "103 starts at level 5; 102 and 104 are not kind 1";

    status()->level = 12;
    user()->checkQuestData();
    EXPECT_EQ(user()->getDailyQuests().size(), 3u) << "three active: none added";
    // The second check runs on top of the first: 103 has opened and is appended after 101, and 101
    // is not added again.
    EXPECT_EQ(ids(user()->getQuests()), (std::vector<int>{101, 103}));
}

TEST_F(UserDataTest, DailyDealingStopsAtThreeActiveAndSixADay) {
    status()->level = 12;  // only 307 is open at this level
    user()->checkQuestData();
    EXPECT_EQ(ids(user()->getDailyQuests()), std::vector<int>{307});

    // One active and four claimed today: up to two more.
    user()->clearQuestLists();
    // Clearing the lists does not reset the records, which would otherwise keep the state from the
    // check at level 12.
    for (auto& [id, quest] : quests()->getDailyQuests()) quest->resetProgress();
    status()->level = 1;
    user()->addDailyQuestData(301);
    // These four go straight to the cleared list, standing for quests claimed earlier the same
    // day. With 301 active, 306 is the one quest open at level 1 that sits in no list.
    for (const int id : {302, 303, 304, 305}) user()->addDailyClearQuestData(id);
    user()->checkQuestData();
    EXPECT_EQ(ids(user()->getDailyQuests()), (std::vector<int>{301, 306})) << "only 306 is left to deal";

    // Two active and four claimed: six today already.
    user()->clearQuestLists();
    for (auto& [id, quest] : quests()->getDailyQuests()) quest->resetProgress();
    user()->addDailyQuestData(301);
    user()->addDailyQuestData(306);
    for (const int id : {302, 303, 304, 305}) user()->addDailyClearQuestData(id);
    user()->checkQuestData();
    EXPECT_EQ(user()->getDailyQuests().size(), 2u);
}

TEST_F(UserDataTest, ANewDayKeepsOnlyTheDailyQuestsThatCanBeClaimed) {
    stQuestData* open = user()->addDailyQuestData(301);
    stQuestData* done = user()->addDailyQuestData(302);
    stQuestData* claimed = user()->addDailyClearQuestData(303);
    // 40 is too little to complete 301, while the 100 reported next is enough for 302. That leaves
    // one open, one complete and one claimed quest for the change of day.
    user()->processQuest(1, 0, 2000, 40);
    user()->processQuest(1, 0, 6000, 100);
    ASSERT_EQ(done->state, nsQuestState::Complete);
    user()->changeDate();
    EXPECT_EQ(ids(user()->getDailyQuests()), std::vector<int>{302});
    EXPECT_TRUE(user()->getDailyClearedQuests().empty());
    // The unfinished and the claimed quest both go back to NotTaken with no progress, so they can
    // be dealt again on the new day.
    for (const stQuestData* reset : {open, claimed}) {
        EXPECT_EQ(reset->state, nsQuestState::NotTaken);
        EXPECT_EQ(reset->progress, 0);
        EXPECT_EQ(reset->accumulator, 0);
    }
    // The complete quest keeps its progress, because its reward has not been claimed yet.
    EXPECT_EQ(done->progress, 100);
}

TEST_F(UserDataTest, TheDateCheckNoticesANewCalendarDayOnce) {
    stUserRecord* record = user()->getUserRecord();
    // A date long past makes the first check see a new day whenever the test runs. The check then
    // writes today into the record, so a second check finds no change.
    record->lastYear = 2001;
    record->lastMonth = 2;
    record->lastDay = 3;
    EXPECT_TRUE(user()->checkDate());
    const nsKWEngine::KWDate today;
    EXPECT_EQ(record->lastYear, today.getYear());
    EXPECT_EQ(record->lastMonth, today.getMonth());
    EXPECT_EQ(record->lastDay, today.getDay());
    // Unless the test runs across midnight.
    if (nsKWEngine::KWDate().getDay() == today.getDay()) {
        EXPECT_FALSE(user()->checkDate());
    }
}

TEST_F(UserDataTest, ANewPlayerStartsWithFivePotionsAndTheFirstCharacter) {
    // A separate object, so its fixed clock does not reach the player the fixture uses.
    UserData fresh;
    fresh.setClock([] { return int64_t{1234}; });
    const std::unique_ptr<stUserStatus> status = fresh.newUserStatus();
    EXPECT_EQ(status->level, 1);
    EXPECT_EQ(status->potion, 5);
    // The recharge starts counting from the moment of creation. With a stored time of 0 the first
    // recharge would count from the epoch instead.
    EXPECT_EQ(status->potionTime, 1234);
    EXPECT_EQ(status->selectedCharacter, 1000);
    const auto possession = UserData::newUserPossession();
    ASSERT_EQ(possession->characters.size(), 1u);
    EXPECT_EQ(possession->characters[0]->characterId, 1000);
    EXPECT_EQ(possession->characters[0]->level, 1);
    // Applying the defaults to a possession that already has them must not add the first character
    // a second time.
    possession->defaultUserPossession();
    EXPECT_EQ(possession->characters.size(), 1u) << "the first character is appended only when missing";
}

}  // namespace
}  // namespace datatest
