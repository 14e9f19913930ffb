/*
 * Holds the fixed tables of object kinds and finds a row by its position instead of searching.
 * Each table starts at the first number of its group and has one row per consecutive number.
 * rowOf() does the subtraction and the range check for all of them; the pointer lookups pass its
 * null on, and the key lookups turn it into an empty string. The range tests at the end compare
 * enumerator values and do not touch the tables.
 */
#include "game/WorldObjectKinds.h"

#include <array>

#include "game/SpawnTags.h"

namespace nsWorldObjectKinds {
namespace {

using namespace nsSpawnTag;

// The rows must stay in tag order, 6 to 11. The lookup does not compare the tag field, so two
// swapped rows would silently give each enemy the other's data.
constexpr std::array<stEnemyKind, 6> ENEMY_KINDS{{
    {nsEnemyTag::EnemyOak, "plist/c_oak.plist", "n_scare", 3001, {60, 50}, {0, -24}},
    {nsEnemyTag::EnemyThorn, "plist/c_thorn.plist", "n_idle", 3002, {30, 30}, {0, -24}},
    {nsEnemyTag::EnemyTower, "plist/c_tower.plist", "n_idle", 3003, {70, 110}, {0, -18}},
    {nsEnemyTag::EnemyGhost, "plist/c_ghost.plist", "n_idle", 3004, {60, 48}, {0, 0}},
    {nsEnemyTag::EnemyCloud, "plist/c_cloud.plist", "n_idle", 3005, {100, 48}, {0, 0}},
    {nsEnemyTag::EnemyFly, "plist/c_fly.plist", "n_idle", 3006, {60, 40}, {0, 0}},
}};

constexpr float COIN_SCALE = 1.4f;

constexpr std::array<stItemKind, 9> ITEM_KINDS{{
    {nsItemTag::ItemCoinBronze, "COIN_BRONZE", 2001, {20, 20}, COIN_SCALE},
    {nsItemTag::ItemCoinSilver, "COIN_SILVER", 2002, {20, 20}, COIN_SCALE},
    {nsItemTag::ItemCoinGold, "COIN_GOLD", 2003, {20, 20}, COIN_SCALE},
    {nsItemTag::ItemCoinZem, "COIN_ZEM", 2004, {20, 20}, COIN_SCALE},
    {nsItemTag::ItemCoinSnow, "COIN_SNOW", 2005, {48, 48}, 1.0f},
    {nsItemTag::ItemMagnet, "MAGNET", 2006, {48, 48}, 1.0f},
    {nsItemTag::ItemFly, "FLY", 2007, {48, 48}, 1.0f},
    {nsItemTag::ItemGiant, "GIANT", 2008, {48, 48}, 1.0f},
    {nsItemTag::ItemCloud, "CLOUD", 2009, {48, 48}, 1.0f},
}};

// These rows carry no tag, so position alone links key and effect: EffectStarA is 30, 30 - 21 = 9,
// and index 9 is "STAR_A".
constexpr std::array<const char*, 15> EFFECT_KEYS{
    "DUST_A",  "DUST_B",  "DUST_C", "FLY_A",  "FLY_F",  "LIGHT_A", "LIGHT_B",    "LIGHT_C",
    "LIGHT_D", "STAR_A",  "STAR_B", "STAR_C", "WIND_A", "GHOST_LINE", "GHOST_SYMBOL",
};

// Hidden bridges share their keys with the floating platforms, so the key cannot tell type 4 from
// type 7; only the type can.
constexpr std::array<stTileKind, 10> TILE_KINDS{{
    {MapTileGroundLeft, "o_tile_ice_a_left_00.png", {48, 168}, {0, 0}},
    {MapTileGroundMiddle, "o_tile_ice_a_middle_00.png", {48, 168}, {0, 0}},
    {MapTileGroundRight, "o_tile_ice_a_right_00.png", {48, 168}, {0, 0}},
    {MapTileSkyLeft, "o_tile_star_a_left_00.png", {48, 48}, {0, 0}},
    {MapTileSkyMiddle, "o_tile_star_a_middle_00.png", {48, 48}, {0, 0}},
    {MapTileSkyRight, "o_tile_star_a_right_00.png", {48, 48}, {0, 0}},
    {MapTileTransLeft, "o_tile_star_a_left_00.png", {48, 48}, {0, 0}},
    {MapTileTransMiddle, "o_tile_star_a_middle_00.png", {48, 48}, {0, 0}},
    {MapTileTransRight, "o_tile_star_a_right_00.png", {48, 48}, {0, 0}},
    {MapTileSpring, "o_tile_spring", {60, 34}, {0, -30}},
}};

constexpr std::array<const char*, 2> PLAYER_KEYS{"plist/c_tavo.plist", "plist/c_keffa.plist"};

// The entry of a table whose rows hold consecutive numbers from `first`.
template <typename Table>
const typename Table::value_type* rowOf(const Table& table, int first, int value) {
    // Item tag 14 gives 14 - 12 = 2, the gold coin. Tag 21 gives 9, which equals the table size
    // and yields null.
    const int index = value - first;
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    // The pointer leads into a constant table that lasts as long as the program, so callers may
    // keep it and must not free it.
    return &table[static_cast<size_t>(index)];
}

}  // namespace

const stEnemyKind* enemyKind(int tag) { return rowOf(ENEMY_KINDS, nsEnemyTag::EnemyFirst, tag); }

const stItemKind* itemKind(int tag) { return rowOf(ITEM_KINDS, nsItemTag::ItemFirst, tag); }

const stTileKind* tileKind(int type) { return rowOf(TILE_KINDS, MapTileGroundLeft, type); }

std::string enemyAnimationKey(int tag) {
    const stEnemyKind* kind = enemyKind(tag);
    return kind ? kind->animationKey : "";
}

std::string itemAnimationKey(int tag) {
    const stItemKind* kind = itemKind(tag);
    return kind ? kind->animationKey : "";
}

// Illustration tags reuse the numbers 21 to 27, so one passed here gets an effect's key and not an
// empty string.
std::string effectAnimationKey(int tag) {
    const char* const* key = rowOf(EFFECT_KEYS, nsEffectTag::EffectFirst, tag);
    return key ? *key : "";
}

std::string tileAnimationKey(int type) {
    const stTileKind* kind = tileKind(type);
    return kind ? kind->animationKey : "";
}

std::string playerAnimationKey(int tag) {
    const char* const* key = rowOf(PLAYER_KEYS, nsPlayerTag::PlayerTavo, tag);
    return key ? *key : "";
}

bool isGroundTile(int type) { return type >= MapTileGroundLeft && type <= MapTileGroundRight; }

// One comparison covers both groups because 4 to 9 are consecutive; a hidden bridge is therefore a
// cloud tile too.
bool isCloudTile(int type) { return type >= MapTileSkyLeft && type <= MapTileTransRight; }

bool isHiddenBridgeTile(int type) { return type >= MapTileTransLeft && type <= MapTileTransRight; }

bool isCoinItem(int tag) { return tag >= nsItemTag::ItemCoinBronze && tag <= nsItemTag::ItemCoinSnow; }

bool isPowerUpItem(int tag) { return tag >= nsItemTag::ItemMagnet && tag <= nsItemTag::ItemCloud; }

}  // namespace nsWorldObjectKinds
