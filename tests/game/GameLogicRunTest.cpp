// The run controller on the fixed clock: readying (what is spent), the
// walk-in and start, speed levels, flight and fever, the death with the
// world slowing to a stop, and the end-of-run bookkeeping on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "WorldTestSupport.h"
#include "data/CharacterTable.h"
#include "data/QuestTable.h"
#include "data/StorageManager.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "frost/base/Log.h"
#include "frost/render/SpriteFrameCache.h"
#include "game/GameLayer.h"
#include "game/GameLogic.h"
#include "game/GameNodeUtils.h"
#include "game/PlayerNode.h"
#include "game/RunJournal.h"
#include "game/TileNode.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/BaseSceneController.h"
#include "shell/SceneManager.h"

namespace {

namespace fs = std::filesystem;
namespace ev = nsKWEngine::nsEvent;
using nsKWEngine::GameEventDispatcher;
using worldtest::FRAME;

// In-run quests that never complete on their own, so fevers come only when
// a test asks for one.
constexpr const char* QUESTS = R"([
  {"id": 601, "kind": 6, "progress_type": 2, "target_id": 9999, "target_max_count": 3, "min_level": 1, "max_level": 30},
  {"id": 101, "kind": 1, "progress_type": 2, "target_id": 6004, "target_max_count": 5, "min_level": 1, "max_level": 30, "reward_id": 5000, "reward_count": 500}
])";

// Remembers the run's game events with their first payload value.
class Heard : public nsKWEngine::KWObject {
public:
    // The same handler is registered under each name, so one object sees the events of different
    // kinds in one common order. TearDown takes all the registrations back with a single
    // removeEventListener call.
    void listen() {
        for (const char* name : {ev::onGameStart, ev::onGameOver, ev::onGameUseItemVisible, ev::onGamePlayerDie,
                                 ev::onGameFlyEnd, ev::onGameReady})
            GameEventDispatcher::getInstance()->addEventListener(name, this, &Heard::onEvent);
    }
    // Names are kept in order of arrival and are not cleared, so a count covers the whole test.
    // Only the item event has its payload read, and the int must be read before the boolean
    // because the reads advance through the bytes.
    void onEvent(nsKWEngine::KWEvent* event) {
        names.push_back(event->getName());
        if (event->getName() == ev::onGameUseItemVisible) {
            nsKWEngine::KWByteArray* payload = event->getByteArray();
            const int slot = payload->readInt();
            const bool shown = payload->readBoolean();
            slots.push_back({slot, shown});
        }
    }
    int count(const std::string& name) const { return int(std::count(names.begin(), names.end(), name)); }

    std::vector<std::string> names;
    std::vector<std::pair<int, bool>> slots;
};

// Gives each test its own save directory, tables, user data and game layer. Without the asset pack
// SetUp returns early and the pointers stay null, which is why each test starts with
// SKIP_WITHOUT_PACK before it touches logic.
class GameLogicRunTest : public worldtest::WorldTest {
protected:
    // The order matters: the writable path must be set before startApp reads the saves, and the
    // listener is registered before the layer exists so that no event of the run is missed.
    void SetUp() override {
        WorldTest::SetUp();
        if (!havePack()) return;
        for (const char* sheet : {"plist/c_wendo.plist", "plist/c_ulgar.plist"}) {
            ResourceHelper::parseResource(sheet);
            frost::SpriteFrameCache::instance()->addSheet(sheet);
        }
        // The process id keeps test processes that run side by side out of each other's saves. The
        // directory is emptied first, so files left by an earlier process with the same id cannot
        // be loaded.
        root = fs::temp_directory_path() / ("flurrio_run_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        frost::FileSystem::instance()->setWritablePath(root.string());
        CharacterTable::getInstance()->loadTable();
        // A failed assertion here leaves SetUp at once and gtest skips the test body, but TearDown
        // still runs. That is one reason heard and layer are checked for null there.
        ASSERT_TRUE(QuestTable::getInstance()->parseJsonText(QUESTS));
        startApp();
        // TearDown does not destroy the journal, so runs noted by an earlier test would otherwise
        // still count. The death test expects exactly one run.
        RunJournal::getInstance()->clear();
        heard = new Heard();
        heard->listen();
        layer = GameLayer::create();
        scene->addChild(layer);
        logic = layer->getLogic();
    }
    // Undoes SetUp from the top down. The listener leaves the dispatcher before it is released,
    // and the layer goes before the managers and tables that the game reads.
    void TearDown() override {
        if (heard) {
            GameEventDispatcher::getInstance()->removeEventListener(heard);
            heard->release();
        }
        if (layer) layer->removeFromParent(true);
        layer = nullptr;
        AppManager::destroyInstance();
        StorageManager::destroyInstance();
        QuestTable::destroyInstance();
        CharacterTable::destroyInstance();
        SceneManager::destroyInstance();
        fs::remove_all(root);
        WorldTest::TearDown();
    }

    // A fresh process's user data, read from the files on disk.
    void startApp() {
        // Both managers are dropped so that values still in memory cannot pass for values on disk.
        // The new AppData is handed to both before loading, so user() returns what was just read.
        // Pointers taken from user() earlier belong to the previous AppData and must be fetched
        // again.
        AppManager::destroyInstance();
        StorageManager::destroyInstance();
        auto* app = new AppData();
        AppManager::getInstance()->setAppData(app);
        StorageManager::getInstance()->setContext(app);
        StorageManager::getInstance()->loadAllData();
    }
    // Looked up through the manager on each call, so it follows the latest startApp.
    static UserData* user() {
        return static_cast<AppData*>(AppManager::getInstance()->getAppData())->getUserData();
    }
    // Sets the held count whatever the starting stock was: the first call takes away 100, the
    // second adds the wanted number. This gives exactly count as long as addItem stops at zero on
    // the way down.
    static void hold(int code, int count) {
        user()->addItem(code, -100);
        user()->addItem(code, count);
    }
    // An item with no possession entry counts as zero, so a used-up booster reads the same whether
    // its entry is kept or removed.
    static int held(int code) {
        stItemPossession* item = user()->getUserPossession()->findItem(code);
        return item ? item->count : 0;
    }

    // Ground of type 2 (top at y 144) from the left edge to past the right
    // edge, kept up as the world scrolls.
    void keepFloor() {
        // With no tiles yet, the first one lands at -168 + 48 = -120 and the row runs on to 984,
        // which is 24 tiles. Later calls continue 48 after the rightmost tile, so they add just
        // what scrolling has freed and never lay a tile over an existing one.
        float right = -168;
        for (TileNode* tile : logic->groundTiles) right = std::max(right, tile->position().x);
        for (float x = right + 48; x < 1000; x += 48) logic->spawnTile({x, 60}, 2);
    }
    // One frame of the game: the layer's update, then the engine's.
    void step(int count = 1) {
        // The floor is topped up before the update, so the player has ground under it in the very
        // frame that moves the world.
        for (int i = 0; i < count; ++i) {
            keepFloor();
            layer->updateLayer(FRAME);
            runner()->runFrame(FRAME);
        }
    }
    // Readies a run and walks the player in until the run starts.
    void startRun() {
        // The limit of 600 frames turns a walk-in that never finishes into a failure instead of a
        // hang. A failed ASSERT here returns from this helper only; the calling test goes on.
        GameEventDispatcher::getInstance()->dispatch(ev::onGameReady);
        ASSERT_NE(logic->player, nullptr);
        for (int i = 0; i < 600 && !logic->started; ++i) step();
        ASSERT_TRUE(logic->started);
    }
    float playerSpeed() const { return logic->player->getVelocity().x; }

    fs::path root;
    Heard* heard = nullptr;
    GameLayer* layer = nullptr;
    GameLogic* logic = nullptr;
};

TEST_F(GameLogicRunTest, ReadySpendsThePotionAndOneOfEachHeldBoosterInOneSave) {
    SKIP_WITHOUT_PACK();
    // The counts 2, 1 and 0 cover the three cases: one left over, the last one used, and none to
    // use.
    hold(GameLogic::ITEM_CODE_START_DASH, 2);
    hold(GameLogic::ITEM_CODE_LAST_SPURT, 1);
    hold(GameLogic::ITEM_CODE_SHIELD, 0);
    const int potions = user()->getUserStatus()->potion;

    GameEventDispatcher::getInstance()->dispatch(ev::onGameReady);
    EXPECT_EQ(user()->getUserStatus()->potion, potions - 1);
    EXPECT_EQ(held(GameLogic::ITEM_CODE_START_DASH), 1);
    EXPECT_EQ(held(GameLogic::ITEM_CODE_LAST_SPURT), 0);
    EXPECT_TRUE(logic->startDash);
    EXPECT_TRUE(logic->lastSpurtItem);
    EXPECT_FALSE(logic->shield);
    // Slots are announced in the order 0, 1, 2, and the slot of a booster that is not held is
    // announced too, with false.
    EXPECT_EQ(heard->slots, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}}));
    ASSERT_NE(logic->player, nullptr);
    EXPECT_EQ(logic->player->getLife(), 1);
    EXPECT_FALSE(logic->started);

    // What was spent is on disk.
    startApp();
    // The test itself never calls save, so these figures can only have been written while the run
    // was being readied.
    EXPECT_EQ(user()->getUserStatus()->potion, potions - 1);
    EXPECT_EQ(held(GameLogic::ITEM_CODE_START_DASH), 1);
    EXPECT_EQ(held(GameLogic::ITEM_CODE_LAST_SPURT), 0);
}

TEST_F(GameLogicRunTest, ACharacterWithNoRunnerRunsAsTheFirstCharacter) {
    SKIP_WITHOUT_PACK();
    // The character is owned as well as selected, so the fallback to 1000 comes from its lack of a
    // runner and not from a missing possession.
    user()->getUserPossession()->addCharacter(1004, 1);
    user()->getUserStatus()->selectedCharacter = 1004;
    // The capture must exist before the event is dispatched, because the message is logged during
    // readying.
    frost::LogCapture log;
    GameEventDispatcher::getInstance()->dispatch(ev::onGameReady);
    ASSERT_NE(logic->characterData, nullptr);
    EXPECT_EQ(logic->characterData->id, 1000);
    EXPECT_NE(logic->player, nullptr);
    EXPECT_TRUE(log.contains("character 1004 cannot run; character 1000 runs instead"));
}

TEST_F(GameLogicRunTest, WithNoCharacterAtAllNothingIsSpent) {
    SKIP_WITHOUT_PACK();
    CharacterTable::destroyInstance();  // an empty table
    hold(GameLogic::ITEM_CODE_SHIELD, 1);
    const int potions = user()->getUserStatus()->potion;
    // Called directly instead of through the event, since the return value is part of what is
    // checked. The potion and the shield must still be there, so the character has to be settled
    // before anything is taken.
    EXPECT_FALSE(logic->ready());
    EXPECT_EQ(user()->getUserStatus()->potion, potions);
    EXPECT_EQ(held(GameLogic::ITEM_CODE_SHIELD), 1);
    EXPECT_EQ(logic->player, nullptr);
}

TEST_F(GameLogicRunTest, ThePlayerWalksInAndTheRunStartsAtTheStartColumn) {
    SKIP_WITHOUT_PACK();
    hold(GameLogic::ITEM_CODE_START_DASH, 0);
    startRun();
    EXPECT_EQ(heard->count(ev::onGameStart), 1);
    // The last walk-in frame may carry the player a little past the column, hence at least. Once
    // the run is going the player is held there, so the later check is at most.
    EXPECT_GE(logic->player->position().x, logic->startColumn * logic->columnWidth);
    EXPECT_FLOAT_EQ(playerSpeed(), GameNodeUtils::stepToSpeed(0));
    // At the first level this is 530 for the player and 500 for the world. The player therefore
    // gains 30 points per second on the screen until the start column holds it.
    EXPECT_FLOAT_EQ(logic->scrollSpeed, playerSpeed() - 30);
    ASSERT_NE(user()->getInGameQuest(), nullptr);  // a quest for this run

    // Running on: the player stays at the start column, the meters count.
    step(120);
    EXPECT_LE(logic->player->position().x, logic->startColumn * logic->columnWidth);
    EXPECT_GT(logic->distance, 0);
    // A meter is 48 points and the fraction is dropped: 1000 points are 20.83, which shows as 20
    // m.
    EXPECT_EQ(logic->meters, uint32_t(logic->distance / 48));
    EXPECT_NEAR(logic->playTime, 2.0, 0.05);
    EXPECT_EQ(logic->player->getLife(), 1);
}

TEST_F(GameLogicRunTest, AStartDashFliesOffTheStart) {
    SKIP_WITHOUT_PACK();
    hold(GameLogic::ITEM_CODE_START_DASH, 1);
    startRun();
    EXPECT_TRUE(logic->getFlyMode());
    // The flag is cleared when the dash is used, so the booster gives one flight per run.
    EXPECT_FALSE(logic->startDash);
    EXPECT_FLOAT_EQ(playerSpeed(), logic->characterData->flySpeed);
}

TEST_F(GameLogicRunTest, TheSpeedRisesEvery300MetersUpToTheCap) {
    SKIP_WITHOUT_PACK();
    hold(GameLogic::ITEM_CODE_START_DASH, 0);
    startRun();
    struct Case {
        unsigned meters;
        float speed;
    };
    // Each full 300 m adds 40 to the starting 530, for at most four levels. 299 m is still level
    // 0; 1200 m is level 4 and 530 + 160 = 690; 1500 m would be level 5 but stays at 690.
    for (const Case& c : {Case{299, 530}, Case{300, 570}, Case{600, 610}, Case{900, 650}, Case{1200, 690},
                          Case{1500, 690}, Case{3000, 690}}) {
        // The extra point keeps the division from falling just under the wanted meter. The step
        // that follows adds only some 8 to 11 points, so 299 m stays short of 300.
        logic->distance = c.meters * 48.0 + 1;
        step();
        EXPECT_FLOAT_EQ(playerSpeed(), c.speed) << c.meters << " m";
        EXPECT_FLOAT_EQ(logic->scrollSpeed, c.speed - 30) << c.meters << " m";
    }
    EXPECT_EQ(logic->speedLevel, 4);
}

TEST_F(GameLogicRunTest, AFlightRunsAtFlySpeedAndGivesGravityBack) {
    SKIP_WITHOUT_PACK();
    hold(GameLogic::ITEM_CODE_START_DASH, 0);
    startRun();
    // This pick-up starts the flight at once; the speed and gravity are checked after a frame has
    // run.
    logic->player->pickUpItem(18);
    ASSERT_TRUE(logic->getFlyMode());
    step();
    EXPECT_FLOAT_EQ(playerSpeed(), logic->characterData->flySpeed);
    EXPECT_FALSE(logic->player->isGravityEnabled());
    // The loop is bounded, so a flight that never ends fails the next check instead of hanging the
    // test.
    for (int i = 0; i < 600 && logic->getFlyMode(); ++i) step();
    EXPECT_FALSE(logic->getFlyMode());
    EXPECT_EQ(heard->count(ev::onGameFlyEnd), 1);
    EXPECT_TRUE(logic->player->isGravityEnabled());
    EXPECT_FLOAT_EQ(playerSpeed(), GameNodeUtils::stepToSpeed(0));
}

TEST_F(GameLogicRunTest, AFlightWhoseEndIsLostStillEndsWithGravity) {
    SKIP_WITHOUT_PACK();
    hold(GameLogic::ITEM_CODE_START_DASH, 0);
    startRun();
    PlayerNode* player = logic->player;

    // The sequence that ends the flight is stopped from outside.
    player->pickUpItem(18);
    // Removing the tagged action also removes the callback at its end. The next frame has to
    // notice that the flight is over, give gravity back and still send the fly-end event once.
    player->stopActionWithTag(PlayerNode::NODE_ACTION_FLIGHT);
    step();
    EXPECT_FALSE(player->isFlying());
    EXPECT_TRUE(player->isGravityEnabled());
    EXPECT_EQ(heard->count(ev::onGameFlyEnd), 1);

    // The fly timer is stopped while the sequence runs on.
    player->pickUpItem(18);
    // The opposite case: the action is still there but the timer no longer runs. Gravity must come
    // back, and the player must no longer count the flight as holding it.
    player->getFlyTimer()->stop();
    step();
    EXPECT_TRUE(player->isGravityEnabled());
    EXPECT_FALSE(player->isFlightHoldingGravity());
}

TEST_F(GameLogicRunTest, AFeverFliesThenRunsAtFeverSpeedUntilItEnds) {
    SKIP_WITHOUT_PACK();
    hold(GameLogic::ITEM_CODE_START_DASH, 0);
    startRun();
    logic->placedColumns = 1 << 20;  // the world is built far enough: no fever chunks needed
    GameEventDispatcher::getInstance()->dispatch(ev::opGameInQuestComplete);
    // Completing the quest only marks the fever as pending; the switch of map mode and the flight
    // wait for the next update.
    EXPECT_TRUE(logic->feverPending);
    step();  // the fever starts on the next frame
    EXPECT_FALSE(logic->feverPending);
    EXPECT_EQ(logic->mapMode, MapModeFever);
    ASSERT_TRUE(logic->getFlyMode());
    EXPECT_FLOAT_EQ(playerSpeed(), logic->characterData->flySpeed);
    for (int i = 0; i < 300 && logic->getFlyMode(); ++i) step();
    EXPECT_FALSE(logic->getFlyMode());
    // 730 is 40 above the cap of 690, so no normal speed level could pass for the fever speed.
    EXPECT_FLOAT_EQ(playerSpeed(), 730);

    GameEventDispatcher::getInstance()->dispatch(ev::onGameFeverEnd);
    EXPECT_EQ(logic->mapMode, MapModeNormal);
    // Compared with the current speed level and not level 0, because the meters covered during the
    // fever may have raised it. No step is needed: the event itself restores the mode and the
    // speed.
    EXPECT_FLOAT_EQ(playerSpeed(), GameNodeUtils::stepToSpeed(logic->speedLevel));
}

TEST_F(GameLogicRunTest, ADeathSlowsTheWorldToAStopAndEndsTheRunOnce) {
    SKIP_WITHOUT_PACK();
    // With all three boosters at zero nothing can turn the hit into something else, so the first
    // playerDieEvent is the death.
    hold(GameLogic::ITEM_CODE_START_DASH, 0);
    hold(GameLogic::ITEM_CODE_LAST_SPURT, 0);
    hold(GameLogic::ITEM_CODE_SHIELD, 0);
    startRun();
    step(30);
    logic->playerDieEvent(false);
    EXPECT_TRUE(logic->gameOverPending);
    EXPECT_EQ(logic->player->getLife(), 0);
    // Both figures are copied at the moment of death, so the later checks show that the frames of
    // slowing down add neither time nor meters.
    const double playTime = logic->playTime;
    const uint32_t meters = logic->meters;

    float previous = logic->scrollSpeed;
    int frames = 0;
    // Above 300 the braking equals the speed itself, so going from 500 to 300 takes ln(500/300),
    // about 0.5 s. The rest at a steady 300 takes 1 s. The total of about 1.5 s lies within the
    // range checked below.
    while (heard->count(ev::onGameOver) == 0 && frames < 300) {
        step();
        ++frames;
        EXPECT_LE(logic->scrollSpeed, previous);
        previous = logic->scrollSpeed;
    }
    // max(300, speed) per second squared from about 500 points per second.
    EXPECT_NEAR(frames * FRAME, 1.4, 0.2);
    EXPECT_EQ(logic->scrollSpeed, 0);
    EXPECT_DOUBLE_EQ(logic->playTime, playTime);  // the clock stopped with the death
    EXPECT_EQ(logic->meters, meters);
    // These extra frames would bring out a second game over or a second journal entry. They also
    // count towards the wait for the lobby.
    step(30);
    EXPECT_EQ(heard->count(ev::onGameOver), 1);
    ASSERT_EQ(RunJournal::getInstance()->runs().size(), 1u);
    EXPECT_EQ(RunJournal::getInstance()->runs()[0].cause, "enemy");
    EXPECT_EQ(RunJournal::getInstance()->runs()[0].meters, meters);

    // No result window in this build: back to the lobby after 2 s (a scene
    // table that builds nothing only notes the request).
    SceneManager::getInstance()->setSceneController(new BaseSceneController());
    // The current scene starts at 3, so the later change to 2 can only come from the request made
    // by the game.
    SceneManager::getInstance()->setCurrentSceneId(3);
    step(80);  // 110 frames after the game over
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), 3);
    // This makes 130 frames since the game over. The check before it stood at 110, so the two lie
    // on either side of the 120 frames that make 2 s.
    step(20);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), 2);
}

TEST_F(GameLogicRunTest, AHeldLastSpurtTurnsTheFirstDeathIntoAFlight) {
    SKIP_WITHOUT_PACK();
    hold(GameLogic::ITEM_CODE_START_DASH, 0);
    hold(GameLogic::ITEM_CODE_LAST_SPURT, 1);
    hold(GameLogic::ITEM_CODE_SHIELD, 0);
    startRun();
    // The hit does not set the game over: the held spurt takes its place and starts a flight.
    logic->playerDieEvent(false);
    EXPECT_FALSE(logic->gameOverPending);
    EXPECT_TRUE(logic->getFlyMode());
    // No second hit is sent, so the death that ends this loop comes from the flight running out.
    for (int i = 0; i < 600 && !logic->gameOverPending; ++i) step();
    EXPECT_TRUE(logic->gameOverPending);  // the spurt's end is the death
    EXPECT_FALSE(logic->player->isFlying());
    EXPECT_TRUE(logic->player->isGravityEnabled());
}

// ---- the end of the run ----

class RunEndTest : public GameLogicRunTest {
protected:
    // A finished run of 1234 m, 7 kills and 150 pick-up points.
    void finishRun() {
        // Writes the figures straight into the logic, so the bookkeeping can be checked without
        // playing a run. The kills by kind, 3 + 4, must add up to enemyKills.
        logic->meters = 1234;
        logic->enemyKills = 7;
        logic->enemyKillsByKind = {3, 4, 0, 0, 0, 0};
        logic->score = 150;
        logic->itemCounts = {10, 5, 0, 0, 0, 1, 2, 0, 0};  // 15 coins, 1 magnet, 2 fly
        logic->playTime = 42.5;
    }
};

TEST_F(RunEndTest, RecordsGoldAndExperienceReachTheDiskTogether) {
    SKIP_WITHOUT_PACK();
    GameEventDispatcher::getInstance()->dispatch(ev::onGameReady);
    finishRun();
    stUserStatus* status = user()->getUserStatus();
    status->level = 1;
    status->exp = 25;
    status->gold = 1000;
    // The run beats this best score but falls short of the best meters of 2000. One run thus shows
    // a record being replaced and a record being kept.
    user()->getUserRecord()->bestScore = 100;
    user()->getUserRecord()->bestMeter = 2000;
    user()->checkQuestData();
    user()->save();

    nsKWEngine::KWByteArray result;
    logic->gameOverBookkeeping(result);

    // The figure adds up as 150 + 1234 * 10 + 7 * 15 = 12595.
    EXPECT_EQ(logic->finalScore(), 12595u);
    // gold = 400 * 15/5000 + 800 * 1234/100000 + 500 * 12595/100000 + 500 * 7/1000, truncated step by step
    const int gold = int(int(int(int(400 * 0.003) + 800 * 0.01234) + 500 * 0.12595) + 500 * 0.007);
    // The steps are 1.2 to 1, then 10.872 to 10, then 72.975 to 72, then 75.5 to 75. Truncating
    // once at the end would give 77, so the order of the casts is part of the rule.
    EXPECT_EQ(logic->lastGoldEarned, gold);
    // gain = 1 + 123 + 2 + 1 = 127, capped at 30% of 30 + 10 = 19; 25 + 19 = 44 >= 30
    EXPECT_EQ(logic->lastExpGained, 19);

    // The values carry no names, so the reads must follow the order and types in which the
    // bookkeeping writes them. One value added or left out shifts all that come after it.
    EXPECT_EQ(result.readUnsignedInt(), 2000u);   // best meters before
    EXPECT_EQ(result.readUnsignedInt(), 1234u);
    EXPECT_EQ(result.readInt(), 10);
    EXPECT_EQ(result.readUnsignedInt(), 100u);    // best score before
    EXPECT_EQ(result.readUnsignedInt(), 150u);
    EXPECT_EQ(result.readUnsignedInt(), 7u);
    EXPECT_EQ(result.readInt(), 15);
    EXPECT_TRUE(result.readBoolean());            // a new best score
    EXPECT_EQ(result.readUnsignedInt(), 12595u);
    EXPECT_EQ(result.readInt(), gold);
    EXPECT_TRUE(result.readBoolean());            // levelled up
    // The experience bar after the level-up follows: the new level, the experience left over and
    // the amount the new level needs.
    EXPECT_EQ(result.readInt(), 2);
    EXPECT_EQ(result.readInt(), 14);              // 44 - 30
    EXPECT_EQ(result.readInt(), 208);             // what level 2 needs
    EXPECT_FALSE(logic->levelUpText.empty());

    // A new process reads the same figures back.
    startApp();
    EXPECT_EQ(user()->getUserStatus()->gold, 1000u + unsigned(gold));
    EXPECT_EQ(user()->getUserStatus()->level, 2);
    EXPECT_EQ(user()->getUserStatus()->exp, 14u);
    EXPECT_EQ(user()->getUserRecord()->bestScore, 12595u);
    // Unchanged, because 1234 m did not beat it.
    EXPECT_EQ(user()->getUserRecord()->bestMeter, 2000u);
    EXPECT_EQ(user()->getUserRecord()->playCount, 1u);
    const auto& stats = user()->getUserRecord()->statistics;
    EXPECT_EQ(stats[0], 7u);
    EXPECT_EQ(stats[5], 10u);   // bronze
    // The statistics do not follow the order of itemCounts: fly comes from itemCounts[6] and
    // magnet from itemCounts[5], so the two are swapped here.
    EXPECT_EQ(stats[10], 2u);   // fly
    EXPECT_EQ(stats[11], 1u);   // magnet
    EXPECT_EQ(stats[14], 3u);   // oak
    // The standing quest counted the run (6004).
    EXPECT_EQ(QuestTable::getInstance()->getQuestData(101)->progress, 1);
}

TEST_F(RunEndTest, TheGoldAndExperienceReachTheDiskOnlyWithTheRecords) {
    SKIP_WITHOUT_PACK();
    GameEventDispatcher::getInstance()->dispatch(ev::onGameReady);
    finishRun();
    // Puts a file with a play count of 0 on disk, which gives the probe an old figure to find.
    user()->save();
    // While the gold is announced, the file still holds the old figures:
    // the one save comes at the end with everything else.
    struct GoldProbe : nsKWEngine::KWObject {
        // Runs in the middle of gameOverBookkeeping, when the gold update is sent, and notes what
        // a reader of the disk would see at that moment.
        void onGold(nsKWEngine::KWEvent*) { diskPlayCount = readPlayCount(); }
        // Loads through its own manager and AppData, so the live user data that the bookkeeping is
        // changing is not overwritten by the old file.
        static uint32_t readPlayCount() {
            AppData probe;
            StorageManager reader;
            reader.setContext(&probe);
            reader.loadAllData();
            return probe.getUserData()->getUserRecord()->playCount;
        }
        // Neither 0 nor 1, so the check for 0 also fails if the gold event never arrives.
        uint32_t diskPlayCount = 99;
    };
    auto* probe = new GoldProbe();
    nsKWEngine::UserEventDispatcher::getInstance()->addEventListener(ev::onUserGoldUpdate, probe, &GoldProbe::onGold);
    nsKWEngine::KWByteArray result;
    logic->gameOverBookkeeping(result);
    // Must come before the release below, or the dispatcher would be left with a listener that is
    // gone.
    nsKWEngine::UserEventDispatcher::getInstance()->removeEventListener(probe);
    EXPECT_EQ(probe->diskPlayCount, 0u);
    EXPECT_EQ(GoldProbe::readPlayCount(), 1u);
    probe->release();
}

TEST_F(RunEndTest, TheLevelStopsAtTheCapAndKeepsTheExperience) {
    SKIP_WITHOUT_PACK();
    GameEventDispatcher::getInstance()->dispatch(ev::onGameReady);
    struct Case {
        int level;
        unsigned exp;
        int levelAfter;
        bool levelUp;
    };
    // The cases are one level below the cap with far more experience than needed, at the cap with
    // plenty, and at the cap with none. Only the first may report a level-up, and it must stop at
    // 30.
    for (const Case& c : {Case{29, 100000, 30, true}, Case{30, 100000, 30, false}, Case{30, 0, 30, false}}) {
        finishRun();
        user()->getUserStatus()->level = c.level;
        user()->getUserStatus()->exp = c.exp;
        // A new buffer for each case, so reading starts at its first value again.
        nsKWEngine::KWByteArray result;
        logic->gameOverBookkeeping(result);
        EXPECT_EQ(user()->getUserStatus()->level, c.levelAfter) << c.level;
        // Steps over the seven numbers before the record flag, then the flag, the final score and
        // the gold, to reach the level-up flag. Signed reads do for the unsigned values as well,
        // since only the position matters here.
        for (int skip = 0; skip < 7; ++skip) result.readInt();
        result.readBoolean();
        result.readUnsignedInt();
        result.readInt();
        EXPECT_EQ(result.readBoolean(), c.levelUp) << c.level;
        EXPECT_EQ(result.readInt(), c.levelAfter);
        EXPECT_EQ(result.readInt(), 1);  // at the top the bar shows 1 of 1
        EXPECT_EQ(result.readInt(), 1);
        // Starting from level 29, part of the experience is spent on the level, so the plain sum
        // holds only for runs that began at the cap.
        if (c.level == 30) {
            // Kept, not wrapped into a level past the cap.
            EXPECT_EQ(user()->getUserStatus()->exp, c.exp + unsigned(logic->lastExpGained)) << c.exp;
        }
    }
}

}  // namespace
