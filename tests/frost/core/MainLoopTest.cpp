// The application and its main loop on the headless backend: launch, the
// fixed clock, focus changes, touch mapping through the exact-fit view,
// quitting.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "frost/base/Log.h"
#include "frost/core/Application.h"
#include "frost/core/EventListener.h"
#include "frost/core/HeadlessBackend.h"
#include "frost/core/View.h"

using namespace frost;
using namespace frost::coretest;

namespace {

// Runs an Application against an in-memory backend and checks what the turns of its loop did.
// TestApp's launch builds the view, the first scene and a ticker that records the dt of its
// updates, while its focus hooks stop and restart the frame loop. Tests steer a run from the
// afterFrame callback: an event injected there is polled in the next turn. The Loop fixture
// compares frame counts between turns, so a turn without a frame leaves no frame time.
class TestApp : public Application {
public:
    bool onLaunch() override {
        launched = true;
        // A failed launch leaves before a view or scene exists, so ticker stays null.
        if (!launchResult) return false;
        View* view = View::create("FlurrioRunner");
        view->setDesignResolution(768, 480, ResolutionPolicy::EXACT_FIT);
        SceneRunner::instance()->setView(view);
        Scene* scene = Scene::create();
        ticker = Probe::create("ticker", journal);
        scene->addChild(ticker);
        // Enabled before the scene runs: the update is held until the ticker enters with its
        // scene.
        ticker->enableUpdate();
        ticker->onUpdate = [this](Probe*, float dt) { dts.push_back(dt); };
        SceneRunner::instance()->runFirstScene(scene);
        return true;
    }
    // The headless run test reads these six numbers back from the backend, so both places change
    // together.
    void initContextAttributes() override { View::setContextAttributes({8, 8, 8, 8, 24, 8}); }
    void onEnterBackground() override {
        hooks.push_back("background");
        // Stops frames but not turns: polling and afterFrame go on, which is how a later focus
        // gain can still arrive.
        SceneRunner::instance()->stopFrameLoop();
    }
    void onEnterForeground() override {
        hooks.push_back("foreground");
        SceneRunner::instance()->startFrameLoop();
    }

    bool launchResult = true;
    bool launched = false;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // Not owned. The scene keeps the probe alive, so the pointer is stale once the run has torn
    // the scene down.
    Probe* ticker = nullptr;
    std::vector<float> dts;
    std::vector<std::string> hooks;
};

// A windowed backend stand-in whose clock moves 50 ms per poll.
class ScriptedClockBackend : public HeadlessBackend {
public:
    void pollEvents(BackendEvents& sink) override {
        // Time moves before the events are handled, so frames one poll apart measure 0.05 s.
        now += 0.05;
        HeadlessBackend::pollEvents(sink);
    }
    double nowSeconds() const override { return now; }
    // Answering false makes the loop measure dt from nowSeconds instead of using the fixed step.
    bool isHeadless() const override { return false; }
    // Starts far from zero, so a first frame measured from 0 would show a dt of about 100 instead
    // of the expected 0.
    double now = 100;
};

class Loop : public CoreTest {
protected:
    // The dt of every frame the loop ran, read after each turn.
    std::function<void(long)> recordFrameTimes(std::function<void(long)> more = nullptr) {
        return [this, more](long turn) {
            // The count stands still while the frame loop is stopped. Comparing it with the last
            // turn keeps an old frame time from being recorded again.
            if (runner()->frameCount() != lastFrameCount) frameTimes.push_back(runner()->lastFrameTime());
            lastFrameCount = runner()->frameCount();
            if (more) more(turn);
        };
    }
    std::vector<float> frameTimes;
    long lastFrameCount = 0;

    void TearDown() override {
        // The restorer is static and one test installs a lambda over its own locals, so it must
        // not outlast that test.
        Application::setGraphicsRestorer(nullptr);
        CoreTest::TearDown();
    }
    HeadlessBackend backend;
};

}  // namespace

TEST_F(Loop, HeadlessRunUsesTheFixedStepAfterAZeroFirstFrame) {
    TestApp app;
    RunOptions options;
    options.maxFrames = 4;
    options.afterFrame = recordFrameTimes();
    EXPECT_EQ(app.run(backend, options), 0);
    EXPECT_TRUE(backend.isStarted() == false);
    EXPECT_EQ(backend.presentCount(), 4);
    EXPECT_EQ(backend.title(), "FlurrioRunner");
    EXPECT_EQ(backend.attributes(), (ContextAttributes{8, 8, 8, 8, 24, 8}));
    EXPECT_EQ(frameTimes, (std::vector<float>{0, FRAME, FRAME, FRAME}));
    // Four frames give three updates, while frameTimes has four entries because it includes the
    // opening zero.
    EXPECT_EQ(app.dts.size(), 3u) << "the first scene enters after the first frame's pass";
    EXPECT_EQ(Application::instance(), &app);
}

TEST_F(Loop, AWindowedRunUsesTheRealClock) {
    TestApp app;
    ScriptedClockBackend windowed;
    RunOptions options;
    options.maxFrames = 3;
    options.afterFrame = recordFrameTimes();
    app.run(windowed, options);
    ASSERT_EQ(frameTimes.size(), 3u);
    EXPECT_EQ(frameTimes[0], 0.0f);
    // Subtracting doubles near 100 and narrowing to float does not give exactly 0.05, hence the
    // tolerance.
    EXPECT_NEAR(frameTimes[1], 0.05f, 1e-6f);
    EXPECT_NEAR(frameTimes[2], 0.05f, 1e-6f);
}

TEST_F(Loop, LaunchFailureEndsBeforeAnyFrame) {
    TestApp app;
    app.launchResult = false;
    // Must exist before run, since it is during run that the failed launch is logged.
    LogCapture capture;
    EXPECT_EQ(app.run(backend), 1);
    EXPECT_TRUE(app.launched);
    EXPECT_EQ(backend.presentCount(), 0);
    EXPECT_TRUE(capture.contains("onLaunch"));
}

TEST_F(Loop, FocusChangesCallTheHooksBetweenFramesAndTheRestartHasZeroDt) {
    TestApp app;
    RunOptions options;
    // The limit counts turns, not drawn frames: eight turns with three of them stopped present
    // five frames.
    options.maxFrames = 8;
    options.afterFrame = recordFrameTimes([&](long turn) {
        if (turn == 2) backend.injectFocusLost();
        if (turn == 5) backend.injectFocusGained();
    });
    app.run(backend, options);
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"background", "foreground"}));
    // Turns 1-2 run, 3-5 are stopped, 6-8 run again starting from dt = 0.
    EXPECT_EQ(frameTimes, (std::vector<float>{0, FRAME, 0, FRAME, FRAME}));
    EXPECT_EQ(backend.presentCount(), 5);
}

TEST_F(Loop, TouchesArriveInDesignPointsThroughTheExactFitStretch) {
    TestApp app;
    RunOptions options;
    options.widthPixels = 1536;
    options.heightPixels = 600;
    options.maxFrames = 3;
    std::vector<Vec2> seen;
    options.afterFrame = [&](long turn) {
        // Registers once, after launch has created the ticker. Doing it on later turns too would
        // add more listeners and record extra touches.
        if (turn != 1) return;
        TouchListener* listener = TouchListener::create();
        listener->onTouchBegan = [&](Touch* touch, Event*) {
            seen.push_back(touch->location());
            return true;
        };
        listener->onTouchEnded = [&](Touch* touch, Event*) { seen.push_back(touch->location()); };
        SceneRunner::instance()->eventDispatcher()->addForNode(listener, app.ticker);
        backend.injectTouch(TouchPhase::BEGAN, 0, {0, 0});
        backend.injectTouch(TouchPhase::ENDED, 0, {384, 450});
    };
    app.run(backend, options);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Vec2(0, 480));
    // The frame is stretched by 1536/768 = 2 across and 600/480 = 1.25 down. So x = 384/2 = 192,
    // and y = 480 - 450/1.25 = 120 because window y runs down and design y runs up.
    EXPECT_EQ(seen[1], Vec2(192, 120));
}

TEST_F(Loop, ExactFitMapsEachAxisOnItsOwn) {
    struct Case {
        Size frame;
        Vec2 window, design;
    };
    // Each axis has its own factor. In the 1000 x 1000 case, 500 * 768/1000 = 384 and 480 - 250 *
    // 480/1000 = 360.
    const Case cases[] = {
        {{768, 480}, {0, 0}, {0, 480}},
        {{768, 480}, {768, 480}, {768, 0}},
        {{1536, 960}, {768, 480}, {384, 240}},
        {{1000, 1000}, {500, 250}, {384, 360}},
        {{2400, 1080}, {2400, 0}, {768, 480}},
    };
    for (const Case& c : cases) {
        View* view = View::create("test");
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolution(768, 480, ResolutionPolicy::EXACT_FIT);
        const Vec2 design = view->windowToDesign(c.window);
        EXPECT_NEAR(design.x, c.design.x, 1e-3f);
        EXPECT_NEAR(design.y, c.design.y, 1e-3f);
        const Vec2 back = view->designToWindow(design);
        // Looser than the design check: going back multiplies a rounding error by up to 2400/768,
        // about 3.
        EXPECT_NEAR(back.x, c.window.x, 1e-2f);
        EXPECT_NEAR(back.y, c.window.y, 1e-2f);
        EXPECT_EQ(view->visibleSize(), Size(768, 480));
    }
}

TEST_F(Loop, QuitEndsTheLoopAfterThatFrame) {
    TestApp app;
    RunOptions options;
    options.afterFrame = [&](long turn) {
        // No maxFrames is set here, so this quit is what ends the run.
        if (turn == 3) backend.injectQuit();
        if (turn > 10) FAIL() << "the loop did not end";
    };
    EXPECT_EQ(app.run(backend, options), 0);
    EXPECT_EQ(runner()->frameCount(), 4) << "the quit is polled at turn 4, which still runs";
    EXPECT_EQ(SceneRunner::instance()->runningScene(), nullptr);
    // The scene is destroyed before run returns. The journal is still readable because the app
    // shares its ownership.
    EXPECT_EQ(app.journal->back(), "dtor:ticker");
}

TEST_F(Loop, KeysAndLostContextReachTheirReceivers) {
    TestApp app;
    RunOptions options;
    options.maxFrames = 3;
    std::vector<std::string> order;
    Application::setGraphicsRestorer([&] { order.push_back("restored"); });
    options.afterFrame = [&](long turn) {
        if (turn != 1) return;
        KeyboardListener* keys = KeyboardListener::create();
        keys->onKeyReleased = [&](KeyCode key, Event*) { order.push_back("key" + std::to_string(int(key))); };
        SceneRunner::instance()->eventDispatcher()->addForNode(keys, app.ticker);
        // The press leaves no entry because the listener sets just onKeyReleased. The release
        // gives "key6", 6 being the numeric value of BACK.
        backend.injectKey(KeyCode::BACK, true);
        backend.injectKey(KeyCode::BACK, false);
        backend.injectFocusLost();
        // The context is lost between focus lost and focus gained, and the restorer must run
        // exactly once for it.
        backend.injectContextLost();
        backend.injectFocusGained();
    };
    app.run(backend, options);
    EXPECT_EQ(order, (std::vector<std::string>{"key6", "restored"}));
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(Loop, OpenUrlWithoutAnOpenerLogsAndSaysNo) {
    TestApp app;
    LogCapture capture;
    EXPECT_FALSE(app.openUrl("https://example.com/store"));
    EXPECT_TRUE(capture.contains("https://example.com/store"));
    std::string opened;
    Application::setUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(app.openUrl("https://example.com/a"));
    EXPECT_EQ(opened, "https://example.com/a");
    // The opener is static and its lambda refers to the local string, and the fixture's TearDown
    // does not clear it.
    Application::setUrlOpener(nullptr);
}
