// The result window: the run's numbers appearing one after the other on
// the fixed clock, the level bar and the level-up effect, the quest lists,
// the ways on (lobby, new run, the box without a potion) and free gold for
// a rewarded video, credited once and only when the amount is sane.
#include <string>
#include <utility>
#include <vector>

#include "RunWindowTestSupport.h"
#include "data/QuestData.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "frost/text/Label.h"
#include "frost/ui/ListView.h"
#include "frost/ui/Text.h"
#include "game/RunResultData.h"
#include "platform/AdsEventDispatcher.h"
#include "ui/KWButton.h"
#include "ui/KWProcessBar.h"
#include "ui/KWTabMenu.h"

using namespace runwindowtest;

namespace {

constexpr int RESULT = nsLayerId::ResultWindowLayer;
// SetUp stores this same value in potionTime and returns it from the user's clock, so the time
// elapsed since potionTime stays at zero seconds for a whole test, however many frames run.
constexpr int64_t NOW = 1'700'000'000;

// The numbers agree with each other: 1234 m at 10 points is 12340, plus score 150, plus 20 enemies
// at 15 points (300), makes the total of 12790. That is below the old best of 20000, hence no new
// best, and 30 of 120 exp is a quarter of the level bar. A test that changes one field should keep
// the others consistent with it.
stRunResult aRun() {
    stRunResult r;
    r.bestMetersBefore = 900;
    r.meters = 1234;
    r.pointsPerMeter = 10;
    r.bestScoreBefore = 20000;
    r.score = 150;
    r.enemies = 20;
    r.pointsPerEnemy = 15;
    r.newBest = false;
    r.totalScore = 12790;
    r.gold = 1523;
    r.levelUp = false;
    r.level = 7;
    r.exp = 30;
    r.need = 120;
    return r;
}

class ResultWindowTest : public RunWindowTest {
protected:
    void SetUp() override {
        RunWindowTest::SetUp();
        // GTEST_SKIP in the base set-up returns from that function only. Without this check the
        // next line would reach through an appData that was never created.
        if (IsSkipped()) return;
        user()->setClock([] { return NOW; });
        user()->getUserStatus()->potionTime = NOW;
    }
    // The record lives in a local buffer that dies on return. That works because
    // RunWindowController::getLayerByID hands it to setData while the window is being created; a
    // window that kept the pointer for later would read freed memory. A null run opens the window
    // with no data. Unlike openWindow, no frames are run here, so the times given to stepTo count
    // from the opening itself.
    ResultWindowLayer* open(const stRunResult* run) {
        nsKWEngine::KWByteArray bytes;
        if (run) run->write(bytes);
        auto* window = dynamic_cast<ResultWindowLayer*>(LayerManager::getInstance()->addWindowLayer(
            nullptr, RESULT, true, false, true, nsKWEngine::KWUtils::getVisibleRect(), run ? &bytes : nullptr, 0, -1));
        return window;
    }
    static frost::Label* label(ResultWindowLayer* window, int tag) {
        return dynamic_cast<frost::Label*>(window->getContainer()->childByTag(tag));
    }
    // A label that is absent reads as "<missing>", which fails the comparison with a clear text
    // instead of crashing on a null pointer.
    static std::string value(ResultWindowLayer* window, int tag) {
        frost::Label* l = label(window, tag);
        return l ? l->text() : "<missing>";
    }
    static std::string levelNumber(ResultWindowLayer* window) {
        auto* number = dynamic_cast<frost::ui::BitmapText*>(
            window->getContainer()->childByTag(ResultWindowLayer::LevelNumberTag));
        return number ? number->text() : "<missing>";
    }
    // -1 is no possible percentage, so a missing bar cannot be mistaken for an empty one.
    static int levelPercent(ResultWindowLayer* window) {
        auto* bar = dynamic_cast<KWProcessBar*>(window->getContainer()->childByTag(ResultWindowLayer::LevelBarTag));
        return bar ? bar->getPercentValue() : -1;
    }
    // Steps the fixed clock to `seconds` after the window opened.
    void stepTo(float seconds) {
        // Half a frame of tolerance absorbs the rounding error that builds up in the float sum:
        // 0.5 s gives 30 frames, not sometimes 31. The target is absolute and time only moves
        // forward, so a target already reached runs nothing. Frames run directly through frames()
        // are not counted in elapsed.
        while (elapsed + FRAME / 2 < seconds) {
            frames(1);
            elapsed += FRAME;
        }
    }
    // Through this dispatcher a test plays the advertising host's part and reports that a video
    // opened, paid a reward or closed.
    static AdsEventDispatcher* adReports() { return AdsManager::getInstance()->getEventDispatcher(); }

    // Starts at zero for each test, since the framework builds a new fixture object every time. It
    // is not reset when a window opens, so stepTo suits tests that open a single window.
    float elapsed = 0;
};

TEST_F(ResultWindowTest, TheNumbersAppearOneAfterTheOtherWithAPulse) {
    const stRunResult run = aRun();
    ResultWindowLayer* window = open(&run);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(value(window, ResultWindowLayer::BestValueTag), "20,000") << "the previous best shows from the start";
    EXPECT_EQ(value(window, ResultWindowLayer::MeterValueTag), "0");

    struct Step {
        float at;  // seconds
        int tag;
        const char* text;
    };
    // The rows must stay in ascending time, because stepTo cannot go back to an earlier moment.
    const Step steps[] = {
        {0.3f, ResultWindowLayer::MeterValueTag, "1,234mX10"},
        {0.5f, ResultWindowLayer::ScoreValueTag, "150"},
        {0.7f, ResultWindowLayer::EnemyValueTag, "20X15"},
        {0.9f, ResultWindowLayer::TotalValueTag, "12,790"},
        {1.3f, ResultWindowLayer::GoldValueTag, "1,523"},
    };
    std::vector<float> pulsing;
    for (const Step& step : steps) {
        // The value is checked two frames before its moment and three frames after it. For 0.3 s
        // that is frame 16, still "0", and frame 21, already filled in.
        stepTo(step.at - 2 * FRAME);
        EXPECT_EQ(value(window, step.tag), "0") << "not yet at " << step.at << " s";
        stepTo(step.at + 3 * FRAME);
        EXPECT_EQ(value(window, step.tag), step.text) << "at " << step.at << " s";
        // Sampled while the pulse is still running; the resting scale to compare it with is only
        // known later.
        pulsing.push_back(label(window, step.tag)->scaleX());
    }
    // The last number appears at 1.3 s, so 0.3 s later the pulses are over and the labels have
    // their resting scale.
    stepTo(1.6f);
    // Each sample is compared with the same label's own resting scale rather than with 1, since a
    // label may rest at a smaller scale to fit its space. The 2% margin keeps float noise from
    // passing as a pulse.
    for (size_t i = 0; i < pulsing.size(); ++i)
        EXPECT_GT(pulsing[i], label(window, steps[i].tag)->scaleX() * 1.02f) << "each pulses as it appears";
    EXPECT_FLOAT_EQ(label(window, ResultWindowLayer::GoldValueTag)->scaleX(), 1.0f);
    EXPECT_EQ(value(window, ResultWindowLayer::BestValueTag), "20,000");
    EXPECT_FLOAT_EQ(label(window, ResultWindowLayer::BestValueTag)->scaleX(), 1.0f) << "an old best never pulses";
}

TEST_F(ResultWindowTest, ALongRunsNumbersKeepClearOfTheirCaptions) {
    ResultWindowLayer* window = open(nullptr);
    ASSERT_NE(window, nullptr);
    // Four billion exceeds the signed 32-bit range but fits an unsigned one, so a signed
    // conversion on the way would show up as well as a text that is too wide.
    window->setMeterScore(4'000'000'000u, 10, true);
    window->setDestoryEnemyScore(123'456'789u, 15, false);
    // Half a second lets a pulse finish, so that the scale read below is the resting one.
    frames(30);
    for (auto [value, caption] : {std::pair{ResultWindowLayer::MeterValueTag, ResultWindowLayer::MeterCaptionTag},
                                  std::pair{ResultWindowLayer::EnemyValueTag, ResultWindowLayer::EnemyCaptionTag}}) {
        frost::Label* v = label(window, value);
        frost::Label* c = label(window, caption);
        // The value's position is taken as its right edge, so its left edge lies one scaled width
        // before it. The caption's position is taken as its left edge. A change of either anchor
        // needs a change here.
        const float valueLeft = v->position().x - v->contentSize().width * v->scaleX();
        EXPECT_GT(valueLeft, c->position().x + c->contentSize().width) << value;
        EXPECT_LT(v->scaleX(), 1.0f) << "shrunk, and back to that size after the pulse";
    }
}

TEST_F(ResultWindowTest, ANewBestTakesTheFinalScoreAndPulses) {
    stRunResult run = aRun();
    run.newBest = true;
    // Lowered below the total of 12790 so that the record agrees with its newBest flag.
    run.bestScoreBefore = 10000;
    ResultWindowLayer* window = open(&run);
    ASSERT_NE(window, nullptr);
    // The best score changes at 1.1 s, between the total at 0.9 s and the gold at 1.3 s.
    stepTo(1.1f - 2 * FRAME);
    EXPECT_EQ(value(window, ResultWindowLayer::BestValueTag), "10,000");
    stepTo(1.1f + 3 * FRAME);
    EXPECT_EQ(value(window, ResultWindowLayer::BestValueTag), "12,790");
    EXPECT_GT(label(window, ResultWindowLayer::BestValueTag)->scaleX(), 1.0f);
}

TEST_F(ResultWindowTest, LevelBarAndLevelUpEffect) {
    struct Case {
        int level, exp, need;
        bool levelUp;
        const char* number;
        int percent;
    };
    // The percentage is exp * 100 / need in whole numbers: 30 of 120 gives 25, and 119 of 120
    // gives 99.17, shown as 99.
    const Case cases[] = {
        {7, 30, 120, false, "7", 25},
        {7, 119, 120, true, "7", 99},  // the fraction is cut off
        {30, 1, 1, false, "30", 100},  // the top level shows a full bar
        {3, 5, 0, false, "3", 100},    // no need: full, no division by zero
    };
    for (const Case& c : cases) {
        stRunResult run = aRun();
        run.level = c.level;
        run.exp = c.exp;
        run.need = c.need;
        run.levelUp = c.levelUp;
        ResultWindowLayer* window = open(&run);
        ASSERT_NE(window, nullptr);
        // No frame has run since the opening: level, bar and effect have to be in place at once,
        // unlike the run's numbers, which wait for their moments.
        EXPECT_EQ(levelNumber(window), c.number);
        EXPECT_EQ(levelPercent(window), c.percent) << c.exp << " of " << c.need;
        EXPECT_EQ(window->getContainer()->childByTag(ResultWindowLayer::LevelUpEffectTag) != nullptr, c.levelUp);
        // Takes the window out so that the next case does not open on top of it.
        window->removeFromParent(true);
    }
}

TEST_F(ResultWindowTest, WithoutAWholeRecordTheWindowKeepsItsZeros) {
    for (bool truncated : {false, true}) {
        nsKWEngine::KWByteArray bytes;
        aRun().write(bytes);
        // Moving the end back two bytes leaves a record whose early fields could still be read.
        // The zeros expected below therefore show that a partial record is dropped as a whole, not
        // applied up to the break.
        if (truncated) bytes.setWriterIndex(bytes.getWriterIndex() - 2);
        auto* window = dynamic_cast<ResultWindowLayer*>(LayerManager::getInstance()->addWindowLayer(
            nullptr, RESULT, false, false, true, nsKWEngine::KWUtils::getVisibleRect(), truncated ? &bytes : nullptr,
            0, -1));
        ASSERT_NE(window, nullptr);
        // 100 frames are about 1.67 s, past the last reveal at 1.3 s, so a number that was merely
        // late would be seen.
        frames(100);
        for (int tag : {ResultWindowLayer::MeterValueTag, ResultWindowLayer::BestValueTag,
                        ResultWindowLayer::GoldValueTag})
            EXPECT_EQ(value(window, tag), "0") << (truncated ? "truncated" : "null");
        EXPECT_EQ(levelNumber(window), "1");
        EXPECT_EQ(levelPercent(window), 100);
        window->removeFromParent(true);
    }
}

TEST_F(ResultWindowTest, BackKeyLeavesItOpenAndTheLobbyButtonLeaves) {
    const stRunResult run = aRun();
    ResultWindowLayer* window = open(&run);
    ASSERT_NE(window, nullptr);
    // 30 frames are more than the 20 that openWindow allows for the pop-in, so input meets a
    // window that has settled.
    stepTo(0.5f);
    backKey();
    frames(30);
    EXPECT_NE(windowOpen(RESULT), nullptr);
    EXPECT_TRUE(scenesAsked.empty());

    tapNode(window->getLobbyButton());
    // The recording scene controller notes the id and returns no scene, so the test's own scene
    // keeps running after the request.
    EXPECT_EQ(scenesAsked, std::vector<int>{nsSceneId::Lobby});
}

TEST_F(ResultWindowTest, RestartStartsANewRunOnlyWithAPotion) {
    const stRunResult run = aRun();
    ResultWindowLayer* window = open(&run);
    ASSERT_NE(window, nullptr);
    stepTo(0.5f);
    // Being a local, the recorder removes its listener when the test body ends, before TearDown
    // destroys the dispatcher.
    EventRecorder readies(nsKWEngine::GameEventDispatcher::getInstance(), nsKWEngine::nsEvent::onGameReady);

    user()->getUserStatus()->potion = 0;
    tapNode(window->getRestartButton());
    frames(2);
    EXPECT_TRUE(readies.flags.empty());
    StandInWindow* box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->box->message, LanguageTable::getInstance()->getLanguageString(ResultWindowLayer::NO_POTION_TEXT, "KR"));
    // Must be an assertion that stops the test, as the next lines index the first button.
    ASSERT_EQ(box->box->buttons.size(), 1u);
    EXPECT_EQ(box->box->buttons[0]->type, MessageButtonOk);
    EXPECT_NE(windowOpen(RESULT), nullptr) << "the result window stays under the box";
    box->press(0);
    EXPECT_EQ(scenesAsked, std::vector<int>{nsSceneId::Lobby}) << "the box's ok goes to the lobby";
    frames(2);

    // Forgets the lobby request made by the box, so that the final check speaks of the second tap
    // alone.
    scenesAsked.clear();
    user()->getUserStatus()->potion = 1;
    tapNode(window->getRestartButton());
    // Checked before any frame runs: the ready event is sent during the tap itself, while the
    // window's closing gets two frames.
    EXPECT_EQ(readies.flags.size(), 1u);
    frames(2);
    EXPECT_EQ(windowOpen(RESULT), nullptr) << "the new run starts in the same scene";
    EXPECT_TRUE(scenesAsked.empty());
}

TEST_F(ResultWindowTest, FreeGoldIsCreditedOnceForAVideo) {
    const stRunResult run = aRun();
    ResultWindowLayer* window = open(&run);
    ASSERT_NE(window, nullptr);
    frames(2);
    EXPECT_FALSE(window->getFreeGoldButton()->isEnabled()) << "no video loaded";
    ads.rewardedLoaded = true;
    stepTo(1.5f);
    ASSERT_TRUE(window->getFreeGoldButton()->isEnabled());

    // Payments are measured against this balance, so the test does not depend on the gold a new
    // user starts with.
    const uint32_t gold = user()->getUserGold();
    tapNode(window->getFreeGoldButton());
    EXPECT_EQ(ads.rewardedShows, 1);
    EXPECT_NE(windowOpen(nsLayerId::WaitingWindowLayer), nullptr);

    adReports()->dispatchOpenedEvent(AD_TYPE_REWARDED_VIDEO);
    adReports()->dispatchRewardedEvent("gold", 50);
    adReports()->dispatchRewardedEvent("gold", 50);  // a host reporting twice
    frames(1);
    EXPECT_EQ(user()->getUserGold(), gold + 50);
    StandInWindow* box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->box->message, "Earn 50 golds!");
    // The host still reports a loaded video at this point, so it is the payment that disables the
    // button.
    EXPECT_FALSE(window->getFreeGoldButton()->isEnabled());

    adReports()->dispatchClosedEvent(AD_TYPE_REWARDED_VIDEO);
    frames(1);
    EXPECT_EQ(windowOpen(nsLayerId::WaitingWindowLayer), nullptr);
    adReports()->dispatchRewardedEvent("gold", 50);  // after the video closed
    frames(1);
    EXPECT_EQ(user()->getUserGold(), gold + 50);

    // The fake host's flag stays true until a test changes it. Dropping and raising it again
    // stands for the used video going away and a new one arriving.
    ads.rewardedLoaded = false;
    frames(2);
    EXPECT_FALSE(window->getFreeGoldButton()->isEnabled());
    ads.rewardedLoaded = true;
    frames(1);
    EXPECT_TRUE(window->getFreeGoldButton()->isEnabled()) << "another video loaded";
}

TEST_F(ResultWindowTest, FreeGoldRefusesAmountsOutOfReason) {
    const stRunResult run = aRun();
    ResultWindowLayer* window = open(&run);
    ASSERT_NE(window, nullptr);
    const uint32_t gold = user()->getUserGold();
    // Calls the payment directly, without a video, to try the edges: zero, a negative amount and
    // one above the maximum. The maximum itself is accepted below, also after these refusals.
    for (int amount : {0, -50, ResultWindowLayer::MAX_FREE_GOLD + 1}) {
        window->getFreeGold(amount);
        EXPECT_EQ(user()->getUserGold(), gold) << amount;
        EXPECT_EQ(messageBox(), nullptr) << amount;
    }
    window->getFreeGold(ResultWindowLayer::MAX_FREE_GOLD);
    EXPECT_EQ(user()->getUserGold(), gold + ResultWindowLayer::MAX_FREE_GOLD);
}

TEST_F(ResultWindowTest, AVideoThatNeverOpensEndsTheWait) {
    const stRunResult run = aRun();
    ads.rewardedLoaded = true;
    ResultWindowLayer* window = open(&run);
    ASSERT_NE(window, nullptr);
    stepTo(0.5f);
    tapNode(window->getFreeGoldButton());
    // Has to hold before the wait is tested; otherwise a popup that never appeared would count as
    // one that was closed.
    ASSERT_NE(windowOpen(nsLayerId::WaitingWindowLayer), nullptr);
    // No opened report is sent. The timeout runs from the tap at 0.5 s, and the extra 0.1 s leaves
    // six frames of margin.
    stepTo(0.5f + ResultWindowLayer::VIDEO_OPEN_TIMEOUT + 0.1f);
    EXPECT_EQ(windowOpen(nsLayerId::WaitingWindowLayer), nullptr) << "the player is not left behind the popup";
    // A late reward of the abandoned video is not paid.
    const uint32_t gold = user()->getUserGold();
    adReports()->dispatchRewardedEvent("gold", 50);
    frames(1);
    EXPECT_EQ(user()->getUserGold(), gold);
}

TEST_F(ResultWindowTest, QuestListsFollowTheTabsAndTheQuestUpdates) {
    std::vector<stQuestData*> rowsMade;
    // Set before the window opens, because the controller passes the factory along when it creates
    // the window. Each row shows its quest's id as text, which lets the order be read back from
    // the list.
    controller->questRows = [&rowsMade](stQuestData* quest) -> frost::ui::Widget* {
        rowsMade.push_back(quest);
        frost::ui::Text* row = frost::ui::Text::create(std::to_string(quest->id), "", 12);
        row->setContentSize({334, 52});
        return row;
    };
    // Static: the user's lists only point at their records.
    static stQuestData inProgress, complete, cleared, dealt;
    inProgress.id = 1;
    inProgress.state = nsQuestState::InProgress;
    complete.id = 2;
    complete.state = nsQuestState::Complete;
    cleared.id = 3;
    dealt.id = 4;
    // Empties the lists first, so that the row counts below come from this test's records alone.
    user()->clearQuestLists();
    user()->addDailyQuestData(&inProgress);
    user()->addDailyQuestData(&complete);
    user()->addDailyClearQuestData(&cleared);

    const stRunResult run = aRun();
    ResultWindowLayer* window = open(&run);
    ASSERT_NE(window, nullptr);
    auto* daily = dynamic_cast<frost::ui::ListView*>(window->getContainer()->childByTag(ResultWindowLayer::DailyListTag));
    auto* standing =
        dynamic_cast<frost::ui::ListView*>(window->getContainer()->childByTag(ResultWindowLayer::StandingListTag));
    ASSERT_NE(daily, nullptr);
    ASSERT_NE(standing, nullptr);
    ASSERT_EQ(daily->items().size(), 3u);
    // Quest 1 was added before quest 2, so this order comes from sorting by state; the cleared
    // quest 3 comes last.
    EXPECT_EQ(dynamic_cast<frost::ui::Text*>(daily->items().at(0))->text(), "2") << "a claimable quest on top";
    EXPECT_EQ(dynamic_cast<frost::ui::Text*>(daily->items().at(1))->text(), "1");
    EXPECT_EQ(dynamic_cast<frost::ui::Text*>(daily->items().at(2))->text(), "3");
    EXPECT_TRUE(daily->isVisible());
    EXPECT_FALSE(standing->isVisible());

    auto* tabs = dynamic_cast<KWTabMenu*>(window->getContainer()->childByTag(ResultWindowLayer::QuestTabsTag));
    ASSERT_NE(tabs, nullptr);
    tabs->setSelectIndex(1);
    EXPECT_FALSE(daily->isVisible());
    EXPECT_TRUE(standing->isVisible());

    frames(2);  // in the scene: it listens to quest updates
    user()->addDailyQuestData(&dealt);
    // The update is announced by hand after the list has changed. The count is read without a
    // frame in between and through the same pointer, so the window has to refill its existing list
    // widget during the dispatch, not replace it.
    nsKWEngine::UserEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onUserQuestUpdate);
    EXPECT_EQ(daily->items().size(), 4u) << "rebuilt on a quest update";
    user()->clearQuestLists();
}

}  // namespace
