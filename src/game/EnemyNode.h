#pragma once
// An enemy of the run. It carries its spawn tag (nsSpawnTag::nsEnemyTag, 6-11)
// and the code quests count for it. The kinds differ in their animation and
// size (WorldObjectKinds) and, for the ghost, in the collision rectangle.
#include "game/PawnNode.h"

class EnemyNode : public PawnNode {
public:
    static EnemyNode* create();
    // Sets the tag before node(), the order the object factory keeps.
    static EnemyNode* create(int enemyTag);
    ~EnemyNode() override = default;

    // Stores the tag and, for the enemy tags 6-11, the kind's unique code;
    // for any other tag the code stays as it was.
    void setEnemyTag(int tag);
    int getEnemyTag() const { return enemyTag; }
    int getUniqueCode() const { return uniqueCode; }

protected:
    EnemyNode() = default;

    int enemyTag = 0;
    int uniqueCode = 0;
};
