/*
 * Hosts the run inside the scene: init() builds the drawing layers and the controller once, and
 * afterwards touches and frame time are passed on to it. The listeners last from onEnter() to
 * onExit(), so the layer can leave and re-enter the scene without registering twice. The
 * scene-loaded event is turned into a request for a run, which reaches the controller through the
 * handler it registered in its own init().
 */
#include "game/GameLayer.h"

#include <algorithm>

#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/EventListener.h"
#include "frost/core/KeyCode.h"
#include "frost/core/SceneRunner.h"
#include "game/GameLogic.h"
#include "shell/AppManager.h"

using nsKWEngine::AppEventDispatcher;
using nsKWEngine::GameEventDispatcher;
namespace nsEvent = nsKWEngine::nsEvent;

GameLayer* GameLayer::create() {
    auto* layer = new GameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return frost::autoreleased(layer);
}

GameLayer::~GameLayer() {
    // Matters only when the layer is destroyed without a prior onExit(), which clears the flag.
    if (listening && AppEventDispatcher::hasInstance())
        AppEventDispatcher::getInstance()->removeEventListener(nsEvent::onAppSceneLoadingComplete, this);
    if (logic) logic->release();
    logic = nullptr;
    if (keyboardListener) keyboardListener->release();
}

bool GameLayer::init() {
    if (!BaseLayer::init()) return false;
    logic = new GameLogic();
    logic->columnWidth = COLUMN_WIDTH;
    logic->columnsAhead = COLUMNS_AHEAD;
    logic->scrollSpeed = FIRST_SCROLL_SPEED;
    // The layers must be handed over before logic->init(), because its background placement skips
    // a layer that is still null.
    for (int index = 0; index < nsGameDrawLayer::Count; ++index) {
        frost::Node* drawLayer = frost::Node::create();
        addChild(drawLayer, index, index);
        logic->setDrawLayer(index, drawLayer);
    }
    logic->init();
    return true;
}

void GameLayer::onEnter() {
    BaseLayer::onEnter();
    if (!listening) {
        AppEventDispatcher::getInstance()->addEventListener(nsEvent::onAppSceneLoadingComplete, this,
                                                            &GameLayer::appSceneLoadingCompleteHandler);
        listening = true;
    }
    addInPutEventListener();
    // Created once and kept retained across exits; onExit() only unregisters it, and the next
    // onEnter() registers the same object again.
    if (!keyboardListener) {
        keyboardListener = frost::KeyboardListener::create();
        keyboardListener->retain();
        keyboardListener->onKeyReleased = [](frost::KeyCode key, frost::Event*) {
            if (static_cast<int>(key) == BACK_KEY_CODE)
                AppEventDispatcher::getInstance()->dispatch(nsEvent::onAppBackButton);
        };
    }
    if (!keyboardListener->isRegistered())
        frost::SceneRunner::instance()->eventDispatcher()->addForNode(keyboardListener, this);
}

void GameLayer::onExit() {
    if (listening) AppEventDispatcher::getInstance()->removeEventListener(nsEvent::onAppSceneLoadingComplete, this);
    listening = false;
    if (keyboardListener && keyboardListener->isRegistered())
        frost::SceneRunner::instance()->eventDispatcher()->removeListener(keyboardListener);
    removeInPutEventlistener();
    BaseLayer::onExit();
}

void GameLayer::updateLayer(float dt) {
    if (!logic || AppManager::getInstance()->isPaused()) return;
    // After a stall of 0.5 s the run advances by only 0.1 s, which bounds how far things move in
    // one step.
    logic->updateLogic(std::min(dt, GameLogic::MAX_FRAME_TIME));
}

bool GameLayer::onTouchBegan(frost::Touch* touch, frost::Event* event) {
    // The run hears the touch before the base class, and the base alone decides the return value.
    if (logic) logic->touchBegan();
    return BaseLayer::onTouchBegan(touch, event);
}

void GameLayer::onTouchEnded(frost::Touch* touch, frost::Event* event) {
    if (logic) logic->touchEnded();
    BaseLayer::onTouchEnded(touch, event);
}

void GameLayer::onTouchCancelled(frost::Touch* touch, frost::Event* event) {
    // The base would treat it as an ended touch: the run hears it once.
    if (logic) logic->touchCancelled();
    (void)touch;
    (void)event;
}

void GameLayer::appSceneLoadingCompleteHandler(nsKWEngine::KWEvent* /*event*/) {
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameReady);
}
