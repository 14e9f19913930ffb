/*
 * Builds the playable characters from constants compiled into the program. loadTable walks the
 * CHARACTERS rows, and characterFromRow merges each row with the values shared by all characters
 * and expands its ability table into one object per level. The results are stored by character id,
 * and getCharacterData finds nothing until loadTable has run.
 */
#include "data/CharacterTable.h"

#include <array>

#include "data/UniqueCode.h"

namespace {

// Must equal the number of rows in CHARACTERS. Too small a count does not compile, but too large a
// one adds zero-filled rows whose null pointers characterFromRow would use.
constexpr int CHARACTER_COUNT = 6;

// Bonus seconds per level: magnet, fly, giant, cloud.
using AbilityRow = std::array<float, 4>;
using AbilityTable = std::array<AbilityRow, CharacterTable::LEVEL_COUNT>;

// Each row is the whole bonus at that level, not a step added to the row above. Tavo at level 4
// has a magnet bonus of 1, which on his base time of 2 makes 3 seconds. A row left out would still
// compile and read as zeros at the end.
constexpr AbilityTable TAVO_ABILITIES = {{
    {0, 0, 0, 0},
    {0.5f, 0, 0.5f, 0},
    {0.5f, 0.1f, 0.5f, 0.5f},
    {1, 0.2f, 1, 1},
    {1.5f, 0.2f, 1.5f, 1},
    {1.5f, 0.3f, 1.5f, 1.5f},
    {2, 0.5f, 2, 2},
    {2.5f, 0.5f, 2.5f, 2},
    {2.5f, 0.6f, 2.5f, 2.5f},
    {3, 0.8f, 3, 3},
}};
constexpr AbilityTable KEFFA_ABILITIES = {{
    {0, 0, 0, 0},
    {0.7f, 0, 0.5f, 1},
    {0.7f, 0.2f, 0.7f, 1},
    {1.5f, 0.4f, 1.5f, 1.8f},
    {2.2f, 0.4f, 1.5f, 2.5f},
    {2.2f, 0.4f, 2.2f, 3},
    {3.1f, 0.6f, 3.1f, 4.2f},
    {3.7f, 0.6f, 3.1f, 4},
    {3.7f, 0.8f, 3.7f, 4.7f},
    {4.5f, 1.1f, 4.5f, 5.5f},
}};
constexpr AbilityTable WENDO_ABILITIES = {{
    {0, 0, 0, 0},
    {1, 0, 1, 0.5f},
    {1.2f, 0.3f, 1.5f, 1},
    {3, 0.4f, 2, 1.5f},
    {3.2f, 0.5f, 2.5f, 2},
    {4, 0.5f, 2.5f, 2.5f},
    {4.5f, 0.5f, 4, 3},
    {4.5f, 0.6f, 4, 3},
    {6, 0.9f, 5.1f, 4},
    {7.5f, 1.2f, 6, 5},
}};
constexpr AbilityTable ULGAR_ABILITIES = {{
    {0, 0, 0, 0},
    {1.5f, 0.5f, 1, 1},
    {3, 0.5f, 1, 2},
    {4, 0.7f, 2, 3},
    {5, 0.7f, 2.8f, 4},
    {6, 1, 2.8f, 5},
    {6, 1, 4, 6},
    {7, 1, 4, 7},
    {7.5f, 1.1f, 5.1f, 7},
    {8, 1.5f, 6, 8},
}};

// Gold to go from each level to the next, the same for every character.
constexpr std::array<int, CharacterTable::LEVEL_COUNT> LEVEL_UP_PRICES = {
    500, 1000, 1700, 2800, 4500, 7000, 11000, 17000, 25000, 0};

// The rows below are filled by position, so the field order here must match them. Neighbouring
// fields of the same type, such as the two prices or the four times, can be swapped without a
// compile error.
struct CharacterRow {
    int id;
    bool special;
    int animationIndex;
    int illustTag;
    const char* nameImage;
    const char* portraitImage;
    int unlockLevel;
    int goldPrice;
    int gemPrice;
    float flySpeed;
    float magnetTime;
    float flyTime;
    float giantTime;
    float cloudTime;
    int maxJumpCount;
    const AbilityTable* abilities;
};

// Shared by the Tavo row and the two special rows, which also point to his ability table.
constexpr const char* TAVO_NAME = "u_chaselect__img_cha_name_tavo.png";
constexpr const char* TAVO_PORTRAIT = "u_chaselect_img_cha_tavo.png";

// In list order: the index in this table is the character index.
const std::array<CharacterRow, CHARACTER_COUNT> CHARACTERS = {{
    {nsUniqueCode::CharacterTavo, false, 8, 22, TAVO_NAME, TAVO_PORTRAIT, 0, 100, 1000,
     2030, 2, 1, 2, 2, 2, &TAVO_ABILITIES},
    {nsUniqueCode::CharacterKeffa, false, 9, 23, "u_chaselect_img_cha_name_keffa.png",
     "u_chaselect_img_cha_keffa.png", 10, 30000, 3, 1200, 2.5f, 1.1f, 2.5f, 2.5f, 2, &KEFFA_ABILITIES},
    {nsUniqueCode::CharacterWendo, false, 10, 24, "u_chaselect__img_cha_name_wendo.png",
     "u_chaselect_img_cha_wendo.png", 20, 100000, 10, 1200, 3, 1.2f, 3, 3, 2, &WENDO_ABILITIES},
    {nsUniqueCode::CharacterUlgar, false, 11, 25, "u_chaselect__img_cha_name_ulgra.png",
     "u_chaselect_img_cha_ulgar.png", 30, 300000, 25, 1200, 4, 1.5f, 4, 4, 3, &ULGAR_ABILITIES},
    {nsUniqueCode::CharacterDragon, true, 8, 26, TAVO_NAME, TAVO_PORTRAIT, 30, 2000, 400,
     1200, 3, 3, 3, 3, 2, &TAVO_ABILITIES},
    {nsUniqueCode::CharacterPrincess, true, 8, 27, TAVO_NAME, TAVO_PORTRAIT, 30, 2000, 400,
     1200, 3, 3, 3, 3, 2, &TAVO_ABILITIES},
}};

// What every character shares.
void fillCommon(stCharacterData& data) {
    // characterFromRow sets none of these fields again, so a value that should differ between
    // characters has to move into CharacterRow.
    data.speedStep = 0;
    data.jumpPower = 1100;
    data.doubleJumpPower = 900;
    data.rescueJumpPower = 1500;
    data.normalSize = frost::Size(54, 74);
    data.strongSize = frost::Size(100, 150);
    data.jumpEffect = 21;
    data.jumpStarEffect = 30;
    data.doubleJumpEffect = 22;
    data.doubleJumpStarEffect = 31;
    data.reservedEffect1 = 0;
    data.reservedEffect2 = 0;
    data.flyEffect = 24;
    data.runFlyEffect = 24;
    data.giantEffect = 26;
    data.magnetEffect = 27;
    data.shieldEffect = 29;
}

std::unique_ptr<stCharacterData> characterFromRow(const CharacterRow& row, int index) {
    auto data = std::make_unique<stCharacterData>();
    fillCommon(*data);
    data->special = row.special;
    data->id = row.id;
    // This is the row's position, so inserting a row higher up in CHARACTERS renumbers the
    // characters after it.
    data->characterIndex = index;
    data->animationIndex = row.animationIndex;
    data->illustTag = row.illustTag;
    data->nameImage = row.nameImage;
    data->portraitImage = row.portraitImage;
    data->unlockLevel = row.unlockLevel;
    data->goldPrice = row.goldPrice;
    data->gemPrice = row.gemPrice;
    data->flySpeed = row.flySpeed;
    data->magnetTime = row.magnetTime;
    data->flyTime = row.flyTime;
    data->giantTime = row.giantTime;
    data->cloudTime = row.cloudTime;
    data->maxJumpCount = row.maxJumpCount;
    for (int level = 0; level < CharacterTable::LEVEL_COUNT; ++level) {
        // The loop counts from 0, so entry 0 belongs to level 1. The numbers are copied, which
        // gives characters sharing one ability table separate ability objects.
        const AbilityRow& bonus = (*row.abilities)[static_cast<std::size_t>(level)];
        auto ability = std::make_unique<stCharAbility>();
        ability->magnetBonus = bonus[0];
        ability->flyBonus = bonus[1];
        ability->giantBonus = bonus[2];
        ability->cloudBonus = bonus[3];
        // The price is stored with the level being left: 500 in entry 0 takes level 1 to level 2.
        // Going from level 1 to 10 costs 70500 in total, and the closing 0 belongs to the last
        // level.
        ability->levelUpPrice = LEVEL_UP_PRICES[static_cast<std::size_t>(level)];
        data->abilities.push_back(std::move(ability));
    }
    return data;
}

}  // namespace

void CharacterTable::loadTable() {
    // Loading again destroys the earlier character objects, so pointers obtained from
    // getCharacterData before that must not be kept.
    characters_.clear();
    for (int index = 0; index < CHARACTER_COUNT; ++index) {
        const CharacterRow& row = CHARACTERS[static_cast<std::size_t>(index)];
        // emplace does not replace an existing entry, so with a repeated id the later row would be
        // dropped; ids in CHARACTERS have to differ.
        characters_.emplace(row.id, characterFromRow(row, index));
    }
}

// The table keeps ownership of the returned object; an unknown id gives null.
stCharacterData* CharacterTable::getCharacterData(int id) const {
    const auto found = characters_.find(id);
    return found == characters_.end() ? nullptr : found->second.get();
}
