#pragma once
// The six playable characters, built in code.
#include <map>
#include <memory>

#include "data/BaseTable.h"
#include "data/CharacterData.h"
#include "engine/Singleton.h"

class CharacterTable : public BaseTable, public nsKWEngine::Singleton<CharacterTable> {
public:
    static constexpr int LEVEL_COUNT = 10;  // upgrade levels of every character

    CharacterTable() = default;
    ~CharacterTable() override = default;

    // Builds the six records (again, if called twice).
    virtual void loadTable();

    // The record of a character id, or null.
    stCharacterData* getCharacterData(int id) const;
    // In id order.
    const std::map<int, std::unique_ptr<stCharacterData>>& getCharacters() const { return characters_; }

private:
    std::map<int, std::unique_ptr<stCharacterData>> characters_;
};
