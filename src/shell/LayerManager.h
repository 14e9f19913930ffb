#pragma once
// Opens layers and windows by layer id and decides how windows come and go.
//
// Windows pop in (the container grows from 0.2 to full size and fades in
// over 0.3 s) over an optional gray veil, and leave either with the reverse
// effect or, without it, at the next action step. The controller (set once
// at launch) builds the layers and keeps the single waiting popup.
#include "engine/Singleton.h"
#include "frost/base/Geometry.h"

namespace frost {
class Node;
}

class BaseLayer;
class BaseLayerController;

class LayerManager : public nsKWEngine::Singleton<LayerManager> {
public:
    static constexpr float SHOW_START_SCALE = 0.2f;
    static constexpr float EFFECT_SECONDS = 0.3f;

    LayerManager() = default;
    // Deletes the controller.
    virtual ~LayerManager();

    virtual void addWaitngPopupLayer();
    virtual void removeWaitngPopupLayer();

    // Takes ownership. A different controller given earlier is deleted, so
    // replacing one never leaks it.
    void setLayerController(BaseLayerController* controller);
    BaseLayerController* getLayerController() const { return layerController; }

    // Builds layer `id` with `data` and adds it to `parent`. zOrder 0 means
    // "on top": the parent's child count; tag -1 means the id. Null without
    // a controller, parent or layer.
    BaseLayer* addLayer(frost::Node* parent, int id, void* data, int zOrder, int tag);
    // As addLayer, onto the running scene when `parent` is null, then the
    // gray veil over `grayRect` (callers pass the visible screen) when
    // `grayBg`, the window's closeWithEffect, and the show effect when
    // `showEffect`.
    BaseLayer* addWindowLayer(frost::Node* parent, int id, bool showEffect, bool closeWithEffect, bool grayBg,
                              const frost::Rect& grayRect, void* data, int zOrder, int tag);
    // As addWindowLayer, but the tag is used exactly as given.
    BaseLayer* addMessageBox(frost::Node* parent, int id, bool showEffect, bool closeWithEffect, bool grayBg,
                             const frost::Rect& grayRect, void* data, int zOrder, int tag);

    // The running scene's child with that tag (open windows: their id), or null.
    frost::Node* getPopupLayer(int tag) const;

    // Closes a window: with the close effect when its closeWithEffect is
    // set, else through a call queued on its container, so it goes at the
    // next action step and not inside this call. Other nodes are ignored.
    void removeWindowLayer(frost::Node* node);
    // Removes a BaseLayer (and its veil) from its parent at once, with
    // clean-up. Other nodes are ignored.
    void removeLayer(frost::Node* node);

    // The pop-in of a window; nothing for other nodes.
    void showEffect(frost::Node* node);
    // Shrinks and fades a window, then removes it; any other node is
    // removed at once.
    void closeEffect(frost::Node* node);

    BaseLayerController* layerController = nullptr;  // owned

private:
    BaseLayer* addWindow(frost::Node* parent, int id, bool showEffect, bool closeWithEffect, bool grayBg,
                         const frost::Rect& grayRect, void* data, int zOrder, int tag);
};
