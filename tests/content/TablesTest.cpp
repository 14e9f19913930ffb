// The two data tables: they parse the way the game reads them (jsoncpp,
// comments allowed), the language table holds every text the code asks for
// with the placeholders the code fills in, and the quest table only holds
// quests the game can hand out, count and pay.
#include <gtest/gtest.h>
#include <json/json.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "content/ContentFiles.h"

namespace content_test {
namespace {

Json::Value parseJson(const std::string& file) {
    const std::string text = readFile(contentDir() + file);
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        ADD_FAILURE() << file << " does not parse: " << errors;
        return Json::Value();
    }
    return root;
}

// Every language text id the code looks up (by the screen that shows it).
const std::vector<int>& textIdsTheCodeUses() {
    static const std::vector<int> ids = [] {
        std::vector<int> v{7000,   7001,   10000,  10001,  40000,  40001,  40002,  100000, 100001, 100002,
                           100003, 100005, 100006, 100009, 100012, 100013, 100014, 100100, 100102, 100200,
                           100201};
        for (int i = 1000; i <= 1005; ++i) v.push_back(i);  // character names
        for (int i = 5000; i <= 5006; ++i) v.push_back(i);  // reward names
        for (int i = 2000; i <= 2009; ++i) v.push_back(i);  // quest targets: coins and items
        for (int i = 3000; i <= 3006; ++i) v.push_back(i);  // enemies
        for (int i = 6000; i <= 6004; ++i) v.push_back(i);  // meters, jumps, time, runs
        return v;
    }();
    return ids;
}

// The targets the game reports progress for.
bool isReportedTarget(int id) {
    return (id >= 2000 && id <= 2009) || (id >= 3000 && id <= 3006) || (id >= 6000 && id <= 6004);
}

const std::set<std::string> kTokens{"&<n>",    "&<code>", "&<numc>",  "&<num>",
                                    "&<coin>", "&<diamond>", "&<level>", "&<value>"};

std::set<std::string> tokensIn(const std::string& text) {
    std::set<std::string> found;
    static const std::regex token("&<[^>]*>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

class Tables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_FALSE(sourceDir().empty()) << "FLURRIO_SOURCE_DIR is not set";
        language_ = parseJson("LanguageTable.json");
        quests_ = parseJson("QuestTable.json");
        texts_.clear();
        if (language_.isArray())
            for (const Json::Value& row : language_)
                if (row.isObject() && row["id"].isInt() && row["EN"].isString())
                    texts_.emplace(row["id"].asInt(), row["EN"].asString());
    }
    static Json::Value language_;
    static Json::Value quests_;
    static std::map<int, std::string> texts_;
};
Json::Value Tables::language_;
Json::Value Tables::quests_;
std::map<int, std::string> Tables::texts_;

TEST_F(Tables, LanguageRowsAreUniqueIdsWithEnglishText) {
    ASSERT_TRUE(language_.isArray());
    std::set<int> seen;
    for (const Json::Value& row : language_) {
        ASSERT_TRUE(row.isObject());
        ASSERT_TRUE(row["id"].isInt()) << row.toStyledString();
        ASSERT_TRUE(row["EN"].isString()) << row.toStyledString();
        EXPECT_TRUE(seen.insert(row["id"].asInt()).second) << "id " << row["id"].asInt() << " twice: the second text is ignored";
        EXPECT_FALSE(row["EN"].asString().empty()) << "id " << row["id"].asInt();
        for (const std::string& t : tokensIn(row["EN"].asString()))
            EXPECT_TRUE(kTokens.count(t)) << "id " << row["id"].asInt() << ": unknown placeholder " << t;
    }
}

TEST_F(Tables, LanguageHoldsEveryTextTheCodeUses) {
    ASSERT_EQ(textIdsTheCodeUses().size(), 56u);
    for (int id : textIdsTheCodeUses()) EXPECT_TRUE(texts_.count(id)) << "missing text " << id;
}

TEST_F(Tables, TextsCarryThePlaceholdersTheirScreensFillIn) {
    // Texts not listed here get no replacement but line feeds.
    const std::map<int, std::set<std::string>> needed{
        {100002, {"&<code>", "&<diamond>"}}, {100003, {"&<code>", "&<coin>"}}, {100005, {"&<level>", "&<coin>"}},
        {100006, {"&<coin>", "&<diamond>"}}, {100009, {"&<coin>", "&<diamond>"}}, {100102, {"&<coin>"}}};
    for (int id : textIdsTheCodeUses()) {
        auto text = texts_.find(id);
        if (text == texts_.end()) continue;
        std::set<std::string> tokens = tokensIn(text->second);
        tokens.erase("&<n>");
        auto want = needed.find(id);
        EXPECT_EQ(tokens, want == needed.end() ? std::set<std::string>{} : want->second) << "text " << id;
    }
}

TEST_F(Tables, QuestRowsHaveEveryFieldAsAnInteger) {
    ASSERT_TRUE(quests_.isArray());
    ASSERT_FALSE(quests_.empty());
    const char* keys[] = {"id",        "string_id", "string_content_id", "type",      "proceed_state",
                          "progress_type", "kind",  "target_id",         "target_max_count", "next_id",
                          "min_level", "max_level", "reward_id",         "reward_count", "skip"};
    for (const Json::Value& q : quests_) {
        ASSERT_TRUE(q.isObject());
        for (const char* key : keys) EXPECT_TRUE(q[key].isInt()) << "quest " << q["id"] << ": " << key;
    }
}

TEST_F(Tables, QuestsCanBeHandedOutCountedAndPaid) {
    std::map<int, const Json::Value*> standing;
    std::set<std::pair<int, int>> idsByMap;
    const std::set<int> payingRewards{5000, 5001, 5003, 5004, 5005, 5006};  // 5002 pays nothing
    for (const Json::Value& q : quests_) {
        const int id = q["id"].asInt(), kind = q["kind"].asInt(), target = q["target_id"].asInt();
        SCOPED_TRACE("quest " + std::to_string(id));
        const int map = kind == 3 || kind == 5 || kind == 6 ? kind : 1;
        EXPECT_TRUE(idsByMap.insert({map, id}).second) << "id twice in one quest list";
        EXPECT_TRUE(kind == 1 || kind == 2 || kind == 3 || kind == 6) << "kind " << kind;
        EXPECT_TRUE(isReportedTarget(target)) << "target " << target << " never progresses";
        EXPECT_GT(q["target_max_count"].asInt(), 0);
        EXPECT_TRUE(q["progress_type"].asInt() == 1 || q["progress_type"].asInt() == 2);
        EXPECT_GE(q["min_level"].asInt(), 1);
        EXPECT_LE(q["min_level"].asInt(), q["max_level"].asInt());
        EXPECT_LE(q["max_level"].asInt(), 30);
        EXPECT_EQ(q["skip"].asInt(), 0);
        EXPECT_TRUE(texts_.count(q["string_id"].asInt())) << "no title text";
        EXPECT_TRUE(texts_.count(q["string_content_id"].asInt())) << "no content text";
        for (int textId : {q["string_id"].asInt(), q["string_content_id"].asInt()}) {
            EXPECT_GT(textId, 100201) << "quest text ids must not reuse the code's own texts";
        }
        if (kind == 6) {
            // Reported during the run: distance, jumps, pick-ups and kills only.
            EXPECT_TRUE(target != 6003 && target != 6004) << "time and runs are counted only at game over";
            EXPECT_NE(texts_[q["string_id"].asInt()].find("&<value>"), std::string::npos)
                << "the run's quest box shows progress through &<value>";
        } else {
            EXPECT_TRUE(payingRewards.count(q["reward_id"].asInt())) << "reward " << q["reward_id"].asInt();
            EXPECT_GT(q["reward_count"].asInt(), 0);
        }
        if (kind == 1 || kind == 2) standing[id] = &q;
    }
    // Chains: a follow-up is a standing quest that is not handed out by
    // itself (kind 1 would be dealt at once), reached from exactly one quest,
    // and no chain loops.
    std::map<int, int> reachedFrom;
    for (auto [id, q] : standing) {
        const int next = (*q)["next_id"].asInt();
        if (next <= 0) continue;
        ASSERT_TRUE(standing.count(next)) << "quest " << id << " leads to unknown quest " << next;
        EXPECT_EQ((*standing[next])["kind"].asInt(), 2) << "follow-up " << next << " would be dealt on its own";
        EXPECT_TRUE(reachedFrom.emplace(next, id).second) << "quest " << next << " follows two quests";
    }
    for (auto [id, q] : standing) {
        if ((*q)["kind"].asInt() == 2) {
            EXPECT_TRUE(reachedFrom.count(id)) << "quest " << id << " is never reached";
        }
        std::set<int> seen{id};
        for (int next = (*q)["next_id"].asInt(); next > 0 && standing.count(next);
             next = (*standing[next])["next_id"].asInt())
            ASSERT_TRUE(seen.insert(next).second) << "chain from " << id << " loops";
    }
}

// A day deals up to six daily quests, and every completed in-run quest is
// spent until the game restarts: each level needs enough of both, or the
// board runs dry and the fever stops coming.
TEST_F(Tables, EveryLevelHasEnoughDailyAndInRunQuests) {
    for (int level = 1; level <= 30; ++level) {
        int daily = 0, inRun = 0, standing = 0;
        for (const Json::Value& q : quests_) {
            if (q["min_level"].asInt() > level || level > q["max_level"].asInt()) continue;
            const int kind = q["kind"].asInt();
            daily += kind == 3;
            inRun += kind == 6;
            standing += kind == 1;
        }
        EXPECT_GE(daily, 6) << "level " << level;
        EXPECT_GE(inRun, 12) << "level " << level;
        if (level == 1) {
            EXPECT_GE(standing, 1) << "nothing on the standing board for a new player";
        }
    }
}

}  // namespace
}  // namespace content_test
