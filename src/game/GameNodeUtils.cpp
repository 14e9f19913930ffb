/*
 * Builds the objects of a run by tag or character index and gives each its animation key and first
 * motion. World objects follow one path: choose the class, create the node, set physics, then the
 * key, then the motion. Only the player gets physics switched on. An unknown enemy tag or
 * character index yields null, while items and effects are built for whatever tag is given, so
 * callers must know which they are dealing with. The key tables are indexed by tag minus the first
 * tag of their range.
 */
#include "game/GameNodeUtils.h"

#include <algorithm>
#include <array>

#include "data/CharacterData.h"
#include "frost/base/Log.h"
#include "game/EffectNode.h"
#include "game/EnemyKindNodes.h"
#include "game/ItemNode.h"
#include "game/PlayerKindNodes.h"
#include "game/SpawnTags.h"
#include "game/WorldObjectKinds.h"

namespace {

// The order is the tag order: tag 12 is index 4, the oak sheet. The size comes from the tag range,
// so a widened range needs its keys added here; a missing one would be a null pointer that
// animationKeyForTag turns into a string.
constexpr std::array<const char*, GameNodeUtils::ANIMATION_TAG_LAST - GameNodeUtils::ANIMATION_TAG_FIRST + 1>
    ANIMATION_KEYS = {"plist/c_tavo.plist",  "plist/c_keffa.plist", "plist/c_wendo.plist", "plist/c_ulgar.plist",
                      "plist/c_oak.plist",   "plist/c_tower.plist", "plist/c_ghost.plist", "plist/c_thorn.plist",
                      "plist/c_cloud.plist", "plist/c_fly.plist",   "plist/o_tile.plist",  "plist/o_item.plist",
                      "plist/e_effect.plist"};

// Same scheme from tag IllustFirst on, with the lock picture first and the characters after it.
constexpr std::array<const char*, nsSpawnTag::nsIllustTag::IllustLast - nsSpawnTag::nsIllustTag::IllustFirst + 1>
    ILLUST_KEYS = {"ILLUST_LOCK",  "ILLUST_TAVO",   "ILLUST_KEFFA",   "ILLUST_WENDO",
                   "ILLUST_ULGAR", "ILLUST_DRAGON", "ILLUST_PRINCESS"};

constexpr const char* ILLUST_FIRST_MOTION = "i_idle";

// Built, given its records and node() run, autoreleased.
PlayerNode* newPlayerOfIndex(stCharacterData* data, stCharAbility* ability) {
    // characterIndex picks the class only; the look comes from animationIndex in createPlayer, so
    // the two can vary independently.
    switch (data->characterIndex) {
        case 0: return PlayerTavoNode::create(data, ability);
        case 1: return PlayerKeffaNode::create(data, ability);
        case 2: return PlayerWendoNode::create(data, ability);
        case 3: return PlayerUlgarNode::create(data, ability);
        default: return nullptr;
    }
}

EnemyNode* newEnemyOfTag(int tag) {
    using namespace nsSpawnTag::nsEnemyTag;
    // Six tags share four classes. The tag is handed on to the node, and createEnemy takes sheet
    // and motion from the tag's own kind, so enemies of one class can still look different.
    switch (tag) {
        case EnemyOak: return EnemyOakNode::create(tag);
        case EnemyThorn:
        case EnemyTower: return EnemyThornNode::create(tag);  // the tower plays as a thorn
        case EnemyGhost: return EnemyGhostNode::create(tag);
        case EnemyCloud:
        case EnemyFly: return EnemyCloudNode::create(tag);
        default: return nullptr;
    }
}

}  // namespace

// Level 3 gives 530 + 120 = 650, and level 5 reaches 730 exactly; higher levels stay there.
float GameNodeUtils::stepToSpeed(int step) { return std::min(BASE_SPEED + SPEED_PER_STEP * step, MAX_SPEED); }

std::string GameNodeUtils::animationKeyForTag(int tag) {
    // The check guards the array access below, which does no bounds checking itself.
    if (tag < ANIMATION_TAG_FIRST || tag > ANIMATION_TAG_LAST) return "";
    return ANIMATION_KEYS[tag - ANIMATION_TAG_FIRST];
}

std::string GameNodeUtils::illustKeyForTag(int tag) {
    using namespace nsSpawnTag::nsIllustTag;
    if (tag < IllustFirst || tag > IllustLast) return "";
    return ILLUST_KEYS[tag - IllustFirst];
}

PlayerNode* GameNodeUtils::createPlayer(stCharacterData* data, stCharAbility* ability) {
    if (!data) {
        frost::log("GameNodeUtils: no character data for the player");
        return nullptr;
    }
    PlayerNode* player = newPlayerOfIndex(data, ability);
    if (!player) {
        frost::log("GameNodeUtils: no player for character index %d", data->characterIndex);
        return nullptr;
    }
    player->setPhysicsEnabled(true);
    player->setAnimationKey(animationKeyForTag(data->animationIndex));
    player->setAction(nsWorldObjectKinds::PLAYER_FIRST_MOTION, false);
    return player;
}

EnemyNode* GameNodeUtils::createEnemy(int tag) {
    // Looked up before the node is built, so a tag without a kind costs nothing. A tag needs both
    // a kind and a class in newEnemyOfTag.
    const stEnemyKind* kind = nsWorldObjectKinds::enemyKind(tag);
    if (!kind) return nullptr;
    EnemyNode* enemy = newEnemyOfTag(tag);
    if (!enemy) return nullptr;
    enemy->setPhysicsEnabled(false);
    enemy->setAnimationKey(kind->animationKey);
    enemy->setAction(kind->firstMotion, false);
    return enemy;
}

ItemNode* GameNodeUtils::createItem(int tag) {
    ItemNode* item = ItemNode::create(tag);
    if (!item) return nullptr;
    item->setPhysicsEnabled(false);
    item->setAnimationKey(nsWorldObjectKinds::itemAnimationKey(tag));
    item->setAction(nsWorldObjectKinds::ITEM_FIRST_MOTION, false);
    return item;
}

EffectNode* GameNodeUtils::createEffect(int tag) {
    // The tag only selects the animation key and is not stored on the node; whoever needs
    // effect->tag() later has to set it.
    EffectNode* effect = EffectNode::create();
    if (!effect) return nullptr;
    effect->setPhysicsEnabled(false);
    effect->setAnimationKey(nsWorldObjectKinds::effectAnimationKey(tag));
    effect->setAction(nsWorldObjectKinds::EFFECT_FIRST_MOTION, false);
    return effect;
}

EffectNode* GameNodeUtils::createEffect(frost::Node* parent, const frost::Vec2& position, int tag) {
    EffectNode* effect = createEffect(tag);
    if (!effect) return nullptr;
    if (parent) parent->addChild(effect);
    effect->setPosition(position);
    return effect;
}

SpriteNode* GameNodeUtils::createIllust(int tag) {
    SpriteNode* illust = SpriteNode::create();
    if (!illust) return nullptr;
    illust->setAnimationKey(illustKeyForTag(tag));
    illust->setAction(ILLUST_FIRST_MOTION, false);
    return illust;
}
