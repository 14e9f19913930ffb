#pragma once
// The run's world layer (layer 7). It owns the run controller and the
// twelve drawing layers of the world (child tags and z-orders 0-11, back to
// front: nsGameDrawLayer), forwards the touches to the run and drives its
// frame update while the application is not paused.
//
// Once the scene says it has loaded ("onAppSceneLoadingComplete") it asks
// for a run ("onGameReady"). Releasing the key with code 7 is the host's
// back notification ("onAppBackButton").
#include "shell/BaseLayer.h"

namespace frost {
class KeyboardListener;
}
namespace nsKWEngine {
class KWEvent;
}
class GameLogic;

class GameLayer : public BaseLayer {
public:
    static constexpr float COLUMN_WIDTH = 24.0f;  // points
    static constexpr int COLUMNS_AHEAD = 32;
    static constexpr float FIRST_SCROLL_SPEED = 10.0f;  // points per second
    static constexpr int BACK_KEY_CODE = 7;

    static GameLayer* create();
    GameLayer() = default;
    // Deletes the run controller (which takes its world objects away) while
    // the drawing layers still exist.
    ~GameLayer() override;

    // The drawing layers, then the run controller with its background and
    // event handlers.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // dt in seconds; the run gets at most 0.1 s per frame.
    void updateLayer(float dt) override;

    bool onTouchBegan(frost::Touch* touch, frost::Event* event) override;
    void onTouchEnded(frost::Touch* touch, frost::Event* event) override;
    void onTouchCancelled(frost::Touch* touch, frost::Event* event) override;

    void appSceneLoadingCompleteHandler(nsKWEngine::KWEvent* event);

    GameLogic* getLogic() const { return logic; }

private:
    GameLogic* logic = nullptr;  // owned
    frost::KeyboardListener* keyboardListener = nullptr;  // retained
    bool listening = false;
};
