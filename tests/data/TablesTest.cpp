// The character, quest and language tables: what they read, what they keep
// when a file is bad, and the texts they build.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/UniqueCode.h"
#include "frost/base/Log.h"

namespace datatest {
namespace {

// Checks three tables by feeding them small JSON texts or files and reading back typed records and
// built strings. A failed load shows as a false return, a log line and an empty table, while a bad
// value inside a good row becomes 0 or an empty text and the row stays. The tables are singletons,
// so a test that needs its own quests destroys the quest table first, and file tests point the
// search path at a directory they control. The second fixture loads the content tables instead and
// runs the player's quest check, the storage and the text builders against them.
class TablesTest : public DataTest {};

// Rows are judged one at a time: a bad row or field does not fail the parse, so the call returns
// true even with a bare string among the rows.
TEST_F(TablesTest, LanguageTextsTurnLineTokensIntoLineFeedsAndKeepTheFirstOfARepeatedId) {
    LanguageTable* texts = LanguageTable::getInstance();
    ASSERT_TRUE(texts->parseJsonText(R"([
        {"id": 1, "EN": "A&<n>B", "KR": "ignored"},
        {"id": 1, "EN": "second"},
        {"id": 2, "EN": "&<n>&<n>x&<n>"},
        {"EN": "no id"},
        {"id": 3, "EN": 42},
        "not a row"
    ])"));
    // The text comes from the EN field although KR is asked for, and the line token turns into a
    // line feed on this read. The stored text keeps its token, as the raw getter on the next line
    // shows.
    EXPECT_EQ(texts->getLanguageString(1, "KR"), "A\nB");
    EXPECT_EQ(texts->getLanguageData(1), "A&<n>B");
    EXPECT_EQ(texts->getLanguageString(2, "KR"), "\n\nx\n");
    // A row without an id is stored under id 0, the same missing-number rule the quest rows
    // follow.
    EXPECT_EQ(texts->getLanguageString(0, "KR"), "no id");
    EXPECT_EQ(texts->getLanguageString(3, "KR"), "") << "a text that is not a string reads as empty";
    EXPECT_EQ(texts->getLanguageString(999, "KR"), "");
    // Six elements leave four entries, with ids 1, 2, 0 and 3. The second row with id 1 is dropped
    // and the bare string is passed over, but the row whose text is a number still counts.
    EXPECT_EQ(texts->size(), 4);
}

TEST_F(TablesTest, AMissingOrMalformedFileLogsAndLeavesTheTableEmpty) {
    // The writable directory becomes the search path, so Broken.json is found there and
    // Missing.json, which the test does not write, is not.
    frost::FileSystem::instance()->setSearchPaths({writable().string()});
    putFile("Broken.json", "[{\"id\": 1, \"EN\": ");
    // The capture has to exist before the reads, since the messages under test are logged while
    // they run.
    frost::LogCapture log;
    LanguageTable* texts = LanguageTable::getInstance();
    EXPECT_FALSE(texts->readJsonFile("Broken.json"));
    EXPECT_FALSE(texts->readJsonFile("Missing.json"));
    EXPECT_FALSE(texts->parseJsonText(std::string(5000, '[')));  // nested too deeply for the parser
    // The broken text is 17 characters long, so column 18 is the place just past its end, where
    // the parser still expected a value.
    EXPECT_TRUE(log.contains("parser failed : \n Broken.json (* Line 1, Column 18"));
    EXPECT_EQ(texts->size(), 0);
    EXPECT_EQ(texts->getLanguageString(1), "");
}

TEST_F(TablesTest, AMalformedFileIsLoggedByNameErrorAndExcerptNotWhole) {
    frost::FileSystem::instance()->setSearchPaths({writable().string()});
    std::string text = "[\n";
    for (int id = 1; id <= 400; ++id) text += "  {\"id\": " + std::to_string(id) + ", \"EN\": \"secret text\"},\n";
    text += "  {\"id\": 401, \"EN\" \"missing colon\"}\n]\n";
    putFile("Long.json", text);
    frost::LogCapture log;
    EXPECT_FALSE(LanguageTable::getInstance()->readJsonFile("Long.json"));
    ASSERT_TRUE(log.contains("parser failed : \n Long.json (* Line 402, Column"));
    // The excerpt starts at the string the parser met where a colon was due, which is enough to
    // find the mistake without printing the rows before it.
    EXPECT_TRUE(log.contains("near \"\"missing colon\"}"));
    // The 400 good rows take at least 34 characters each, more than 13,000 in all, so a message
    // that carried the whole file would break the 300 limit at once. The failure text is cut to
    // 300 characters for the same reason.
    for (const std::string& line : log.lines()) EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
}

TEST_F(TablesTest, JsonFilesAreFoundInTheAssetPackAndMayHoldComments) {
    frost::FileSystem::instance()->setSearchPaths({writable().string()});
    // The text has a line comment before the array and a block comment inside it. Both must be
    // skipped for the row to be read.
    putFile("LanguageTable.json", "// texts\n[ /* one */ {\"id\": 7, \"EN\": \"seven\"} ]");
    EXPECT_TRUE(LanguageTable::getInstance()->readJsonFile(LanguageTable::FILE_NAME));
    EXPECT_EQ(LanguageTable::getInstance()->getLanguageString(7), "seven");
}

TEST_F(TablesTest, QuestRowsGoToTheMapOfTheirKind) {
    // The fixture holds one map per kind; kinds other than 3, 5 and 6 are standing.
    EXPECT_NE(quests()->getDailyQuestData(301), nullptr);
    EXPECT_NE(quests()->getOutBreakQuestData(501), nullptr);
    EXPECT_NE(quests()->getInGameQuestData(601), nullptr);
    EXPECT_NE(quests()->getQuestData(101), nullptr);
    EXPECT_NE(quests()->getQuestData(102), nullptr);
    EXPECT_NE(quests()->getQuestData(104), nullptr) << "kind 4 is a standing quest";
    // Each getter looks in its own map, so a daily id asked of the standing map gives null rather
    // than the daily record.
    EXPECT_EQ(quests()->getQuestData(301), nullptr);
    EXPECT_EQ(quests()->getDailyQuests().size(), 8u);
    EXPECT_EQ(quests()->getQuests().size(), 4u);
    EXPECT_EQ(quests()->getInGameQuests().size(), 3u);
}

TEST_F(TablesTest, QuestFieldsAreReadAsIntsWithMissingOrForeignValuesAsZero) {
    // Drops the fixture's quests first. Because a repeated id keeps its first row, leftovers could
    // otherwise hide rows of this test and change what it reads.
    QuestTable::destroyInstance();
    ASSERT_TRUE(quests()->parseJsonText(R"([
        {"id": 7, "string_id": 70, "string_content_id": 71, "type": 2, "proceed_state": 4, "progress_type": 1,
         "kind": 3, "target_id": 3001, "target_max_count": 9, "next_id": 8, "min_level": 2, "max_level": 12,
         "reward_id": 5001, "reward_count": 3, "skip": 0},
        {"id": 7, "kind": 3, "target_max_count": 1},
        {"id": 9, "kind": 3, "target_id": "3001", "target_max_count": 1e20, "min_level": 2.0, "skip": true},
        {"id": 10, "kind": 3, "skip": 2}
    ])"));
    const stQuestData* full = quests()->getDailyQuestData(7);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->stringId, 70);
    EXPECT_EQ(full->stringContentId, 71);
    EXPECT_EQ(full->type, 2);
    EXPECT_EQ(full->proceedState, 4);
    EXPECT_EQ(full->progressType, 1);
    EXPECT_EQ(full->targetId, 3001);
    EXPECT_EQ(full->targetMaxCount, 9) << "a repeated id keeps its first row";
    EXPECT_EQ(full->nextId, 8);
    EXPECT_EQ(full->minLevel, 2);
    EXPECT_EQ(full->maxLevel, 12);
    EXPECT_EQ(full->rewardId, 5001);
    EXPECT_EQ(full->rewardCount, 3);
    EXPECT_FALSE(full->skip);
    // State, progress and accumulator belong to play and start at 0. The row's proceed_state of 4
    // goes to proceedState and must not leak into state.
    EXPECT_EQ(full->state, 0);
    EXPECT_EQ(full->progress, 0);
    EXPECT_EQ(full->accumulator, 0);

    const stQuestData* odd = quests()->getDailyQuestData(9);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->targetId, 0) << "a string is not a number";
    EXPECT_EQ(odd->targetMaxCount, 0) << "a number past the int range reads as 0";
    // The row writes this level as 2.0. A number with a fraction part of zero still reads as the
    // int 2, unlike the string and the oversized number above.
    EXPECT_EQ(odd->minLevel, 2);
    EXPECT_EQ(odd->maxLevel, 0) << "a missing key reads as 0";
    EXPECT_TRUE(odd->skip);
    EXPECT_TRUE(quests()->getDailyQuestData(10)->skip) << "any value but 0 skips";
}

TEST_F(TablesTest, PlaceholdersAreReplacedEverywhereInTheText) {
    // Gives code 2000 a text, because codeToString takes its replacement from the language table.
    // Code 4242 gets none on purpose.
    LanguageTable::getInstance()->parseJsonText(R"([{"id": 2000, "EN": "coins"}])");
    struct Case {
        std::string got;
        std::string want;
    };
    // The numc and coin builders group digits by thousands, while num and level write them plain.
    // An inserted value is not searched again, so a value that itself holds the token comes out
    // once and the replacing ends. Code 0 leaves the token standing, but an unknown code such as
    // 4242 replaces it with an empty text.
    const Case cases[] = {
        {QuestTable::numcToString("&<numc>!", 1234567), "1,234,567!"},
        {QuestTable::numToString("&<num>/&<num>", 1234567), "1234567/1234567"},
        {QuestTable::coinToString("pay &<coin>", 30000), "pay 30,000"},
        {QuestTable::diamondToString("&<diamond> gems", 999), "999 gems"},
        {QuestTable::levelToString("Lv.&<level>", 1000), "Lv.1000"},
        {QuestTable::valueToString("[&<value>]", "x&<value>"), "[x&<value>]"},
        {QuestTable::codeToString("get &<code>", 2000), "get coins"},
        {QuestTable::codeToString("get &<code>", 0), "get &<code>"},
        {QuestTable::codeToString("get &<code>", 4242), "get "},
        {QuestTable::numcToString("no token", 5), "no token"},
        {QuestTable::numcToString("&<numc>", -1234), "-1,234"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(TablesTest, RewardButtonPicturesFollowCodeAndState) {
    struct Case {
        int code;
        int state;
        const char* want;
    };
    // The code picks the middle of the name and the state its ending: 0 gives normal, 1 selected
    // and 2 the disabled picture. State 3 falls back to normal, and the unknown code 7777 falls
    // back to the gold picture.
    const Case cases[] = {
        {5000, 0, "u_main_btn_qwest_gold_normal.png"},
        {5001, 1, "u_main_btn_qwest_gem_selected.png"},
        {5002, 2, "u_main_btn_qwest_exp_disalble.png"},
        {5003, 2, "u_main_btn_qwest_shild_disalble.png"},
        {5004, 3, "u_main_btn_qwest_lastspurt_normal.png"},
        {5005, 1, "u_main_btn_qwest_potion_selected.png"},
        {5006, 0, "u_main_btn_qwest_startdash_normal.png"},
        {7777, 1, "u_main_btn_qwest_gold_selected.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(QuestTable::rewardCodeToSymbol(c.code, c.state), c.want) << c.code;
}

TEST_F(TablesTest, CharacterTableHoldsTheSixCharactersWithTenLevelsEach) {
    const CharacterTable* table = CharacterTable::getInstance();
    ASSERT_EQ(table->getCharacters().size(), 6u);
    EXPECT_EQ(table->getCharacterData(999), nullptr);
    int index = 0;
    for (const auto& [id, data] : table->getCharacters()) {
        EXPECT_EQ(data->id, id);
        // The counter ties the index to the order of the map: walking it must meet indexes 0 to 5
        // in turn, so a new character cannot take an index out of sequence.
        EXPECT_EQ(data->characterIndex, index++);
        EXPECT_EQ(data->abilities.size(), 10u);
        EXPECT_EQ(data->special, id >= 1004);
        EXPECT_EQ(data->normalSize, frost::Size(54, 74));
        EXPECT_EQ(data->strongSize, frost::Size(100, 150));
        EXPECT_EQ(data->flyEffect, 24);
        EXPECT_EQ(data->shieldEffect, 29);
        EXPECT_EQ(data->getCharAbility(0)->levelUpPrice, 500);
        // Index 9 is the last of the ten levels and its price is 0, whereas index 0 already costs
        // 500.
        EXPECT_EQ(data->getCharAbility(9)->levelUpPrice, 0);
    }
    const stCharacterData* ulgar = table->getCharacterData(nsUniqueCode::CharacterUlgar);
    EXPECT_EQ(ulgar->animationIndex, 11);
    EXPECT_EQ(ulgar->illustTag, 25);
    EXPECT_EQ(ulgar->nameImage, "u_chaselect__img_cha_name_ulgra.png");
    EXPECT_EQ(ulgar->unlockLevel, 30);
    EXPECT_EQ(ulgar->goldPrice, 300000);
    EXPECT_EQ(ulgar->gemPrice, 25);
    EXPECT_EQ(ulgar->maxJumpCount, 3);
    EXPECT_FLOAT_EQ(ulgar->flyTime, 1.5f);
    EXPECT_FLOAT_EQ(ulgar->getCharAbility(8)->flyBonus, 1.1f);
    const stCharacterData* tavo = table->getCharacterData(nsUniqueCode::CharacterTavo);
    EXPECT_FLOAT_EQ(tavo->flySpeed, 2030);
    EXPECT_EQ(tavo->gemPrice, 1000);
    const stCharacterData* dragon = table->getCharacterData(nsUniqueCode::CharacterDragon);
    EXPECT_EQ(dragon->animationIndex, 8);
    EXPECT_FLOAT_EQ(dragon->flyTime, 3);
    // The two characters are compared with each other instead of with a number, so changing this
    // bonus for one of them means changing it for the other.
    EXPECT_FLOAT_EQ(dragon->getCharAbility(6)->cloudBonus, tavo->getCharAbility(6)->cloudBonus);
    const stCharacterData* wendo = table->getCharacterData(nsUniqueCode::CharacterWendo);
    EXPECT_FLOAT_EQ(wendo->getCharAbility(3)->magnetBonus, 3);
    EXPECT_EQ(wendo->getCharAbility(4)->levelUpPrice, 4500);
}

TEST_F(TablesTest, AbilityIndexesOutsideTheLevelsClampToTheEnds) {
    const stCharacterData* keffa = CharacterTable::getInstance()->getCharacterData(nsUniqueCode::CharacterKeffa);
    // Comparing pointers shows that index 12 gives the very record of index 9, not a copy with
    // equal values.
    EXPECT_EQ(keffa->getCharAbility(12), keffa->getCharAbility(9));
    EXPECT_FLOAT_EQ(keffa->getCharAbility(12)->cloudBonus, 5.5f);
    EXPECT_EQ(keffa->getCharAbility(-1), keffa->getCharAbility(0));
    // A record without abilities has no end to clamp to, so the result is null and a caller must
    // be ready for it.
    EXPECT_EQ(stCharacterData{}.getCharAbility(0), nullptr);
}

// ---- the committed tables ----

class CommittedTablesTest : public DataTest {
protected:
    // The base set-up runs first, since the lines below replace what it prepared. The skip leaves
    // this method before anything is loaded and keeps the test body from running. The quest table
    // is destroyed before the read so that fixture quests do not mix with those from the content
    // file.
    void SetUp() override {
        DataTest::SetUp();
        if (!fs::exists(contentDirectory() / "QuestTable.json") ||
            !fs::exists(contentDirectory() / "LanguageTable.json"))
            GTEST_SKIP() << "the content tables are not in " << contentDirectory();
        frost::FileSystem::instance()->setSearchPaths({contentDirectory().string()});
        QuestTable::destroyInstance();
        ASSERT_TRUE(LanguageTable::getInstance()->readJsonFile(LanguageTable::FILE_NAME));
        ASSERT_TRUE(QuestTable::getInstance()->readJsonFile(QuestTable::FILE_NAME));
    }
};

TEST_F(CommittedTablesTest, EveryQuestHasItsTextsAndARewardWithAName) {
    const LanguageTable* texts = LanguageTable::getInstance();
    for (const auto* map : {&quests()->getDailyQuests(), &quests()->getQuests(), &quests()->getInGameQuests()}) {
        for (const auto& [id, quest] : *map) {
            EXPECT_FALSE(texts->getLanguageString(quest->stringId).empty()) << "quest " << id;
            EXPECT_GT(quest->targetMaxCount, 0) << "quest " << id;
            // Quests of the in-run kind are excused from naming a reward. Their title text and a
            // positive target count are still required.
            if (quest->kind != nsQuestKind::InGame) {
                EXPECT_FALSE(texts->getLanguageString(quest->rewardId).empty()) << "reward of quest " << id;
            }
        }
    }
    for (const int code : {5000, 5001, 5002, 5003, 5004, 5005, 5006})
        EXPECT_FALSE(texts->getLanguageString(code).empty()) << code;
}

TEST_F(CommittedTablesTest, TheQuestCheckDealsQuestsForEveryLevel) {
    const auto withinLevel = [](const stQuestData* quest, int level) {
        return quest->minLevel <= level && level <= quest->maxLevel && !quest->skip;
    };
    for (int level = 1; level <= 30; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The quest records live in the table and outlast the player's lists. Both are cleared for
        // each level, or quests taken at the level before would carry over and spoil the level
        // checks.
        user()->clearQuestLists();
        for (const auto* map : {&quests()->getDailyQuests(), &quests()->getQuests(), &quests()->getInGameQuests()})
            for (const auto& [id, quest] : *map) quest->resetProgress();
        status()->level = level;
        user()->checkQuestData();
        EXPECT_GE(user()->getDailyQuests().size(), 1u);
        EXPECT_LE(user()->getDailyQuests().size(), 3u);
        for (const stQuestData* quest : user()->getDailyQuests()) {
            EXPECT_EQ(quest->kind, nsQuestKind::Daily);
            EXPECT_TRUE(withinLevel(quest, level)) << "quest " << quest->id;
        }
        for (const stQuestData* quest : user()->getQuests()) {
            EXPECT_EQ(quest->kind, nsQuestKind::Standing);
            EXPECT_TRUE(withinLevel(quest, level)) << "quest " << quest->id;
        }
        if (level == 1) {
            EXPECT_FALSE(user()->getQuests().empty()) << "a new player has standing quests";
        }
        // Every run of every level has an in-run quest, and so a way to fever.
        user()->resetInGameQuest();
        ASSERT_NE(user()->getInGameQuest(), nullptr);
        // When no in-run quest fits, the reset keeps the previous one, so from level 2 on a null
        // check alone would miss a gap. Comparing the level range catches a quest left over from
        // the level before.
        EXPECT_TRUE(withinLevel(user()->getInGameQuest(), level));
    }
    // Each standing chain leads to quests the table has.
    for (const auto& [id, quest] : quests()->getQuests()) {
        // A next id of 0 or less ends the chain. Any other must be found among the standing
        // quests, because the lookup goes to that map.
        if (quest->nextId > 0) {
            EXPECT_NE(quests()->getQuestData(quest->nextId), nullptr) << "next of quest " << id;
        }
    }
}

TEST_F(CommittedTablesTest, AFirstStartsQuestsComeBackFromTheQuestFile) {
    storage()->loadAllData();
    // These are copies of the lists, not references, because clearQuestLists below empties the
    // originals before the comparison.
    const std::vector<stQuestData*> daily = user()->getDailyQuests();
    const std::vector<stQuestData*> standing = user()->getQuests();
    ASSERT_FALSE(daily.empty());
    ASSERT_FALSE(standing.empty());
    // A new process: the quest records start over, the lists come from the file.
    for (const auto* map : {&quests()->getDailyQuests(), &quests()->getQuests()})
        for (const auto& [id, quest] : *map) quest->resetProgress();
    user()->clearQuestLists();
    // Destroying the manager drops what it remembers of the first load. The new one needs its
    // context set before it can load.
    StorageManager::destroyInstance();
    storage()->setContext(context_.get());
    storage()->loadAllData();
    // The lists hold pointers and the quest table was not rebuilt, so equality means the same
    // records in the same order.
    EXPECT_EQ(user()->getDailyQuests(), daily);
    EXPECT_EQ(user()->getQuests(), standing);
    for (const stQuestData* quest : user()->getQuests()) EXPECT_EQ(quest->state, nsQuestState::InProgress);
}

TEST_F(CommittedTablesTest, TextsWithLinesAndPlaceholdersComeOutFilledIn) {
    const LanguageTable* texts = LanguageTable::getInstance();
    // The gold-pack question names both prices.
    const std::string ask = texts->getLanguageString(100006, "KR");
    ASSERT_NE(ask.find("&<coin>"), std::string::npos);
    ASSERT_NE(ask.find("&<diamond>"), std::string::npos);
    // The builders chain: the coin call returns the text with its price filled in, and the diamond
    // call works on that result. 12000 appears as 12,000.
    const std::string filled = QuestTable::diamondToString(QuestTable::coinToString(ask, 12000), 30);
    EXPECT_NE(filled.find("12,000"), std::string::npos);
    EXPECT_EQ(filled.find("&<"), std::string::npos);
    bool anyMultiLine = false;
    for (const int id : {7000, 7001, 100000, 100001, 100002, 100003, 100005, 100006, 100100, 100102, 100200, 100201}) {
        EXPECT_EQ(texts->getLanguageString(id).find("&<n>"), std::string::npos) << id;
        // The token check alone would also pass on texts without any line break, so at least one
        // of them must show a real line feed.
        anyMultiLine = anyMultiLine || texts->getLanguageString(id).find('\n') != std::string::npos;
    }
    EXPECT_TRUE(anyMultiLine) << "some message texts break their lines";
}

}  // namespace
}  // namespace datatest
