#pragma once
// Layer 2 of the lobby: the sky and the two mountain ranges behind
// everything, and the start button that opens the ready window (window 13)
// over a veil that leaves the top bar clear.
//
// On its first frame in the first lobby of a launch it hands out the gifts
// that came with notifications (the reward pop-up); later lobbies, after a
// run, do not ask again.
#include <functional>

#include "frost/ui/UiTypes.h"
#include "shell/BaseLayer.h"

class KWButton;

class LobbyLayer : public BaseLayer {
public:
    static constexpr int START_BUTTON_TAG = 10;
    static constexpr float BACKGROUND_SCALE = 2.0f;
    // The near mountains sit this far below the screen's centre (points).
    static constexpr float NEAR_MOUNTAIN_DROP = 44;
    // Lower-left corner of the start button (points).
    static constexpr frost::Vec2 START_BUTTON_CORNER{425, 12};

    static LobbyLayer* create();

    bool init() override;
    void updateLayer(float dt) override;

    void createStartButton();
    void startButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    // Kept for the free-gift button the lobby does not show.
    void createFreeButton() {}
    void freeButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType /*type*/) {}

    KWButton* getStartButton() const;

    // The once-per-launch flag: true when the program starts.
    static bool isRewardPopupPending();
    static void setRewardPopupPending(bool pending);
    // What the reward pop-up does: the notifications' gift hand-out. Until
    // one is installed the lobby only notes in the log that there is none.
    static void setRewardPopupHandler(std::function<void()> handler);

private:
    void addBackground(const char* file, float drop);
};
