/*
 * Builds animation descriptions from tables in the code and stores them in KWAnimationCache.
 * parseResource() finds the sheet name in SHEET_BUILDERS and runs its function, which creates
 * descriptions, fills them with motions made of frame names and passes them to registerInfo().
 * Characters and enemies are stored under the sheet name, while tiles, items, effects and lobby
 * pictures have keys of their own. The sheet is not opened here, so the frame names and counts in
 * the tables must match its pictures. Building a sheet twice keeps the first descriptions, because
 * the cache refuses a key it already holds.
 */
#include "resource/ResourceHelper.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

#include "resource/KWAnimationCache.h"

namespace {

// Plays: 1 stops after one pass; -1 and 0 repeat without end.
constexpr int ONCE = 1;
constexpr int ENDLESS = -1;
constexpr int STILL = 0;  // endless, used by single-frame and looping props

// A motion made of numbered frames "<prefix>00.png" ... with one delay.
struct NumberedMotion {
    // The key of the motion inside its description, such as "n_idle"; the description has a
    // separate key in the cache.
    const char* name;
    const char* prefix;
    // A count, not the last index: 4 stands for the pictures 00 to 03.
    int frames;
    int plays;
    float delay;  // seconds
};

// A motion made of frames named one by one, all with one delay.
struct NamedMotion {
    const char* name;
    std::vector<std::string> frames;
    int plays;
    float delay;  // seconds
};

// The frames keep the order of the list, and a name may occur more than once. Since they share one
// delay, a pass lasts the number of frames times the delay: four frames at 0.1 take 0.4 seconds.
stAnimationMotionEntry* makeEntry(const std::vector<std::string>& frames, int plays, float delay) {
    auto* entry = new stAnimationMotionEntry(0, plays, "");
    for (const std::string& frame : frames)
        entry->addAnimationMotionFrame(
            new stAnimationMotionFrame(stAnimationMotionFrame::TYPE_SPRITE_FRAME, frame, delay));
    return entry;
}

void addNumbered(stSpriteAnimationInfo* info, const NumberedMotion& motion) {
    const auto frames = ResourceHelper::numberedFrameNames(motion.prefix, motion.frames);
    info->addAnimationMotionEntry(motion.name, makeEntry(frames, motion.plays, motion.delay));
}

void addNamed(stSpriteAnimationInfo* info, const NamedMotion& motion) {
    info->addAnimationMotionEntry(motion.name, makeEntry(motion.frames, motion.plays, motion.delay));
}

// Call this last, once the description has all its motions: if the key is taken the cache deletes
// info, and the result that would tell is dropped here. The pointer must not be used afterwards.
void registerInfo(const std::string& key, stSpriteAnimationInfo* info) {
    KWAnimationCache::getInstance()->addSpriteAnimationInfo(key, info);
}

// One description under `key` holding the single motion.
void registerSingleMotion(const std::string& key, const NumberedMotion& motion) {
    auto* info = new stSpriteAnimationInfo();
    addNumbered(info, motion);
    registerInfo(key, info);
}

// For frame lists that counting up from 00 cannot express, such as repeated or reversed pictures.
void registerSingleMotion(const std::string& key, const NamedMotion& motion) {
    auto* info = new stSpriteAnimationInfo();
    addNamed(info, motion);
    registerInfo(key, info);
}

// ------------------------------------------------------------ characters

// The twelve motions every character has, with the word that follows the
// character's prefix in their frame names.
struct CharacterMotion {
    const char* name;
    // Ends in an underscore, because the two-digit frame number follows it directly.
    const char* word;
};
// Matched by index with CharacterSheet::motions, so a motion added or moved here needs the same
// change in each row of CHARACTER_SHEETS; otherwise motions get each other's frame counts. In the
// fly motions the letter changes place: "n_r_fly" uses frames named "normal_fly_r_".
constexpr std::array<CharacterMotion, 12> CHARACTER_MOTIONS{{
    {"n_run", "normal_run_"},
    {"s_run", "strong_run_"},
    {"n_jump", "normal_jump_"},
    {"s_jump", "strong_jump_"},
    {"n_doublejump", "normal_doublejump_"},
    {"s_doublejump", "strong_doublejump_"},
    {"n_fall", "normal_fall_"},
    {"s_fall", "strong_fall_"},
    {"n_r_fly", "normal_fly_r_"},
    {"s_r_fly", "strong_fly_r_"},
    {"n_a_fly", "normal_fly_a_"},
    {"s_a_fly", "strong_fly_a_"},
}};

// The part of a motion that differs between characters; its name and frame word come from
// CHARACTER_MOTIONS.
struct MotionShape {
    int frames;
    int plays;
    float delay;  // seconds
};

struct CharacterSheet {
    const char* sheet;
    const char* prefix;
    std::array<MotionShape, 12> motions;  // in CHARACTER_MOTIONS order
};

// Tavo's third shape is {1, ONCE, 0.1f} and the third motion is "n_jump", so that motion shows
// c_tavo_normal_jump_00.png for one pass. A row with fewer than twelve shapes still compiles, but
// the rest are zero and give motions without frames. The order of the rows matters too, as
// buildTavo() to buildUlgar() pick them by index.
constexpr std::array<CharacterSheet, 4> CHARACTER_SHEETS{{
    {"plist/c_tavo.plist",
     "c_tavo_",
     {{{2, ENDLESS, 0.1f}, {8, ENDLESS, 0.1f}, {1, ONCE, 0.1f}, {2, ONCE, 0.1f}, {1, ONCE, 0.1f}, {3, ONCE, 0.1f},
       {3, ONCE, 0.1f}, {2, ENDLESS, 0.1f}, {2, ONCE, 0.1f}, {2, ONCE, 0.1f}, {1, ONCE, 0.1f}, {2, ENDLESS, 0.1f}}}},
    {"plist/c_keffa.plist",
     "c_keffa_",
     {{{2, ENDLESS, 0.1f}, {8, ENDLESS, 0.1f}, {2, ONCE, 0.1f}, {2, ONCE, 0.1f}, {3, ENDLESS, 0.01f}, {3, ONCE, 0.1f},
       {3, ONCE, 0.1f}, {2, ONCE, 0.1f}, {2, ONCE, 0.1f}, {2, ONCE, 0.1f}, {1, ONCE, 0.1f}, {2, ENDLESS, 0.1f}}}},
    {"plist/c_wendo.plist",
     "c_wendo_",
     {{{2, ENDLESS, 0.1f}, {8, ENDLESS, 0.1f}, {1, ONCE, 0.1f}, {1, ONCE, 0.1f}, {1, ENDLESS, 0.01f}, {3, ONCE, 0.1f},
       {3, ONCE, 0.1f}, {2, ONCE, 0.1f}, {2, ONCE, 0.1f}, {1, ONCE, 0.1f}, {1, ONCE, 0.1f}, {2, ENDLESS, 0.1f}}}},
    {"plist/c_ulgar.plist",
     "c_ulgar_",
     {{{2, ENDLESS, 0.1f}, {4, ENDLESS, 0.1f}, {4, ONCE, 0.1f}, {5, ONCE, 0.1f}, {6, ONCE, 0.01f}, {3, ONCE, 0.1f},
       {5, ONCE, 0.1f}, {3, ONCE, 0.1f}, {3, ONCE, 0.1f}, {2, ONCE, 0.1f}, {1, ONCE, 0.1f}, {1, ENDLESS, 0.1f}}}},
}};

void buildCharacter(const CharacterSheet& character) {
    auto* info = new stSpriteAnimationInfo();
    for (size_t i = 0; i < CHARACTER_MOTIONS.size(); ++i) {
        const MotionShape& shape = character.motions[i];
        // For Keffa and i = 4 this is "c_keffa_normal_doublejump_"; the shape {3, ENDLESS, 0.01f}
        // then gives the pictures 00 to 02, repeated without end at 0.01 seconds each.
        const std::string prefix = std::string(character.prefix) + CHARACTER_MOTIONS[i].word;
        info->addAnimationMotionEntry(CHARACTER_MOTIONS[i].name,
                                      makeEntry(ResourceHelper::numberedFrameNames(prefix, shape.frames),
                                                shape.plays, shape.delay));
    }
    // Ulgar floats on part of his fall frames.
    if (std::string(character.prefix) == "c_ulgar_") {
        // The table gives Ulgar's "n_fall" five frames for a single pass; this motion repeats the
        // last three of them. The names are written out, so they do not follow a change to the
        // frame count in the table.
        addNamed(info, {"n_float",
                        {"c_ulgar_normal_fall_02.png", "c_ulgar_normal_fall_03.png", "c_ulgar_normal_fall_04.png"},
                        ENDLESS,
                        0.1f});
        // "s_fall" has just three frames, so here the whole fall is repeated.
        addNamed(info, {"s_float",
                        {"c_ulgar_strong_fall_00.png", "c_ulgar_strong_fall_01.png", "c_ulgar_strong_fall_02.png"},
                        ENDLESS,
                        0.1f});
    }
    registerInfo(character.sheet, info);
}

// ------------------------------------------------------------ enemies

void buildEnemy(const std::string& sheet, std::initializer_list<NumberedMotion> motions) {
    auto* info = new stSpriteAnimationInfo();
    // The motion names within one list should differ, as they are the keys inside the description.
    for (const NumberedMotion& motion : motions) addNumbered(info, motion);
    registerInfo(sheet, info);
}

void buildGhost(const std::string& sheet) { buildEnemy(sheet, {{"n_idle", "c_ghost_idle_", 4, ENDLESS, 0.1f}}); }

// The one enemy here with a second motion: a single idle picture, and a scare of four pictures
// that repeats.
void buildOak(const std::string& sheet) {
    buildEnemy(sheet, {{"n_idle", "c_oak_idle_", 1, ONCE, 0.1f}, {"n_scare", "c_oak_scare_", 4, ENDLESS, 0.1f}});
}

void buildTower(const std::string& sheet) { buildEnemy(sheet, {{"n_idle", "c_tower_idle_", 4, ENDLESS, 0.1f}}); }
void buildThorn(const std::string& sheet) { buildEnemy(sheet, {{"n_idle", "c_thorn_idle_", 1, ONCE, 0.1f}}); }
void buildCloud(const std::string& sheet) { buildEnemy(sheet, {{"n_idle", "c_cloud_idle_", 9, ENDLESS, 0.1f}}); }
void buildFly(const std::string& sheet) { buildEnemy(sheet, {{"n_idle", "c_fly_idle_", 3, ENDLESS, 0.1f}}); }

// ------------------------------------------------------------ tiles

void buildTiles(const std::string&) {
    // Still tiles: the key is also the name of their one frame.
    for (const char* tile : {"o_tile_ice_a_left_00.png", "o_tile_ice_a_middle_00.png", "o_tile_ice_a_right_00.png",
                             "o_tile_star_a_left_00.png", "o_tile_star_a_middle_00.png", "o_tile_star_a_right_00.png"})
        registerSingleMotion(tile, NamedMotion{"t_idle", {tile}, STILL, 0.1f});

    // Two motions share this description, so registerSingleMotion() does not fit. Its key is a
    // plain name, as no single frame stands for the spring; "t_action" plays its two pictures
    // once, in 0.2 seconds.
    auto* spring = new stSpriteAnimationInfo();
    addNamed(spring, {"t_idle", {"o_tile_spring_idle_00.png"}, STILL, 0.1f});
    addNamed(spring, {"t_action", {"o_tile_spring_action_00.png", "o_tile_spring_action_01.png"}, ONCE, 0.1f});
    registerInfo("o_tile_spring", spring);
}

// ------------------------------------------------------------ items

void buildItems(const std::string&) {
    struct Item {
        const char* key;
        const char* prefix;
        int frames;
        int plays;
        float delay;
    };
    // COIN_ZEM is the only item with more than one picture: six at 0.2 make a pass of 1.2 seconds.
    constexpr std::array<Item, 9> ITEMS{{
        {"COIN_BRONZE", "o_item_coin_bronze_", 1, ENDLESS, 0.2f},
        {"COIN_SILVER", "o_item_coin_silver_", 1, ENDLESS, 0.2f},
        {"COIN_GOLD", "o_item_coin_gold_", 1, ENDLESS, 0.2f},
        {"COIN_ZEM", "o_item_coin_zem_", 6, ENDLESS, 0.2f},
        {"COIN_SNOW", "o_item_coin_snow_", 1, ENDLESS, 0.2f},
        {"FLY", "o_item_fly_", 1, STILL, 0.1f},
        {"MAGNET", "o_item_magnet_", 1, STILL, 0.1f},
        {"GIANT", "o_item_giant_", 1, STILL, 0.1f},
        {"CLOUD", "o_item_cloud_", 1, STILL, 0.1f},
    }};
    for (const Item& item : ITEMS)
        registerSingleMotion(item.key, NumberedMotion{"o_idle", item.prefix, item.frames, item.plays, item.delay});
}

// ------------------------------------------------------------ effects

std::string effectPrefix(const std::string& key) {
    std::string prefix = "e_";
    // "LIGHT_B" becomes "e_light_b_". The cast to unsigned char is needed because std::tolower is
    // undefined for negative values other than EOF, and plain char may be signed.
    for (char c : key) prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return prefix + "_";
}

void buildEffects(const std::string&) {
    struct Effect {
        const char* key;
        int frames;
        int plays;
        float delay;
    };
    constexpr std::array<Effect, 15> EFFECTS{{
        {"DUST_A", 4, ONCE, 0.1f},
        {"DUST_B", 3, ONCE, 0.1f},
        {"DUST_C", 3, ONCE, 0.1f},
        {"FLY_A", 4, STILL, 0.1f},
        {"FLY_F", 4, STILL, 0.1f},
        {"LIGHT_A", 7, ONCE, 0.02f},
        {"LIGHT_B", 7, STILL, 0.1f},  // then 06 again and 07, see below
        {"LIGHT_C", 2, STILL, 0.1f},
        {"LIGHT_D", 7, ENDLESS, 0.1f},
        {"STAR_A", 3, ONCE, 0.1f},
        {"STAR_B", 3, ONCE, 0.1f},
        {"STAR_C", 3, ONCE, 0.1f},
        {"WIND_A", 4, ONCE, 0.1f},
        {"GHOST_LINE", 1, ONCE, 0.1f},
        {"GHOST_SYMBOL", 1, ONCE, 0.1f},
    }};
    for (const Effect& effect : EFFECTS) {
        const std::string prefix = effectPrefix(effect.key);
        // For LIGHT_B the count of 7 gives 00 to 06. The two names added below make nine frames
        // ending in 06, 06, 07, so a pass takes 0.9 seconds.
        std::vector<std::string> frames = ResourceHelper::numberedFrameNames(prefix, effect.frames);
        if (std::string(effect.key) == "LIGHT_B") {
            // The glow holds its seventh picture for two frames before the last.
            frames.push_back(prefix + "06.png");
            frames.push_back(prefix + "07.png");
        }
        registerSingleMotion(effect.key, NamedMotion{"e_idle", std::move(frames), effect.plays, effect.delay});
    }
}

// ------------------------------------------------------------ lobby pictures

void buildLock(const std::string&) {
    // The lock rests on its first picture, then shakes through the others.
    auto* entry = new stAnimationMotionEntry(0, ENDLESS, "");
    // makeEntry() is not used because it gives the frames one common delay. Here a pass lasts 1.5
    // seconds for picture 00 plus 5 times 0.1 for the others, 2 seconds in all.
    const auto frames = ResourceHelper::numberedFrameNames("u_chaselect_img_box_lock_", 6);
    for (size_t i = 0; i < frames.size(); ++i)
        entry->addAnimationMotionFrame(
            new stAnimationMotionFrame(stAnimationMotionFrame::TYPE_SPRITE_FRAME, frames[i], i == 0 ? 1.5f : 0.1f));
    auto* info = new stSpriteAnimationInfo();
    info->addAnimationMotionEntry("i_idle", entry);
    registerInfo("ILLUST_LOCK", info);
}

void buildIllustrations(const std::string&) {
    const std::string tavo = "u_main_img_cha_tavo_";
    const std::string keffaA = "u_main_img_cha_keffa_a_";
    const std::string keffaB = "u_main_img_cha_keffa_b_";
    const std::string wendo = "u_main_img_cha_wendo_";
    const std::string ulgar = "u_main_img_cha_ulgar_";

    // Keffa opens, blinks three times and closes again.
    std::vector<std::string> keffa = {keffaA + "00.png", keffaA + "01.png", keffaA + "02.png"};
    for (int i = 0; i < 3; ++i) {
        keffa.push_back(keffaB + "00.png");
        keffa.push_back(keffaB + "01.png");
    }
    // Three opening frames, six for the blinks and three closing ones make twelve, or 1.2 seconds
    // per pass.
    keffa.insert(keffa.end(), {keffaA + "02.png", keffaA + "01.png", keffaA + "00.png"});

    // Ulgar plays forwards and then backwards, from 04 down to 00.
    const std::vector<std::string> ulgarForward = ResourceHelper::numberedFrameNames(ulgar, 5);
    // A copy is extended, because insert() must not read from the vector it is changing. The ten
    // frames run 00 to 04 and 04 to 00, so 04 shows twice in a row at the turn, and 00 does the
    // same where the next pass begins.
    std::vector<std::string> ulgarFrames = ulgarForward;
    ulgarFrames.insert(ulgarFrames.end(), ulgarForward.rbegin(), ulgarForward.rend());

    // The dragon and princess entries use the same two pictures in opposite order, so each starts
    // with its own.
    const std::pair<const char*, std::vector<std::string>> illustrations[] = {
        {"ILLUST_TAVO", ResourceHelper::numberedFrameNames(tavo, 14)},
        {"ILLUST_KEFFA", keffa},
        {"ILLUST_WENDO", ResourceHelper::numberedFrameNames(wendo, 8)},
        {"ILLUST_ULGAR", ulgarFrames},
        {"ILLUST_DRAGON", {"u_main_img_cha_dra.png", "u_main_img_cha_princess.png"}},
        {"ILLUST_PRINCESS", {"u_main_img_cha_princess.png", "u_main_img_cha_dra.png"}},
    };
    for (const auto& [key, frames] : illustrations) registerSingleMotion(key, NamedMotion{"i_idle", frames, ENDLESS, 0.1f});
}

// Plain function pointers allow a constexpr table. Each builder receives the sheet name, but only
// the enemy builders use it, as their cache key.
struct SheetBuilder {
    const char* sheet;
    void (*build)(const std::string& sheet);
};

// These give buildCharacter() the signature that the table needs; each index must match the
// character's row in CHARACTER_SHEETS.
void buildTavo(const std::string&) { buildCharacter(CHARACTER_SHEETS[0]); }
void buildKeffa(const std::string&) { buildCharacter(CHARACTER_SHEETS[1]); }
void buildWendo(const std::string&) { buildCharacter(CHARACTER_SHEETS[2]); }
void buildUlgar(const std::string&) { buildCharacter(CHARACTER_SHEETS[3]); }

// Both parseResource() and animatedSheetNames() read this table, so one new row makes a sheet
// known to both. The array size must equal the number of rows: spare elements would hold null
// names, which must not be compared with or turned into a std::string.
constexpr std::array<SheetBuilder, 15> SHEET_BUILDERS{{
    {"plist/c_tavo.plist", buildTavo},
    {"plist/c_keffa.plist", buildKeffa},
    {"plist/c_wendo.plist", buildWendo},
    {"plist/c_ulgar.plist", buildUlgar},
    {"plist/c_ghost.plist", buildGhost},
    {"plist/c_oak.plist", buildOak},
    {"plist/c_tower.plist", buildTower},
    {"plist/c_thorn.plist", buildThorn},
    {"plist/c_cloud.plist", buildCloud},
    {"plist/c_fly.plist", buildFly},
    {"plist/o_tile.plist", buildTiles},
    {"plist/o_item.plist", buildItems},
    {"plist/e_effect.plist", buildEffects},
    {"plist/ui/u_lock.plist", buildLock},
    {"plist/ui/u_illust.plist", buildIllustrations},
}};

}  // namespace

// The name must match exactly, folder and extension included. True means that a builder ran, even
// if the cache already had its keys; an unknown name gives false and stores nothing.
bool ResourceHelper::parseResource(const std::string& resourceName) {
    for (const SheetBuilder& builder : SHEET_BUILDERS) {
        if (resourceName != builder.sheet) continue;
        builder.build(resourceName);
        return true;
    }
    return false;
}

const std::vector<std::string>& ResourceHelper::animatedSheetNames() {
    // Built once, on the first call, in table order; the returned reference stays valid between
    // calls because the list is static.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const SheetBuilder& builder : SHEET_BUILDERS) result.emplace_back(builder.sheet);
        return result;
    }();
    return names;
}

// "c_fly_idle_" with count 3 gives c_fly_idle_00.png, c_fly_idle_01.png and c_fly_idle_02.png. A
// count of zero or less gives an empty list, which also keeps a negative value from becoming a
// huge size in reserve().
std::vector<std::string> ResourceHelper::numberedFrameNames(const std::string& prefix, int count) {
    std::vector<std::string> names;
    if (count <= 0) return names;
    names.reserve(static_cast<size_t>(count));
    char index[16];
    for (int i = 0; i < count; ++i) {
        // Two digits are a minimum, not a limit: 7 becomes "07" and 100 stays "100". The buffer
        // has room for the digits of any 32-bit int.
        std::snprintf(index, sizeof index, "%02d", i);
        names.push_back(prefix + index + ".png");
    }
    return names;
}
