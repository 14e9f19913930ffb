/*
 * Looks up an upgrade level with clamping: with ten entries, index 12 gives the tenth and -1 the
 * first.
 */
#include "data/CharacterData.h"

stCharAbility* stCharacterData::getCharAbility(int index) const {
    if (abilities.empty()) return nullptr;
    if (index < 0) return abilities.front().get();
    const auto at = static_cast<std::size_t>(index);
    return at < abilities.size() ? abilities[at].get() : abilities.back().get();
}
