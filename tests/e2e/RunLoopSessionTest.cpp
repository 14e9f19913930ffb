// A whole session of play as a person gives it, only touches and the back
// key at fixed frames of the desktop host, with a fixed seed and simulated
// ads: from the lobby into the ready window, a shield bought, the run
// started and played with taps, paused with the back key and resumed, the
// runner's end, the result, free gold for a rewarded video, a new run from
// the result window, its end, and home to the lobby. Every screen is kept
// as a screenshot; afterwards the saves, read straight from their bytes,
// hold exactly what the two runs earned and the session bought and spent,
// as the host's run summary (--stats) tells it.
//
// FLURRIO_TOUR_DIR=DIR keeps the screenshots and the saves in DIR/session
// (scripts/tour.sh uses it); otherwise they go to a temporary folder that
// is removed when the test passes.
#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "SaveBytes.h"
#include "data/QuestData.h"
#include "data/QuestTable.h"
#include "data/StorageManager.h"
#include "data/UserData.h"
#include "frost/io/FileSystem.h"
#include "shell/AppData.h"

namespace fs = std::filesystem;

namespace {

// The prepared player: gold for a shield, a full stock of potions, and a
// level whose next step lies far beyond what two short runs earn.
constexpr uint32_t START_GOLD = 5000;
constexpr int START_LEVEL = 12;
constexpr int START_POTIONS = 5;
constexpr uint32_t SHIELD_PRICE = 700;
constexpr uint32_t FREE_GOLD = 50;  // what a simulated rewarded video pays
constexpr int64_t POTION_PERIOD = 600;  // seconds of the potion recharge
constexpr const char* SEED = "7";

using e2e::assetPack;
using e2e::ByteReader;
using e2e::fileBytes;
using e2e::readerOf;

// ---- the saves, read straight from their bytes (big-endian, fixed widths) ----

struct UserSave {
    bool ok = false;
    uint32_t bestScore = 0, bestMeter = 0, playCount = 0;
    uint32_t statistics[20] = {};
    uint32_t gold = 0, gems = 0, exp = 0;
    int32_t level = 0, potion = 0;
    std::map<int32_t, int32_t> items;  // booster code -> count
};

// "udb00.dat": version (12 bytes), best score, best meter, play count, the
// play time (8 bytes), 20 statistics, the date (5 ints), gold, gems, level,
// experience, potions, the recharge time (8 bytes), three extras, the
// selected character, the owned characters, the owned boosters.
UserSave readUserSave(const fs::path& file) {
    ByteReader in = readerOf(file);
    UserSave save;
    in.at = 12;
    save.bestScore = in.u32();
    save.bestMeter = in.u32();
    save.playCount = in.u32();
    in.at += 8;
    for (uint32_t& statistic : save.statistics) statistic = in.u32();
    in.at += 5 * 4;
    save.gold = in.u32();
    save.gems = in.u32();
    save.level = in.i32();
    save.exp = in.u32();
    save.potion = in.i32();
    in.at += 8 + 12 + 4;
    const int32_t characters = in.i32();
    in.at += 8 * static_cast<size_t>(std::max(characters, 0));
    const int32_t items = in.i32();
    for (int32_t i = 0; i < items && in.ok; ++i) {
        const int32_t code = in.i32();
        save.items[code] = in.i32();
    }
    save.ok = in.ok;
    return save;
}

// "qdb00.dat": version, the daily quests (id, state, progress), the ids of
// the daily quests claimed, the standing quests, the standing ones claimed.
// The progress of every quest in play, by id.
std::map<int32_t, int32_t> readQuestProgress(const fs::path& file, bool& ok) {
    ByteReader in = readerOf(file);
    in.at = 12;
    std::map<int32_t, int32_t> progress;
    for (int list = 0; list < 2; ++list) {
        const int32_t quests = in.i32();
        for (int32_t i = 0; i < quests && in.ok; ++i) {
            const int32_t id = in.i32();
            in.i32();  // state
            progress[id] = in.i32();
        }
        const int32_t cleared = in.i32();
        in.at += 4 * static_cast<size_t>(std::max(cleared, 0));
    }
    ok = in.ok && in.at == in.bytes.size();
    return progress;
}

Json::Value readJson(const fs::path& file) {
    std::ifstream in(file);
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors)) return Json::Value();
    return root;
}

// ---- the prepared save, written with the game's own save code ----

struct PreparedQuest {
    int id, targetId, progressType, target;
};

// The player as above, with the quests a player of that level is dealt
// (what each counts, from the game's table).
std::vector<PreparedQuest> prepareSave(const fs::path& dir) {
    frost::FileSystem* files = frost::FileSystem::instance();
    const std::vector<std::string> savedPaths = files->searchPaths();
    files->setSearchPaths({assetPack().string()});
    files->setWritablePath(dir.string());
    QuestTable::getInstance()->readJsonFile(QuestTable::FILE_NAME);

    auto* app = new AppData();
    StorageManager::getInstance()->setContext(app);
    StorageManager::getInstance()->loadAllData();
    UserData* user = app->getUserData();
    stUserStatus* status = user->getUserStatus();
    status->gold = START_GOLD;
    status->level = START_LEVEL;
    status->exp = 0;
    status->potion = START_POTIONS;
    std::vector<PreparedQuest> quests;
    for (const auto* list : {&user->getDailyQuests(), &user->getQuests()})
        for (const stQuestData* quest : *list)
            quests.push_back({quest->id, quest->targetId, quest->progressType, quest->targetMaxCount});
    StorageManager::getInstance()->saveAllData();

    StorageManager::destroyInstance();
    delete app;
    QuestTable::destroyInstance();
    files->setSearchPaths(savedPaths);
    return quests;
}

// ---- the session's script ----

struct Script {
    std::vector<std::string> arguments;
    std::vector<fs::path> shots;

    // A tap at `frame`: the finger down, lifted 4 frames later.
    void tap(long frame, int x, int y) {
        const std::string at = std::to_string(x) + "," + std::to_string(y);
        arguments.insert(arguments.end(), {"--touch", std::to_string(frame) + ":" + at, "--touch",
                                           std::to_string(frame + 4) + ":" + at + ":up"});
    }
    // Jump and double jump every 40 frames from `first` to `last`.
    void jumps(long first, long last) {
        for (long frame = first; frame <= last; frame += 40) {
            tap(frame, 384, 240);
            tap(frame + 12, 384, 240);
        }
    }
    void back(long frame) { arguments.insert(arguments.end(), {"--key", std::to_string(frame) + ":back"}); }
    void shot(long frame, const fs::path& file) {
        arguments.insert(arguments.end(), {"--screenshot", std::to_string(frame) + ":" + file.string()});
        shots.push_back(file);
    }
};

constexpr long SESSION_FRAMES = 1960;

fs::path sessionDir(bool& keep) {
    const char* wanted = std::getenv("FLURRIO_TOUR_DIR");
    keep = wanted && *wanted;
    return keep ? fs::absolute(wanted) / "session"
                : fs::temp_directory_path() / ("flurrio_session_" + std::to_string(getpid()));
}

// What the save should say a quest reached after the two runs, from the
// statistics the same save holds and the run summary.
void expectQuestProgress(const PreparedQuest& quest, int32_t progress, const UserSave& user, const Json::Value& runs) {
    SCOPED_TRACE("quest " + std::to_string(quest.id) + " counting " + std::to_string(quest.targetId));
    const bool cumulative = quest.progressType == nsQuestProgressType::Cumulative;
    auto expectCount = [&](int64_t sum, int64_t best) {
        EXPECT_EQ(progress, std::min<int64_t>(cumulative ? sum : best, quest.target));
    };
    uint32_t coins = 0;
    for (int kind = 5; kind < 10; ++kind) coins += user.statistics[kind];
    const int64_t meters0 = runs[0]["meters"].asInt64(), meters1 = runs[1]["meters"].asInt64();
    switch (quest.targetId) {
        case 2000:  // coins picked up: a best run holds at least half of both
            if (cumulative) EXPECT_EQ(progress, std::min<int64_t>(coins, quest.target));
            else EXPECT_TRUE(progress <= int64_t{coins} && 2 * int64_t{progress} >= std::min<int64_t>(coins, quest.target));
            break;
        case 3000: expectCount(user.statistics[0], user.statistics[0]); break;
        case 6000: expectCount(meters0 + meters1, std::max(meters0, meters1)); break;
        case 6004: expectCount(2, 1); break;
        default:
            EXPECT_GE(progress, 0);
            EXPECT_LE(progress, quest.target);
    }
}

}  // namespace

TEST(RunLoopSessionTest, ReadyRunPauseResultFreeGoldAndANewRunLeaveTheSavesAsPlayed) {
    if (!fs::exists(e2e::hostPath())) GTEST_SKIP() << "the host is not built at " << e2e::hostPath();
    if (!fs::exists(assetPack() / "QuestTable.json")) GTEST_SKIP() << "no asset pack at " << assetPack();
    bool keep = false;
    const fs::path dir = sessionDir(keep);
    const fs::path saves = dir / "saves";
    const fs::path shots = dir / "screenshots";
    const fs::path statsFile = dir / "stats.json";
    fs::remove_all(dir);
    fs::create_directories(saves);
    fs::create_directories(shots);
    const std::vector<PreparedQuest> quests = prepareSave(saves);
    ASSERT_FALSE(quests.empty()) << "a player is dealt quests";

    // The frames were found from screenshots of this seed: the loading is
    // over by 250, the first run starts near 395 and ends near 1050, the
    // second starts near 1335 and ends near 1770.
    Script s;
    s.shot(245, shots / "session_01_lobby.png");
    s.tap(250, 585, 60);    // start: the ready window
    s.tap(300, 407, 275);   // the shield's tab
    s.shot(335, shots / "session_02_ready_shield.png");
    s.tap(345, 515, 195);   // buy one
    s.shot(380, shots / "session_03_ready_bought.png");
    s.tap(390, 405, 137);   // start
    s.jumps(470, 660);
    s.shot(690, shots / "session_04_hud_mid_run.png");
    s.back(700);            // the pause window
    s.shot(740, shots / "session_05_pause.png");
    s.tap(750, 385, 283);   // resume
    s.shot(775, shots / "session_06_resumed.png");
    s.jumps(780, 900);      // then no more taps: the runner meets its end
    s.shot(1120, shots / "session_07_result.png");
    s.tap(1130, 555, 52);   // free gold: the video
    s.shot(1170, shots / "session_08_rewarded_video.png");
    s.shot(1280, shots / "session_09_free_gold.png");
    s.tap(1290, 389, 139);  // ok on the notice
    s.tap(1330, 380, 52);   // a new run
    s.shot(1450, shots / "session_10_second_run.png");
    s.shot(1840, shots / "session_11_second_result.png");
    s.tap(1850, 205, 52);   // home
    s.shot(1950, shots / "session_12_lobby_after.png");

    std::vector<std::string> arguments = {"--headless", "--frames", std::to_string(SESSION_FRAMES),
                                          "--data-dir", saves.string(), "--seed", SEED, "--ads", "simulate",
                                          "--stats", statsFile.string()};
    arguments.insert(arguments.end(), s.arguments.begin(), s.arguments.end());
    const int64_t startedAt = std::time(nullptr);
    const e2e::HostRun run = e2e::runHost(arguments);
    const int64_t endedAt = std::time(nullptr);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const fs::path& shot : s.shots) EXPECT_TRUE(fs::exists(shot)) << shot;
    EXPECT_NE(run.output.find("showing a simulated rewarded video"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("LobbyScene : onEnter"), std::string::npos) << run.output;

    const Json::Value stats = readJson(statsFile);
    const Json::Value& runs = stats["runs"];
    ASSERT_TRUE(runs.isArray()) << run.output;
    ASSERT_EQ(runs.size(), 2u) << "both runs end within the session\n" << run.output;
    for (const Json::Value& ended : runs) EXPECT_NE(ended["cause"].asString(), "giveup");

    const UserSave user = readUserSave(saves / "udb00.dat");
    ASSERT_TRUE(user.ok);
    const uint32_t earned = runs[0]["coins"].asUInt() + runs[1]["coins"].asUInt();
    EXPECT_EQ(user.gold, START_GOLD - SHIELD_PRICE + earned + FREE_GOLD);
    EXPECT_EQ(user.level, START_LEVEL) << "two short runs raise no level";
    EXPECT_EQ(user.exp, runs[0]["exp"].asUInt() + runs[1]["exp"].asUInt());
    EXPECT_EQ(user.playCount, 2u);
    EXPECT_EQ(user.bestScore, std::max(runs[0]["score"].asUInt(), runs[1]["score"].asUInt()));
    EXPECT_EQ(user.bestMeter, std::max(runs[0]["meters"].asUInt(), runs[1]["meters"].asUInt()));
    ASSERT_EQ(user.items.count(5003), 1u) << "the shield bought is on the books";
    EXPECT_EQ(user.items.at(5003), 0) << "and was taken into the first run";
    // A potion a run; the recharge may hand one back if the clock passed
    // one of its ten-minute marks while the session ran.
    const bool rechargeMark = startedAt / POTION_PERIOD != endedAt / POTION_PERIOD;
    if (rechargeMark) EXPECT_TRUE(user.potion == START_POTIONS - 2 || user.potion == START_POTIONS - 1);
    else EXPECT_EQ(user.potion, START_POTIONS - 2);

    bool questsOk = false;
    const std::map<int32_t, int32_t> progress = readQuestProgress(saves / "qdb00.dat", questsOk);
    ASSERT_TRUE(questsOk);
    for (const PreparedQuest& quest : quests) {
        const auto found = progress.find(quest.id);
        ASSERT_NE(found, progress.end()) << "quest " << quest.id << " left the save";
        expectQuestProgress(quest, found->second, user, runs);
    }

    if (!keep && !HasFailure()) fs::remove_all(dir);
}
