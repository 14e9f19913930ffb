#include "app/GameApplication.h"

#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "app/LayerController.h"
#include "shell/LayerManager.h"
#include "app/SceneController.h"
#include "shell/SceneManager.h"
#include "data/CharacterTable.h"
#include "data/LanguageTable.h"
#include "data/QuestTable.h"
#include "data/StorageManager.h"
#include "engine/EnterFrame.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/Logger.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"
#include "map/TiledManager.h"
#include "lobby/LobbyLayer.h"
#include "platform/AdsManager.h"
#include "platform/HostNatives.h"
#include "platform/HostServices.h"
#include "platform/LocalNotificationManager.h"
#include "platform/NotificationManager.h"
#include "platform/OneSignalHelper.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformSettings.h"
#include "resource/KWAnimationCache.h"
#include "resource/SoundManager.h"

namespace {
constexpr float ADS_AUTO_LOAD_INTERVAL = 10.0f;  // seconds between checks that every kind is loaded

frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }

void dispatchAppEvent(const char* name) { nsKWEngine::AppEventDispatcher::getInstance()->dispatch(name); }
}  // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() {
    // The scene and everything in it go first: node destructors unregister
    // from the dispatchers and managers deleted below.
    runner()->purge();
    nsKWEngine::EnterFrame::purge();
    frost::AutoreleasePool::current().drain();
    destroySingletons();
}

GameApplication* GameApplication::getInstance() {
    return dynamic_cast<GameApplication*>(frost::Application::instance());
}

void GameApplication::initContextAttributes() {
    frost::View::setContextAttributes(frost::ContextAttributes{8, 8, 8, 8, 24, 8});
}

bool GameApplication::onLaunch() {
    initSDK();
    createView();
    auto* data = new AppData();
    AppManager::getInstance()->setAppData(data);
    // The loading screen reads the save files into it.
    StorageManager::getInstance()->setContext(data);
    createManagers();
    // The lobby's once-per-launch reward pop-up hands out notification gifts.
    LobbyLayer::setRewardPopupHandler([] { NotificationManager::getInstance()->showRewardPopup(); });
    SceneManager::getInstance()->changeScene(nsSceneId::Loading, nullptr);
    return true;
}

void GameApplication::initSDK() {
    // Every native checked against its Java declaration before the host can call one.
    if (HostServices::hasJavaHost()) bindHostNatives();
    platformHelper::initAnalytics();
    OneSignalHelper::getInstance()->init();
    NotificationManager::getInstance()->init();
    LocalNotificationManager::getInstance()->init();
    AdsManager* ads = AdsManager::getInstance();
    ads->init(nsPlatformSettings::ADMOB_APP_ID, nsPlatformSettings::ADMOB_BANNER_UNIT_ID,
              nsPlatformSettings::ADMOB_INTERSTITIAL_UNIT_ID, nsPlatformSettings::ADMOB_REWARDED_UNIT_ID);
    ads->initVungleAdapter(nsPlatformSettings::VUNGLE_REWARDED_PLACEMENT,
                           nsPlatformSettings::VUNGLE_INTERSTITIAL_PLACEMENT);
    ads->setAutoLoad(ADS_AUTO_LOAD_INTERVAL);
}

void GameApplication::createView() {
    frost::SceneRunner* sceneRunner = runner();
    if (!sceneRunner->view()) sceneRunner->setView(frost::View::create(VIEW_TITLE));
    sceneRunner->setShowStats(false);
    sceneRunner->setFrameInterval(FRAME_INTERVAL);
    // Exact fit: the whole design area fills the screen, stretched on each
    // axis; every layout in the game assumes this space.
    sceneRunner->view()->setDesignResolution(DESIGN_WIDTH, DESIGN_HEIGHT, frost::ResolutionPolicy::EXACT_FIT);
}

void GameApplication::createManagers() {
    LayerManager::getInstance()->setLayerController(new LayerController());
    SceneManager::getInstance()->setSceneController(new SceneController());
}

void GameApplication::onEnterBackground() {
    runner()->stopFrameLoop();
    SoundManager::getInstance()->pauseAll();
    // Set here directly rather than through AppManager::Pause, so a run that
    // is already paused does not hear "onPause" a second time.
    AppManager* app = AppManager::getInstance();
    if (!app->paused) {
        app->paused = true;
        dispatchAppEvent(nsKWEngine::nsEvent::onPause);
    }
    dispatchAppEvent(nsKWEngine::nsEvent::onAppEnterBackground);
    if (auto* data = dynamic_cast<AppData*>(app->getAppData()); data && data->getUserData())
        LocalNotificationManager::getInstance()->onLeaveGame(*data->getUserData());
}

void GameApplication::onEnterForeground() {
    runner()->startFrameLoop();
    SoundManager::getInstance()->resumeAll();
    // The pause state stays: a paused run waits for the player to resume it.
    dispatchAppEvent(nsKWEngine::nsEvent::onAppEnterForeground);
    LocalNotificationManager::getInstance()->onReturnToGame();
}

void GameApplication::destroySingletons() {
    // The gift listener leaves the push dispatcher before the helper goes.
    NotificationManager::destroyInstance();
    OneSignalHelper::destroyInstance();
    LocalNotificationManager::destroyInstance();
    CharacterTable::destroyInstance();
    QuestTable::destroyInstance();
    LanguageTable::destroyInstance();
    nsKWEngine::AppEventDispatcher::destroyInstance();
    nsKWEngine::UserEventDispatcher::destroyInstance();
    nsKWEngine::GameEventDispatcher::destroyInstance();
    StorageManager::destroyInstance();
    TiledManager::destroyInstance();
    LayerManager::destroyInstance();
    SceneManager::destroyInstance();
    AppManager::destroyInstance();
    KWAnimationCache::destroyInstance();
    nsKWEngine::Logger::destroyInstance();
    SoundManager::destroyInstance();
}
