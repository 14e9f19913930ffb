#include "game/EnemyKindNodes.h"

namespace {

// new T, the tag (when given) before node(), autoreleased.
template <typename T>
T* build(T* created, const int* enemyTag) {
    if (enemyTag) created->setEnemyTag(*enemyTag);
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}

}  // namespace

// The constructors are protected; each class builds its own objects.
#define FLURRIO_ENEMY_CREATORS_IMPL(T)                                  \
    T* T::create() { return build(new T(), nullptr); }                 \
    T* T::create(int enemyTag) { return build(new T(), &enemyTag); }

FLURRIO_ENEMY_CREATORS_IMPL(EnemyOakNode)
FLURRIO_ENEMY_CREATORS_IMPL(EnemyThornNode)
FLURRIO_ENEMY_CREATORS_IMPL(EnemyTowerNode)
FLURRIO_ENEMY_CREATORS_IMPL(EnemyGhostNode)
FLURRIO_ENEMY_CREATORS_IMPL(EnemyCloudNode)

#undef FLURRIO_ENEMY_CREATORS_IMPL

frost::Rect EnemyGhostNode::getCollsionRect() {
    frost::Rect rect = EnemyNode::getCollsionRect();
    rect.origin.x -= COLLISION_SHIFT_X;
    return rect;
}
