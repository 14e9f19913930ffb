#pragma once
// The factories of the run's objects, beside the interface factories they
// inherit: the player, enemies, items, effects and the lobby illustrations,
// each with its class, its own copy of the kind's animation description
// (KWAnimationCache) and its first motion; and the run speed of a speed
// level. Game code reaches labels, tabs and world objects through this one
// class. Stateless; main thread only.
#include <string>

#include "frost/base/Geometry.h"
#include "ui/NodeUtils.h"

namespace frost {
class Node;
}
struct stCharacterData;
struct stCharAbility;
class PlayerNode;
class EnemyNode;
class ItemNode;
class EffectNode;
class SpriteNode;

class GameNodeUtils : public NodeUtils {
public:
    // Run speed of speed level 0 and the gain per level, points per second.
    static constexpr float BASE_SPEED = 530.0f;
    static constexpr float SPEED_PER_STEP = 40.0f;
    static constexpr float MAX_SPEED = 730.0f;
    // Animation-description tags: characters 8-11, enemies 12-17, then the
    // tile, item and effect sheets.
    static constexpr int ANIMATION_TAG_FIRST = 8;
    static constexpr int ANIMATION_TAG_LAST = 20;

    // min(530 + 40 * step, 730) points per second; a negative level is not
    // clamped from below (-1 gives 490).
    static float stepToSpeed(int step);

    // The sheet key of an animation-description tag 8-20; "" outside.
    static std::string animationKeyForTag(int tag);
    // The description key of an illustration tag 21-27; "" outside.
    static std::string illustKeyForTag(int tag);

    // The character's class by data->characterIndex (0-3), with physics on,
    // the animation of data->animationIndex and motion "n_run". Null for
    // null data or any other index. Neither record is owned; both must
    // outlive the player.
    static PlayerNode* createPlayer(stCharacterData* data, stCharAbility* ability);
    // Enemy of tag 6-11 with physics off and its first motion; null outside.
    static EnemyNode* createEnemy(int tag);
    // Item for any tag, physics off, motion "o_idle"; a tag outside 12-20
    // has no animation description.
    static ItemNode* createItem(int tag);
    // Effect with physics off, motion "e_idle". It keeps the engine's
    // default tag: the run tags the effects it spawns itself.
    static EffectNode* createEffect(int tag);
    // The same, added to `parent` (default z-order) and then placed at
    // `position` (points, in the parent's space). Null parent: not added.
    static EffectNode* createEffect(frost::Node* parent, const frost::Vec2& position, int tag);
    // A lobby illustration (tag 21-27) playing "i_idle".
    static SpriteNode* createIllust(int tag);
};
