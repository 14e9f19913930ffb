#pragma once
// Shared set-up of the message, option, record, waiting and shop window
// tests: a headless GLES backend at the design resolution, the built asset
// pack (its interface sheets, fonts and texts), the application data with
// its save files in a folder of the tests' own, a game scene with a layer
// under the windows that notes the touches reaching it, and the layer
// manager building the lobby's small windows by id.
//
// FLURRIO_TEST_SCREENSHOTS=1 keeps the last frame of every test as a PNG in
// <build>/lobby-window-test-files/.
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
#include "lobby/MessageWindowLayer.h"
#include "lobby/OptionWindowLayer.h"
#include "lobby/PurchaseWindowLayer.h"
#include "lobby/RecordWindowLayer.h"
#include "lobby/WaitingWindowLayer.h"
#include "resource/SoundManager.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/BaseLayer.h"
#include "shell/BaseLayerController.h"
#include "shell/BaseScene.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"

namespace lobbytest {

inline constexpr float FRAME = 1.0f / 60;

inline std::filesystem::path buildDir() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    return build ? std::filesystem::path(build) : std::filesystem::temp_directory_path();
}

inline std::string assetPackRoot() {
    const std::filesystem::path root = buildDir() / "assets";
    return std::filesystem::exists(root / "plist" / "ui" / "u_shop.plist") ? root.string() : "";
}

inline std::filesystem::path scratchDir() {
    const std::filesystem::path dir = buildDir() / "lobby-window-test-files";
    std::filesystem::create_directories(dir);
    return dir;
}

// The small windows by id, one waiting popup at a time (as the game's
// layer table does for them).
class WindowController : public BaseLayerController {
public:
    BaseLayer* getLayerByID(int id, void* data) override {
        BaseLayer* layer = nullptr;
        switch (id) {
            case nsLayerId::MessageWindowLayer: layer = MessageWindowLayer::create(); break;
            case nsLayerId::OptionWindowLayer: layer = OptionWindowLayer::create(); break;
            case nsLayerId::PurchaseWindowLayer: layer = PurchaseWindowLayer::create(); break;
            case nsLayerId::RecordWindowLayer: layer = RecordWindowLayer::create(); break;
            case nsLayerId::WaitingWindowLayer: layer = WaitingWindowLayer::create(); break;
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
        popup->addGrayBg(nsKWEngine::KWUtils::getVisibleRect());
    }
    void removeWaitngPopupLayer() override {
        if (popup && popup->parent()) popup->removeFromParent(true);
        popup = nullptr;
    }
    BaseLayer* popup = nullptr;  // held by the scene while shown
};

class WindowScene : public BaseScene {
public:
    static WindowScene* create() {
        auto* scene = new WindowScene();
        scene->init();
        return frost::autoreleased(scene);
    }
    void backButtonEvent() override { ++backKeys; }
    int backKeys = 0;
};

// The screen under the windows: claims every touch that reaches it.
class UnderLayer : public BaseLayer {
public:
    static UnderLayer* create() {
        auto* layer = new UnderLayer();
        layer->init();
        return frost::autoreleased(layer);
    }
    bool init() override {
        if (!BaseLayer::init()) return false;
        // The lobby's sky, so the windows are seen over the game's colours.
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

class SmallWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = assetPackRoot();
        if (root.empty()) GTEST_SKIP() << "no asset pack in this build (build the asset_pack target)";
        runner()->purge();
        backend = std::make_unique<frost::SdlBackend>(frost::SdlBackend::Mode::HEADLESS);
        ASSERT_TRUE(backend->start(frost::ContextAttributes{}, "lobby window test", 768, 480));
        frost::View* view = frost::View::create("lobby window test");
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
        controller = new WindowController();
        LayerManager::getInstance()->setLayerController(controller);

        scene = WindowScene::create();
        runner()->runFirstScene(scene);
        under = UnderLayer::create();
        scene->addChild(under, 0, nsLayerId::LobbyLayer);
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
        LayerManager::destroyInstance();
        StorageManager::destroyInstance();
        AppManager::destroyInstance();
        LanguageTable::destroyInstance();
        SoundManager::destroyInstance();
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
    static void touch(frost::TouchPhase phase, frost::Vec2 point) {
        runner()->eventDispatcher()->dispatchTouch(phase, 0, point);
    }
    static void tap(frost::Vec2 point) {
        touch(frost::TouchPhase::BEGAN, point);
        touch(frost::TouchPhase::ENDED, point);
    }
    static void backKey() {
        runner()->eventDispatcher()->dispatchKey(frost::KeyCode::BACK, true);
        runner()->eventDispatcher()->dispatchKey(frost::KeyCode::BACK, false);
    }
    // A window as the lobby opens it: pop-in over the gray veil, tag = id.
    BaseLayer* openWindow(int id, void* data = nullptr) {
        return LayerManager::getInstance()->addWindowLayer(nullptr, id, true, false, true,
                                                           nsKWEngine::KWUtils::getVisibleRect(), data, 0, -1);
    }
    // The world position of a node's centre.
    static frost::Vec2 centreOnScreen(frost::Node* node) {
        const frost::Size size = node->contentSize();
        return node->toWorld({size.width / 2, size.height / 2});
    }
    UserData* user() const { return appData->getUserData(); }

    std::unique_ptr<frost::SdlBackend> backend;
    std::vector<std::string> savedPaths;
    std::filesystem::path saveDir;
    AppData* appData = nullptr;             // owned by the application manager
    WindowController* controller = nullptr;  // owned by the layer manager
    WindowScene* scene = nullptr;
    UnderLayer* under = nullptr;
};

}  // namespace lobbytest
