// The three save files: their bytes on a first start, a full round trip,
// the order of writing, and loading files that are truncated or garbled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "DataTestSupport.h"
#include "data/UniqueCode.h"
#include "frost/base/Log.h"

namespace datatest {
namespace {

// Read as Unix time, this is in November 2023. The tests hand it to the user model as a fixed
// clock, so time fields in the save files can be compared exactly.
constexpr int64_t NOW = 1700000000;  // seconds

// Byte offsets in "udb00.dat" of the fields the prefix checks look at.
constexpr size_t USER_GOLD_END = 136;
// Version (12 bytes), three counters (12), play time (8), statistics (80) and date (20) put gold
// at 132 and gems at 136, so the level fills bytes 140 to 143.
constexpr size_t USER_LEVEL_END = 144;
// The selected character (1002) is owned once its entry, the second of the
// list after the count at 176, is in.
constexpr size_t USER_SELECTED_OWNED_END = 196;

// The cast keeps the bit pattern of a negative value, so -1 becomes four 0xFF bytes. Tests rely on
// this to write negative counts and levels.
std::string ints(std::initializer_list<int32_t> values) {
    std::string out;
    for (const int32_t v : values) out += be32(static_cast<uint32_t>(v));
    return out;
}

// These twelve bytes open all three files. The second number is the one loadAllData logs as
// "before" when it comes from "adb00.dat".
std::string versionBytes() { return ints({1, 1, 0}); }

// A "udb00.dat" up to the selected character, with the given level.
std::string userHead(int32_t level, int32_t potion, uint32_t exp, int32_t selected) {
    // The result is 176 bytes long and stops before the character list. Callers append that list
    // and the booster list, and leave out the five pending gift numbers, which makes a file of the
    // older layout.
    std::string out = versionBytes();
    out += ints({11, 22, 33});                          // best score, best meter, play count
    // The bits of the double 100.0: exponent 0x405 is 1029, less the bias 1023 gives 6, and 64 *
    // 1.5625 = 100.
    out += be64(0x4059000000000000ull);                 // play time 100.0
    for (int i = 0; i < 20; ++i) out += be32(0);        // statistics
    out += ints({2024, 5, 6, 7, 8});                    // last date
    out += ints({500, 9});                              // gold, gems
    out += ints({level});
    out += be32(exp);
    out += ints({potion});
    out += be64(static_cast<uint64_t>(NOW));
    out += ints({0, 0, 0, selected});
    return out;
}

// Adds the fixed clock and a well-filled saved player to the shared fixture. Tests here call this
// class's restart(), so that loads after a restart also run at NOW.
class StorageTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        user()->setClock([] { return NOW; });
    }
    void restart() {
        DataTest::restart();
        user()->setClock([] { return NOW; });
    }

    // A player with a little of everything, saved.
    void buildRichPlayer() {
        // Loading has to come first, because changes and saves made before the files were loaded
        // write nothing.
        storage()->loadAllData();
        stUserRecord* record = user()->getUserRecord();
        record->bestScore = 987654;
        record->bestMeter = 4321;
        record->playCount = 77;
        record->playTime = 1234.5;
        // Each slot gets its own value, from 1 up to 19 * 7 + 1 = 134, so a slot that is skipped
        // or shifted shows up in the comparison.
        for (int i = 0; i < stUserRecord::STATISTICS_COUNT; ++i)
            record->statistics[static_cast<size_t>(i)] = static_cast<uint32_t>(i * 7 + 1);
        record->lastYear = 2023;
        record->lastMonth = 12;
        record->lastDay = 31;
        record->lastHour = 23;
        record->lastMinute = 59;
        stUserStatus* s = status();
        // Above the int32 maximum of 2147483647, so the round trip fails if gold passes through a
        // signed field.
        s->gold = 4000000000u;
        s->diamond = 321;
        s->level = 17;
        s->exp = 300;
        s->potion = 8;
        s->potionTime = NOW - 30;
        s->extra1 = -1;
        s->extra2 = 2;
        s->extra3 = 3;
        // This character is 1002, added second to the list below, so its entry ends at byte 196.
        // The truncation test depends on that position.
        s->selectedCharacter = nsUniqueCode::CharacterWendo;
        stUserPossession* owned = user()->getUserPossession();
        owned->characters[0]->level = 3;
        owned->addCharacter(nsUniqueCode::CharacterWendo, 7);
        owned->addCharacter(nsUniqueCode::CharacterKeffa, 10);
        user()->addItem(nsUniqueCode::RewardShield, 2);
        user()->addItem(nsUniqueCode::RewardStartDash, 1);
        // A booster with count 0 still gets an entry. The round trip expects three boosters, so
        // neither saving nor loading may drop it.
        user()->addItem(nsUniqueCode::RewardLastSpurt, 0);
        // Quests: replace the dealt ones by a known mix.
        user()->clearQuestLists();
        // Progress sits in the quest objects of the quest tables, while the player's lists hold
        // pointers to them. Emptying the lists is therefore not enough, and both tables are reset
        // too.
        for (const auto* map : {&quests()->getDailyQuests(), &quests()->getQuests()})
            for (const auto& [id, quest] : *map) quest->resetProgress();
        user()->addDailyQuestData(304);
        user()->addDailyQuestData(302);
        user()->addDailyClearQuestData(303);
        user()->addDailyClearQuestData(301);
        user()->processQuest(1, 0, 6001, 20);   // 304: 20 of 50
        // 150 exceeds the goal of 100, so 302 turns Complete. It stays in the daily list because
        // nothing claims it.
        user()->processQuest(1, 0, 6000, 150);  // 302: complete
        stQuestData* first = user()->addQuestData(101);
        user()->processQuest(1, 0, 6004, 5);    // 101 complete ...
        // Claiming 101 brings in 102 before 103 is added below, which gives the order 102, 103
        // that the round trip expects.
        user()->doQuestCompleted(first);        // ... claimed, 102 follows
        user()->addQuestData(103);
        user()->processQuest(1, 0, 6004, 7);    // 102: 7 of 20
        // The 150 counted for the same target earlier came before 103 was in the list, so 103
        // stands at 400 and not at 550.
        user()->processQuest(1, 0, 6000, 400);  // 103: 400 of 1000
        storage()->saveAllData();
    }
};

// The expected bytes are put together by hand instead of being read back through the loader, so a
// layout change made alike in reader and writer still fails here.
TEST_F(StorageTest, FirstStartCreatesTheThreeFilesWithTheDocumentedBytes) {
    frost::LogCapture log;
    storage()->loadAllData();
    EXPECT_EQ(fileBytes("adb00.dat"), versionBytes() + std::string("\x01\x01\x01", 3));

    const stUserRecord* record = user()->getUserRecord();
    std::string user = versionBytes() + ints({0, 0, 0}) + be64(0);
    for (int i = 0; i < 20; ++i) user += be32(0);
    // The date is copied from the record because it doesn't follow the fixed clock: NOW lies in
    // 2023, while the year is expected to be 2024 or later.
    user += ints({record->lastYear, record->lastMonth, record->lastDay, record->lastHour, record->lastMinute});
    // A new player has no gold or gems, level 1, no experience and 5 potions, with the potion time
    // at NOW and character 1000 selected.
    user += ints({0, 0, 1, 0, 5}) + be64(static_cast<uint64_t>(NOW)) + ints({0, 0, 0, 1000});
    // One owned character, 1000 at level 1, followed by an empty booster list.
    user += ints({1, 1000, 1}) + ints({0});
    user += ints({0, 0, 0, 0, 0});  // no pending gifts
    EXPECT_EQ(fileBytes("udb00.dat"), user);
    EXPECT_GE(record->lastYear, 2024);

    // The first quest check: three daily quests for level 1 and the standing quest 101.
    const auto& daily = this->user()->getDailyQuests();
    ASSERT_EQ(daily.size(), 3u);
    std::string quest = versionBytes() + ints({3});
    for (const stQuestData* q : daily) quest += ints({q->id, 1, 0});
    // The three lists after the daily quests: no cleared daily quest, one standing quest (101,
    // state 1, progress 0) and no cleared standing quest.
    quest += ints({0}) + ints({1, 101, 1, 0}) + ints({0});
    EXPECT_EQ(fileBytes("qdb00.dat"), quest);

    // The value stays at -1 although the file now holds 1: it tells what was found at loading, not
    // what has been written since.
    EXPECT_EQ(storage()->getSavedAppValue2(), -1);
    EXPECT_TRUE(storage()->isAppLoaded() && storage()->isUserLoaded() && storage()->isQuestLoaded());
    EXPECT_TRUE(log.contains("loadAllData before[-1] now[1]"));
    EXPECT_TRUE(context_->options.bgmOn && context_->options.effectOn && context_->options.optionOn);
}

// Expected values are written out as literals instead of being taken from the model before the
// restart, so a value already wrong when it was saved is caught as well.
TEST_F(StorageTest, APlayerSurvivesSaveAndLoadUnchanged) {
    buildRichPlayer();
    const std::string userBytes = fileBytes("udb00.dat");
    const std::string questBytes = fileBytes("qdb00.dat");
    restart();
    storage()->loadAllData();

    const stUserRecord* record = user()->getUserRecord();
    EXPECT_EQ(record->bestScore, 987654u);
    EXPECT_EQ(record->bestMeter, 4321u);
    EXPECT_EQ(record->playCount, 77u);
    EXPECT_DOUBLE_EQ(record->playTime, 1234.5);
    EXPECT_EQ(record->statistics[19], 19u * 7 + 1);
    EXPECT_EQ(record->lastYear, 2023);
    EXPECT_EQ(record->lastMinute, 59);
    EXPECT_EQ(status()->gold, 4000000000u);
    EXPECT_EQ(status()->diamond, 321u);
    EXPECT_EQ(status()->level, 17);
    EXPECT_EQ(status()->exp, 300u);
    EXPECT_EQ(status()->potion, 8);
    EXPECT_EQ(status()->potionTime, NOW - 30);
    EXPECT_EQ(status()->extra1, -1);
    EXPECT_EQ(status()->extra3, 3);
    EXPECT_EQ(status()->selectedCharacter, nsUniqueCode::CharacterWendo);
    const stUserPossession* owned = user()->getUserPossession();
    ASSERT_EQ(owned->characters.size(), 3u);
    EXPECT_EQ(owned->characters[0]->level, 3);
    EXPECT_EQ(owned->characters[1]->characterId, nsUniqueCode::CharacterWendo);
    EXPECT_EQ(owned->characters[2]->level, 10);
    ASSERT_EQ(owned->items.size(), 3u);
    EXPECT_EQ(owned->items[0]->itemId, nsUniqueCode::RewardShield);
    EXPECT_EQ(owned->items[0]->count, 2);
    EXPECT_EQ(owned->items[2]->itemId, nsUniqueCode::RewardLastSpurt);

    const auto idsOf = [](const std::vector<stQuestData*>& list) {
        std::vector<int> out;
        for (const stQuestData* q : list) out.push_back(q->id);
        return out;
    };
    // The order matters as much as the members: 304 was added before 302 and must come back first.
    EXPECT_EQ(idsOf(user()->getDailyQuests()), (std::vector<int>{304, 302}));
    EXPECT_EQ(idsOf(user()->getDailyClearedQuests()), (std::vector<int>{303, 301}));
    EXPECT_EQ(idsOf(user()->getQuests()), (std::vector<int>{102, 103}));
    EXPECT_EQ(idsOf(user()->getClearedQuests()), (std::vector<int>{101}));
    EXPECT_EQ(quests()->getDailyQuestData(304)->progress, 20);
    EXPECT_EQ(quests()->getDailyQuestData(302)->state, nsQuestState::Complete);
    EXPECT_EQ(quests()->getDailyQuestData(301)->state, nsQuestState::Cleared);
    // The file keeps only the ids of cleared quests, without progress. 301 never advanced in
    // buildRichPlayer, so the 100 can only have been filled in from its goal while loading.
    EXPECT_EQ(quests()->getDailyQuestData(301)->progress, 100) << "a cleared quest shows its goal";
    EXPECT_EQ(quests()->getQuestData(102)->progress, 7);
    EXPECT_EQ(quests()->getQuestData(103)->progress, 400);

    // Saving what was loaded gives the same bytes.
    storage()->saveAllData();
    EXPECT_EQ(fileBytes("udb00.dat"), userBytes);
    EXPECT_EQ(fileBytes("qdb00.dat"), questBytes);
}

// One gold change saves all three files, with the user file last. An interrupted save can then
// leave new quests beside an old user file, but not the reverse.
TEST_F(StorageTest, QuestsAreWrittenBeforeTheUserFile) {
    storage()->loadAllData();
    // Capturing starts after the load, since a first start writes the same three files and would
    // add its lines to the list.
    frost::LogCapture log;
    user()->addGold(10);
    std::vector<std::string> writes;
    for (const std::string& line : log.lines())
        if (line.find("write file success: ") != std::string::npos) writes.push_back(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(writes, (std::vector<std::string>{"adb00.dat", "qdb00.dat", "udb00.dat"}));
}

// Reads the currency fields of "udb00.dat" from disk the moment a change
// is announced, as a listener that reloads the file would see them.
class DiskWatcher : public nsKWEngine::KWObject {
public:
    // Registers a raw pointer to this object for three events, so the watcher must stay at one
    // address and alive until its destructor has removed it.
    explicit DiskWatcher(std::filesystem::path file) : file_(std::move(file)) {
        auto* user = nsKWEngine::UserEventDispatcher::getInstance();
        for (const char* name : {"onUserGoldUpdate", "onUserDiamondUpdate", "onUserPotionUpdate"})
            user->addEventListener(name, this, &DiskWatcher::onChange);
    }
    // The dispatcher is shared and outlives the watcher. Without the removal, a later event would
    // call into a destroyed object.
    ~DiskWatcher() override { nsKWEngine::UserEventDispatcher::getInstance()->removeEventListener(this); }

    // Runs inside the dispatch and opens the file anew for each event, so it records what the disk
    // held at that moment and not what it holds once the changing call has returned.
    void onChange(nsKWEngine::KWEvent* event) {
        std::ifstream in(file_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Stops at the end of the data, so a missing file reads as 0 and a short one doesn't lead
        // to an access out of range.
        const auto field = [&](size_t at) {
            uint32_t v = 0;
            for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
            return v;
        };
        seen.push_back({event->name, field(GOLD_AT), field(GOLD_AT + 4), field(POTION_AT)});
    }

    struct Seen {
        std::string name;
        uint32_t gold, diamond, potion;
    };
    std::vector<Seen> seen;

private:
    static constexpr size_t GOLD_AT = 132;    // byte offsets in "udb00.dat"
    // Gold at 132 is followed by gems at 136, level at 140 and experience at 144, which puts the
    // potions at 148.
    static constexpr size_t POTION_AT = 148;
    std::filesystem::path file_;
};

TEST_F(StorageTest, EveryCurrencyChangeIsOnDiskBeforeItIsAnnounced) {
    storage()->loadAllData();
    DiskWatcher watcher(writable() / "udb00.dat");
    user()->addGold(1200);
    user()->addDiamond(7);
    user()->addPotion(-2, false);
    user()->questReward(nsUniqueCode::RewardGold, 34);
    // Exactly one announcement for each of the four changes. The quest reward goes out as a gold
    // update too.
    ASSERT_EQ(watcher.seen.size(), 4u);
    EXPECT_EQ(watcher.seen[0].name, "onUserGoldUpdate");
    EXPECT_EQ(watcher.seen[0].gold, 1200u);
    EXPECT_EQ(watcher.seen[1].name, "onUserDiamondUpdate");
    EXPECT_EQ(watcher.seen[1].diamond, 7u);
    EXPECT_EQ(watcher.seen[2].name, "onUserPotionUpdate");
    // A new player's 5 potions less the 2 taken.
    EXPECT_EQ(watcher.seen[2].potion, 3u);
    // The reward of 34 on top of the 1200 added first.
    EXPECT_EQ(watcher.seen[3].gold, 1234u);

    // Boosters announce nothing but are saved all the same.
    user()->addItem(nsUniqueCode::RewardShield, 2);
    restart();
    storage()->loadAllData();
    ASSERT_NE(user()->getUserPossession()->findItem(nsUniqueCode::RewardShield), nullptr);
    EXPECT_EQ(user()->getUserPossession()->findItem(nsUniqueCode::RewardShield)->count, 2);
}

// Until loading is done the model holds only defaults, and writing those would replace a player's
// real files. Both the implicit saves of the changes and the explicit one must therefore do
// nothing.
TEST_F(StorageTest, NothingIsWrittenBeforeTheFilesWereLoaded) {
    user()->addGold(1000);
    user()->addPotion(1, false);
    storage()->saveAllData();
    EXPECT_FALSE(hasFile("adb00.dat"));
    EXPECT_FALSE(hasFile("udb00.dat"));
    EXPECT_FALSE(hasFile("qdb00.dat"));
}

TEST_F(StorageTest, MusicSwitchedOffIsRestoredAndWritesOnlyTheApplicationFile) {
    storage()->loadAllData();
    // With both files deleted, their absence after the save shows that saveAppData left them
    // alone. If they were still there, a rewrite with the same bytes would go unnoticed.
    std::filesystem::remove(writable() / "udb00.dat");
    std::filesystem::remove(writable() / "qdb00.dat");
    context_->options.bgmOn = false;
    storage()->saveAppData();
    EXPECT_TRUE(hasFile("adb00.dat"));
    EXPECT_FALSE(hasFile("udb00.dat"));
    EXPECT_FALSE(hasFile("qdb00.dat"));
    restart();
    storage()->loadAllData();
    EXPECT_FALSE(context_->options.bgmOn);
    EXPECT_TRUE(context_->options.effectOn);
    // Loading has to apply the switch as well as restore it: music is silent while effects stay at
    // full volume.
    EXPECT_EQ(context_->musicVolume, 0.0f);
    EXPECT_EQ(context_->effectVolume, 1.0f);
    EXPECT_EQ(storage()->getSavedAppValue1(), 1);
    EXPECT_EQ(storage()->getSavedAppValue3(), 0);
}

TEST_F(StorageTest, StatusValuesOutsideTheirRangesAreBroughtBack) {
    struct Case {
        int32_t level;
        int32_t potion;
        uint32_t exp;
        int wantLevel;
        int wantPotion;
        uint32_t wantExp;
    };
    // Levels are held to 1 to 30, so 45 becomes 30 and -7 becomes 1. Negative potions become 0,
    // but 9 is kept although a new player starts with 5. Experience above the int32 maximum drops
    // to 0 instead of being cut to it, and 0x7FFFFFFF is the largest value kept.
    const Case cases[] = {
        {45, 3, 10, 30, 3, 10},
        {0, -4, 0xFFFFFFFFu, 1, 0, 0},
        {-7, 9, 0x7FFFFFFFu, 1, 9, 0x7FFFFFFFu},
        {30, 0, 5, 30, 0, 5},
    };
    for (const Case& c : cases) {
        restart();
        putFile("udb00.dat", userHead(c.level, c.potion, c.exp, 1000) + ints({1, 1000, 1, 0}));
        storage()->loadAllData();
        EXPECT_EQ(status()->level, c.wantLevel) << c.level;
        EXPECT_EQ(status()->potion, c.wantPotion) << c.potion;
        EXPECT_EQ(status()->exp, c.wantExp) << c.exp;
    }
}

TEST_F(StorageTest, ASelectedCharacterThatIsNotOwnedFallsBackToTheFirst) {
    struct Case {
        const char* what;
        int32_t selected;
        std::string characters;
        std::vector<std::pair<int, int>> want;
        int wantSelected;
    };
    // If the selection fails, 1000 is selected, and it is appended at level 1 when the list lacks
    // it. An unknown id such as 4242 stays in the list but can't be selected. For a repeated id
    // the first entry counts: 1001 with level 0 becomes level 1, the later 1001 with level 5 is
    // dropped, and level 99 becomes 10.
    const Case cases[] = {
        {"not owned, first owned", 1003, ints({2, 1000, 4, 1001, 2}), {{1000, 4}, {1001, 2}}, 1000},
        {"not owned, first missing", 1003, ints({1, 1001, 2}), {{1001, 2}, {1000, 1}}, 1000},
        {"owned but unknown", 4242, ints({2, 4242, 1, 1000, 1}), {{4242, 1}, {1000, 1}}, 1000},
        {"owned", 1001, ints({1, 1001, 2}), {{1001, 2}}, 1001},
        {"levels clamped, repeats dropped", 1001, ints({3, 1001, 0, 1001, 5, 1000, 99}), {{1001, 1}, {1000, 10}},
         1001},
        {"no characters", 1001, ints({0}), {{1000, 1}}, 1000},
    };
    for (const Case& c : cases) {
        restart();
        putFile("udb00.dat", userHead(5, 5, 0, c.selected) + c.characters + ints({0}));
        storage()->loadAllData();
        std::vector<std::pair<int, int>> got;
        for (const auto& owned : user()->getUserPossession()->characters) got.emplace_back(owned->characterId, owned->level);
        EXPECT_EQ(got, c.want) << c.what;
        EXPECT_EQ(status()->selectedCharacter, c.wantSelected) << c.what;
    }
}

TEST_F(StorageTest, TheVersionStepSelectsAndOwnsTheFirstCharacterOnce) {
    for (const bool firstOwned : {false, true}) {
        restart();
        // Only the application file carries the older version 1, 0, 0. The user file below already
        // says 1, 1, 0, so it is the application file that triggers the step.
        putFile("adb00.dat", ints({1, 0, 0}) + std::string("\x01\x01\x01", 3));
        const std::string owned = firstOwned ? ints({2, 1002, 3, 1000, 2}) : ints({1, 1002, 3});
        putFile("udb00.dat", userHead(5, 5, 0, 1002) + owned + ints({0}));
        frost::LogCapture log;
        storage()->loadAllData();
        EXPECT_TRUE(log.contains("loadAllData before[0] now[1]"));
        // 1002 is owned and would be a valid selection, so the change to 1000 comes from the
        // version step and not from the fallback for characters that aren't owned.
        EXPECT_EQ(status()->selectedCharacter, 1000);
        const auto& characters = user()->getUserPossession()->characters;
        const auto count = std::count_if(characters.begin(), characters.end(),
                                         [](const auto& c) { return c->characterId == 1000; });
        EXPECT_EQ(count, 1);
        // Two either way: 1000 is added beside 1002 when it is missing, and not added again when
        // it is already there.
        EXPECT_EQ(characters.size(), 2u);
    }
}

TEST_F(StorageTest, UnknownQuestIdsAreSkippedWithoutShiftingTheNextEntries) {
    storage()->loadAllData();  // the other files
    // Daily entries are id, state and progress. All three numbers of 9999 must be consumed before
    // it is dropped, or 302 would be read from the wrong place. The lists after it each carry an
    // unknown id too: 8888 beside 303, and 7777 alone.
    putFile("qdb00.dat", versionBytes() + ints({4, 301, 1, 5, 9999, 2, 7, 302, 2, 100, 301, 1, 9}) +
                             ints({2, 8888, 303}) + ints({1, 101, 1, 2}) + ints({1, 7777}));
    restart();
    storage()->loadAllData();
    ASSERT_EQ(user()->getDailyQuests().size(), 2u) << "301 is listed twice and counts once";
    EXPECT_EQ(user()->getDailyQuests()[0]->id, 301);
    // The first 301 entry wins; the second one, with progress 9, is ignored.
    EXPECT_EQ(user()->getDailyQuests()[0]->progress, 5);
    EXPECT_EQ(user()->getDailyQuests()[1]->id, 302);
    EXPECT_EQ(user()->getDailyQuests()[1]->state, nsQuestState::Complete);
    ASSERT_EQ(user()->getDailyClearedQuests().size(), 1u);
    EXPECT_EQ(user()->getDailyClearedQuests()[0]->id, 303);
    ASSERT_EQ(user()->getQuests().size(), 1u);
    EXPECT_EQ(user()->getQuests()[0]->progress, 2);
    EXPECT_TRUE(user()->getClearedQuests().empty());
}

TEST_F(StorageTest, QuestStatesAndProgressOutsideTheirRangesAreBroughtBack) {
    storage()->loadAllData();
    // State 7 and state 0 both fall back to InProgress, -5 rises to 0 and 5000 drops to the goal
    // of 100. Next come an empty list of cleared daily quests and a count of -1 for the standing
    // quests, where the file ends.
    putFile("qdb00.dat", versionBytes() + ints({3, 301, 7, -5, 302, 0, 5000, 303, 2, 4}) + ints({0}) +
                             ints({-1}));
    restart();
    frost::LogCapture log;
    storage()->loadAllData();
    const auto& daily = user()->getDailyQuests();
    ASSERT_EQ(daily.size(), 3u);
    EXPECT_EQ(daily[0]->state, nsQuestState::InProgress);
    EXPECT_EQ(daily[0]->progress, 0);
    // Reaching the goal through the clamp doesn't complete the quest; the state is judged on its
    // own. In the same way 303 below stays Complete with a progress of only 4.
    EXPECT_EQ(daily[1]->state, nsQuestState::InProgress);
    EXPECT_EQ(daily[1]->progress, 100) << "progress stops at the goal";
    EXPECT_EQ(daily[2]->state, nsQuestState::Complete);
    EXPECT_TRUE(user()->getQuests().empty());
    EXPECT_TRUE(log.contains("qdb00.dat: a list has a negative length"));
}

TEST_F(StorageTest, ListCountsLargerThanTheFileKeepTheEntriesThatAreThere) {
    // The claimed count swallows the booster list: (1, 5003) reads as a third character.
    putFile("udb00.dat", userHead(5, 5, 0, 1001) + ints({0x7FFFFFFF, 1000, 2, 1001, 3}) + ints({1, 5003, 4}));
    frost::LogCapture log;
    storage()->loadAllData();
    const auto& characters = user()->getUserPossession()->characters;
    // After (1000, 2), (1001, 3) and (1, 5003) one number is left, the 4. That is half an entry,
    // so reading stops at three.
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(characters[1]->characterId, 1001);
    EXPECT_EQ(characters[1]->level, 3);
    EXPECT_EQ(status()->selectedCharacter, 1001);
    EXPECT_TRUE(user()->getUserPossession()->items.empty()) << "what follows a cut list is not trusted";
    EXPECT_TRUE(log.contains("udb00.dat: a list is longer than the file"));
}

TEST_F(StorageTest, AFileTruncatedAtAnyByteLoadsItsPrefixAndDefaults) {
    buildRichPlayer();
    const std::string files[] = {"adb00.dat", "udb00.dat", "qdb00.dat"};
    std::map<std::string, std::string> full;
    // The whole files are kept in memory because a load can write to the disk, so the files there
    // can't serve as a source for the next cut.
    for (const std::string& name : files) full[name] = fileBytes(name);
    for (const std::string& name : files) {
        const std::string& bytes = full[name];
        for (size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(name + " cut to " + std::to_string(length) + " bytes");
            // All three files are put back for each cut, so that the file being tested is the only
            // damaged one, whatever the previous load wrote.
            for (const std::string& other : files) putFile(other, other == name ? bytes.substr(0, length) : full[other]);
            restart();
            frost::LogCapture log;
            storage()->loadAllData();
            // Cut just before the pending gifts it is a file of the older
            // layout, which ends there.
            const bool olderLayout = name == "udb00.dat" && length + 5 * 4 == bytes.size();
            if (!olderLayout) {
                EXPECT_TRUE(log.contains(name + ": ")) << "a short file is reported";
            }

            // Values stay in their ranges.
            EXPECT_GE(status()->level, 1);
            EXPECT_LE(status()->level, 30);
            EXPECT_GE(status()->potion, 0);
            EXPECT_LE(status()->exp, static_cast<uint32_t>(std::numeric_limits<int32_t>::max()));
            const stUserPossession* owned = user()->getUserPossession();
            // Whatever the cut removed, the selected character must be one the player owns.
            EXPECT_NE(owned->findCharacter(status()->selectedCharacter), nullptr);
            for (const auto& c : owned->characters) {
                EXPECT_GE(c->level, 1);
                EXPECT_LE(c->level, 10);
            }
            for (const auto& item : owned->items) EXPECT_GE(item->count, 0);
            for (const auto* list : {&user()->getDailyQuests(), &user()->getQuests()}) {
                for (const stQuestData* q : *list) {
                    EXPECT_TRUE(q->state == nsQuestState::InProgress || q->state == nsQuestState::Complete);
                    EXPECT_GE(q->progress, 0);
                    EXPECT_LE(q->progress, q->targetMaxCount);
                }
            }

            // What the file held up to the cut is kept; the rest is a new player's.
            if (name == "udb00.dat") {
                // A field counts only when all of its bytes are there: at 135 bytes gold is 0, at
                // 136 it is the saved 4000000000.
                EXPECT_EQ(status()->gold, length >= USER_GOLD_END ? 4000000000u : 0u);
                EXPECT_EQ(status()->level, length >= USER_LEVEL_END ? 17 : 1);
                // Between 176 and 195 bytes the selection 1002 is readable, but its list entry at
                // 188 to 195 is not complete, so the selection falls back to 1000.
                EXPECT_EQ(status()->selectedCharacter, length >= USER_SELECTED_OWNED_END ? 1002 : 1000);
            }
            if (name == "adb00.dat") {
                // The second version number fills bytes 4 to 7 and is kept from 8 bytes on, even
                // when the third number is cut off.
                EXPECT_EQ(storage()->getSavedAppValue2(), length >= 8 ? 1 : -1);
            }
        }
    }
}

TEST_F(StorageTest, GarbledBytesNeverCrashTheLoader) {
    buildRichPlayer();
    const std::string files[] = {"udb00.dat", "qdb00.dat"};
    std::map<std::string, std::string> full;
    for (const std::string& name : files) full[name] = fileBytes(name);
    // Every byte in turn set to 0xFF and to 0x80: counts, levels and states go wild.
    for (const std::string& name : files) {
        for (size_t at = 0; at < full[name].size(); ++at) {
            // In the top byte of a number both values make it negative as an int32. In the lowest
            // byte 0xFF turns a count of 3 into 255, more entries than the file holds.
            for (const char garble : {'\xFF', '\x80'}) {
                std::string bytes = full[name];
                bytes[at] = garble;
                putFile(name, bytes);
                restart();
                storage()->loadAllData();
                // These checks end the test at the first failure, since a single loader fault
                // could otherwise be reported for hundreds of bytes.
                ASSERT_GE(status()->level, 1) << name << " byte " << at;
                ASSERT_LE(status()->level, 30) << name << " byte " << at;
                ASSERT_GE(status()->potion, 0);
                ASSERT_NE(user()->getUserPossession()->findCharacter(status()->selectedCharacter), nullptr);
            }
        }
        // Puts the whole file back so that the next round garbles only its own file.
        putFile(name, full[name]);
    }
}

TEST_F(StorageTest, AnUnreadableSaveFileLoadsAsDefaults) {
    // A directory under the file's name can't be read as a file, even by a user whom file
    // permissions don't stop.
    std::filesystem::create_directories(writable() / "udb00.dat");
    frost::LogCapture log;
    storage()->loadAllData();
    EXPECT_TRUE(log.contains("udb00.dat cannot be read"));
    EXPECT_EQ(status()->level, 1);
    EXPECT_EQ(status()->selectedCharacter, 1000);
    EXPECT_TRUE(hasFile("udb00.dat.damaged")) << "what was there is moved aside, not written over";
}

TEST_F(StorageTest, ADamagedSaveFileIsKeptBesideTheNewOneAndAWholeOneIsNot) {
    buildRichPlayer();
    const std::string whole = fileBytes("udb00.dat");
    const std::string cut = whole.substr(0, whole.size() / 2);
    putFile("udb00.dat", cut);
    restart();
    storage()->loadAllData();
    // This further save must leave the copy alone: it still has to hold the cut bytes, while
    // "udb00.dat" holds the repaired state.
    storage()->saveAllData();
    EXPECT_EQ(fileBytes("udb00.dat.damaged"), cut);
    EXPECT_NE(fileBytes("udb00.dat"), cut);

    // The copy from the first load is removed so that a new one could only come from the second
    // load, which reads the file saved after the repair.
    std::filesystem::remove(writable() / "udb00.dat.damaged");
    restart();
    storage()->loadAllData();
    for (const char* name : {"adb00.dat", "udb00.dat", "qdb00.dat"})
        EXPECT_FALSE(hasFile(std::string(name) + ".damaged")) << name;
}

TEST_F(StorageTest, SavesCutShortByACrashLeaveNoTemporariesAfterTheNextStart) {
    buildRichPlayer();
    const std::string whole = fileBytes("udb00.dat");
    // The names follow the pattern of a dot, the save file's name, another dot and six characters.
    // The notes file below has the same shape with a foreign name, so matching on the shape alone
    // would delete it.
    for (const char* name : {".udb00.dat.Qw3rTy", ".qdb00.dat.a1b2c3", ".adb00.dat.ZZZZZZ"}) putFile(name, "half");
    putFile(".notes.txt.a1b2c3", "not ours");
    restart();
    storage()->loadAllData();
    for (const char* name : {".udb00.dat.Qw3rTy", ".qdb00.dat.a1b2c3", ".adb00.dat.ZZZZZZ"})
        EXPECT_FALSE(hasFile(name)) << name;
    EXPECT_TRUE(hasFile(".notes.txt.a1b2c3"));
    EXPECT_EQ(fileBytes("udb00.dat"), whole);
}

TEST_F(StorageTest, WithoutAnApplicationSideLoadingLogsAndDoesNothing) {
    // Without a context, loading stops before the user data counts as loaded, so the save after it
    // writes nothing either.
    storage()->setContext(nullptr);
    frost::LogCapture log;
    storage()->loadAllData();
    storage()->saveAllData();
    EXPECT_FALSE(storage()->isUserLoaded());
    EXPECT_FALSE(hasFile("udb00.dat"));
    EXPECT_TRUE(log.contains("no application data"));
}


TEST_F(StorageTest, AnExchangeInOneSaveBatchWritesTheFilesOnceWithBothSides) {
    storage()->loadAllData();
    const uint32_t gold = user()->getUserGold();
    // A new player has no gems, so these 5 are what the exchange spends. The save this causes
    // comes before the capture and isn't counted.
    user()->addDiamond(5);
    frost::LogCapture log;
    {
        UserData::SaveBatch batch(*user());
        user()->addDiamond(-5);
        {
            // The end of the inner batch must not save: the gems are already gone, and the outer
            // batch is still open.
            UserData::SaveBatch inner(*user());
            user()->addGold(500);
        }
        EXPECT_EQ(log.lines().size(), 0u) << "nothing is written before the outermost batch ends";
    }
    int userWrites = 0;
    for (const std::string& line : log.lines())
        if (line.find("write file success: udb00.dat") != std::string::npos) ++userWrites;
    // A single write holds both the spent gems and the gained gold, so no file on disk shows one
    // side without the other.
    EXPECT_EQ(userWrites, 1);
    EXPECT_EQ(user()->getUserGold(), gold + 500);

    frost::LogCapture quiet;
    { UserData::SaveBatch unchanged(*user()); }
    EXPECT_TRUE(quiet.lines().empty()) << "a batch with no change saves nothing";
}

}  // namespace
}  // namespace datatest
