#pragma once
// Shared set-up of the ready, pause and result window tests: a headless
// GLES backend at the design resolution, the built asset pack (interface
// sheets, fonts, texts), the application data with its save files in a
// folder of the tests' own, a scene with a layer under the windows that
// counts the touches reaching it, and a layer table with the three run
// windows plus stand-ins for the message box (11), the shop (16) and the
// waiting popup (19) that keep what they were opened with. Scene changes
// are recorded, not made; the advertising host answers as told.
//
// FLURRIO_TEST_SCREENSHOTS=1 keeps the last frame of every test as a PNG in
// <build>/run-window-test-files/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "data/LanguageTable.h"
#include "data/StorageManager.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/KWUtils.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/KeyCode.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"
#include "frost/io/FileSystem.h"
#include "frost/render/GlRenderer.h"
#include "frost/render/SdlBackend.h"
#include "frost/render/Sprite.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"
#include "game/PauseWindowLayer.h"
#include "game/ReadyWindowLayer.h"
#include "game/ResultWindowLayer.h"
#include "platform/AdsManager.h"
#include "platform/HostServices.h"
#include "resource/SoundManager.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/BaseLayer.h"
#include "shell/BaseLayerController.h"
#include "shell/BaseScene.h"
#include "shell/BaseSceneController.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "shell/SceneIds.h"
#include "shell/SceneManager.h"
#include "ui/BaseWindowLayer.h"
#include "ui/MessageBoxData.h"

namespace runwindowtest {

inline constexpr float FRAME = 1.0f / 60;

inline std::filesystem::path buildDir() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    return build ? std::filesystem::path(build) : std::filesystem::temp_directory_path();
}

inline std::string assetPackRoot() {
    const std::filesystem::path root = buildDir() / "assets";
    return std::filesystem::exists(root / "plist" / "ui" / "u_ready.plist") ? root.string() : "";
}

inline std::filesystem::path scratchDir() {
    const std::filesystem::path dir = buildDir() / "run-window-test-files";
    std::filesystem::create_directories(dir);
    return dir;
}

// A window that only keeps what it was opened with.
class StandInWindow : public BaseWindowLayer {
public:
    static StandInWindow* create(int id) {
        auto* window = new StandInWindow();
        window->id = id;
        window->init();
        return frost::autoreleased(window);
    }
    bool init() override {
        if (!BaseWindowLayer::init()) return false;
        container->setContentSize({300, 200});
        container->setPosition(384, 240);
        return true;
    }
    void setData(void* data) override {
        if (id == nsLayerId::MessageWindowLayer) box.reset(static_cast<stMessageBoxData*>(data));
        if (id == nsLayerId::PurchaseWindowLayer && data) shopPage = *static_cast<int*>(data);
    }
    // Presses button i of the box: its action (yes and ok), then the close.
    void press(size_t i) {
        if (!box || i >= box->buttons.size()) return;
        stMessageButton* button = box->buttons[i];
        if (button->callback && button->type != MessageButtonNo) button->callback();
        closeWindow();
    }
    int id = 0;
    std::unique_ptr<stMessageBoxData> box;  // the box takes its description over
    int shopPage = -1;
};

class RunWindowController : public BaseLayerController {
public:
    BaseLayer* getLayerByID(int id, void* data) override {
        BaseLayer* layer = nullptr;
        switch (id) {
            case nsLayerId::ReadyWindowLayer: layer = ReadyWindowLayer::create(); break;
            case nsLayerId::ResultWindowLayer: layer = ResultWindowLayer::create(questRows); break;
            case nsLayerId::PauseWindowLayer: layer = PauseWindowLayer::create(); break;
            case nsLayerId::MessageWindowLayer:
            case nsLayerId::PurchaseWindowLayer:
            case nsLayerId::WaitingWindowLayer: layer = StandInWindow::create(id); break;
            default: return nullptr;
        }
        if (layer) layer->setData(data);
        return layer;
    }
    void addWaitngPopupLayer() override {
        if (popup && popup->parent()) return;
        popup = getLayerByID(nsLayerId::WaitingWindowLayer, nullptr);
        frost::Scene* scene = frost::SceneRunner::instance()->runningScene();
        if (!popup || !scene) return;
        scene->addChild(popup, nsLayerId::WaitingWindowLayer, nsLayerId::WaitingWindowLayer);
    }
    void removeWaitngPopupLayer() override {
        if (popup && popup->parent()) popup->removeFromParent(true);
        popup = nullptr;
    }
    BaseLayer* popup = nullptr;  // held by the scene while shown
    ResultWindowLayer::QuestRowFactory questRows;
};

// Notes the scenes asked for and builds none.
class RecordingSceneController : public BaseSceneController {
public:
    explicit RecordingSceneController(std::vector<int>* asked) : asked(asked) {}
    BaseScene* getSceneByID(int id, void*) override {
        asked->push_back(id);
        return nullptr;
    }
    std::vector<int>* asked;
};

class WindowScene : public BaseScene {
public:
    static WindowScene* create() {
        auto* scene = new WindowScene();
        scene->init();
        return frost::autoreleased(scene);
    }
};

// The screen under the windows: the lobby's sky; claims every touch that
// reaches it.
class UnderLayer : public BaseLayer {
public:
    static UnderLayer* create() {
        auto* layer = new UnderLayer();
        layer->init();
        return frost::autoreleased(layer);
    }
    bool init() override {
        if (!BaseLayer::init()) return false;
        if (frost::Sprite* sky = frost::Sprite::create("images/b_ice_sky_00.png")) {
            sky->setScale(2);
            sky->setPosition(384, 240);
            addChild(sky);
        }
        return true;
    }
    void onEnter() override {
        BaseLayer::onEnter();
        addInPutEventListener();
    }
    bool onTouchBegan(frost::Touch*, frost::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// An advertising host whose rewarded video is loaded when told.
class FakeHostAds : public IHostAds {
public:
    void initAd(const char*, const char*, const char*, const char*) override {}
    void initVungleAdapter(const char*, const char*) override {}
    void loadBanner() override {}
    void loadInterstitial() override {}
    void loadRewardedVideo() override {}
    void showBanner() override {}
    void hideBanner() override {}
    void showInterstitial() override {}
    void showRewardedVideo() override { ++rewardedShows; }
    bool isBannerVisible() override { return false; }
    bool isBannerLoaded() override { return false; }
    bool isInterstitialLoaded() override { return false; }
    bool isRewardedVideoLoaded() override { return rewardedLoaded; }
    bool rewardedLoaded = false;
    int rewardedShows = 0;
};

class RunWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = assetPackRoot();
        if (root.empty()) GTEST_SKIP() << "no asset pack in this build (build the asset_pack target)";
        runner()->purge();
        backend = std::make_unique<frost::SdlBackend>(frost::SdlBackend::Mode::HEADLESS);
        ASSERT_TRUE(backend->start(frost::ContextAttributes{}, "run window test", 768, 480));
        frost::View* view = frost::View::create("run window test");
        view->setDesignResolution(768, 480, frost::ResolutionPolicy::EXACT_FIT);
        view->setFrameSize(768, 480);
        runner()->setView(view);

        savedPaths = frost::FileSystem::instance()->searchPaths();
        frost::FileSystem::instance()->setSearchPaths({root});
        // One save folder per test process: ctest runs several at once.
        saveDir = scratchDir() / ("saves-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        frost::FileSystem::instance()->setWritablePath(saveDir.string());
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / "plist" / "ui"))
            if (entry.path().extension() == ".plist")
                frost::SpriteFrameCache::instance()->addSheet("plist/ui/" + entry.path().filename().string());
        LanguageTable::getInstance()->readJsonFile(LanguageTable::FILE_NAME);

        appData = new AppData();
        AppManager::getInstance()->setAppData(appData);
        StorageManager::getInstance()->setContext(appData);
        StorageManager::getInstance()->loadAllData();
        controller = new RunWindowController();
        LayerManager::getInstance()->setLayerController(controller);
        SceneManager::getInstance()->setSceneController(new RecordingSceneController(&scenesAsked));
        HostServices::setAds(&ads);
        AdsManager::getInstance()->init("app", "banner", "interstitial", "rewarded");

        scene = WindowScene::create();
        runner()->runFirstScene(scene);
        scene->start();
        under = UnderLayer::create();
        scene->addChild(under, 0, nsLayerId::GameLayer);
        frames(1);
    }

    void TearDown() override {
        if (std::getenv("FLURRIO_TEST_SCREENSHOTS") && backend && backend->renderer()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            backend->renderer()->saveScreenshot(
                (scratchDir() / (std::string(info->test_suite_name()) + "." + info->name() + ".png")).string());
        }
        runner()->purge();
        frost::AutoreleasePool::current().drain();
        AdsManager::destroyInstance();
        HostServices::setAds(nullptr);
        SceneManager::destroyInstance();
        LayerManager::destroyInstance();
        StorageManager::destroyInstance();
        AppManager::destroyInstance();
        LanguageTable::destroyInstance();
        SoundManager::destroyInstance();
        nsKWEngine::AppEventDispatcher::destroyInstance();
        nsKWEngine::UserEventDispatcher::destroyInstance();
        nsKWEngine::GameEventDispatcher::destroyInstance();
        frost::SpriteFrameCache::instance()->removeAll();
        frost::textureCache()->removeAll();
        if (!savedPaths.empty()) frost::FileSystem::instance()->setSearchPaths(savedPaths);
        if (backend) backend->shutdown();
        frost::AutoreleasePool::current().drain();
        std::error_code ignored;
        if (!saveDir.empty()) std::filesystem::remove_all(saveDir, ignored);
    }

    static frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) runner()->runFrame(FRAME);
    }
    static void tap(frost::Vec2 point) {
        runner()->eventDispatcher()->dispatchTouch(frost::TouchPhase::BEGAN, 0, point);
        runner()->eventDispatcher()->dispatchTouch(frost::TouchPhase::ENDED, 0, point);
    }
    static void backKey() {
        runner()->eventDispatcher()->dispatchKey(frost::KeyCode::BACK, true);
        runner()->eventDispatcher()->dispatchKey(frost::KeyCode::BACK, false);
    }
    // Taps the middle of a node as the player would.
    static void tapNode(frost::Node* node) {
        ASSERT_NE(node, nullptr);
        const frost::Size size = node->contentSize();
        tap(node->toWorld({size.width / 2, size.height / 2}));
    }
    // A window as its opener opens it: pop-in over the gray veil, tag = id.
    BaseLayer* openWindow(int id, void* data = nullptr, bool closeWithEffect = false) {
        BaseLayer* window = LayerManager::getInstance()->addWindowLayer(
            nullptr, id, true, closeWithEffect, true, nsKWEngine::KWUtils::getVisibleRect(), data, 0, -1);
        frames(20);  // past the pop-in
        return window;
    }
    frost::Node* windowOpen(int id) const { return scene->childByTag(id); }
    StandInWindow* messageBox() const {
        return dynamic_cast<StandInWindow*>(scene->childByTag(nsLayerId::MessageWindowLayer));
    }
    UserData* user() const { return appData->getUserData(); }

    std::unique_ptr<frost::SdlBackend> backend;
    std::vector<std::string> savedPaths;
    std::filesystem::path saveDir;
    AppData* appData = nullptr;               // owned by the application manager
    RunWindowController* controller = nullptr;  // owned by the layer manager
    std::vector<int> scenesAsked;
    FakeHostAds ads;
    WindowScene* scene = nullptr;
    UnderLayer* under = nullptr;
};

// Counts the events of one name on a dispatcher, with their flag payloads,
// in the order they arrive (shared with other recorders through `order`).
class EventRecorder : public frost::Object {
public:
    EventRecorder(nsKWEngine::KWEventDispatcher* dispatcher, const std::string& name,
                  std::vector<std::string>* order = nullptr)
        : dispatcher(dispatcher), name(name), order(order) {
        dispatcher->addEventListener(name, this, &EventRecorder::heard);
    }
    ~EventRecorder() override { dispatcher->removeEventListener(name, this); }
    void heard(nsKWEngine::KWEvent* event) {
        flags.push_back(event->getFlag());
        if (order) order->push_back(name);
    }
    nsKWEngine::KWEventDispatcher* dispatcher;
    std::string name;
    std::vector<std::string>* order;
    std::vector<intptr_t> flags;
};

}  // namespace runwindowtest
