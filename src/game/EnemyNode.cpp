/*
 * Builds enemies and ties each spawn tag to its unique code. The tag is stored before node() runs,
 * so node() can already read it; an enemy whose node() fails is deleted.
 */
#include "game/EnemyNode.h"

#include "game/WorldObjectKinds.h"

EnemyNode* EnemyNode::create() {
    auto* created = new EnemyNode();
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}

EnemyNode* EnemyNode::create(int enemyTag) {
    auto* created = new EnemyNode();
    created->setEnemyTag(enemyTag);
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}

void EnemyNode::setEnemyTag(int tag) {
    enemyTag = tag;
    if (const stEnemyKind* kind = nsWorldObjectKinds::enemyKind(tag)) uniqueCode = kind->uniqueCode;
}
