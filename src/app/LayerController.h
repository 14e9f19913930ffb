#pragma once
// The layer table of the game and the single waiting popup.
//
// Ids 0 to 8 are layers, 9 to 19 windows; the id is also a window's
// default tag.
#include "shell/BaseLayerController.h"
#include "shell/LayerIds.h"


class LayerController : public BaseLayerController {
public:
    LayerController() = default;
    ~LayerController() override;

    // Builds the layer (init, whose result is not looked at), autoreleases
    // it, then hands it `data` (setData). Ids whose class is not part of
    // this build and ids outside 0 to 19 give null with a log line.
    BaseLayer* getLayerByID(int id, void* data) override;

    // One waiting popup at a time: layer 19 on the running scene (z-order
    // and tag 19) with the gray veil over the visible screen. A popup whose
    // scene was replaced, or that was closed some other way, no longer
    // counts: the next call shows a new one.
    void addWaitngPopupLayer() override;
    // Removes the popup (with clean-up) if it is still shown, and forgets it.
    void removeWaitngPopupLayer() override;

    BaseLayer* getWaitingPopup() const { return waitingPopup; }

    // The class name behind a layer id ("" outside 0 to 19), for log lines.
    static const char* getLayerName(int id);

protected:
    // True while the popup is shown in the running scene.
    bool isWaitingPopupShown() const;
    void forgetWaitingPopup();

    // Retained while set, so a popup destroyed with its scene never leaves
    // this pointer dangling.
    BaseLayer* waitingPopup = nullptr;
};
