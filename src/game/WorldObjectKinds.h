#pragma once
// The catalogue of world-object kinds: for every spawn tag or tile type the
// animation description it plays (its key in KWAnimationCache), its first
// motion, the code quests count, the node's content size (its collision box,
// not the picture size) and the offset from the map object's centre at which
// the run places it. Sizes and offsets are in points.
#include <string>

#include "frost/base/Geometry.h"

struct stEnemyKind {
    int tag;
    const char* animationKey;
    const char* firstMotion;
    int uniqueCode;
    frost::Size contentSize;
    frost::Vec2 spawnOffset;  // (0, 0) for the kinds placed at the centre
};

struct stItemKind {
    int tag;
    const char* animationKey;
    int uniqueCode;
    frost::Size contentSize;
    float scale;  // drawing scale; the collision box stays contentSize
};

struct stTileKind {
    int type;
    const char* animationKey;
    frost::Size contentSize;
    frost::Vec2 spawnOffset;
};

namespace nsWorldObjectKinds {

inline constexpr const char* ITEM_FIRST_MOTION = "o_idle";
inline constexpr const char* EFFECT_FIRST_MOTION = "e_idle";
inline constexpr const char* TILE_FIRST_MOTION = "t_idle";
inline constexpr const char* SPRING_ACTION_MOTION = "t_action";
inline constexpr const char* PLAYER_FIRST_MOTION = "n_run";

// The ghost runs at the player: points per second, without gravity, on top of
// the world scroll.
inline constexpr float GHOST_SPEED_X = -600.0f;
// World objects at or left of this screen x are removed by the run (points).
inline constexpr float REMOVE_X = -200.0f;
// The picture of the clouds that drift behind the run.
inline constexpr const char* SCENERY_CLOUD_IMAGE = "images/b_ice_cloud_00.png";

// Null for a tag outside 6-11.
const stEnemyKind* enemyKind(int tag);
// Null for a tag outside 12-20.
const stItemKind* itemKind(int tag);
// Null for a type outside 1-10.
const stTileKind* tileKind(int type);

// "" for a tag or type outside its range.
std::string enemyAnimationKey(int tag);
std::string itemAnimationKey(int tag);
std::string effectAnimationKey(int tag);
std::string tileAnimationKey(int type);
// The two player tags (0, 1); "" for any other.
std::string playerAnimationKey(int tag);

// Ground tiles (1-3) hold the player from below and stop it from the right.
bool isGroundTile(int type);
// Floating platforms (4-6) and hidden bridges (7-9) carry the player only
// when it comes down on them.
bool isCloudTile(int type);
// Hidden bridges (7-9) are shown only while the player flies or has the cloud.
bool isHiddenBridgeTile(int type);
// Coins 12-16; the others of 12-20 are power-ups.
bool isCoinItem(int tag);
bool isPowerUpItem(int tag);

}  // namespace nsWorldObjectKinds
