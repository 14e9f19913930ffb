// The run's object factories: every tag against its class, animation
// description and first motion, the tags that give nothing, and the speed of
// the speed levels.
#include <gtest/gtest.h>

#include <typeinfo>

#include "PlayerTestSupport.h"
#include "game/EffectNode.h"
#include "game/EnemyKindNodes.h"
#include "game/ItemNode.h"
#include "game/PlayerKindNodes.h"
#include "game/SpriteNode.h"

namespace worldtest {
namespace {

// Steps follow 530 + 40 * step, so step 3 gives 530 + 120 = 650. The low end is not held at step
// 0, since -1 still falls to 490. The high end is: 5 reaches 730, and 6 and 9 stay there.
TEST(GameNodeUtilsSpeed, SpeedLevelsRiseBy40UpTo730) {
    const struct {
        int step;
        float speed;
    } cases[] = {{-1, 490}, {0, 530}, {1, 570}, {2, 610}, {3, 650}, {4, 690}, {5, 730}, {6, 730}, {9, 730}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GameNodeUtils::stepToSpeed(c.step), c.speed) << c.step;
}

// These animation tags are not the numbers createEnemy takes. The oak sheet is 12 here but enemy
// 6, and the order differs too: tower is 13 and thorn 15 here, while enemy 7 is the thorn and
// enemy 8 the tower. The illustration lookup has a numbering of its own, so a tag must not be
// carried from one call to another.
TEST(GameNodeUtilsKeys, AnimationAndIllustrationKeysByTag) {
    const struct {
        int tag;
        const char* key;
    } animation[] = {{7, ""},
                     {8, "plist/c_tavo.plist"},
                     {11, "plist/c_ulgar.plist"},
                     {12, "plist/c_oak.plist"},
                     {13, "plist/c_tower.plist"},
                     {15, "plist/c_thorn.plist"},
                     {17, "plist/c_fly.plist"},
                     {20, "plist/e_effect.plist"},
                     {21, ""}},
      illust[] = {{20, ""}, {21, "ILLUST_LOCK"}, {22, "ILLUST_TAVO"}, {25, "ILLUST_ULGAR"}, {27, "ILLUST_PRINCESS"},
                  {28, ""}};
    for (const auto& c : animation) EXPECT_EQ(GameNodeUtils::animationKeyForTag(c.tag), c.key) << c.tag;
    for (const auto& c : illust) EXPECT_EQ(GameNodeUtils::illustKeyForTag(c.tag), c.key) << c.tag;
}

// Class and sheet are chosen separately: the thorn class serves both the thorn and the tower
// sheet, and the cloud class both the cloud and the fly sheet. The unique code is 3001 + tag - 6,
// so tag 9 gives 3004. A new enemy needs its row here to fix all of these together.
TEST_F(PlayerTest, EnemiesComeWithTheirClassDescriptionAndFirstMotion) {
    SKIP_WITHOUT_PACK();
    const struct {
        int tag;
        // Held by reference because std::type_info cannot be copied; the object a typeid
        // expression refers to lives until the program ends.
        const std::type_info& type;
        const char* key;
        const char* motion;
        int code;
    } cases[] = {
        {6, typeid(EnemyOakNode), "plist/c_oak.plist", "n_scare", 3001},
        {7, typeid(EnemyThornNode), "plist/c_thorn.plist", "n_idle", 3002},
        {8, typeid(EnemyThornNode), "plist/c_tower.plist", "n_idle", 3003},
        {9, typeid(EnemyGhostNode), "plist/c_ghost.plist", "n_idle", 3004},
        {10, typeid(EnemyCloudNode), "plist/c_cloud.plist", "n_idle", 3005},
        {11, typeid(EnemyCloudNode), "plist/c_fly.plist", "n_idle", 3006},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EnemyNode* enemy = GameNodeUtils::createEnemy(c.tag);
        // A null here ends the whole test, not just this row, because the lines below dereference
        // the pointer.
        ASSERT_NE(enemy, nullptr);
        // On a dereferenced polymorphic object typeid gives the dynamic type, and the match is
        // exact: a subclass of the expected class would fail, which a dynamic_cast would let
        // through.
        EXPECT_EQ(typeid(*enemy), c.type);
        EXPECT_EQ(enemy->getEnemyTag(), c.tag);
        EXPECT_EQ(enemy->getUniqueCode(), c.code);
        EXPECT_FALSE(enemy->isPhysicsEnabled());
        EXPECT_EQ(enemy->getAnimationKey(), c.key);
        EXPECT_NE(enemy->getAnimation()->getSpriteAnimationInfo(), nullptr);
        EXPECT_EQ(enemy->getMotionEntryName(), c.motion);
    }
    // 5 and 12 lie just outside the enemy tags 6 to 11. 12 is also a valid item tag, so this shows
    // that createEnemy does not pass a foreign tag on to another factory.
    for (int tag : {0, 5, 12, 21}) EXPECT_EQ(GameNodeUtils::createEnemy(tag), nullptr) << tag;
}

// The rows are samples from the two tag ranges, not the full list. Items and effects share one
// shape of check, but only items carry a unique code and a tag getter of their own.
TEST_F(PlayerTest, ItemsAndEffectsPlayTheirIdleMotion) {
    SKIP_WITHOUT_PACK();
    const struct {
        int tag;
        const char* key;
    } items[] = {{12, "COIN_BRONZE"}, {15, "COIN_ZEM"}, {16, "COIN_SNOW"}, {17, "MAGNET"},
                 {18, "FLY"},         {19, "GIANT"},    {20, "CLOUD"}},
      effects[] = {{21, "DUST_A"}, {24, "FLY_A"}, {25, "FLY_F"}, {29, "LIGHT_D"}, {33, "WIND_A"}, {35, "GHOST_SYMBOL"}};
    for (const auto& c : items) {
        SCOPED_TRACE(c.tag);
        ItemNode* item = GameNodeUtils::createItem(c.tag);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getItemTag(), c.tag);
        // Codes count up from 2001 at tag 12: 2000 + 12 - 11 = 2001, and tag 20 gives 2009.
        EXPECT_EQ(item->getUniqueCode(), 2000 + c.tag - 11);
        EXPECT_FALSE(item->isPhysicsEnabled());
        EXPECT_EQ(item->getAnimationKey(), c.key);
        EXPECT_EQ(item->getMotionEntryName(), "o_idle");
    }
    for (const auto& c : effects) {
        SCOPED_TRACE(c.tag);
        EffectNode* effect = GameNodeUtils::createEffect(c.tag);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->tag(), frost::Node::NO_TAG);  // only the run tags its effects
        EXPECT_FALSE(effect->isPhysicsEnabled());
        EXPECT_EQ(effect->getAnimationKey(), c.key);
        EXPECT_EQ(effect->getMotionEntryName(), "e_idle");
    }
    // Out of range: a node still, without a description.
    ItemNode* stray = GameNodeUtils::createItem(25);
    // Unlike createEnemy, this factory does not answer an unknown tag with null, so a caller
    // cannot detect one by a null check.
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(stray->getAnimationKey(), "");
    EXPECT_EQ(stray->getAnimation()->getSpriteAnimationInfo(), nullptr);
    EffectNode* strayEffect = GameNodeUtils::createEffect(36);
    ASSERT_NE(strayEffect, nullptr);
    EXPECT_EQ(strayEffect->getAnimationKey(), "");
}

TEST_F(PlayerTest, EffectOnAParentIsAddedThenPlaced) {
    SKIP_WITHOUT_PACK();
    // This overload takes the parent and the position first. The position is the one in the
    // parent's own space, so it reads back unchanged.
    EffectNode* effect = GameNodeUtils::createEffect(scene, {120, 80}, 26);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent(), scene);
    EXPECT_EQ(effect->position(), frost::Vec2(120, 80));
    EXPECT_EQ(effect->getAnimationKey(), "LIGHT_A");
    // A null parent is allowed: the effect is still made, but it belongs to no node until the
    // caller adds it.
    EffectNode* loose = GameNodeUtils::createEffect(nullptr, {5, 6}, 26);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->parent(), nullptr);
}

TEST_F(PlayerTest, IllustrationsPlayTheirIdleMotion) {
    SKIP_WITHOUT_PACK();
    for (int tag = 21; tag <= 27; ++tag) {
        SCOPED_TRACE(tag);
        SpriteNode* illust = GameNodeUtils::createIllust(tag);
        ASSERT_NE(illust, nullptr);
        // Compared with the lookup rather than with literals, so factory and lookup must agree for
        // the whole range; the literal keys are fixed by the key test above.
        EXPECT_EQ(illust->getAnimationKey(), GameNodeUtils::illustKeyForTag(tag));
        EXPECT_NE(illust->getAnimation()->getSpriteAnimationInfo(), nullptr);
        EXPECT_EQ(illust->getMotionEntryName(), "i_idle");
    }
}

// The character's index decides the class. The player must hand back the very records it was
// given, since the checks compare pointers, so data and ability have to stay alive as long as the
// player uses them.
TEST_F(PlayerTest, PlayersTakeTheClassAndSheetOfTheirCharacter) {
    SKIP_WITHOUT_PACK();
    const struct {
        int index;
        const std::type_info& type;
        const char* key;
    } cases[] = {{0, typeid(PlayerTavoNode), "plist/c_tavo.plist"},
                 {1, typeid(PlayerKeffaNode), "plist/c_keffa.plist"},
                 {2, typeid(PlayerWendoNode), "plist/c_wendo.plist"},
                 {3, typeid(PlayerUlgarNode), "plist/c_ulgar.plist"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        stCharacterData* data = character(c.index);
        ASSERT_NE(data, nullptr);
        stCharAbility* ability = data->getCharAbility(3);
        PlayerNode* player = GameNodeUtils::createPlayer(data, ability);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(typeid(*player), c.type);
        EXPECT_EQ(player->getCharacterData(), data);
        EXPECT_EQ(player->getAbility(), ability);
        // Players start with physics on, whereas the enemies, items and effects above start with
        // it off.
        EXPECT_TRUE(player->isPhysicsEnabled());
        EXPECT_EQ(player->contentSize(), data->normalSize);
        EXPECT_EQ(player->getAnimationKey(), c.key);
        EXPECT_NE(player->getAnimation()->getSpriteAnimationInfo(), nullptr);
        EXPECT_EQ(player->getMotionEntryName(), "n_run");
        EXPECT_TRUE(player->getRunEffectTimer()->isRunning());  // running dust from the first frame
    }
    // The two coming-soon characters and a missing record give no player.
    EXPECT_EQ(GameNodeUtils::createPlayer(character(4), nullptr), nullptr);
    EXPECT_EQ(GameNodeUtils::createPlayer(character(5), nullptr), nullptr);
    EXPECT_EQ(GameNodeUtils::createPlayer(nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace worldtest
