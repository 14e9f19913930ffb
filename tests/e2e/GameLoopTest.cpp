// The whole library under the engine's loop, driven the way the host drives
// it: focus changes, the back key and a window opened on the running scene.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AppStartHook.h"
#include "shell/BaseLayer.h"
#include "app/GameApplication.h"
#include "app/LayerController.h"
#include "shell/LayerManager.h"
#include "shell/LoadingScene.h"
#include "shell/WindowLayer.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWUtils.h"
#include "frost/core/HeadlessBackend.h"
#include "frost/core/SceneRunner.h"

namespace ev = nsKWEngine::nsEvent;

namespace {

using Names = std::vector<std::string>;

// Writes down the names of the chosen events in the order they arrive. One method listens to all
// of them, so heard is a single sequence and a test can check the order across different events.
class EventRecorder : public nsKWEngine::KWObject {
public:
    explicit EventRecorder(const Names& names) {
        for (const std::string& name : names)
            nsKWEngine::AppEventDispatcher::getInstance()->addEventListener(name, this, &EventRecorder::record);
    }
    ~EventRecorder() override {
        // Asks for an existing dispatcher first, so a recorder that outlives it has nothing to
        // unregister from.
        if (nsKWEngine::AppEventDispatcher::hasInstance())
            nsKWEngine::AppEventDispatcher::getInstance()->removeEventListener(this);
    }
    void record(nsKWEngine::KWEvent* event) { heard.push_back(event->getName()); }
    Names heard;
};

// A window that closes itself on the back key, as every game window does.
class ClosingWindow : public BaseLayer, public IWindowLayer {
public:
    // The container is null until this has run, so init has to come before anyone asks for
    // getContainer.
    bool init() override {
        BaseLayer::init();
        container = frost::Node::create();
        addChild(container);
        return true;
    }
    // Removal goes through the manager, which is why the test can later ask the manager whether
    // the window is gone.
    void backButtonEvent() override { LayerManager::getInstance()->removeWindowLayer(this); }
    frost::Node* getContainer() const override { return container; }
    bool getCloseWithEffect() const override { return closeWithEffect; }
    void setCloseWithEffect(bool value) override { closeWithEffect = value; }
    frost::Node* container = nullptr;
    bool closeWithEffect = false;
};

// Supplies the test's own window for the pause window's id and leaves every other id to the base
// controller, so the rest of the game's layers are made as usual.
class WindowController : public LayerController {
public:
    BaseLayer* getLayerByID(int id, void* data) override {
        if (id != nsLayerId::PauseWindowLayer) return LayerController::getLayerByID(id, data);
        auto* window = new ClosingWindow();
        window->init();
        // The window is handed back autoreleased: the caller doesn't own it and has to keep it by
        // putting it to use.
        window->autorelease();
        window->setData(data);
        return window;
    }
};

class GameLoopTest : public ::testing::Test {
protected:
    // Each test begins without the scene state of the one before, and TearDown shuts the app down
    // again after it.
    void SetUp() override { frost::SceneRunner::instance()->purge(); }
    void TearDown() override { flurrioAppShutdown(); }

    // Runs the loop for `frames` turns; `during(turn)` runs after each one.
    int runFrames(long frames, std::function<void(long)> during) {
        // The run returns only after its last turn, so the callbacks may hold references to the
        // test's local variables.
        frost::RunOptions options;
        options.maxFrames = frames;
        options.afterFrame = std::move(during);
        return flurrioAppStart()->run(backend, options);
    }
    frost::HeadlessBackend backend;
};

}  // namespace

// Focus changes are injected after a turn and take effect before the next one is recorded. Lost at
// turn 1 shows as a stopped loop at turns 2 and 3, gained at 3 shows at 4, lost at 4 shows at 5,
// and gained at 5 shows from 6 on. Turns go on being counted while the frame loop is stopped, or
// the later injections would never happen.
TEST_F(GameLoopTest, WindowFocusDrivesBackgroundAndForeground) {
    std::unique_ptr<EventRecorder> recorder;
    std::vector<bool> loopRunning;
    const int result = runFrames(8, [&](long turn) {
        auto* runner = frost::SceneRunner::instance();
        if (turn == 1) {
            // Made at turn 1, when the app is up, so events from the launch itself are not in the
            // list.
            recorder = std::make_unique<EventRecorder>(
                Names{ev::onPause, ev::onResume, ev::onAppEnterBackground, ev::onAppEnterForeground});
            backend.injectFocusLost();
        }
        if (turn == 3) backend.injectFocusGained();
        if (turn == 4) backend.injectFocusLost();
        if (turn == 5) backend.injectFocusGained();
        loopRunning.push_back(runner->isFrameLoopRunning());
    });
    EXPECT_EQ(result, 0);
    // Fatal, since the recorder exists only if turn 1 was reached and is dereferenced next.
    ASSERT_TRUE(recorder);
    // onResume is listened for but not expected, so hearing it would fail the test. onPause
    // belongs to the first loss only; the second brings just the background event.
    EXPECT_EQ(recorder->heard, (Names{ev::onPause, ev::onAppEnterBackground, ev::onAppEnterForeground,
                                      ev::onAppEnterBackground, ev::onAppEnterForeground}));
    EXPECT_EQ(loopRunning, (std::vector<bool>{true, false, false, true, false, true, true, true}));
    // Stops listening before TearDown shuts the app down.
    recorder.reset();
}

TEST_F(GameLoopTest, TheBackKeyClosesTheTopWindowOnTheLoadingScene) {
    bool opened = false;
    bool closedAfterKey = false;
    const int result = runFrames(6, [&](long turn) {
        LayerManager* layers = LayerManager::getInstance();
        if (turn == 1) {
            // A fatal check in a lambda leaves only this callback, not the test. Then opened stays
            // false and the check after the run fails too.
            ASSERT_NE(dynamic_cast<LoadingScene*>(frost::SceneRunner::instance()->runningScene()), nullptr);
            // Has to be in place before the window is opened, as it is what makes the pause
            // window's id yield a ClosingWindow.
            layers->setLayerController(new WindowController());  // the launch one is replaced
            opened = layers->addWindowLayer(nullptr, nsLayerId::PauseWindowLayer, true, false, true,
                                            nsKWEngine::KWUtils::getVisibleRect(), nullptr, 0, -1) != nullptr;
            backend.injectKey(frost::KeyCode::BACK, true);
            backend.injectKey(frost::KeyCode::BACK, false);
        }
        // The key is polled before the next frame, whose action step removes
        // the window.
        if (turn == 2) closedAfterKey = layers->getPopupLayer(nsLayerId::PauseWindowLayer) == nullptr;
    });
    EXPECT_EQ(result, 0);
    // Needed beside the next check: a window that never opened would also be absent at turn 2.
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closedAfterKey);
}
