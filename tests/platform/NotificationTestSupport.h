#pragma once
// The notification tests' world: the player's progress saved in a folder of
// its own (restartable, as a closed and reopened game), the language texts
// of the gifts, a running scene whose message window notes what it shows,
// and a push host that records what it is asked.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "PlatformTestSupport.h"
#include "data/LanguageTable.h"
#include "data/QuestTable.h"
#include "data/StorageManager.h"
#include "data/UserData.h"
#include "frost/core/Scene.h"
#include "frost/io/FileSystem.h"
#include "platform/NotificationManager.h"
#include "platform/OneSignalHelper.h"
#include "shell/AppData.h"
#include "shell/BaseLayer.h"
#include "shell/BaseLayerController.h"
#include "shell/LayerIds.h"
#include "shell/SceneIds.h"
#include "shell/SceneManager.h"
#include "ui/MessageBoxData.h"

namespace platformtest {

// The pop-up's lines take their names from these entries, so the texts the tests expect, such as
// "Gold : 200", depend on them.
inline constexpr const char* GIFT_TEXTS = R"([
  {"id": 5000, "EN": "Gold"}, {"id": 5001, "EN": "Gems"}, {"id": 5003, "EN": "Shield"},
  {"id": 5004, "EN": "Last Spurt"}, {"id": 5006, "EN": "Start Dash"}])";

class RecordingHostPush : public IHostPush {
public:
    void init() override { calls.push_back("init"); }
    void setSubscription(bool enable) override { calls.push_back(std::string("setSubscription ") + (enable ? "on" : "off")); }
    void idsAvailable() override { calls.push_back("idsAvailable"); }
    void enableInAppAlertNotification(bool enable) override {
        calls.push_back(std::string("enableInAppAlertNotification ") + (enable ? "on" : "off"));
    }
    std::vector<std::string> calls;
};

// Window 11 as the game builds it from a message box description; it owns
// the description and notes its text.
class MessageWindowStandIn : public BaseLayer {
public:
    explicit MessageWindowStandIn(std::vector<std::string>* shown) : shown(shown) {}
    void setData(void* data) override {
        // The window takes the description over and frees it, so the caller must pass one made
        // with new and not delete it. The cast from void* is unchecked. Null empties the box and
        // notes nothing.
        box.reset(static_cast<stMessageBoxData*>(data));
        if (box) shown->push_back(box->message);
    }
    // Points to the fixture's list without owning it, so the list must outlive the window.
    std::vector<std::string>* shown;
    std::unique_ptr<stMessageBoxData> box;
};

class MessageController : public BaseLayerController {
public:
    explicit MessageController(std::vector<std::string>* shown) : shown(shown) {}
    BaseLayer* getLayerByID(int id, void* data) override {
        // Other windows are not built in these tests; null tells the layer manager that there is
        // none.
        if (id != nsLayerId::MessageWindowLayer) return nullptr;
        auto* window = new MessageWindowStandIn(shown);
        window->init();
        window->setData(data);
        // The pool holds the creating reference, so the window is freed at a drain unless someone
        // has retained it.
        return frost::autoreleased(window);
    }
    std::vector<std::string>* shown;
};

class NotificationTest : public PlatformTest {
protected:
    void SetUp() override {
        // The base comes first because it destroys the layer manager, which would lose the
        // controller set further down.
        PlatformTest::SetUp();
        HostServices::setPush(&push);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep parallel runs and neighbouring tests out of each
        // other's saves.
        root = std::filesystem::temp_directory_path() /
               ("flurrio_platform_" + std::to_string(::getpid()) + "_" + info->name());
        // Process ids are used again, so a folder left by a run that broke off is cleared first.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        frost::FileSystem::instance()->setWritablePath(root.string());
        ASSERT_TRUE(LanguageTable::getInstance()->parseJsonText(GIFT_TEXTS));
        LayerManager::getInstance()->setLayerController(new MessageController(&shown));
        runner()->runFirstScene(frost::Scene::create());
        frames(1);
    }
    void TearDown() override {
        // The notification manager goes first, while the helper and the storage it works with
        // still exist. restart keeps the same order.
        NotificationManager::destroyInstance();
        OneSignalHelper::destroyInstance();
        StorageManager::destroyInstance();
        SceneManager::destroyInstance();
        LanguageTable::destroyInstance();
        QuestTable::destroyInstance();
        // The recorder is a member, so the pointer to it is withdrawn once the helper that calls
        // it is gone.
        HostServices::setPush(nullptr);
        PlatformTest::TearDown();
        // The folder goes last, when the storage manager that writes into it no longer exists.
        std::filesystem::remove_all(root);
    }

    // A game that starts: new application data, the save files loaded.
    void startGame(bool loadSaves = true) {
        // The old storage manager goes before its application data is replaced. The new one gets
        // its context before loading, because the loaded saves are put into that data.
        StorageManager::destroyInstance();
        auto* data = new AppData();
        AppManager::getInstance()->setAppData(data);
        StorageManager::getInstance()->setContext(data);
        if (loadSaves) StorageManager::getInstance()->loadAllData();
    }
    // The game closes (nothing more is saved) and starts again.
    void restart() {
        // Application data is new after this, so tests call user() again instead of keeping a
        // pointer from before.
        NotificationManager::destroyInstance();
        OneSignalHelper::destroyInstance();
        StorageManager::destroyInstance();
        AppManager::destroyInstance();
        startGame();
    }
    void showLobby() { SceneManager::getInstance()->setCurrentSceneId(nsSceneId::Lobby); }

    UserData* user() const {
        // Needs startGame to have run: without application data of this type the cast gives null,
        // which is then dereferenced.
        return dynamic_cast<AppData*>(AppManager::getInstance()->getAppData())->getUserData();
    }
    stGifts recordGifts() const { return nsGift::giftsOf(*user()->getUserRecord()); }
    static void openNotification(const std::string& json) {
        // Goes straight to the dispatcher on the calling thread, so the listeners have run when it
        // returns and no frame is needed.
        OneSignalHelper::getInstance()->getEventDispatcher()->onNotificationOpened(json);
    }
    static std::string goldGift(int gold) {
        return R"({"notification": {"payload": {"additionalData": {"gold": )" + std::to_string(gold) + "}}}}";
    }

    RecordingHostPush push;
    std::filesystem::path root;
    std::vector<std::string> shown;
};

}  // namespace platformtest
