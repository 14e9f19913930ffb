/*
 * Turns the rows of a parsed JSON array into quest records and files them by kind into four maps
 * that own them. Lookups hand out plain pointers to those records, so a change to one is seen by
 * everyone who holds it. The text helpers do not depend on the loaded quests: text goes in and
 * comes out, so calls can be chained to fill several tokens. The code token alone needs another
 * table, the language texts.
 */
#include "data/QuestTable.h"

#include <json/json.h>

#include "data/LanguageTable.h"
#include "data/UniqueCode.h"
#include "engine/KWStringUtils.h"

using nsKWEngine::KWStringUtils;

std::unique_ptr<stQuestData> QuestTable::questFromRow(const Json::Value& row) {
    auto quest = std::make_unique<stQuestData>();
    quest->id = readInt(row, "id");
    quest->stringId = readInt(row, "string_id");
    quest->stringContentId = readInt(row, "string_content_id");
    quest->type = readInt(row, "type");
    quest->proceedState = readInt(row, "proceed_state");
    quest->progressType = readInt(row, "progress_type");
    quest->kind = readInt(row, "kind");
    quest->targetId = readInt(row, "target_id");
    quest->targetMaxCount = readInt(row, "target_max_count");
    quest->nextId = readInt(row, "next_id");
    quest->minLevel = readInt(row, "min_level");
    quest->maxLevel = readInt(row, "max_level");
    quest->rewardId = readInt(row, "reward_id");
    quest->rewardCount = readInt(row, "reward_count");
    quest->skip = readNonZero(row, "skip");
    return quest;
}

namespace {
// 12500 becomes "12,500" here, while plain() gives "12500".
std::string withCommas(int value) { return KWStringUtils::FormatWithCommas(value); }
std::string plain(int value) { return KWStringUtils::int32ToString(value); }
}  // namespace

void QuestTable::jsonParse(const Json::Value& root) {
    if (!root.isArray()) return;
    for (const Json::Value& row : root) {
        if (!row.isObject()) continue;
        std::unique_ptr<stQuestData> quest = questFromRow(row);
        // Taken before the move below, so the key does not hang on a pointer that emplace may
        // empty.
        const int id = quest->id;
        // emplace keeps the record already there for a repeated id.
        mapForKind(quest->kind).emplace(id, std::move(quest));
    }
}

// Ids need to be unique within one map only: id 7 as a daily row and id 7 as a standing row are
// two records. A row without a kind reads as 0 and lands with the standing quests.
QuestTable::QuestMap& QuestTable::mapForKind(int kind) {
    switch (kind) {
        case nsQuestKind::Daily: return dailyQuests_;
        case nsQuestKind::OutBreak: return outBreakQuests_;
        case nsQuestKind::InGame: return inGameQuests_;
        default: return quests_;
    }
}

stQuestData* QuestTable::find(const QuestMap& map, int id) {
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second.get();
}

std::string QuestTable::codeToString(const std::string& text, int code) {
    // Code 0 leaves the token visible in the text, whereas a code the language table does not know
    // replaces it with an empty string.
    if (code == 0) return text;
    return KWStringUtils::replace(text, "&<code>", LanguageTable::getInstance()->getLanguageString(code, "KR"));
}

std::string QuestTable::numcToString(const std::string& text, int value) {
    return KWStringUtils::replace(text, "&<numc>", withCommas(value));
}

std::string QuestTable::numToString(const std::string& text, int value) {
    return KWStringUtils::replace(text, "&<num>", plain(value));
}

std::string QuestTable::coinToString(const std::string& text, int value) {
    return KWStringUtils::replace(text, "&<coin>", withCommas(value));
}

std::string QuestTable::diamondToString(const std::string& text, int value) {
    return KWStringUtils::replace(text, "&<diamond>", withCommas(value));
}

std::string QuestTable::levelToString(const std::string& text, int value) {
    return KWStringUtils::replace(text, "&<level>", plain(value));
}

std::string QuestTable::valueToString(const std::string& text, const std::string& value) {
    return KWStringUtils::replace(text, "&<value>", value);
}

std::string QuestTable::rewardCodeToSymbol(int code, int state) {
    const char* base = "u_main_btn_qwest_gold";
    switch (code) {
        case nsUniqueCode::RewardDiamond: base = "u_main_btn_qwest_gem"; break;
        case nsUniqueCode::RewardExp: base = "u_main_btn_qwest_exp"; break;
        case nsUniqueCode::RewardShield: base = "u_main_btn_qwest_shild"; break;
        case nsUniqueCode::RewardLastSpurt: base = "u_main_btn_qwest_lastspurt"; break;
        case nsUniqueCode::RewardPotion: base = "u_main_btn_qwest_potion"; break;
        case nsUniqueCode::RewardStartDash: base = "u_main_btn_qwest_startdash"; break;
        default: break;  // gold, and any code without a picture of its own
    }
    // NotTaken and Cleared both keep the normal picture. A diamond reward in state Complete gives
    // "u_main_btn_qwest_gem_disalble.png".
    const char* suffix = "_normal.png";
    if (state == nsQuestState::InProgress) suffix = "_selected.png";
    if (state == nsQuestState::Complete) suffix = "_disalble.png";
    return std::string(base) + suffix;
}
