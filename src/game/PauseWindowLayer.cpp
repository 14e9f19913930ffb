/*
 * Builds the pause window and turns its two buttons into the ways out of a pause. createWindow
 * fills the container with border, title and the resume and give-up buttons. Both buttons end in
 * closeWindow, which lifts the app's pause before the base class closes the window; giving up then
 * also reports the player's death with GIVE_UP_FLAG. isClosing is checked on each of these paths,
 * so a window on its way out ignores further touches.
 */
#include "game/PauseWindowLayer.h"

#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWEvent.h"
#include "game/RunWindowParts.h"
#include "shell/AppManager.h"
#include "ui/KWButton.h"

namespace {
constexpr const char* TITLE = "u_pause_img_title.png";
constexpr const char* RESUME[3] = {"u_pause_btn_resume_normal.png", "u_pause_btn_resume_selected.png",
                                   "u_pause_btn_resume_disalble.png"};
constexpr const char* GIVE_UP[3] = {"u_pause_btn_giveup_normal.png", "u_pause_btn_giveup_selected.png",
                                    "u_pause_btn_giveup_disalble.png"};
constexpr frost::Vec2 TITLE_AT{73, 211};
constexpr frost::Vec2 RESUME_AT{65, 109};
// The give-up button is the resume button's size, 87 points lower.
constexpr frost::Vec2 GIVE_UP_AT{65, 22};
}  // namespace

PauseWindowLayer* PauseWindowLayer::create() {
    auto* window = new PauseWindowLayer();
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

bool PauseWindowLayer::init() {
    if (!BaseWindowLayer::init()) return false;
    // Sized and placed before createWindow, which lays the parts out inside it; the position is
    // the middle of WINDOW_RECT.
    container->setContentSize(WINDOW_RECT.size);
    container->setPosition(WINDOW_RECT.midX(), WINDOW_RECT.midY());
    createWindow();
    return true;
}

void PauseWindowLayer::createWindow() {
    createBorder();
    createTitleLine();
    createCloseXButton();
    nsRunWindowParts::addFrameAt(container, TITLE, TITLE_AT, CONTENT_TAG);

    KWButton* resume = nsRunWindowParts::addButtonAt(
        container, RESUME, frost::ui::ImageSource::FRAME, RESUME_AT, CONTENT_TAG,
        [this](frost::Object* sender, frost::ui::TouchEventType type) { resumeButtonTouchEvent(sender, type); });
    KWButton* giveUp = nsRunWindowParts::addButtonAt(
        container, GIVE_UP, frost::ui::ImageSource::FRAME, GIVE_UP_AT, CONTENT_TAG,
        [this](frost::Object* sender, frost::ui::TouchEventType type) { giveUpButtonTouchEvent(sender, type); });
    // addButtonAt may give null, so each button is checked on its own and the window can exist
    // with one or none of them.
    if (resume) resume->createNomalShadow();
    if (giveUp) {
        giveUp->createNomalShadow();
        // Centred where a button of the resume button's size would sit.
        const frost::Size size = resume ? resume->contentSize() : giveUp->contentSize();
        // Without a resume button the give-up button's own size is used, which leaves it centred
        // on its own area at GIVE_UP_AT.
        giveUp->setPosition(nsRunWindowParts::centreOf(GIVE_UP_AT, size));
    }
    resumeButton = resume;
    giveUpButton = giveUp;
}

void PauseWindowLayer::resumeButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED || isClosing()) return;
    closeWindow();
}

void PauseWindowLayer::giveUpButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED || isClosing()) return;
    closeWindow();
    // The run is already unpaused here, because closeWindow came first; the event thus reaches a
    // running game.
    nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onGamePlayerDie,
                                                            nsKWEngine::KWEvent::flagData(GIVE_UP_FLAG));
}

void PauseWindowLayer::closeWindow() {
    if (isClosing()) return;
    // The run moves again before anything else hears of the way out.
    AppManager* app = AppManager::getInstance();
    if (app->isPaused()) app->Pause(false);
    BaseWindowLayer::closeWindow();
}
