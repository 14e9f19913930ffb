/*
 * Turns layer ids into nodes through the controller, puts them under a parent with a z-order and
 * tag, and carries out their closing. The three add calls share the controller lookup, and both
 * window calls end in addWindow, differing only in how they treat the tag. Closing a window runs
 * an action on its container or, without one, on the window itself, and the last step of that
 * action is the same removal function that removeLayer calls directly.
 */
#include "shell/LayerManager.h"

#include "shell/BaseLayer.h"
#include "shell/BaseLayerController.h"
#include "shell/WindowLayer.h"
#include "engine/Logger.h"
#include "engine/QuickAction.h"
#include "frost/core/action/TimedAction.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"

namespace {
constexpr const char* TAG = "LayerManager";
constexpr int USE_ID_AS_TAG = -1;

// Counted before the new child is added: under a parent with three children, 0 becomes 3. Any
// other value, negative ones included, passes through unchanged.
int zOrderOnTop(const frost::Node* parent, int zOrder) {
    return zOrder == 0 ? static_cast<int>(parent->childCount()) : zOrder;
}

// The removal at the end of a close; it needs nothing of the manager, so a
// queued call never refers to it.
void removeLayerNow(frost::Node* node) {
    auto* layer = dynamic_cast<BaseLayer*>(node);
    if (!layer) return;
    // The veil goes first, because leaving the parent can release the last reference to the layer
    // and end its life.
    layer->removeGrayBg();
    layer->removeFromParent(true);
}

// The node the window effects act on: the container, or the window itself
// when it has none.
frost::Node* effectNode(frost::Node* window, IWindowLayer* frame) {
    frost::Node* container = frame->getContainer();
    return container ? container : window;
}
}  // namespace

LayerManager::~LayerManager() {
    delete layerController;
    layerController = nullptr;
}

void LayerManager::setLayerController(BaseLayerController* controller) {
    // Setting the controller already held must do nothing; otherwise it would be deleted and its
    // dead pointer stored again.
    if (controller == layerController) return;
    delete layerController;
    layerController = controller;
}

void LayerManager::addWaitngPopupLayer() {
    if (layerController) layerController->addWaitngPopupLayer();
}

void LayerManager::removeWaitngPopupLayer() {
    if (layerController) layerController->removeWaitngPopupLayer();
}

BaseLayer* LayerManager::addLayer(frost::Node* parent, int id, void* data, int zOrder, int tag) {
    if (!layerController) return nullptr;
    // Checked before the controller is asked, so no layer is built that has nowhere to go.
    if (!parent) {
        nsKWEngine::Logger::getInstance()->w(TAG, "addLayer: no parent for layer %d", id);
        return nullptr;
    }
    BaseLayer* layer = layerController->getLayerByID(id, data);
    if (!layer) return nullptr;
    parent->addChild(layer, zOrderOnTop(parent, zOrder), tag == USE_ID_AS_TAG ? id : tag);
    return layer;
}

BaseLayer* LayerManager::addWindowLayer(frost::Node* parent, int id, bool showEffect, bool closeWithEffect,
                                        bool grayBg, const frost::Rect& grayRect, void* data, int zOrder, int tag) {
    // Turning -1 into the id here lets getPopupLayer find the window by its id when it sits
    // directly on the running scene.
    return addWindow(parent, id, showEffect, closeWithEffect, grayBg, grayRect, data, zOrder,
                     tag == USE_ID_AS_TAG ? id : tag);
}

BaseLayer* LayerManager::addMessageBox(frost::Node* parent, int id, bool showEffect, bool closeWithEffect,
                                       bool grayBg, const frost::Rect& grayRect, void* data, int zOrder, int tag) {
    // No translation here, so a tag of -1 reaches addChild as -1 and the box can't be looked up by
    // its id.
    return addWindow(parent, id, showEffect, closeWithEffect, grayBg, grayRect, data, zOrder, tag);
}

BaseLayer* LayerManager::addWindow(frost::Node* parent, int id, bool showEffect, bool closeWithEffect, bool grayBg,
                                   const frost::Rect& grayRect, void* data, int zOrder, int tag) {
    if (!layerController) return nullptr;
    BaseLayer* window = layerController->getLayerByID(id, data);
    if (!window) return nullptr;
    // Without a parent the window lands on the running scene, whose direct children are the ones
    // getPopupLayer searches.
    if (!parent) parent = frost::SceneRunner::instance()->runningScene();
    if (!parent) {
        nsKWEngine::Logger::getInstance()->w(TAG, "no running scene for window %d", id);
        return nullptr;
    }
    parent->addChild(window, zOrderOnTop(parent, zOrder), tag);
    if (grayBg) window->addGrayBg(grayRect);
    // A layer that isn't an IWindowLayer is still added and veiled; it just has no close setting
    // to receive, and showEffect skips it too.
    if (auto* frame = dynamic_cast<IWindowLayer*>(window)) frame->setCloseWithEffect(closeWithEffect);
    if (showEffect) this->showEffect(window);
    return window;
}

frost::Node* LayerManager::getPopupLayer(int tag) const {
    frost::Scene* scene = frost::SceneRunner::instance()->runningScene();
    return scene ? scene->childByTag(tag) : nullptr;
}

void LayerManager::removeWindowLayer(frost::Node* node) {
    auto* frame = dynamic_cast<IWindowLayer*>(node);
    // Both types are needed: IWindowLayer decides how to close, and the removal acts on a
    // BaseLayer. A null node fails the first cast and is ignored.
    if (!frame || !dynamic_cast<BaseLayer*>(node)) return;
    if (frame->getCloseWithEffect()) {
        closeEffect(node);
        return;
    }
    nsKWEngine::QuickAction removal(nullptr, false);
    removal.callFunc([node] { removeLayerNow(node); });
    effectNode(node, frame)->runAction(removal.action);
}

void LayerManager::removeLayer(frost::Node* node) { removeLayerNow(node); }

void LayerManager::showEffect(frost::Node* node) {
    auto* frame = dynamic_cast<IWindowLayer*>(node);
    if (!frame) return;
    frost::Node* target = effectNode(node, frame);
    // Set at once, before the action's first step, so the window is not seen at full size before
    // it grows.
    target->setScale(SHOW_START_SCALE);
    nsKWEngine::QuickAction grow(nullptr, true);
    grow.scaleTo(EFFECT_SECONDS, 1.0f).fadeIn(EFFECT_SECONDS);
    target->runAction(grow.action);
}

void LayerManager::closeEffect(frost::Node* node) {
    auto* frame = dynamic_cast<IWindowLayer*>(node);
    if (!frame) {
        removeLayer(node);
        return;
    }
    nsKWEngine::QuickAction shrink(nullptr, true);
    shrink.scaleTo(EFFECT_SECONDS, SHOW_START_SCALE).fadeOut(EFFECT_SECONDS);
    nsKWEngine::QuickAction close(nullptr, false);
    // The removal is chained behind the shrink, so the window stays in the tree for the 0.3
    // seconds of the effect and leaves after it.
    close.link(shrink).callFunc([node] { removeLayerNow(node); });
    effectNode(node, frame)->runAction(close.action);
}
