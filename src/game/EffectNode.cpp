/*
 * Creates an effect and returns it autoreleased, or null when node() gives nothing.
 */
#include "game/EffectNode.h"

EffectNode* EffectNode::create() {
    auto* created = new EffectNode();
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}
