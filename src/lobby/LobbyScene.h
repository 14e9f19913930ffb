#pragma once
// The lobby (scene 2): the hub between runs. It adds its five layers by id
// (background and start button 2, quest board 3, character panel 4, banner
// carousel 5, top bar 6), tells them the scene has loaded so they fill
// themselves from the user data, plays the lobby music and keeps the
// advertising banner shown exactly while no window (a child tagged 9 or
// more) is open.
//
// The back key goes to the top-most window, or with none open to the exit
// confirmation 0.01 s later. The host's back notification takes the same
// path but is locked out for 0.1 s after entering and 0.3 s after each one
// it let through, so a burst of notifications opens one confirmation.
#include <string>

#include "frost/base/Geometry.h"
#include "frost/core/Scene.h"
#include "shell/BaseScene.h"

namespace nsKWEngine {
class KWEvent;
}
class BaseLayer;
class KWButton;
class UserData;

class LobbyScene : public BaseScene {
public:
    static constexpr const char* MUSIC_FILE = "sound/bgm_000.mp3";
    static constexpr float MUSIC_VOLUME = 0.5f;
    static constexpr float EFFECT_VOLUME = 1.0f;
    // Seconds the host's back notification is ignored after entering and
    // after each one that was handled.
    static constexpr float ENTRY_BACK_LOCK = 0.1f;
    static constexpr float BACK_LOCK = 0.3f;
    // Seconds between the back key and the exit confirmation.
    static constexpr float EXIT_BOX_DELAY = 0.01f;
    static constexpr int EXIT_QUESTION_TEXT = 7000;

    static LobbyScene* create();
    LobbyScene() = default;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // dt in seconds.
    void update(float dt) override;

    void backButtonEvent() override;
    // Asks whether to leave the game: no, or yes (appEnd).
    virtual void AppEndMessageBox();
    virtual void appEnd();
    void appAppBackButtonHandler(nsKWEngine::KWEvent* event);

    // Height of the top bar that the veils of some windows leave clear.
    static constexpr float TOP_BAR_HEIGHT = 56;
    // Opens window `id` on the running scene over a gray veil: the whole
    // screen, or the screen less the top bar (`coverTopBar` false) so the
    // currencies stay readable. Null (logged by the layer table) when the
    // window is not built.
    static BaseLayer* openWindow(int id, bool showEffect, bool closeWithEffect, bool coverTopBar, void* data);
    // The shop (window 16) on its gold page; an open shop turns to that page
    // instead of a second one opening.
    static void openShopGoldPage();
    // The lobby's pictures from the interface sheets, added to `parent`
    // centred at `centre` (points): a stretched one (middle thirds stretch)
    // of `size`, and a plain one. Null, logged, when the frame is missing.
    static frost::Node* addStretchedFrame(frost::Node* parent, const std::string& frame, const frost::Size& size,
                                          const frost::Vec2& centre, int z = 0, int tag = -1);
    static frost::Node* addFrame(frost::Node* parent, const std::string& frame, const frost::Vec2& centre, int z = 0,
                                 int tag = -1);
    // A button of the pictures stem + "_normal.png", "_selected.png" and
    // "_disalble.png" of the interface sheets; null, logged, when missing.
    static KWButton* createFrameButton(const std::string& stem);
    // The player's progress, or null before the application data exists.
    static UserData* userData();

    float getBackButtonLock() const { return backButtonLock; }
    bool isBannerShown() const { return bannerShown; }
    // True while a child tagged as a window is in the scene.
    bool hasOpenWindow() const;

private:
    void applySoundOptions() const;

    float backButtonLock = 0;  // seconds
    bool bannerShown = false;
};
