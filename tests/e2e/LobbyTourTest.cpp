// A tour of the lobby as a player takes it, driven only by touches and the
// back key at fixed frames of the desktop host: the character window (a
// purchase, a selection, a level-up), the options (switched off, and still
// off after a restart), the records, the shop (a pack of gold), the quest
// board (a claim) and the exit question (no, then yes). Every screen is
// kept as a screenshot; the saves afterwards hold exactly what the tour
// bought, selected and claimed, read straight from their bytes.
//
// FLURRIO_TOUR_DIR=DIR keeps the screenshots and the saves in DIR
// (scripts/tour.sh uses it); otherwise they go to a temporary folder that
// is removed when the test passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "SaveBytes.h"
#include "data/CharacterTable.h"
#include "data/QuestTable.h"
#include "data/UniqueCode.h"
#include "data/StorageManager.h"
#include "data/UserData.h"
#include "frost/io/FileSystem.h"
#include "frost/render/Image.h"
#include "shell/AppData.h"

namespace fs = std::filesystem;

namespace {

// The prepared player: rich enough for every purchase of the tour.
constexpr uint32_t START_GOLD = 100000;
constexpr uint32_t START_GEMS = 200;
constexpr int START_LEVEL = 12;

using e2e::assetPack;
using e2e::ByteReader;
using e2e::fileBytes;
using e2e::readerOf;

// ---- the saves, read straight from their bytes (big-endian, fixed widths) ----

struct Owned {
    int32_t id, level;
};

struct UserSave {
    bool ok = false;
    uint32_t gold = 0, gems = 0;
    int32_t level = 0, potion = 0, selected = 0;
    std::vector<Owned> characters;
};

// "udb00.dat": version (12 bytes), records up to byte 132, then gold, gems,
// level, experience, potions, the recharge time (8 bytes), three extras,
// the selected character and the owned characters.
UserSave readUserSave(const fs::path& file) {
    ByteReader in{fileBytes(file)};
    UserSave save;
    in.at = 132;
    save.gold = static_cast<uint32_t>(in.i32());
    save.gems = static_cast<uint32_t>(in.i32());
    save.level = in.i32();
    in.i32();  // experience
    save.potion = in.i32();
    in.at += 8 + 12;
    save.selected = in.i32();
    const int32_t count = in.i32();
    for (int32_t i = 0; i < count && in.ok; ++i) {
        const int32_t id = in.i32();
        save.characters.push_back({id, in.i32()});
    }
    save.ok = in.ok;
    return save;
}

struct AppSave {
    bool ok = false;
    bool music = false, effects = false;
};

// "adb00.dat": version, then the option, music and effect flags (a byte each).
AppSave readAppSave(const fs::path& file) {
    ByteReader in{fileBytes(file)};
    in.at = 12;
    AppSave save;
    in.flag();
    save.music = in.flag();
    save.effects = in.flag();
    save.ok = in.ok;
    return save;
}

struct QuestSave {
    bool ok = false;
    std::vector<int32_t> dailyCleared;
    std::vector<int32_t> cleared;
};

// "qdb00.dat": version, the daily quests (id, state, progress), the ids of
// the daily quests claimed, the standing quests, the standing ones claimed.
QuestSave readQuestSave(const fs::path& file) {
    ByteReader in{fileBytes(file)};
    in.at = 12;
    QuestSave save;
    auto skipEntries = [&] {
        const int32_t n = in.i32();
        for (int32_t i = 0; i < n && in.ok; ++i) in.at += 12;
    };
    auto ids = [&](std::vector<int32_t>& out) {
        const int32_t n = in.i32();
        for (int32_t i = 0; i < n && in.ok; ++i) out.push_back(in.i32());
    };
    skipEntries();
    ids(save.dailyCleared);
    skipEntries();
    ids(save.cleared);
    save.ok = in.ok && in.at == in.bytes.size();
    return save;
}

// The colour of a screenshot at a design point (y up), or black.
using Rgb = std::array<int, 3>;
Rgb pixelAt(const fs::path& file, int x, int y) {
    const std::vector<unsigned char> bytes = fileBytes(file);
    frost::Image image;
    if (bytes.empty() || !image.decode(bytes.data(), bytes.size())) return {0, 0, 0};
    const int row = image.height() - 1 - y * image.height() / 480;
    const int column = x * image.width() / 768;
    const unsigned char* p = &image.pixels()[(static_cast<size_t>(row) * image.width() + column) * 4];
    return {p[0], p[1], p[2]};
}

// ---- the prepared save, written with the game's own save code ----

struct Prepared {
    int quest = 0;          // the daily quest ready to claim (0: none dealt)
    uint32_t questGold = 0;  // its reward, when the reward is gold
    uint32_t keffaPrice = 0;  // gold
    uint32_t levelUpPrice = 0;  // gold, Keffa's first level-up
};

// A player of level 12 with gold and gems and the first daily quest ready
// to claim, with the prices the tour will pay, from the game's tables.
Prepared prepareSave(const fs::path& dir) {
    frost::FileSystem* files = frost::FileSystem::instance();
    const std::vector<std::string> savedPaths = files->searchPaths();
    files->setSearchPaths({assetPack().string()});
    files->setWritablePath(dir.string());
    CharacterTable::getInstance()->loadTable();
    QuestTable::getInstance()->readJsonFile(QuestTable::FILE_NAME);

    auto* app = new AppData();
    StorageManager::getInstance()->setContext(app);
    StorageManager::getInstance()->loadAllData();
    UserData* user = app->getUserData();
    stUserStatus* status = user->getUserStatus();
    status->gold = START_GOLD;
    status->diamond = START_GEMS;
    status->level = START_LEVEL;
    Prepared prepared;
    if (!user->getDailyQuests().empty()) {
        stQuestData* quest = user->getDailyQuests().front();
        quest->progress = quest->targetMaxCount;
        quest->state = nsQuestState::Complete;
        prepared.quest = quest->id;
        if (quest->rewardId == nsUniqueCode::RewardGold) prepared.questGold = static_cast<uint32_t>(quest->rewardCount);
    }
    if (const stCharacterData* keffa = CharacterTable::getInstance()->getCharacterData(1001)) {
        prepared.keffaPrice = static_cast<uint32_t>(keffa->goldPrice);
        if (!keffa->abilities.empty()) prepared.levelUpPrice = static_cast<uint32_t>(keffa->abilities[0]->levelUpPrice);
    }
    StorageManager::getInstance()->saveAllData();

    StorageManager::destroyInstance();
    delete app;
    QuestTable::destroyInstance();
    CharacterTable::destroyInstance();
    files->setSearchPaths(savedPaths);
    return prepared;
}

// ---- the tour's script ----

struct Script {
    std::vector<std::string> arguments;
    long frame = 0;
    std::vector<fs::path> shots;

    // A tap `after` frames from now: the finger down, lifted 4 frames later.
    void tap(long after, int x, int y) {
        frame += after;
        const std::string at = std::to_string(x) + "," + std::to_string(y);
        arguments.insert(arguments.end(), {"--touch", std::to_string(frame) + ":" + at, "--touch",
                                           std::to_string(frame + 4) + ":" + at + ":up"});
        frame += 4;
    }
    void back(long after) {
        frame += after;
        arguments.insert(arguments.end(), {"--key", std::to_string(frame) + ":back"});
    }
    void shot(long after, const fs::path& file) {
        frame += after;
        arguments.insert(arguments.end(), {"--screenshot", std::to_string(frame) + ":" + file.string()});
        shots.push_back(file);
    }
};

constexpr long LOBBY_FRAME = 250;  // the loading screen is over by then
constexpr long SETTLE = 40;        // frames for a window's pop-in or a slide

fs::path tourDir(bool& keep) {
    const char* wanted = std::getenv("FLURRIO_TOUR_DIR");
    keep = wanted && *wanted;
    return keep ? fs::absolute(wanted) : fs::temp_directory_path() / ("flurrio_tour_" + std::to_string(getpid()));
}

}  // namespace

TEST(LobbyTourTest, EveryWindowOpensAndClosesAndTheSavesHoldWhatTheTourDid) {
    if (!fs::exists(e2e::hostPath())) GTEST_SKIP() << "the host is not built at " << e2e::hostPath();
    if (!fs::exists(assetPack() / "QuestTable.json")) GTEST_SKIP() << "no asset pack at " << assetPack();
    bool keep = false;
    const fs::path dir = tourDir(keep);
    const fs::path saves = dir / "saves";
    const fs::path shots = dir / "screenshots";
    fs::remove_all(saves);
    fs::remove_all(shots);
    fs::create_directories(saves);
    fs::create_directories(shots);
    const Prepared prepared = prepareSave(saves);
    ASSERT_NE(prepared.quest, 0) << "a new player is dealt daily quests";
    ASSERT_GT(prepared.keffaPrice, 0u);

    Script s;
    s.frame = LOBBY_FRAME;
    s.shot(0, shots / "01_lobby.png");
    // The character window: buy Keffa (card 1) for gold, select it, level it up.
    s.tap(10, 692, 345);
    s.shot(SETTLE, shots / "02_character_window.png");
    s.tap(10, 389, 124);
    s.shot(SETTLE, shots / "03_character_buy_question.png");
    s.tap(10, 479, 139);
    s.shot(SETTLE, shots / "04_character_bought.png");
    s.tap(10, 389, 124);
    s.shot(SETTLE, shots / "05_character_selected.png");
    s.tap(10, 684, 50);
    s.shot(SETTLE, shots / "06_level_up_window.png");
    s.tap(10, 389, 88);
    s.shot(SETTLE, shots / "07_level_up_done.png");
    s.tap(10, 588, 361);
    s.tap(SETTLE, 723, 381);
    s.shot(SETTLE, shots / "08_lobby_with_keffa.png");
    // The options: music and sound effects off.
    s.tap(10, 732, 452);
    s.shot(SETTLE, shots / "09_options.png");
    s.tap(10, 330, 190);
    s.tap(10, 557, 190);
    s.shot(SETTLE, shots / "10_options_off.png");
    s.back(10);
    // The records.
    s.tap(SETTLE, 40, 452);
    s.shot(SETTLE, shots / "11_records.png");
    s.back(10);
    // The shop: the first pack of gold for gems.
    s.tap(SETTLE, 457, 452);
    s.shot(SETTLE, shots / "12_shop.png");
    s.tap(10, 200, 133);
    s.shot(SETTLE, shots / "13_shop_question.png");
    s.tap(10, 479, 139);
    s.shot(SETTLE, shots / "14_shop_bought.png");
    s.back(10);
    // The quest board: claim the quest that is ready.
    s.tap(SETTLE, 339, 262);
    s.shot(SETTLE, shots / "15_quest_claimed.png");
    s.tap(10, 389, 142);  // ok on the reward notice
    // The exit question: no, then yes.
    s.back(SETTLE);
    s.shot(SETTLE, shots / "16_exit_question.png");
    s.tap(10, 299, 139);
    s.shot(SETTLE, shots / "17_lobby_after_no.png");
    s.back(10);
    s.tap(SETTLE, 479, 139);
    const long end = s.frame + 120;

    // A fixed seed: the quests a new day deals are the same on every run.
    std::vector<std::string> arguments = {"--headless", "--seed", "1", "--frames", std::to_string(end), "--data-dir",
                                          saves.string()};
    arguments.insert(arguments.end(), s.arguments.begin(), s.arguments.end());
    const e2e::HostRun run = e2e::runHost(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("LobbyScene : onEnter"), std::string::npos) << run.output;
    for (const fs::path& shot : s.shots) EXPECT_TRUE(fs::exists(shot)) << shot;

    const UserSave user = readUserSave(saves / "udb00.dat");
    ASSERT_TRUE(user.ok);
    EXPECT_EQ(user.selected, 1001);
    ASSERT_EQ(user.characters.size(), 2u);
    EXPECT_EQ(user.characters[1].id, 1001);
    EXPECT_EQ(user.characters[1].level, 2) << "one level-up";
    const AppSave app = readAppSave(saves / "adb00.dat");
    ASSERT_TRUE(app.ok);
    EXPECT_FALSE(app.music);
    EXPECT_FALSE(app.effects);
    const QuestSave quests = readQuestSave(saves / "qdb00.dat");
    ASSERT_TRUE(quests.ok);
    EXPECT_EQ(quests.dailyCleared, std::vector<int32_t>{prepared.quest});
    // Keffa and a level for gold, a pack of 50,000 gold for 5 gems, the quest's reward.
    EXPECT_EQ(user.gold, START_GOLD - prepared.keffaPrice - prepared.levelUpPrice + 50000 + prepared.questGold);
    EXPECT_EQ(user.gems, START_GEMS - 5);

    // A restart: the options come back as the tour left them.
    Script again;
    again.frame = LOBBY_FRAME;
    again.tap(0, 732, 452);
    again.shot(SETTLE, shots / "18_options_after_restart.png");
    std::vector<std::string> second = {"--headless", "--seed", "1", "--frames", std::to_string(again.frame + 5), "--data-dir",
                                       saves.string()};
    second.insert(second.end(), again.arguments.begin(), again.arguments.end());
    const e2e::HostRun restart = e2e::runHost(second);
    EXPECT_EQ(restart.exitCode, 0) << restart.output;
    const Rgb on = pixelAt(shots / "09_options.png", 330, 190);
    const Rgb off = pixelAt(shots / "10_options_off.png", 330, 190);
    const Rgb restored = pixelAt(shots / "18_options_after_restart.png", 330, 190);
    EXPECT_NE(on, off) << "the music switch shows its state";
    EXPECT_EQ(restored, off);

    if (!keep && !HasFailure()) fs::remove_all(dir);
}
