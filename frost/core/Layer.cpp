/*
 * Builds a node of the window's size that is placed by its corner yet still scales and turns about
 * its centre.
 */
#include "frost/core/Layer.h"

#include "frost/core/SceneRunner.h"

namespace frost {

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setAnchor({0.5f, 0.5f});
}

Layer* Layer::create() {
    auto* layer = new Layer();
    if (layer->init()) return autoreleased(layer);
    delete layer;
    return nullptr;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(SceneRunner::instance()->winSize());
    return true;
}

}  // namespace frost
