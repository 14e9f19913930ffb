/*
 * Finds owned characters and boosters by linear search and hands out raw pointers that stay owned
 * by the vectors' unique_ptrs, so they survive a growing vector but not the removal of their
 * entry.
 */
#include "data/UserRecords.h"

#include "data/UniqueCode.h"

stCharPossession* stUserPossession::findCharacter(int characterId) const {
    for (const auto& character : characters)
        if (character->characterId == characterId) return character.get();
    return nullptr;
}

stItemPossession* stUserPossession::findItem(int itemId) const {
    for (const auto& item : items)
        if (item->itemId == itemId) return item.get();
    return nullptr;
}

// Does not look for the id first; findCharacter would stop at the earlier of two equal entries.
stCharPossession* stUserPossession::addCharacter(int characterId, int level) {
    characters.push_back(std::make_unique<stCharPossession>(stCharPossession{characterId, level}));
    return characters.back().get();
}

void stUserPossession::defaultUserPossession() {
    if (findCharacter(nsUniqueCode::CharacterTavo)) return;
    addCharacter(nsUniqueCode::CharacterTavo, stCharPossession::MIN_LEVEL);
}
