// Launch, background and foreground, the pause rules and shut-down of the
// application object.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "shell/AppData.h"
#include "app/AppStartHook.h"
#include "app/GameApplication.h"
#include "shell/LoadingScene.h"
#include "app/SceneController.h"
#include "data/CharacterTable.h"
#include "data/LanguageTable.h"
#include "data/QuestTable.h"
#include "data/StorageManager.h"
#include "data/UserData.h"
#include "engine/EventNames.h"
#include "engine/Logger.h"
#include "frost/base/Log.h"
#include "frost/core/HeadlessBackend.h"
#include "frost/core/View.h"
#include "map/MapData.h"
#include "map/TiledManager.h"
#include "resource/KWAnimationCache.h"
#include "resource/SoundManager.h"

using namespace apptest;
namespace ev = nsKWEngine::nsEvent;

namespace {

using Names = std::vector<std::string>;

// Needs nothing beyond the clean start and end of ShellTest, which keep the singletons filled by
// one launch out of the next test.
class GameApplicationTest : public ShellTest {};

// A layer that notes, when it is destroyed, whether the application
// dispatcher it listens to still exists, and unregisters from it.
class DispatcherProbe : public BaseLayer {
public:
    // Registers the probe with the dispatcher, so its destructor has something to undo. The flag
    // is written in that destructor and must therefore outlive the probe.
    static DispatcherProbe* create(bool* sawDispatcher) {
        auto* probe = new DispatcherProbe();
        probe->init();
        probe->sawDispatcher = sawDispatcher;
        nsKWEngine::AppEventDispatcher::getInstance()->addEventListener(ev::onPause, probe, &DispatcherProbe::heard);
        return frost::autoreleased(probe);
    }
    ~DispatcherProbe() override {
        *sawDispatcher = nsKWEngine::AppEventDispatcher::hasInstance();
        // Asks through the flag first because getInstance() builds a dispatcher when there is
        // none, which would bring one back in the middle of the shut-down.
        if (*sawDispatcher) nsKWEngine::AppEventDispatcher::getInstance()->removeEventListener(this);
    }
    // Does nothing, as only the registration matters, and that needs a method to call.
    void heard(nsKWEngine::KWEvent*) {}
    bool* sawDispatcher = nullptr;
};

}  // namespace

TEST_F(GameApplicationTest, LaunchBringsUpTheViewTheManagersAndTheLoadingScene) {
    frost::LogCapture log;
    // Lives on the stack, so the application is shut down at the end of the test, before the
    // fixture's TearDown.
    GameApplication app;
    EXPECT_EQ(GameApplication::getInstance(), &app);
    ASSERT_TRUE(app.onLaunch());

    frost::View* view = runner()->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), "FlurrioRunner");
    EXPECT_EQ(view->designSize(), (frost::Size{768, 480}));
    EXPECT_EQ(view->resolutionPolicy(), frost::ResolutionPolicy::EXACT_FIT);
    EXPECT_DOUBLE_EQ(runner()->frameInterval(), 1.0 / 60);
    EXPECT_FALSE(runner()->showStats());

    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->mapData, nullptr);
    EXPECT_GT(data->mapData->getPatternCount(), 0);
    EXPECT_NE(data->userData, nullptr);
    // The storage manager must work on the same data object that the application manager holds,
    // not on a second one.
    EXPECT_EQ(StorageManager::getInstance()->getContext(), data);
    EXPECT_EQ(data->appValue1, 1);
    EXPECT_EQ(data->appValue2, 1);
    EXPECT_EQ(data->appValue3, 0);
    EXPECT_NE(dynamic_cast<LayerController*>(LayerManager::getInstance()->getLayerController()), nullptr);
    EXPECT_NE(dynamic_cast<SceneController*>(SceneManager::getInstance()->getSceneController()), nullptr);
    // The scene id is set as soon as the launch returns, while the scene itself is looked for only
    // after a frame has run.
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), 1);

    frames(1);
    EXPECT_NE(dynamic_cast<LoadingScene*>(runner()->runningScene()), nullptr);
    EXPECT_TRUE(log.contains("LoadingScene : onEnter"));
}

TEST_F(GameApplicationTest, TheEngineLoopRunsTheGameWithItsContextAndTitle) {
    frost::HeadlessBackend backend;
    frost::RunOptions options;
    options.maxFrames = 3;
    GameApplication app;
    // The test does not call onLaunch() itself, so the loading scene found below shows that run()
    // did the launch. The frame limit of 3 lets the loop return.
    EXPECT_EQ(app.run(backend, options), 0);
    EXPECT_EQ(backend.attributes(), (frost::ContextAttributes{8, 8, 8, 8, 24, 8}));
    EXPECT_EQ(backend.title(), "FlurrioRunner");
    EXPECT_NE(dynamic_cast<LoadingScene*>(runner()->runningScene()), nullptr);
}

TEST_F(GameApplicationTest, BackgroundAndForegroundFollowThePauseRules) {
    GameApplication app;
    ASSERT_TRUE(app.onLaunch());
    frames(1);
    // Made after the launch, so events of the launch are not recorded. Being declared after the
    // application, it is also destroyed first, while the dispatcher it unregisters from still
    // exists.
    EventRecorder recorder;
    recorder.listen({ev::onPause, ev::onResume, ev::onAppEnterBackground, ev::onAppEnterForeground});
    AppManager* manager = AppManager::getInstance();

    app.onEnterBackground();
    // The order counts: listeners hear of the pause before they hear of the background.
    EXPECT_EQ(recorder.names, (Names{ev::onPause, ev::onAppEnterBackground}));
    EXPECT_FALSE(runner()->isFrameLoopRunning());
    EXPECT_TRUE(manager->paused);
    EXPECT_TRUE(SoundManager::getInstance()->isPaused());

    recorder.names.clear();
    // Coming to the foreground undoes the stop of the frame loop and of the sound, but leaves the
    // pause flag alone. That flag is what keeps the second trip to the background below from
    // sending "onPause" again.
    app.onEnterForeground();
    EXPECT_EQ(recorder.names, (Names{ev::onAppEnterForeground}));  // never "onResume"
    EXPECT_TRUE(runner()->isFrameLoopRunning());
    EXPECT_FALSE(SoundManager::getInstance()->isPaused());
    EXPECT_TRUE(manager->paused);  // the run stays paused until the player resumes

    recorder.names.clear();
    app.onEnterBackground();  // already paused: no second "onPause"
    EXPECT_EQ(recorder.names, (Names{ev::onAppEnterBackground}));
}

TEST_F(GameApplicationTest, PauseDispatchesOnlyOnChange) {
    EventRecorder recorder;
    recorder.listen({ev::onPause, ev::onResume});
    // No application is launched here; the manager and the dispatcher are built on first use and
    // are enough for the pause rules.
    AppManager* manager = AppManager::getInstance();
    // Each row starts from the state the row before left, and the first relies on a new manager
    // being unpaused. The second row, true after true, therefore hears nothing, while the third
    // hears "onResume".
    const struct {
        bool pause;
        Names heard;
    } steps[] = {
        {true, {ev::onPause}}, {true, {}}, {false, {ev::onResume}}, {false, {}}, {true, {ev::onPause}},
    };
    for (const auto& step : steps) {
        recorder.names.clear();
        manager->Pause(step.pause);
        EXPECT_EQ(recorder.names, step.heard) << "Pause(" << step.pause << ")";
        EXPECT_EQ(manager->isPaused(), step.pause);
    }
}

TEST_F(GameApplicationTest, ShutDownEndsTheSceneBeforeTheDispatchersAndLeavesNoInstanceBehind) {
    // Starts as false, so the test fails both when the probe dies after the dispatcher and when it
    // is never destroyed. It stands outside the block because the probe writes to it while the
    // application shuts down.
    bool sawDispatcher = false;
    {
        GameApplication app;
        ASSERT_TRUE(app.onLaunch());
        frames(1);
        // The probe is owned by the running scene and dies with it, so what it sees tells when the
        // scene ended.
        runner()->runningScene()->addChild(DispatcherProbe::create(&sawDispatcher));
        // These calls make sure the tables and the animation cache exist; otherwise their absence
        // below would prove nothing about the shut-down.
        CharacterTable::getInstance();
        QuestTable::getInstance();
        LanguageTable::getInstance();
        KWAnimationCache::getInstance();
    }
    EXPECT_TRUE(sawDispatcher);
    EXPECT_EQ(frost::Application::instance(), nullptr);
    EXPECT_EQ(runner()->runningScene(), nullptr);
    // The checks ask hasInstance() because getInstance() would build the very object that should
    // be gone.
    EXPECT_FALSE(nsKWEngine::AppEventDispatcher::hasInstance());
    EXPECT_FALSE(nsKWEngine::UserEventDispatcher::hasInstance());
    EXPECT_FALSE(nsKWEngine::GameEventDispatcher::hasInstance());
    EXPECT_FALSE(CharacterTable::hasInstance());
    EXPECT_FALSE(QuestTable::hasInstance());
    EXPECT_FALSE(LanguageTable::hasInstance());
    EXPECT_FALSE(StorageManager::hasInstance());
    EXPECT_FALSE(KWAnimationCache::hasInstance());
    EXPECT_FALSE(TiledManager::hasInstance());
    EXPECT_FALSE(LayerManager::hasInstance());
    EXPECT_FALSE(SceneManager::hasInstance());
    EXPECT_FALSE(AppManager::hasInstance());
    EXPECT_FALSE(nsKWEngine::Logger::hasInstance());
    EXPECT_FALSE(SoundManager::hasInstance());
    // Asking again builds fresh managers, not the deleted ones.
    EXPECT_FALSE(AppManager::getInstance()->sceneStarted);
    // A new manager has no current scene and reports -1, where the launched one reported 1.
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), -1);
}

TEST_F(GameApplicationTest, TheStartHookKeepsOneApplication) {
    GameApplication* first = flurrioAppStart();
    EXPECT_EQ(flurrioApp(), first);
    // From here on the pointer in first is dangling and must not be used; the checks below look
    // only at the second application.
    GameApplication* second = flurrioAppStart();  // the first is deleted
    EXPECT_EQ(flurrioApp(), second);
    EXPECT_EQ(frost::Application::instance(), second);
    flurrioAppShutdown();
    EXPECT_EQ(flurrioApp(), nullptr);
    EXPECT_EQ(frost::Application::instance(), nullptr);
    flurrioAppShutdown();  // nothing left: nothing happens
}

TEST_F(GameApplicationTest, TheSaveFilesReadIntoTheApplicationData) {
    AppData data;
    data.setAppOptions(stAppOptions{false, false, true});
    EXPECT_FALSE(data.getAppOptions().optionOn);
    EXPECT_FALSE(data.getAppOptions().bgmOn);
    EXPECT_TRUE(data.getAppOptions().effectOn);
    const stAppVersion version = data.getAppVersion();
    // The same version numbers, 1, 1 and 0, as after a launch, here from application data that was
    // only constructed.
    EXPECT_EQ(version.appValue1, 1);
    EXPECT_EQ(version.appValue2, 1);
    EXPECT_EQ(version.appValue3, 0);
    // Music and effects get opposite volumes, so a mix-up of the two would show.
    data.applySoundVolumes(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::getInstance()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(SoundManager::getInstance()->getEffectVolume(), 1.0f);
    // The data is a local object and goes away while the storage manager still points to it; this
    // relies on its destructor clearing the context, which the next test checks.
    StorageManager::getInstance()->setContext(&data);
}

TEST_F(GameApplicationTest, DeletedApplicationDataLeavesNoContextBehind) {
    // Made with new so that it can be deleted in the middle of the test, while the storage manager
    // is still there to be asked.
    auto* data = new AppData();
    StorageManager::getInstance()->setContext(data);
    delete data;
    EXPECT_EQ(StorageManager::getInstance()->getContext(), nullptr);
    // The fixture destroys the layer, scene and application managers and the application
    // dispatcher, but not the storage manager, so the test removes it itself.
    StorageManager::destroyInstance();
}
