/*
 * Builds autoreleased root nodes that scale and rotate around their centre.
 */
#include "frost/core/Scene.h"

#include "frost/core/SceneRunner.h"

namespace frost {

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setAnchor({0.5f, 0.5f});
}

Scene* Scene::create() {
    auto* scene = new Scene();
    if (scene->init()) return autoreleased(scene);
    delete scene;
    return nullptr;
}

bool Scene::init() {
    if (!Node::init()) return false;
    // Read once, at init: a later setView() does not resize this scene.
    setContentSize(SceneRunner::instance()->winSize());
    return true;
}

}  // namespace frost
