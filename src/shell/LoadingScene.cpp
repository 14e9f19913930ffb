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
    // The screen report to analytics (platformHelper::GA_TrackScene) is left
    // out: the game's screen reports are empty, and the platform room sits
    // above this one.
    LayerManager::getInstance()->addLayer(this, nsLayerId::LoadingLayer, nullptr, 0, -1);
    nsKWEngine::AppEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onAppSceneLoadingComplete);
}

void LoadingScene::onExit() {
    BaseScene::onExit();
    frost::log("onExit");
}
