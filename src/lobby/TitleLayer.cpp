/*
 * Starts listening for input whenever the layer enters the scene; when a touch ends, the base
 * layer handles it first and then the loading scene is requested.
 */
#include "lobby/TitleLayer.h"

#include "shell/SceneIds.h"
#include "shell/SceneManager.h"

TitleLayer* TitleLayer::create() {
    auto* layer = new TitleLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return frost::autoreleased(layer);
}

void TitleLayer::onEnter() {
    BaseLayer::onEnter();
    addInPutEventListener();
}

void TitleLayer::onTouchEnded(frost::Touch* touch, frost::Event* event) {
    BaseLayer::onTouchEnded(touch, event);
    SceneManager::getInstance()->changeScene(nsSceneId::Loading, nullptr);
}
