// Scene ids, the first scene against later ones, and the title and loading
// scenes entering and leaving.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "game/GameScene.h"
#include "lobby/LobbyScene.h"
#include "shell/LoadingScene.h"
#include "app/SceneController.h"
#include "shell/TitleScene.h"
#include "engine/EventNames.h"
#include "frost/base/Log.h"

using namespace apptest;

namespace {

// Drives scene changes by id through the scene manager and runs the loading and title scenes
// directly. A change goes from the manager to its controller, which builds the scene, and then to
// the runner, which swaps scenes on the next frame; the recorded id changes at once. Tests
// therefore step a frame before looking at the running scene. A controller has to be set before
// changeScene, otherwise even the id stays at -1. Log captures and event recorders are created
// before the scene runs, since they must already be listening when it enters.
class SceneManagerTest : public ShellTest {
protected:
    SceneManager* scenes() { return SceneManager::getInstance(); }
    // Ownership of the raw pointer passes to the manager, which deletes it on replacement or when
    // the manager itself is destroyed.
    void useGameScenes() { scenes()->setSceneController(new SceneController()); }
};

// Counts its own destruction, to see that a replaced controller is deleted.
class CountingController : public BaseSceneController {
public:
    // The counter is borrowed and written to in the destructor, so it must outlive the controller.
    explicit CountingController(int* deleted) : deleted(deleted) {}
    ~CountingController() override { ++*deleted; }
    int* deleted;
};

}  // namespace

TEST_F(SceneManagerTest, TheSceneTableBuildsEveryScreenAndNothingElse) {
    SceneController controller;
    frost::LogCapture log;
    // The cast checks which class was built, which a plain null check would not show.
    EXPECT_NE(dynamic_cast<TitleScene*>(controller.getSceneByID(0, nullptr)), nullptr);
    EXPECT_NE(dynamic_cast<LoadingScene*>(controller.getSceneByID(1, nullptr)), nullptr);
    EXPECT_NE(dynamic_cast<LobbyScene*>(controller.getSceneByID(2, nullptr)), nullptr);
    EXPECT_NE(dynamic_cast<GameScene*>(controller.getSceneByID(3, nullptr)), nullptr);
    // These are the ids just outside the table's range of 0 to 3.
    for (int id : {-1, 4}) EXPECT_EQ(controller.getSceneByID(id, nullptr), nullptr) << id;
    EXPECT_TRUE(log.contains("unknown scene id 4"));
}

TEST_F(SceneManagerTest, WithoutControllerNothingChanges) {
    scenes()->changeScene(1, nullptr);
    EXPECT_EQ(scenes()->getCurrentSceneId(), -1);
    // A queued change would show only after a frame, so the runner is checked after one has
    // passed.
    frames(1);
    EXPECT_EQ(runner()->runningScene(), nullptr);
    EXPECT_FALSE(AppManager::getInstance()->sceneStarted);
}

TEST_F(SceneManagerTest, TheFirstSceneRunsAndLaterOnesReplaceIt) {
    useGameScenes();
    scenes()->changeScene(1, nullptr);
    EXPECT_EQ(scenes()->getCurrentSceneId(), 1);
    // The flag is set inside changeScene, before the first frame runs.
    EXPECT_TRUE(AppManager::getInstance()->sceneStarted);
    frames(1);
    frost::Scene* loading = runner()->runningScene();
    EXPECT_NE(dynamic_cast<LoadingScene*>(loading), nullptr);

    scenes()->changeScene(0, nullptr);
    EXPECT_EQ(runner()->runningScene(), loading);  // the change waits for the frame
    frames(1);
    EXPECT_NE(dynamic_cast<TitleScene*>(runner()->runningScene()), nullptr);
}

TEST_F(SceneManagerTest, AnUnbuiltSceneChangesTheIdButKeepsTheRunningScene) {
    useGameScenes();
    scenes()->changeScene(1, nullptr);
    frames(1);
    frost::Scene* loading = runner()->runningScene();
    // Id 4 has no scene, yet it is recorded. This differs from having no controller, where the id
    // keeps its old value.
    scenes()->changeScene(4, nullptr);
    EXPECT_EQ(scenes()->getCurrentSceneId(), 4);
    frames(1);
    EXPECT_EQ(runner()->runningScene(), loading);
}

TEST_F(SceneManagerTest, ANewControllerReplacesAndDeletesTheOldOne) {
    int deleted = 0;
    scenes()->setSceneController(new CountingController(&deleted));
    // Deleting the old controller without comparing pointers first would leave the manager holding
    // a destroyed object.
    scenes()->setSceneController(scenes()->getSceneController());  // the same one stays
    EXPECT_EQ(deleted, 0);
    scenes()->setSceneController(new CountingController(&deleted));
    EXPECT_EQ(deleted, 1);
    // Destroying the manager here also keeps the second controller from outliving the local
    // counter it points to.
    SceneManager::destroyInstance();
    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(SceneManager::hasInstance());
}

TEST_F(SceneManagerTest, TheLoadingSceneAddsItsLayerAndAnnouncesItself) {
    useTestLayers({1});
    EventRecorder recorder;
    recorder.listen({nsKWEngine::nsEvent::onAppSceneLoadingComplete});
    frost::LogCapture log;
    LoadingScene* scene = run(LoadingScene::create());
    EXPECT_TRUE(log.contains("LoadingScene : onEnter"));
    frost::Node* layer = scene->childByTag(1);
    ASSERT_NE(layer, nullptr);
    // The scene was empty when the layer was added, so its z-order is 0.
    EXPECT_EQ(layer->zOrder(), 0);
    EXPECT_TRUE(layer->isRunning());
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"onAppSceneLoadingComplete"}));

    runner()->replaceScene(frost::Scene::create());
    // The replaced scene leaves during this frame, and only then is its exit logged.
    frames(1);
    EXPECT_TRUE(log.contains("onExit"));
}

TEST_F(SceneManagerTest, TheTitleSceneAddsTheTitleLayer) {
    useTestLayers({0});
    frost::LogCapture log;
    TitleScene* scene = run(TitleScene::create());
    EXPECT_TRUE(log.contains("TitleScene : onEnter"));
    EXPECT_NE(scene->childByTag(0), nullptr);
}

TEST_F(SceneManagerTest, TheLoadingSceneAddsTheLoadingLayerOfTheGamesTable) {
    // Uses the game's own layer table in place of test layers, so id 1 has to be buildable there
    // too.
    LayerManager::getInstance()->setLayerController(new LayerController());
    LoadingScene* scene = run(LoadingScene::create());
    EXPECT_EQ(scene->childCount(), 1u);
    EXPECT_NE(scene->childByTag(1), nullptr);
}
