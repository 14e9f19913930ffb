/*
 * Creates pick-up items and gives each one, through its tag, the code that quests count; with a
 * tag given, setItemTag runs before node(), and a failed node() yields null.
 */
#include "game/ItemNode.h"

#include "game/WorldObjectKinds.h"

ItemNode* ItemNode::create() {
    auto* created = new ItemNode();
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}

ItemNode* ItemNode::create(int itemTag) {
    auto* created = new ItemNode();
    created->setItemTag(itemTag);
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}

void ItemNode::setItemTag(int tag) {
    itemTag = tag;
    if (const stItemKind* kind = nsWorldObjectKinds::itemKind(tag)) uniqueCode = kind->uniqueCode;
}
