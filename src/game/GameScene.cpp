/*
 * Sets up and closes down the scene of a run: it adds the game layer and the HUD, starts, and then
 * announces that loading is complete. Host back notifications reach appBackButtonHandler, which
 * passes them on as a released BACK key while backCooldown is zero; backButtonEvent then delays
 * openPauseWindow by an action on the scene. update counts the cooldown down in capped steps. The
 * listening flag ties onEnter, onExit and the destructor together, so the back listener is removed
 * by whichever of the last two comes first.
 */
#include "game/GameScene.h"

#include <algorithm>

#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWUtils.h"
#include "engine/Logger.h"
#include "frost/base/Log.h"
#include "frost/core/KeyCode.h"
#include "frost/core/action/Call.h"
#include "frost/core/action/Delay.h"
#include "frost/core/action/Sequence.h"
#include "platform/PlatformHelper.h"
#include "resource/SoundManager.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"

using nsKWEngine::AppEventDispatcher;
namespace nsEvent = nsKWEngine::nsEvent;

namespace {
constexpr const char* TAG = "GameScene";
}

GameScene* GameScene::create() {
    auto* scene = new GameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    return frost::autoreleased(scene);
}

GameScene::~GameScene() {
    // onExit clears listening, so this applies only to a scene destroyed without it. hasInstance
    // guards against asking for a dispatcher that is already gone.
    if (listening && AppEventDispatcher::hasInstance())
        AppEventDispatcher::getInstance()->removeEventListener(nsEvent::onAppBackButton, this);
}

bool GameScene::init() {
    if (!BaseScene::init()) return false;
    backCooldown = ENTRY_BACK_COOLDOWN;
    return true;
}

void GameScene::onEnter() {
    BaseScene::onEnter();
    frost::log("GameScene : onEnter");
    platformHelper::GA_TrackScene("GameScene");
    // The HUD may not be part of the build; the run goes on without it.
    LayerManager* layers = LayerManager::getInstance();
    layers->addLayer(this, nsLayerId::GameLayer, nullptr, 0, -1);
    layers->addLayer(this, nsLayerId::GameUILayer, nullptr, 0, -1);
    frost::log("GameScene : start");
    start();
    frost::log("GameScene : start end");

    const auto* data = AppManager::hasInstance() ? dynamic_cast<AppData*>(AppManager::getInstance()->getAppData())
                                                 : nullptr;
    // The condition groups as (!data || data->bgmOn), so with no AppData the music plays at full
    // volume; the effects below follow the same rule.
    SoundManager::getInstance()->setBackgroundMusicVolume(!data || data->bgmOn ? 1.0f : 0.0f);
    SoundManager::getInstance()->setEffectVolume(!data || data->effectOn ? 1.0f : 0.0f);

    // The layers are added before this, because the game layer answers it and the HUD acts on that
    // answer.
    AppEventDispatcher::getInstance()->dispatch(nsEvent::onAppSceneLoadingComplete);
    AppEventDispatcher::getInstance()->addEventListener(nsEvent::onAppBackButton, this,
                                                        &GameScene::appBackButtonHandler);
    listening = true;
}

void GameScene::onExit() {
    if (listening) AppEventDispatcher::getInstance()->removeEventListener(nsEvent::onAppBackButton, this);
    listening = false;
    BaseScene::onExit();
    frost::log("onExit");
}

void GameScene::update(float dt) {
    // A 0.5 s hitch counts as 0.1 s, so the 0.3 s lock needs at least three updates to run out.
    dt = std::min(dt, MAX_FRAME_TIME);
    BaseScene::update(dt);
    // Clamping gives an exact 0, which appBackButtonHandler compares against.
    backCooldown = std::max(0.0f, backCooldown - dt);
}

void GameScene::appBackButtonHandler(nsKWEngine::KWEvent* /*event*/) {
    if (backCooldown != 0) return;
    onKeyReleased(frost::KeyCode::BACK, nullptr);
    backCooldown = BACK_COOLDOWN;
}

void GameScene::backButtonEvent() {
    runAction(frost::Sequence::create(
        {frost::Delay::create(PAUSE_DELAY), frost::Call::create([this] { openPauseWindow(); })}));
}

void GameScene::openPauseWindow() {
    AppManager* app = AppManager::getInstance();
    if (!app->isPaused()) app->Pause(true);
    const frost::Rect visible = nsKWEngine::KWUtils::getVisibleRect();
    if (LayerManager::getInstance()->addWindowLayer(nullptr, nsLayerId::PauseWindowLayer, true, true, true, visible,
                                                    nullptr, 0, -1))
        return;
    // Nothing could ever resume a run paused with no window to resume from.
    nsKWEngine::Logger::getInstance()->w(TAG, "no pause window; the run goes on");
    app->Pause(false);
}
