#pragma once
// The run's scene (scene 3): the game layer (7), which owns the run
// controller and the world, and the HUD (8). Entering it readies a run at
// once: the scene says it has loaded and the game layer answers with
// "onGameReady".
//
// The back key goes to the top-most window, or with none open to the pause
// window 0.01 s later. The host's back notification ("onAppBackButton", and
// the game layer's key code 7) takes the same path but is locked out for
// 0.1 s after the scene starts and 0.3 s after each one it let through, so
// a burst of notifications opens one pause window.
#include "shell/BaseScene.h"

namespace nsKWEngine {
class KWEvent;
}

class GameScene : public BaseScene {
public:
    static constexpr float ENTRY_BACK_COOLDOWN = 0.1f;  // seconds
    static constexpr float BACK_COOLDOWN = 0.3f;        // seconds
    static constexpr float PAUSE_DELAY = 0.01f;         // seconds from the back key to the pause
    static constexpr float MAX_FRAME_TIME = 0.1f;       // seconds

    static GameScene* create();
    GameScene() = default;
    ~GameScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // dt in seconds, capped at 0.1.
    void update(float dt) override;

    // The back key with no window open: pause and open the pause window.
    void backButtonEvent() override;
    void appBackButtonHandler(nsKWEngine::KWEvent* event);

    float getBackCooldown() const { return backCooldown; }

private:
    // Pauses the run (when it is not yet) and opens the pause window; a run
    // with no pause window to come back from is resumed.
    void openPauseWindow();

    float backCooldown = 0;
    bool listening = false;
};
