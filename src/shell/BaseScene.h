#pragma once
// Base of every scene of the game.
//
// A started scene drives its layers: each frame, after the engine's update,
// every child that is a BaseLayer gets updateLayer(dt), in child order.
// The back key (released) goes to the open window with the highest z-order
// - a child layer whose tag is a window id (9 or more); on equal z-order the
// one earlier in the child list - or, with no window open, to the scene's
// own backButtonEvent().
#include "frost/core/Event.h"
#include "frost/core/KeyCode.h"
#include "frost/core/Scene.h"

namespace frost {
class KeyboardListener;
}

class BaseLayer;

class BaseScene : public frost::Scene {
public:
    // Tags from this one up are windows (layer ids 9 to 19).
    static constexpr int FIRST_WINDOW_TAG = 9;

    BaseScene() = default;
    ~BaseScene() override;

    bool init() override;

    // Data from whoever asked for the scene, before init(); the base ignores it.
    virtual void setData(void* /*data*/) {}
    // Per-frame update on (start) and off (stop).
    virtual void start();
    virtual void stop();
    virtual void backButtonEvent() {}
    // Only the back key is handled.
    virtual void onKeyReleased(frost::KeyCode key, frost::Event* event);

    // dt in seconds.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // The window the back key would reach now, or null.
    BaseLayer* getTopWindow() const;

private:
    // Made on the first entering and kept (retained) for the scene's life;
    // it is quiet while the scene is not running, so a scene entered again
    // is not registered twice.
    frost::KeyboardListener* keyboardListener = nullptr;
};
