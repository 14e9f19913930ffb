#pragma once
// Window 15, the pause of a run. The HUD's pause button, the back key and
// the application going to the background open it while the application
// is paused (the game layer skips its frame update meanwhile).
//
// Every way out clears the pause and announces "onResume" first: resume
// and the close button only leave; giving up then tells the run controller
// to end the run ("onGamePlayerDie" with the give-up flag 1). The back key
// leaves the window open.
#include "frost/base/Geometry.h"
#include "ui/BaseWindowLayer.h"

class PauseWindowLayer : public BaseWindowLayer {
public:
    // Tag (and z-order) of the title and the two buttons.
    static constexpr int CONTENT_TAG = 100;
    // The window's place on the screen (design points).
    static constexpr frost::Rect WINDOW_RECT{224, 138, 320, 276};
    // The give-up flag of "onGamePlayerDie".
    static constexpr int GIVE_UP_FLAG = 1;

    static PauseWindowLayer* create();

    bool init() override;
    // Border, title line, close button, title, resume and give-up buttons.
    void createWindow() override;

    void resumeButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void giveUpButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);

    // Resumes the application (when paused), then leaves.
    void closeWindow() override;
    // The close button only closes (closeWindow resumes).
    void closeXEvent() override {}
    // The back key leaves the window open.
    void backButtonEvent() override {}

    frost::Node* getResumeButton() const { return resumeButton; }
    frost::Node* getGiveUpButton() const { return giveUpButton; }

protected:
    PauseWindowLayer() = default;

private:
    frost::Node* resumeButton = nullptr;  // children of the container
    frost::Node* giveUpButton = nullptr;
};
