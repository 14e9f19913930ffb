/*
 * Applies colour, opacity, visibility and blend function to the sprite itself, then passes the
 * same value to its direct children. The two shorter addChild overloads fill in the child's own z
 * order or tag and end in the three-argument one, the place where a new child takes over colour
 * and opacity.
 */
#include "engine/BaseSprite.h"

#include "engine/NodeCascade.h"
#include "engine/KWUtils.h"

BaseSprite* BaseSprite::create() {
    auto* created = new BaseSprite();
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}

bool BaseSprite::node() { return frost::Sprite::init(); }

void BaseSprite::setColor(const frost::Rgb8& color) {
    frost::Sprite::setColor(color);
    nsNodeCascade::setChildrenColor(this, color);
}

void BaseSprite::setOpacity(uint8_t opacity) {
    frost::Sprite::setOpacity(opacity);
    nsNodeCascade::setChildrenOpacity(this, opacity);
}

void BaseSprite::setVisible(bool visible) {
    frost::Sprite::setVisible(visible);
    for (frost::Node* child : nsKWEngine::KWUtils::getChildren(this)) child->setVisible(visible);
}

void BaseSprite::setBlendFunc(const frost::BlendFunc& blend) {
    blendFuncValue = blend;
    frost::Sprite::setBlendFunc(blend);
    for (frost::Node* child : nsKWEngine::KWUtils::getChildren(this)) {
        // Children that do not implement the blend protocol keep what they have.
        if (auto* blended = dynamic_cast<frost::BlendProtocol*>(child)) blended->setBlendFunc(blend);
    }
}

void BaseSprite::addChild(frost::Node* child) {
    if (!child) return;
    addChild(child, child->zOrder(), child->tag());
}

void BaseSprite::addChild(frost::Node* child, int z) {
    if (!child) return;
    addChild(child, z, child->tag());
}

void BaseSprite::addChild(frost::Node* child, int z, int tag) {
    frost::Sprite::addChild(child, z, tag);
    // A null child, or one the engine did not attach here, inherits nothing.
    if (child && child->parent() == this) nsNodeCascade::inheritColorAndOpacity(this, child);
}
