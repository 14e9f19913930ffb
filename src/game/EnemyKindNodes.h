#pragma once
// The enemy classes the kinds are built from. They behave as EnemyNode, but
// the ghost's collision rectangle lies 30 points left of its picture (it
// flies leftwards, head first). The tower kind is built as an
// EnemyThornNode; EnemyTowerNode behaves the same and is there for a tower
// with its own behaviour.
#include "game/EnemyNode.h"

// Creates T, sets the enemy tag, runs node() and autoreleases; null when
// node() fails.
#define FLURRIO_ENEMY_CREATORS(T) \
    static T* create();           \
    static T* create(int enemyTag);

class EnemyOakNode : public EnemyNode {
public:
    FLURRIO_ENEMY_CREATORS(EnemyOakNode)
protected:
    EnemyOakNode() = default;
};

class EnemyThornNode : public EnemyNode {
public:
    FLURRIO_ENEMY_CREATORS(EnemyThornNode)
protected:
    EnemyThornNode() = default;
};

class EnemyTowerNode : public EnemyNode {
public:
    FLURRIO_ENEMY_CREATORS(EnemyTowerNode)
protected:
    EnemyTowerNode() = default;
};

class EnemyGhostNode : public EnemyNode {
public:
    // Points the collision rectangle is moved left of the centred one.
    static constexpr float COLLISION_SHIFT_X = 30.0f;

    FLURRIO_ENEMY_CREATORS(EnemyGhostNode)
    frost::Rect getCollsionRect() override;

protected:
    EnemyGhostNode() = default;
};

class EnemyCloudNode : public EnemyNode {
public:
    FLURRIO_ENEMY_CREATORS(EnemyCloudNode)
protected:
    EnemyCloudNode() = default;
};

#undef FLURRIO_ENEMY_CREATORS
