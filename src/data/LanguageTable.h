#pragma once
// Display texts by number, read from "LanguageTable.json": an array of
// {"id": <int>, "EN": "<text>"} rows. A repeated id keeps its first text.
#include <map>
#include <string>

#include "data/BaseTable.h"
#include "engine/Singleton.h"

class LanguageTable : public BaseTable, public nsKWEngine::Singleton<LanguageTable> {
public:
    static constexpr const char* FILE_NAME = "LanguageTable.json";
    static constexpr const char* LINE_FEED_TOKEN = "&<n>";

    LanguageTable() = default;
    ~LanguageTable() override = default;

    void jsonParse(const Json::Value& root) override;

    // The text with every "&<n>" turned into a line feed; "" for an unknown
    // id. Every caller passes "KR", but the texts are English only, so the
    // language takes no part.
    std::string getLanguageString(int id, std::string language = "KR") const;
    // The text as stored, tokens and all; "" for an unknown id.
    std::string getLanguageData(int id) const;

    int size() const { return static_cast<int>(texts_.size()); }

private:
    std::map<int, std::string> texts_;
};
