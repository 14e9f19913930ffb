#include "shell/BaseScene.h"

#include "shell/BaseLayer.h"
#include "engine/KWUtils.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/EventListener.h"
#include "frost/core/SceneRunner.h"

bool BaseScene::init() { return frost::Scene::init(); }

void BaseScene::start() { enableUpdate(); }

void BaseScene::stop() { disableUpdate(); }

void BaseScene::update(float dt) {
    frost::Scene::update(dt);
    // A layer may remove itself or others while updating; the copy keeps
    // every child of this frame alive until the walk is over.
    const frost::RefVector<frost::Node*> children = nsKWEngine::KWUtils::getChildren(this);
    for (frost::Node* child : children) {
        if (auto* layer = dynamic_cast<BaseLayer*>(child)) layer->updateLayer(dt);
    }
}

BaseScene::~BaseScene() {
    // The engine drops the registration itself when the node goes.
    if (keyboardListener) keyboardListener->release();
}

void BaseScene::onEnter() {
    frost::Scene::onEnter();
    if (!keyboardListener) {
        keyboardListener = frost::KeyboardListener::create();
        keyboardListener->retain();
        keyboardListener->onKeyReleased = [this](frost::KeyCode key, frost::Event* event) {
            onKeyReleased(key, event);
        };
    }
    if (!keyboardListener->isRegistered())
        frost::SceneRunner::instance()->eventDispatcher()->addForNode(keyboardListener, this);
}

void BaseScene::onExit() { frost::Scene::onExit(); }

BaseLayer* BaseScene::getTopWindow() const {
    const frost::RefVector<frost::Node*> children = nsKWEngine::KWUtils::getChildren(const_cast<BaseScene*>(this));
    BaseLayer* top = nullptr;
    for (frost::Node* child : children) {
        if (child->tag() < FIRST_WINDOW_TAG) continue;
        auto* window = dynamic_cast<BaseLayer*>(child);
        if (!window) continue;
        // Strictly higher only, so the first of equals is kept.
        if (!top || window->zOrder() > top->zOrder()) top = window;
    }
    return top;
}

void BaseScene::onKeyReleased(frost::KeyCode key, frost::Event* /*event*/) {
    if (key != frost::KeyCode::BACK) return;
    BaseLayer* window = getTopWindow();
    if (!window) {
        backButtonEvent();
        return;
    }
    // The window may close (and be destroyed) in its handler.
    frost::RetainGuard<BaseLayer> keep(window);
    window->backButtonEvent();
}
