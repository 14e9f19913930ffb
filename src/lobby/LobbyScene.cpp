/*
 * Assembles the lobby from its layers and runs what surrounds them: music, the advertising banner,
 * the back button and the windows opened on top. onEnter adds the layers, announces that loading
 * is complete, then starts the banner and the sound; onExit takes the listener and the banner away
 * again. Each frame, update matches the banner to whether a window is open and counts down the
 * back button's lock. The static helpers at the end serve other lobby code as well.
 */
#include "lobby/LobbyScene.h"

#include "data/LanguageTable.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWEvent.h"
#include "engine/KWUtils.h"
#include "frost/base/Log.h"
#include "frost/core/KeyCode.h"
#include "frost/core/action/Actions.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/render/Sprite.h"
#include "engine/Logger.h"
#include "platform/AdsManager.h"
#include "shell/BaseLayer.h"
#include "platform/PlatformHelper.h"
#include "resource/SoundManager.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "ui/FLSystemUtils.h"
#include "ui/KWButton.h"
#include "ui/MessageBoxData.h"

using nsKWEngine::AppEventDispatcher;
namespace nsEvent = nsKWEngine::nsEvent;

namespace {

constexpr const char* TAG = "LobbyScene";

// In the order they are stacked.
constexpr int LOBBY_LAYERS[] = {
    nsLayerId::LobbyLayer,   nsLayerId::LobbyQuestLayer,  nsLayerId::LobbyUserLayer,
    nsLayerId::LobbyADLayer, nsLayerId::LobbyTopBarLayer,
};

}  // namespace

LobbyScene* LobbyScene::create() {
    auto* scene = new LobbyScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    return frost::autoreleased(scene);
}

bool LobbyScene::init() {
    if (!BaseScene::init()) return false;
    // Starts the scene with the back button locked; update has to run this time down before a
    // press counts.
    backButtonLock = ENTRY_BACK_LOCK;
    return true;
}

void LobbyScene::onEnter() {
    BaseScene::onEnter();
    frost::log("LobbyScene : onEnter");
    platformHelper::GA_TrackScene("LobbyScene");

    // A layer the table cannot build yet is simply left out.
    for (int id : LOBBY_LAYERS) LayerManager::getInstance()->addLayer(this, id, nullptr, 0, -1);
    // Must follow the loop above: the quest layer registers for this event in its own onEnter and
    // fills its lists when it arrives. Sent earlier, the event would miss it and the board would
    // stay empty.
    AppEventDispatcher::getInstance()->dispatch(nsEvent::onAppSceneLoadingComplete);

    // Set together with the call below, so that update does not ask for the banner a second time
    // on the first frame.
    bannerShown = true;
    AdsManager::getInstance()->showBanner();
    start();

    // Volumes are set before the music starts, so a player who turned it off does not hear its
    // first moments.
    applySoundOptions();
    SoundManager::getInstance()->playBGM(MUSIC_FILE, true);
    AppEventDispatcher::getInstance()->addEventListener(nsEvent::onAppBackButton, this,
                                                        &LobbyScene::appAppBackButtonHandler);
}

void LobbyScene::onExit() {
    AppEventDispatcher::getInstance()->removeEventListener(nsEvent::onAppBackButton, this);
    AdsManager::getInstance()->hideBanner();
    // The track is current already: the run's scene keeps it playing.
    SoundManager::getInstance()->playBGM(MUSIC_FILE, false);
    BaseScene::onExit();
}

// Options that are off set the volume to 0 and leave the track playing. Without an AppData object
// both count as on.
void LobbyScene::applySoundOptions() const {
    const auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    const bool music = data ? data->bgmOn : true;
    const bool effects = data ? data->effectOn : true;
    SoundManager::getInstance()->setBackgroundMusicVolume(music ? MUSIC_VOLUME : 0.0f);
    SoundManager::getInstance()->setEffectVolume(effects ? EFFECT_VOLUME : 0.0f);
}

// Windows are known only by their tag: any direct child tagged FIRST_WINDOW or higher counts as
// one, so other children must keep to lower tags or the banner will hide.
bool LobbyScene::hasOpenWindow() const {
    for (frost::Node* child : children())
        if (child->tag() >= nsLayerId::FIRST_WINDOW) return true;
    return false;
}

void LobbyScene::update(float dt) {
    BaseScene::update(dt);

    const bool wanted = !hasOpenWindow();
    // Calls the ads manager only when the state changes, not on every frame.
    if (wanted != bannerShown) {
        bannerShown = wanted;
        if (wanted)
            AdsManager::getInstance()->showBanner();
        else
            AdsManager::getInstance()->hideBanner();
    }

    backButtonLock -= dt;
    // The clamp to exactly 0 matters because the back handler compares the lock with 0. With 0.01
    // s left and a frame of 0.016 s the lock would become -0.006, and every later press would be
    // refused.
    if (backButtonLock <= 0) backButtonLock = 0;
}

void LobbyScene::backButtonEvent() {
    // The delay is an action of this scene, so the callback's use of this is tied to the scene
    // that runs it.
    runAction(frost::Sequence::create(
        {frost::Delay::create(EXIT_BOX_DELAY), frost::Call::create([this] { AppEndMessageBox(); })}));
}

void LobbyScene::AppEndMessageBox() {
    const std::string question = LanguageTable::getInstance()->getLanguageString(EXIT_QUESTION_TEXT, "KR");
    auto box = std::make_unique<stMessageBoxData>(question);
    // No has no callback of its own; only Yes leads to appEnd.
    box->addButton(MessageButtonNo);
    box->addButton(MessageButtonYes, [this] { appEnd(); });
    openMessageBox(std::move(box), this);
}

// Returns null when the layer manager cannot supply the window, so callers must test the result.
// Data is passed on as a bare pointer and must outlive the window's use of it, which is why
// openShopGoldPage points to a static.
BaseLayer* LobbyScene::openWindow(int id, bool showEffect, bool closeWithEffect, bool coverTopBar, void* data) {
    // With coverTopBar false the rectangle's height is adjusted by -TOP_BAR_HEIGHT, which leaves
    // the strip at the top outside the veil.
    const frost::Rect veil = coverTopBar ? nsKWEngine::KWUtils::getVisibleRect()
                                         : nsKWEngine::KWUtils::getVisibleRect(frost::Rect(0, 0, 0, -TOP_BAR_HEIGHT));
    return LayerManager::getInstance()->addWindowLayer(nullptr, id, showEffect, closeWithEffect, true, veil, data, 0,
                                                       -1);
}

void LobbyScene::openShopGoldPage() {
    // The shop reads the page index through the pointer while it is given.
    static int goldPage = 0;
    goldPage = 0;
    // A shop that is already open is given the page directly, and no second window is opened.
    if (auto* shop = dynamic_cast<BaseLayer*>(LayerManager::getInstance()->getPopupLayer(nsLayerId::PurchaseWindowLayer))) {
        shop->setData(&goldPage);
        return;
    }
    openWindow(nsLayerId::PurchaseWindowLayer, false, false, false, &goldPage);
}

// The centre is in the parent's coordinates. On a missing frame nothing is added and null comes
// back, so callers must test before using the result.
frost::Node* LobbyScene::addStretchedFrame(frost::Node* parent, const std::string& frame, const frost::Size& size,
                                          const frost::Vec2& centre, int z, int tag) {
    frost::NineSliceSprite* picture = frost::NineSliceSprite::createWithSpriteFrameName(frame, frost::Rect::ZERO);
    if (!picture) {
        nsKWEngine::Logger::getInstance()->w(TAG, "missing frame %s", frame.c_str());
        return nullptr;
    }
    picture->setContentSize(size);
    picture->setPosition(centre);
    parent->addChild(picture, z, tag);
    return picture;
}

frost::Node* LobbyScene::addFrame(frost::Node* parent, const std::string& frame, const frost::Vec2& centre, int z,
                                 int tag) {
    frost::Sprite* picture = frost::Sprite::createFromFrame(frame);
    if (!picture) {
        nsKWEngine::Logger::getInstance()->w(TAG, "missing frame %s", frame.c_str());
        return nullptr;
    }
    picture->setPosition(centre);
    parent->addChild(picture, z, tag);
    return picture;
}

// The stem "u_main_btn_start" gives "u_main_btn_start_normal.png" and its two companions. The
// spelling "_disalble" is part of the picture names and must stay. The button is returned without
// a parent; placing and adding it is left to the caller.
KWButton* LobbyScene::createFrameButton(const std::string& stem) {
    KWButton* button = KWButton::create(stem + "_normal.png", stem + "_selected.png", stem + "_disalble.png",
                                        frost::ui::ImageSource::FRAME);
    if (!button) nsKWEngine::Logger::getInstance()->w(TAG, "no button %s: its pictures are missing", stem.c_str());
    return button;
}

// Null when the application's data is absent or is not an AppData, so callers must test it.
UserData* LobbyScene::userData() {
    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    return data ? data->getUserData() : nullptr;
}

void LobbyScene::appEnd() { FLSystemUtils::exitApp(); }

void LobbyScene::appAppBackButtonHandler(nsKWEngine::KWEvent* /*event*/) {
    // Presses during the lock are dropped, not kept for later. Only update lowers the lock, so the
    // button stays dead while the scene is not being updated.
    if (backButtonLock != 0) return;
    onKeyReleased(frost::KeyCode::BACK, nullptr);
    // Locks again after each accepted press, so quick repeated presses do not queue several exit
    // questions.
    backButtonLock = BACK_LOCK;
}
