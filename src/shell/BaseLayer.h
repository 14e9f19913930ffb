#pragma once
// Base of every layer and window of the game.
//
// A layer gets its creator's data through setData, a per-frame hook
// (updateLayer) that its scene drives, the back key when it is the top-most
// window, and touches between addInPutEventListener() and
// removeInPutEventlistener() - at the latest until it leaves the scene.
#include "frost/base/Geometry.h"
#include "frost/core/Event.h"
#include "frost/core/Layer.h"
#include "frost/core/Touch.h"

namespace frost {
class TouchListener;
}

class BaseLayer : public frost::Layer {
public:
    // The veil behind a window: solid (128, 128, 128) at opacity 100 of 255.
    static constexpr frost::Rgba8 GRAY_VEIL_COLOR{128, 128, 128, 100};

    BaseLayer() = default;
    ~BaseLayer() override;

    bool init() override;

    virtual void setData(void* /*data*/) {}
    // Registers the layer's swallowing touch listener at scene-graph
    // priority (made on the first call). Call it once after creation and
    // once after each removeInPutEventlistener().
    virtual void addInPutEventListener();
    virtual void removeInPutEventlistener();
    // dt in seconds; called by a started BaseScene every frame.
    virtual void updateLayer(float /*dt*/) {}
    virtual void backButtonEvent() {}

    // The base claims every touch that reaches it; moved and ended do
    // nothing; cancelled is handled as ended.
    virtual bool onTouchBegan(frost::Touch* touch, frost::Event* event);
    virtual void onTouchMoved(frost::Touch* touch, frost::Event* event);
    virtual void onTouchEnded(frost::Touch* touch, frost::Event* event);
    virtual void onTouchCancelled(frost::Touch* touch, frost::Event* event);

    // Stops the touches first.
    void onExit() override;
    void onEnter() override;

    // Adds the gray veil over `rect` (points, in the layer's space), below
    // everything else of the layer.
    void addGrayBg(const frost::Rect& rect);
    // Nothing: the veil goes away with the layer.
    void removeGrayBg() {}

    frost::TouchListener* getInputListener() const { return inputListener; }

protected:
    frost::TouchListener* inputListener = nullptr;  // retained while set
};
