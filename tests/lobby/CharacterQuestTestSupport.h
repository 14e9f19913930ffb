#pragma once
// Shared pieces of the character-window and quest-board tests: a running
// scene with the asset pack's interface sheets, the real tables, a player
// whose save files live in a scratch folder, a layer table that builds the
// windows these screens open, taps in design points, and a look at what
// the save files hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterTable.h"
#include "data/LanguageTable.h"
#include "data/QuestTable.h"
#include "data/StorageContext.h"
#include "data/StorageManager.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWEvent.h"
#include "engine/KWObject.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/FileSystem.h"
#include "frost/render/Image.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"
#include "lobby/LevelUpWindowLayer.h"
#include "lobby/LobbyQuestLayer.h"
#include "lobby/MessageWindowLayer.h"
#include "lobby/QuestInfoWindowLayer.h"
#include "lobby/VersatileWindowLayer.h"
#include "resource/KWAnimationCache.h"
#include "resource/ResourceHelper.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/BaseLayerController.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "ui/FLNodeUtils.h"
#include "ui/KWButton.h"

namespace cqtest {

namespace fs = std::filesystem;
inline constexpr float FRAME = 1.0f / 60;
// Enough frames for a window's 0.3 s pop-in (or close) to end.
inline constexpr int SETTLE_FRAMES = 24;

inline std::string assetPackRoot() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    if (!build) return "";
    const fs::path root = fs::path(build) / "assets";
    return fs::exists(root / "plist" / "ui" / "u_versatile.plist") ? root.string() : "";
}

inline const std::vector<std::string>& interfaceSheets() {
    static const std::vector<std::string> sheets{
        "plist/u_num.plist",         "plist/ui/u_lobby.plist",    "plist/ui/u_icon.plist",
        "plist/ui/u_quest.plist",    "plist/ui/u_questinfo.plist", "plist/ui/u_shop.plist",
        "plist/ui/u_versatile.plist", "plist/ui/u_levelup.plist", "plist/ui/u_result.plist",
        "plist/ui/u_option.plist",   "plist/ui/u_custom.plist",   "plist/ui/u_lock.plist",
        "plist/ui/u_illust.plist"};
    return sheets;
}

// Builds the windows the character and quest screens open; every other id
// (the shop) is noted and gets a bare window, so a test sees it was asked.
class WindowTable : public BaseLayerController {
public:
    BaseLayer* getLayerByID(int id, void* data) override {
        asked.push_back(id);
        BaseLayer* layer = nullptr;
        switch (id) {
            case nsLayerId::LobbyQuestLayer: layer = LobbyQuestLayer::create(); break;
            case nsLayerId::VersatileWindowLayer: layer = VersatileWindowLayer::create(); break;
            case nsLayerId::LevelUpWindowLayer: layer = LevelUpWindowLayer::create(); break;
            case nsLayerId::MessageWindowLayer: layer = MessageWindowLayer::create(); break;
            case nsLayerId::QuestInfoWindowLayer: layer = QuestInfoWindowLayer::create(); break;
            default: layer = BaseWindowLayer::create(); break;
        }
        if (layer) layer->setData(data);
        return layer;
    }
    std::vector<int> asked;
};

// A second player that reads the save files, to see what reached the disk.
class DiskContext : public StorageContext {
public:
    DiskContext() { user.init(); }
    UserData* getUserData() const override { return const_cast<UserData*>(&user); }
    stAppVersion getAppVersion() const override { return {}; }
    stAppOptions getAppOptions() const override { return {}; }
    void setAppOptions(const stAppOptions&) override {}
    void applySoundVolumes(float, float) override {}
    UserData user;
};

// Notes, at each announcement of a change, whether the save files still
// hold what they held when the watch began: an exchange that saves once,
// at its end, announces everything before the files change.
class DiskWatch : public nsKWEngine::KWObject {
public:
    explicit DiskWatch(fs::path folder) : folder_(std::move(folder)) {
        before_ = files();
        auto* user = nsKWEngine::UserEventDispatcher::getInstance();
        for (const char* name : {nsKWEngine::nsEvent::onUserGoldUpdate, nsKWEngine::nsEvent::onUserDiamondUpdate,
                                 nsKWEngine::nsEvent::onUserPotionUpdate, nsKWEngine::nsEvent::onUserCharacterSelect})
            user->addEventListener(name, this, &DiskWatch::heard);
    }
    ~DiskWatch() override { nsKWEngine::UserEventDispatcher::getInstance()->removeEventListener(this); }
    void heard(nsKWEngine::KWEvent* event) { seen.push_back({event->name, files() == before_}); }
    bool filesChanged() const { return files() != before_; }

    struct Seen {
        std::string name;
        bool filesAsBefore;
    };
    std::vector<Seen> seen;

private:
    std::string files() const {
        std::string all;
        for (const char* name : {"udb00.dat", "qdb00.dat"}) {
            std::ifstream in(folder_ / name, std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), {});
            all += '|';
        }
        return all;
    }
    fs::path folder_;
    std::string before_;
};

class CharacterQuestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        packRoot() = assetPackRoot();
        if (packRoot().empty()) return;
        frost::FileSystem::instance()->setSearchPaths({packRoot()});
        for (const std::string& sheet : interfaceSheets()) {
            ResourceHelper::parseResource(sheet);
            frost::SpriteFrameCache::instance()->addSheet(sheet);
        }
    }
    static void TearDownTestSuite() {
        KWAnimationCache::destroyInstance();
        frost::SpriteFrameCache::instance()->removeAll();
        frost::textureCache()->removeAll();
    }

    void SetUp() override {
        if (packRoot().empty()) GTEST_SKIP() << "no asset pack in this build (build the asset_pack target)";
        runner()->purge();
        frost::FileSystem::instance()->setSearchPaths({packRoot()});
        const char* build = std::getenv("FLURRIO_BUILD_DIR");
        folder = fs::path(build ? build : fs::temp_directory_path().string()) / "character-quest-test-data" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
        frost::FileSystem::instance()->setWritablePath(folder.string() + "/");

        CharacterTable::getInstance()->loadTable();
        ASSERT_TRUE(LanguageTable::getInstance()->readJsonFile(LanguageTable::FILE_NAME));
        ASSERT_TRUE(QuestTable::getInstance()->readJsonFile(QuestTable::FILE_NAME));
        appData = new AppData();
        AppManager::getInstance()->setAppData(appData);
        StorageManager::getInstance()->setContext(appData);
        StorageManager::getInstance()->loadAllData();
        table = new WindowTable();
        LayerManager::getInstance()->setLayerController(table);

        scene = frost::Scene::create();
        runner()->runFirstScene(scene);
        frames(1);
    }
    void TearDown() override {
        if (packRoot().empty()) return;
        runner()->purge();
        frost::AutoreleasePool::current().drain();
        LayerManager::destroyInstance();
        StorageManager::destroyInstance();
        AppManager::destroyInstance();
        QuestTable::destroyInstance();
        LanguageTable::destroyInstance();
        CharacterTable::destroyInstance();
        nsKWEngine::UserEventDispatcher::destroyInstance();
        nsKWEngine::AppEventDispatcher::destroyInstance();
        nsKWEngine::GameEventDispatcher::destroyInstance();
    }

    static std::string& packRoot() {
        static std::string root;
        return root;
    }
    static frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) runner()->runFrame(FRAME);
    }
    static void tap(frost::Vec2 point) {
        frost::EventDispatcher* events = runner()->eventDispatcher();
        events->dispatchTouch(frost::TouchPhase::BEGAN, 0, point);
        events->dispatchTouch(frost::TouchPhase::ENDED, 0, point);
    }
    // The middle of a node on the screen.
    static frost::Vec2 centreOf(frost::Node* node) {
        const frost::Rect box = FLNodeUtils::getBoundingBoxInWorld(node);
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
    static void tapNode(frost::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(centreOf(node));
    }

    UserData* user() const { return appData->getUserData(); }
    stUserStatus* status() const { return user()->getUserStatus(); }

    BaseLayer* openWindow(int id, void* data) {
        BaseLayer* window = LayerManager::getInstance()->addWindowLayer(scene, id, false, false, true,
                                                                        {0, 0, 768, 424}, data, 0, -1);
        frames(SETTLE_FRAMES);
        return window;
    }
    template <typename T>
    T* window(int id) const {
        return dynamic_cast<T*>(LayerManager::getInstance()->getPopupLayer(id));
    }
    MessageWindowLayer* messageBox() const { return window<MessageWindowLayer>(nsLayerId::MessageWindowLayer); }
    std::string messageText() const {
        MessageWindowLayer* box = messageBox();
        auto* label = box ? dynamic_cast<frost::Label*>(box->getContainer()->childByTag(7)) : nullptr;
        return label ? label->text() : "";
    }
    // Presses button i of the open message box with a tap, and lets it go.
    void pressMessageButton(int index) {
        MessageWindowLayer* box = messageBox();
        ASSERT_NE(box, nullptr);
        frames(SETTLE_FRAMES);
        tapNode(box->getContainer()->childByTag(MessageWindowLayer::BUTTON_TAG_BASE + index));
        frames(SETTLE_FRAMES);
    }

    // What the user file on disk holds, read into a second player.
    std::unique_ptr<DiskContext> readDisk() {
        auto disk = std::make_unique<DiskContext>();
        StorageManager* storage = StorageManager::getInstance();
        storage->setContext(disk.get());
        storage->loadUserData();
        storage->setContext(appData);
        return disk;
    }

    frost::Scene* scene = nullptr;  // held by the scene runner
    AppData* appData = nullptr;     // owned by the application manager
    WindowTable* table = nullptr;   // owned by the layer manager
    fs::path folder;
};

}  // namespace cqtest
