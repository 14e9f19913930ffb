// The catalogue of world-object kinds against the real asset pack: every
// kind's class, tag, quest code, size, offset, animation and first motion.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "WorldTestSupport.h"
#include "game/EffectNode.h"
#include "game/EnemyKindNodes.h"
#include "game/ItemNode.h"
#include "game/SpawnTags.h"
#include "game/TileKindNodes.h"
#include "game/WorldObjectKinds.h"

namespace worldtest {
namespace {

using namespace nsWorldObjectKinds;

// The sprite shows a frame of the sheet: the motion really plays from the pack.
void expectShowsPackFrame(SpriteNode* node, const std::string& motion) {
    // A failed ASSERT returns from this helper only, so the calling test carries on. The null
    // checks come first because every later line dereferences the animation.
    ASSERT_NE(node->getAnimation(), nullptr);
    EXPECT_EQ(node->getMotionEntryName(), motion);
    const stAnimationMotionEntry* entry = node->getAnimation()->getCurrentEntry();
    ASSERT_NE(entry, nullptr);
    // An entry without frames would make the read of frames[0] below go out of range.
    ASSERT_GT(entry->frameCount(), 0);
    // Frame 0 is the right one to expect because callers check straight after the motion is set,
    // before any update step has moved the animation on.
    EXPECT_EQ(node->getAnimation()->frame(), frost::SpriteFrameCache::instance()->find(entry->frames[0]->name));
    // Without this check, a frame absent on both sides could pass as equal.
    EXPECT_NE(node->getAnimation()->frame(), nullptr);
}

// One row of the enemy table. The factory and the class check are std::function members, so rows
// for different subclasses fit in one array behind EnemyNode pointers.
struct EnemyCase {
    int tag;
    std::function<EnemyNode*(int)> create;
    std::function<bool(EnemyNode*)> isClass;
    const char* key;
    const char* firstMotion;
    int uniqueCode;
    frost::Size size;
    frost::Vec2 offset;
};

TEST_F(WorldTest, EnemyKindsBuildWithTheirClassCodeSizeAndFirstMotion) {
    SKIP_WITHOUT_PACK();
    // Each create returns its own class; the stated return type converts the pointer to the common
    // base.
    auto oak = [](int tag) -> EnemyNode* { return EnemyOakNode::create(tag); };
    auto thorn = [](int tag) -> EnemyNode* { return EnemyThornNode::create(tag); };
    auto ghost = [](int tag) -> EnemyNode* { return EnemyGhostNode::create(tag); };
    auto cloud = [](int tag) -> EnemyNode* { return EnemyCloudNode::create(tag); };
    // The cast gives null for an object of another class, so this checks the real type behind the
    // base pointer. A further subclass would pass as well.
    auto isOak = [](EnemyNode* n) { return dynamic_cast<EnemyOakNode*>(n) != nullptr; };
    auto isThorn = [](EnemyNode* n) { return dynamic_cast<EnemyThornNode*>(n) != nullptr; };
    auto isGhost = [](EnemyNode* n) { return dynamic_cast<EnemyGhostNode*>(n) != nullptr; };
    auto isCloud = [](EnemyNode* n) { return dynamic_cast<EnemyCloudNode*>(n) != nullptr; };
    // Tags 7 and 8 are both built as EnemyThornNode; only their data differ, so tag 8 gets the
    // tower sheet and a 70 x 110 box. Codes run in step with the tags: 6 gives 3001, 11 gives
    // 3006.
    const EnemyCase cases[] = {
        {6, oak, isOak, "plist/c_oak.plist", "n_scare", 3001, {60, 50}, {0, -24}},
        {7, thorn, isThorn, "plist/c_thorn.plist", "n_idle", 3002, {30, 30}, {0, -24}},
        {8, thorn, isThorn, "plist/c_tower.plist", "n_idle", 3003, {70, 110}, {0, -18}},
        {9, ghost, isGhost, "plist/c_ghost.plist", "n_idle", 3004, {60, 48}, {0, 0}},
        {10, cloud, isCloud, "plist/c_cloud.plist", "n_idle", 3005, {100, 48}, {0, 0}},
        {11, cloud, isCloud, "plist/c_fly.plist", "n_idle", 3006, {60, 40}, {0, 0}},
    };
    for (const EnemyCase& c : cases) {
        SCOPED_TRACE(c.tag);
        const stEnemyKind* kind = enemyKind(c.tag);
        ASSERT_NE(kind, nullptr);
        // The keys are C strings, so STREQ compares the text; EXPECT_EQ on two char pointers would
        // compare addresses.
        EXPECT_STREQ(kind->animationKey, c.key);
        EXPECT_STREQ(kind->firstMotion, c.firstMotion);
        EXPECT_EQ(kind->uniqueCode, c.uniqueCode);
        EXPECT_EQ(kind->contentSize, c.size);
        EXPECT_EQ(kind->spawnOffset, c.offset);
        // The lookup by tag must agree with the key in the row found above.
        EXPECT_EQ(enemyAnimationKey(c.tag), c.key);

        // Built in the object factory's order.
        EnemyNode* enemy = c.create(c.tag);
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(c.isClass(enemy));
        EXPECT_EQ(enemy->getEnemyTag(), c.tag);
        // The code has to follow from the tag given to create, since nothing else has been set on
        // the node yet.
        EXPECT_EQ(enemy->getUniqueCode(), c.uniqueCode);
        EXPECT_FALSE(enemy->isPhysicsEnabled());
        // The key goes first: motions are found by name in the description it loads, and setAction
        // has nothing to play without one.
        EXPECT_TRUE(enemy->setAnimationKey(kind->animationKey));
        enemy->setAction(kind->firstMotion, false);
        expectShowsPackFrame(enemy, c.firstMotion);
    }
    // The tower class behaves as the others.
    EnemyTowerNode* tower = EnemyTowerNode::create(8);
    // Tag 8 once more, now through the tower class. The code is 3003 as it was for EnemyThornNode,
    // so it depends on the tag and not on the class.
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->getUniqueCode(), 3003);
}

TEST_F(WorldTest, ItemKindsCarryTheirCodeSizeScaleAndIdleMotion) {
    SKIP_WITHOUT_PACK();
    // The expected rows use the catalogue's own struct but are compared field by field, so a
    // failure names the field. Tag 16 is the odd one: it has the size and scale of the power-ups,
    // yet counts as a coin.
    const stItemKind expected[] = {
        {12, "COIN_BRONZE", 2001, {20, 20}, 1.4f}, {13, "COIN_SILVER", 2002, {20, 20}, 1.4f},
        {14, "COIN_GOLD", 2003, {20, 20}, 1.4f},   {15, "COIN_ZEM", 2004, {20, 20}, 1.4f},
        {16, "COIN_SNOW", 2005, {48, 48}, 1.0f},   {17, "MAGNET", 2006, {48, 48}, 1.0f},
        {18, "FLY", 2007, {48, 48}, 1.0f},         {19, "GIANT", 2008, {48, 48}, 1.0f},
        {20, "CLOUD", 2009, {48, 48}, 1.0f},
    };
    for (const stItemKind& e : expected) {
        SCOPED_TRACE(e.tag);
        const stItemKind* kind = itemKind(e.tag);
        ASSERT_NE(kind, nullptr);
        EXPECT_STREQ(kind->animationKey, e.animationKey);
        EXPECT_EQ(kind->uniqueCode, e.uniqueCode);
        EXPECT_EQ(kind->contentSize, e.contentSize);
        EXPECT_FLOAT_EQ(kind->scale, e.scale);
        // The border lies between 16 and 17: tag 16 must be a coin and no power-up, tag 17 the
        // reverse. Each tag in the table therefore belongs to exactly one group.
        EXPECT_EQ(isCoinItem(e.tag), e.tag <= 16);
        EXPECT_EQ(isPowerUpItem(e.tag), e.tag >= 17);

        ItemNode* item = ItemNode::create(e.tag);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getItemTag(), e.tag);
        EXPECT_EQ(item->getUniqueCode(), e.uniqueCode);
        EXPECT_FALSE(item->isMagnetized());
        // Uses the lookup function where the enemy test passes the row's key, so the function's
        // result is also shown to load a sheet.
        EXPECT_TRUE(item->setAnimationKey(itemAnimationKey(e.tag)));
        item->setAction(ITEM_FIRST_MOTION, false);
        // The literal name also pins the value of ITEM_FIRST_MOTION.
        expectShowsPackFrame(item, "o_idle");
    }
}

TEST_F(WorldTest, EffectKindsPlayTheirIdleMotion) {
    SKIP_WITHOUT_PACK();
    // The order matters: a key's place in the list is its distance from EffectFirst, so a key
    // inserted or moved here shifts the tag expected for those after it.
    const char* keys[] = {"DUST_A",  "DUST_B", "DUST_C", "FLY_A",  "FLY_F",      "LIGHT_A",     "LIGHT_B", "LIGHT_C",
                          "LIGHT_D", "STAR_A", "STAR_B", "STAR_C", "WIND_A", "GHOST_LINE", "GHOST_SYMBOL"};
    int tag = nsSpawnTag::nsEffectTag::EffectFirst;
    for (const char* key : keys) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(effectAnimationKey(tag), key);
        EffectNode* effect = EffectNode::create();
        ASSERT_NE(effect, nullptr);
        // Effects must follow the world from creation, with no setter called.
        EXPECT_TRUE(effect->isFollowWorld());
        EXPECT_TRUE(effect->setAnimationKey(effectAnimationKey(tag)));
        effect->setAction(EFFECT_FIRST_MOTION, false);
        expectShowsPackFrame(effect, "e_idle");
        ++tag;
    }
    // Fifteen keys ending at 36 fix the first tag at 21 and the last, GHOST_SYMBOL, at 35. A
    // change to EffectFirst or to the number of keys shows up here.
    EXPECT_EQ(tag, 36);
}

// One row of the tile table. It has no motion field because every tile type is expected to show
// t_idle.
struct TileCase {
    int type;
    std::function<TileNode*(int)> create;
    const char* key;
    frost::Size size;
    frost::Vec2 offset;
    // The expected answers of the three type predicates. They are not exclusive: a hidden bridge
    // is also a cloud tile, and the spring is none of them.
    bool ground, cloud, hidden;
};

TEST_F(WorldTest, TileTypesTakeTheirDescriptionAndShowTheIdleMotionAtOnce) {
    SKIP_WITHOUT_PACK();
    auto ground = [](int type) -> TileNode* { return TileNode::create(type); };
    auto cloud = [](int type) -> TileNode* { return TileCloudNode::create(type); };
    auto spring = [](int type) -> TileNode* { return TileSpringNode::create(type); };
    // Types 7 to 9 repeat the pictures, sizes and offsets of 4 to 6; only the hidden flag tells
    // them apart.
    const TileCase cases[] = {
        {1, ground, "o_tile_ice_a_left_00.png", {48, 168}, {0, 0}, true, false, false},
        {2, ground, "o_tile_ice_a_middle_00.png", {48, 168}, {0, 0}, true, false, false},
        {3, ground, "o_tile_ice_a_right_00.png", {48, 168}, {0, 0}, true, false, false},
        {4, cloud, "o_tile_star_a_left_00.png", {48, 48}, {0, 0}, false, true, false},
        {5, cloud, "o_tile_star_a_middle_00.png", {48, 48}, {0, 0}, false, true, false},
        {6, cloud, "o_tile_star_a_right_00.png", {48, 48}, {0, 0}, false, true, false},
        {7, cloud, "o_tile_star_a_left_00.png", {48, 48}, {0, 0}, false, true, true},
        {8, cloud, "o_tile_star_a_middle_00.png", {48, 48}, {0, 0}, false, true, true},
        {9, cloud, "o_tile_star_a_right_00.png", {48, 48}, {0, 0}, false, true, true},
        {10, spring, "o_tile_spring", {60, 34}, {0, -30}, false, false, false},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.type);
        const stTileKind* kind = tileKind(c.type);
        ASSERT_NE(kind, nullptr);
        EXPECT_STREQ(kind->animationKey, c.key);
        EXPECT_EQ(kind->contentSize, c.size);
        EXPECT_EQ(kind->spawnOffset, c.offset);
        EXPECT_EQ(isGroundTile(c.type), c.ground);
        EXPECT_EQ(isCloudTile(c.type), c.cloud);
        EXPECT_EQ(isHiddenBridgeTile(c.type), c.hidden);

        TileNode* tile = c.create(c.type);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getTileType(), c.type);
        EXPECT_EQ(tile->getAnimationKey(), c.key);
        // No key or action is set here, unlike for enemies and items: create(type) alone must have
        // loaded the description and started the motion.
        expectShowsPackFrame(tile, "t_idle");
    }
}

TEST_F(WorldTest, PlayerKindsNameTheTwoCharacterSheets) {
    SKIP_WITHOUT_PACK();
    EXPECT_EQ(playerAnimationKey(nsSpawnTag::nsPlayerTag::PlayerTavo), "plist/c_tavo.plist");
    EXPECT_EQ(playerAnimationKey(nsSpawnTag::nsPlayerTag::PlayerKeffa), "plist/c_keffa.plist");
    for (int tag : {0, 1}) {
        SCOPED_TRACE(tag);
        PawnNode* pawn = PawnNode::create();
        // Both sheets must load and, with the check below, contain the motion n_run.
        EXPECT_TRUE(pawn->setAnimationKey(playerAnimationKey(tag)));
        pawn->setAction(PLAYER_FIRST_MOTION, false);
        expectShowsPackFrame(pawn, "n_run");
    }
}

// A plain TEST without the fixture or the pack: these lookups need only the tables.
TEST(WorldObjectKinds, NumbersOutsideTheTablesHaveNoKindAndAnEmptyKey) {
    // 5 and 12 sit just outside the enemy range of 6 to 11, and 12 is a valid item tag that must
    // not be found here.
    for (int tag : {-1, 0, 5, 12, 100}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(enemyKind(tag), nullptr);
        EXPECT_EQ(enemyAnimationKey(tag), "");
    }
    // 11 and 21 are the neighbours of the item range 12 to 20; 25 is an effect tag.
    for (int tag : {-1, 11, 21, 25}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(itemKind(tag), nullptr);
        EXPECT_EQ(itemAnimationKey(tag), "");
    }
    // 20 and 36 border the effect range 21 to 35. -21 is the first tag negated, so a lookup that
    // dropped the sign would fail.
    for (int tag : {0, 20, 36, -21}) EXPECT_EQ(effectAnimationKey(tag), "") << tag;
    // 11 is one past the last type, and 255 is the largest value a byte type can carry.
    for (int type : {-1, 0, 11, 255}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(tileKind(type), nullptr);
        EXPECT_EQ(tileAnimationKey(type), "");
        // Joined with "or", so one predicate accepting the number is enough to fail.
        EXPECT_FALSE(isGroundTile(type) || isCloudTile(type) || isHiddenBridgeTile(type));
    }
    for (int tag : {-1, 2, 8}) EXPECT_EQ(playerAnimationKey(tag), "") << tag;
}

}  // namespace
}  // namespace worldtest
