/*
 * Adds to the engine's node a switch for per-frame updates and hands colour and opacity down to
 * the children. The setters change the node first and then its children. The shorter addChild
 * overloads end in the one with three arguments, so a child added later is given the node's values
 * as well.
 */
#include "engine/BaseNode.h"

#include "engine/NodeCascade.h"

BaseNode* BaseNode::create() {
    auto* created = new BaseNode();
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}

BaseNode::~BaseNode() { setAutoUpdate(false); }

bool BaseNode::node() { return frost::Node::init(); }

void BaseNode::setAutoUpdate(bool on) {
    // Repeated calls with the same value stop here, so the engine is told only of changes.
    if (on == autoUpdateOn) return;
    autoUpdateOn = on;
    if (on)
        enableUpdate();
    else
        disableUpdate();
}

void BaseNode::update(float dt) { updateNode(dt); }

void BaseNode::setColor(const frost::Rgb8& color) {
    frost::Node::setColor(color);
    nsNodeCascade::setChildrenColor(this, color);
}

void BaseNode::setOpacity(uint8_t opacity) {
    frost::Node::setOpacity(opacity);
    nsNodeCascade::setChildrenOpacity(this, opacity);
}

void BaseNode::addChild(frost::Node* child) {
    if (!child) return;
    addChild(child, child->zOrder(), child->tag());
}

void BaseNode::addChild(frost::Node* child, int z) {
    if (!child) return;
    addChild(child, z, child->tag());
}

void BaseNode::addChild(frost::Node* child, int z, int tag) {
    frost::Node::addChild(child, z, tag);
    // Tested after the add, so a child that did not end up under this node keeps its own look.
    if (child && child->parent() == this) nsNodeCascade::inheritColorAndOpacity(this, child);
}
