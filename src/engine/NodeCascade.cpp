/*
 * Copies colour and opacity one level down, either to the present children of a node or to a
 * single child. The dynamic_cast picks out the children that implement ColorProtocol; others are
 * passed over without an error.
 */
#include "engine/NodeCascade.h"

#include "engine/KWUtils.h"

namespace nsNodeCascade {

void setChildrenColor(frost::Node* parent, const frost::Rgb8& color) {
    for (frost::Node* child : nsKWEngine::KWUtils::getChildren(parent)) {
        if (auto* colored = dynamic_cast<frost::ColorProtocol*>(child)) colored->setColor(color);
    }
}

void setChildrenOpacity(frost::Node* parent, uint8_t opacity) {
    for (frost::Node* child : nsKWEngine::KWUtils::getChildren(parent)) {
        if (auto* colored = dynamic_cast<frost::ColorProtocol*>(child)) colored->setOpacity(opacity);
    }
}

void inheritColorAndOpacity(const frost::Node* parent, frost::Node* child) {
    auto* colored = dynamic_cast<frost::ColorProtocol*>(child);
    // A null child also ends here, since dynamic_cast of a null pointer gives null.
    if (!colored) return;
    colored->setColor(parent->color());
    colored->setOpacity(parent->opacity());
}

}  // namespace nsNodeCascade
