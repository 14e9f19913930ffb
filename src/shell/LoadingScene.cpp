#include "shell/LoadingScene.h"

#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "frost/base/Log.h"

LoadingScene* LoadingScene::create() {
    auto* scene = new LoadingScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    return frost::autoreleased(scene);
}

bool LoadingScene::init() {
    BaseScene::init();
    return true;
}

void LoadingScene::onEnter() {
    BaseScene::onEnter();
    frost::log("LoadingScene : onEnter");
    // PENDING(host bridge): report the screen "LoadingScene" to analytics
    // (platformHelper::GA_TrackScene) once the host bridge is built.
    LayerManager::getInstance()->addLayer(this, nsLayerId::LoadingLayer, nullptr, 0, -1);
    nsKWEngine::AppEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onAppSceneLoadingComplete);
}

void LoadingScene::onExit() {
    BaseScene::onExit();
    frost::log("onExit");
}
