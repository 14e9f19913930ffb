// The game scene and layer on the fixed clock: the layers they add (a HUD
// missing from the build does no harm), the host's back notification with
// its cool-downs, and key code 7.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "frost/base/Log.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/KeyCode.h"
#include "game/GameLayer.h"
#include "game/GameLogic.h"
#include "game/GameScene.h"
#include "shell/AppManager.h"
#include "shell/BaseLayerController.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"

namespace {

namespace ev = nsKWEngine::nsEvent;
using nsKWEngine::AppEventDispatcher;

// Builds only the game layer, as a build without the HUD and windows would.
class GameLayerOnly : public BaseLayerController {
public:
    BaseLayer* getLayerByID(int id, void* /*data*/) override {
        return id == nsLayerId::GameLayer ? GameLayer::create() : nullptr;
    }
};

class AppHeard : public nsKWEngine::KWObject {
public:
    AppHeard() {
        for (const char* name : {ev::onPause, ev::onResume, ev::onAppBackButton})
            AppEventDispatcher::getInstance()->addEventListener(name, this, &AppHeard::onEvent);
        nsKWEngine::GameEventDispatcher::getInstance()->addEventListener(ev::onGameReady, this, &AppHeard::onEvent);
    }
    void stop() {
        AppEventDispatcher::getInstance()->removeEventListener(this);
        nsKWEngine::GameEventDispatcher::getInstance()->removeEventListener(this);
    }
    void onEvent(nsKWEngine::KWEvent* event) { names.push_back(event->getName()); }
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& seen : names) n += seen == name;
        return n;
    }
    std::vector<std::string> names;
};

class GameSceneTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LayerManager::getInstance()->setLayerController(new GameLayerOnly());
        heard = new AppHeard();
        game = GameScene::create();
        runner()->replaceScene(game);
        frames(1);  // the replacement happens after the frame's scheduler pass
    }
    void TearDown() override {
        heard->stop();
        heard->release();
        runner()->purge();
        LayerManager::destroyInstance();
        AppManager::destroyInstance();
        WorldTest::TearDown();
    }
    static void back() { AppEventDispatcher::getInstance()->dispatch(ev::onAppBackButton); }

    AppHeard* heard = nullptr;
    GameScene* game = nullptr;
};

TEST_F(GameSceneTest, EnteringAddsTheGameLayerAndAsksForARun) {
    ASSERT_EQ(runner()->runningScene(), game);
    auto* layer = dynamic_cast<GameLayer*>(game->childByTag(nsLayerId::GameLayer));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(game->childByTag(nsLayerId::GameUILayer), nullptr);  // no HUD in this build: no harm
    EXPECT_EQ(heard->count(ev::onGameReady), 1);
    ASSERT_NE(layer->getLogic(), nullptr);
    for (int tag = 0; tag < nsGameDrawLayer::Count; ++tag) {
        frost::Node* drawLayer = layer->childByTag(tag);
        ASSERT_NE(drawLayer, nullptr) << tag;
        EXPECT_EQ(drawLayer->zOrder(), tag);
        EXPECT_EQ(layer->getLogic()->getDrawLayer(tag), drawLayer);
    }
}

TEST_F(GameSceneTest, BackNotificationsWaitOutTheCooldowns) {
    frost::LogCapture log;
    back();  // within the first 0.1 s: ignored
    frames(3);
    EXPECT_EQ(heard->count(ev::onPause), 0);

    frames(4);  // past 0.1 s
    back();
    back();  // within 0.3 s of the last one: ignored
    EXPECT_EQ(heard->count(ev::onPause), 0);  // the pause comes 0.01 s later
    frames(2);
    EXPECT_EQ(heard->count(ev::onPause), 1);
    // No pause window in this build: the run is not left paused.
    EXPECT_EQ(heard->count(ev::onResume), 1);
    EXPECT_FALSE(AppManager::getInstance()->isPaused());
    EXPECT_TRUE(log.contains("no pause window; the run goes on"));

    frames(10);
    back();
    frames(2);
    EXPECT_EQ(heard->count(ev::onPause), 1);
    frames(10);  // 0.3 s after the handled one
    back();
    frames(2);
    EXPECT_EQ(heard->count(ev::onPause), 2);
}

TEST_F(GameSceneTest, KeyCodeSevenIsTheBackNotification) {
    frost::SceneRunner::instance()->eventDispatcher()->dispatchKey(frost::KeyCode::BACKSPACE, true);
    EXPECT_EQ(heard->count(ev::onAppBackButton), 0);  // presses are ignored
    frost::SceneRunner::instance()->eventDispatcher()->dispatchKey(frost::KeyCode::BACKSPACE, false);
    EXPECT_EQ(heard->count(ev::onAppBackButton), 1);
}

}  // namespace
