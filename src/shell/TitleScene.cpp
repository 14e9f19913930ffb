/*
 * Builds the title scene and, on entering, adds its title layer and then announces that loading is
 * complete.
 */
#include "shell/TitleScene.h"

#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "frost/base/Log.h"

TitleScene* TitleScene::create() {
    auto* scene = new TitleScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    return frost::autoreleased(scene);
}

bool TitleScene::init() {
    BaseScene::init();
    return true;
}

void TitleScene::onEnter() {
    BaseScene::onEnter();
    frost::log("TitleScene : onEnter");
    // Tag -1 becomes the layer's id, 0. That is below FIRST_WINDOW_TAG, so the back key still goes
    // to the scene, not to this layer.
    LayerManager::getInstance()->addLayer(this, nsLayerId::TitleLayer, nullptr, 0, -1);
    // The layer is in and entered: it hears this.
    nsKWEngine::AppEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onAppSceneLoadingComplete);
}

void TitleScene::onExit() {
    BaseScene::onExit();
    frost::log("onExit");
}
