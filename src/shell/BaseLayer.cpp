/*
 * Manages the life of a layer's touch listener and supplies the default touch handlers. The
 * listener is created when first asked for and dropped by an explicit removal, by onExit or by the
 * destructor, whichever comes first. Its callbacks capture a bare `this`, so it must be
 * unregistered before the layer is gone.
 */
#include "shell/BaseLayer.h"

#include "frost/core/EventDispatcher.h"
#include "frost/core/EventListener.h"
#include "frost/core/SceneRunner.h"
#include "frost/render/ColorLayer.h"

namespace {
frost::EventDispatcher* dispatcher() { return frost::SceneRunner::instance()->eventDispatcher(); }
}  // namespace

// A virtual call in a destructor stops at this class: a subclass override of the removal does not
// run here.
BaseLayer::~BaseLayer() { removeInPutEventlistener(); }

bool BaseLayer::init() {
    frost::Layer::init();
    return true;
}

void BaseLayer::addInPutEventListener() {
    if (!inputListener) {
        inputListener = frost::TouchListener::create();
        // Balanced by the release() in removeInPutEventlistener.
        inputListener->retain();
        inputListener->setSwallows(true);
        // The handlers are virtual: subclasses get their own.
        inputListener->onTouchBegan = [this](frost::Touch* t, frost::Event* e) { return onTouchBegan(t, e); };
        inputListener->onTouchMoved = [this](frost::Touch* t, frost::Event* e) { onTouchMoved(t, e); };
        inputListener->onTouchEnded = [this](frost::Touch* t, frost::Event* e) { onTouchEnded(t, e); };
        inputListener->onTouchCancelled = [this](frost::Touch* t, frost::Event* e) { onTouchCancelled(t, e); };
    }
    if (!inputListener->isRegistered()) dispatcher()->addForNode(inputListener, this);
}

void BaseLayer::removeInPutEventlistener() {
    if (!inputListener) return;
    dispatcher()->removeListener(inputListener);
    inputListener->release();
    // Null makes a repeated removal harmless and lets a later add build a new listener.
    inputListener = nullptr;
}

bool BaseLayer::onTouchBegan(frost::Touch*, frost::Event*) { return true; }

void BaseLayer::onTouchMoved(frost::Touch*, frost::Event*) {}

void BaseLayer::onTouchEnded(frost::Touch*, frost::Event*) {}

// Calls the virtual onTouchEnded, so a subclass overriding only that one also handles cancelled
// touches.
void BaseLayer::onTouchCancelled(frost::Touch* touch, frost::Event* event) { onTouchEnded(touch, event); }

void BaseLayer::onExit() {
    removeInPutEventlistener();
    frost::Layer::onExit();
}

// Does not register touches again after an onExit; that takes another addInPutEventListener()
// call.
void BaseLayer::onEnter() { frost::Layer::onEnter(); }

void BaseLayer::addGrayBg(const frost::Rect& rect) {
    frost::ColorLayer* veil = frost::ColorLayer::create(GRAY_VEIL_COLOR, rect.size.width, rect.size.height);
    if (!veil) return;
    veil->setPosition(rect.origin);
    addChild(veil, -1);
}
