/*
 * Stacks the lobby's backdrop pictures, puts the start button over them and starts the reward
 * hand-out. init builds the children once, and a missing picture costs only that picture, not the
 * layer. The hand-out hangs on a flag and a handler kept at file level, so both outlive a single
 * layer and a new lobby finds the flag as the last one left it.
 */
#include "lobby/LobbyLayer.h"

#include "engine/Logger.h"
#include "frost/core/SceneRunner.h"
#include "frost/render/Sprite.h"
#include "lobby/LobbyScene.h"
#include "shell/LayerIds.h"
#include "ui/KWButton.h"

namespace {

constexpr const char* TAG = "LobbyLayer";
constexpr const char* SKY_FILE = "images/b_ice_sky_00.png";
constexpr const char* FAR_MOUNTAIN_FILE = "images/b_ice_mountain_b_00.png";
constexpr const char* NEAR_MOUNTAIN_FILE = "images/b_ice_mountain_a_00.png";

bool rewardPopupPending = true;

// A function-local static is built on first use, so a handler can be installed even while other
// files' globals are still being set up.
std::function<void()>& rewardPopupHandler() {
    static std::function<void()> handler;
    return handler;
}

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }

}  // namespace

LobbyLayer* LobbyLayer::create() {
    auto* layer = new LobbyLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return frost::autoreleased(layer);
}

bool LobbyLayer::init() {
    if (!BaseLayer::init()) return false;
    // All three share the default z, so the order of these calls is the drawing order: sky at the
    // back, near mountains in front.
    addBackground(SKY_FILE, 0);
    addBackground(FAR_MOUNTAIN_FILE, 0);
    addBackground(NEAR_MOUNTAIN_FILE, NEAR_MOUNTAIN_DROP);
    createStartButton();
    return true;
}

void LobbyLayer::addBackground(const char* file, float drop) {
    frost::Sprite* picture = frost::Sprite::create(file);
    if (!picture) {
        logger()->w(TAG, "missing picture %s", file);
        return;
    }
    const frost::Size visible = frost::SceneRunner::instance()->visibleSize();
    const frost::Vec2 origin = frost::SceneRunner::instance()->visibleOrigin();
    // With a visible area of 768 x 480 at origin 0, a drop of 44 puts the centre at y = 240 - 44 =
    // 196.
    picture->setPosition({origin.x + visible.width / 2, origin.y + visible.height / 2 - drop});
    picture->setScale(BACKGROUND_SCALE);
    addChild(picture);
}

void LobbyLayer::createStartButton() {
    KWButton* button = KWButton::create("u_main_btn_start_normal.png", "u_main_btn_start_selected.png",
                                        "u_main_btn_start_disalble.png", frost::ui::ImageSource::FRAME);
    if (!button) {
        logger()->w(TAG, "no start button: its pictures are missing");
        return;
    }
    button->setAnchor({0, 0});
    button->setPosition(START_BUTTON_CORNER);
    button->createNomalShadow();
    button->setTouchHandler([this](frost::Object* sender, frost::ui::TouchEventType type) {
        startButtonTouchEvent(sender, type);
    });
    addChild(button, 0, START_BUTTON_TAG);
}

// Null when the button's pictures were missing and createStartButton gave up.
KWButton* LobbyLayer::getStartButton() const { return static_cast<KWButton*>(childByTag(START_BUTTON_TAG)); }

void LobbyLayer::startButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED) return;
    BaseLayer* ready = LobbyScene::openWindow(nsLayerId::ReadyWindowLayer, true, true, false, nullptr);
    if (!ready) logger()->w(TAG, "the ready window is not built in this game yet; no run can start");
}

void LobbyLayer::updateLayer(float /*dt*/) {
    if (!rewardPopupPending) return;
    // Cleared before the handler is looked up, so the chance is spent even when none is installed;
    // one installed later runs only after setRewardPopupPending(true).
    rewardPopupPending = false;
    if (rewardPopupHandler())
        rewardPopupHandler()();
    else
        logger()->i(TAG, "no gift hand-out for notifications in this build");
}

bool LobbyLayer::isRewardPopupPending() { return rewardPopupPending; }

void LobbyLayer::setRewardPopupPending(bool pending) { rewardPopupPending = pending; }

void LobbyLayer::setRewardPopupHandler(std::function<void()> handler) { rewardPopupHandler() = std::move(handler); }
