// One JSON table (FUZZ_TABLE: 0 quests, 1 language texts) from outside
// text, then the look-ups and text substitutions the lobby makes with it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "data/LanguageTable.h"
#include "data/QuestTable.h"

// FUZZ_TABLE fixes at build time which table the target parses. Accepted text is followed by
// look-ups whose results are discarded, so only a crash or a sanitizer report counts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

namespace {

void exerciseQuests(QuestTable& table) {
    for (const auto* map : {&table.getDailyQuests(), &table.getQuests()}) {
        // Each id goes to both look-ups, whichever map it came from, so an id held by only one map
        // also tries the miss.
        for (const auto& [id, quest] : *map) {
            std::string text = QuestTable::numcToString("&<numc> of &<num>", quest->targetMaxCount);
            // Works on the result of the numc step, so both placeholders pass through one string.
            text = QuestTable::numToString(text, quest->progress);
            (void)QuestTable::rewardCodeToSymbol(quest->rewardId, quest->state);
            (void)table.getQuestData(id);
            (void)table.getDailyQuestData(id);
        }
    }
}

void exerciseTexts(LanguageTable& table, const std::string& text) {
    for (int id = 0; id < 64; ++id) (void)table.getLanguageString(id, "KR");
    (void)QuestTable::codeToString(text.substr(0, 256), 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (FUZZ_TABLE == 0) {
        if (QuestTable::getInstance()->parseJsonText(text, "QuestTable.json")) exerciseQuests(*QuestTable::getInstance());
        // Runs after refused text too, so the next input starts with a new table.
        QuestTable::destroyInstance();
    } else {
        if (LanguageTable::getInstance()->parseJsonText(text, "LanguageTable.json"))
            exerciseTexts(*LanguageTable::getInstance(), text);
        LanguageTable::destroyInstance();
    }
    return 0;
}
