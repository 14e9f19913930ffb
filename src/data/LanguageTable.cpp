/*
 * Fills the id-to-text map from a parsed JSON array and serves lookups from it. The display lookup
 * builds on the raw one, so an unknown id reaches the token replacement as an empty string and
 * needs no separate check.
 */
#include "data/LanguageTable.h"

#include <json/json.h>

#include "engine/KWStringUtils.h"

using nsKWEngine::KWStringUtils;

void LanguageTable::jsonParse(const Json::Value& root) {
    if (!root.isArray()) return;
    for (const Json::Value& row : root) {
        if (!row.isObject()) continue;
        // emplace keeps the text already there for a repeated id.
        texts_.emplace(readInt(row, "id"), readString(row, "EN"));
    }
}

std::string LanguageTable::getLanguageString(int id, std::string /*language*/) const {
    return KWStringUtils::replace(getLanguageData(id), LINE_FEED_TOKEN, "\n");
}

std::string LanguageTable::getLanguageData(int id) const {
    const auto found = texts_.find(id);
    return found == texts_.end() ? std::string() : found->second;
}
