#pragma once
// The quests, read from "QuestTable.json", in four maps by kind: daily,
// in-run, outbreak and standing (every other kind). The table owns the
// records; the user data keeps pointers to them and their runtime fields
// hold the player's progress.
//
// The table also builds quest and shop texts: each "…ToString" replaces
// every occurrence of its token in a text.
#include <map>
#include <memory>
#include <string>

#include "data/BaseTable.h"
#include "data/QuestData.h"
#include "engine/Singleton.h"

class QuestTable : public BaseTable, public nsKWEngine::Singleton<QuestTable> {
public:
    static constexpr const char* FILE_NAME = "QuestTable.json";
    using QuestMap = std::map<int, std::unique_ptr<stQuestData>>;

    QuestTable() = default;
    ~QuestTable() override = default;

    // Rows go to the map of their kind; an id already in that map keeps its
    // first row. Missing keys read as 0.
    void jsonParse(const Json::Value& root) override;

    stQuestData* getDailyQuestData(int id) const { return find(dailyQuests_, id); }
    stQuestData* getQuestData(int id) const { return find(quests_, id); }
    stQuestData* getOutBreakQuestData(int id) const { return find(outBreakQuests_, id); }
    stQuestData* getInGameQuestData(int id) const { return find(inGameQuests_, id); }

    // In id order.
    const QuestMap& getDailyQuests() const { return dailyQuests_; }
    const QuestMap& getQuests() const { return quests_; }
    const QuestMap& getOutBreakQuests() const { return outBreakQuests_; }
    const QuestMap& getInGameQuests() const { return inGameQuests_; }

    // "&<code>": the language text of `code`; a code of 0 leaves the text.
    static std::string codeToString(const std::string& text, int code);
    // "&<numc>": the number with thousands separators.
    static std::string numcToString(const std::string& text, int value);
    // "&<num>": the number in plain decimal.
    static std::string numToString(const std::string& text, int value);
    // "&<coin>": the number with thousands separators.
    static std::string coinToString(const std::string& text, int value);
    // "&<diamond>": the number with thousands separators.
    static std::string diamondToString(const std::string& text, int value);
    // "&<level>": the number in plain decimal.
    static std::string levelToString(const std::string& text, int value);
    // "&<value>": the given text.
    static std::string valueToString(const std::string& text, const std::string& value);

    // The picture of a reward button: the reward's base name followed by
    // "_selected.png" (state 1), "_disalble.png" (state 2) or "_normal.png".
    static std::string rewardCodeToSymbol(int code, int state);

private:
    // A record with the runtime fields 0.
    static std::unique_ptr<stQuestData> questFromRow(const Json::Value& row);
    static stQuestData* find(const QuestMap& map, int id);
    QuestMap& mapForKind(int kind);

    QuestMap outBreakQuests_;
    QuestMap dailyQuests_;
    QuestMap quests_;
    QuestMap inGameQuests_;
};
