// The scene runner's frame: deferred scene replacement, autorelease lifetime,
// stopping and restarting the loop, ending.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "frost/core/View.h"

using namespace frost;
using namespace frost::coretest;

namespace {

// Steps the scene runner one frame at a time and checks when scenes enter, exit and die. Scenes
// and probes append to one shared journal, so a single comparison covers both the events and their
// order. Update callbacks and draw hooks sample state in the middle of a frame, before runFrame
// returns. Objects start out held by the autorelease pool, so a test drains it, or lets a frame
// end, before expecting a release to destroy anything.
class JournalScene : public Scene {
public:
    static JournalScene* create(const std::string& name, std::shared_ptr<Journal> journal) {
        auto* scene = new JournalScene();
        scene->name = name;
        // Must be set before the scene can enter, exit or die, because all three write through
        // this pointer.
        scene->journal = std::move(journal);
        scene->init();
        return autoreleased(scene);
    }
    // A derived destructor body runs before the base class lets go of the children, so dtor:old is
    // written before dtor:oldLayer.
    ~JournalScene() override { journal->push_back("dtor:" + name); }
    void onEnter() override {
        journal->push_back("enter:" + name);
        Scene::onEnter();
    }
    void onExit() override {
        // Written before the base call, which passes the exit on to the children, so the scene's
        // line comes ahead of those of its nodes.
        journal->push_back("exit:" + name);
        Scene::onExit();
    }
    std::string name;
    std::shared_ptr<Journal> journal;
};

class Tracked : public Object {
public:
    // The flag belongs to the test and must outlive the object, since the destructor writes to it.
    explicit Tracked(bool* alive) : alive_(alive) { *alive_ = true; }
    ~Tracked() override { *alive_ = false; }

private:
    bool* alive_;
};

// Runs a function when drawn (the draw step of the frame).
class DrawHook : public Node {
public:
    static DrawHook* create(std::function<void()> onDraw) {
        auto* node = new DrawHook();
        node->onDraw = std::move(onDraw);
        return autoreleased(node);
    }
    void draw(Renderer*, const AffineTransform&) override {
        if (onDraw) onDraw();
    }
    std::function<void()> onDraw;
};

class Runner : public CoreTest {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

}  // namespace

TEST_F(Runner, FirstSceneEntersAtTheNextFrame) {
    JournalScene* scene = JournalScene::create("first", journal);
    runner()->runFirstScene(scene);
    // runFirstScene only queues the scene; the change itself belongs to runFrame.
    EXPECT_EQ(runner()->runningScene(), nullptr);
    EXPECT_TRUE(journal->empty());
    runner()->runFrame(FRAME);
    EXPECT_EQ(runner()->runningScene(), scene);
    EXPECT_EQ(*journal, (Journal{"enter:first"}));
}

TEST_F(Runner, ReplacementWaitsForTheSchedulerPassAndTheOldSceneDiesFirst) {
    JournalScene* old = JournalScene::create("old", journal);
    runner()->runFirstScene(old);
    runner()->runFrame(FRAME);
    Probe* layer = Probe::create("oldLayer", journal);
    old->addChild(layer);
    drainPool();  // only the runner holds the old scene now

    JournalScene* next = JournalScene::create("new", journal);
    // Keeps the new scene alive across the drainPool below, which drops the pool's reference
    // before replaceScene has been called.
    RetainGuard<JournalScene> holdNext(next);
    Scene* seenAfterCall = nullptr;
    Scene* seenLaterInPass = nullptr;
    Probe* caller = Probe::create("caller", journal);
    Probe* laterUpdate = Probe::create("laterUpdate", journal);
    old->addChild(caller);
    old->addChild(laterUpdate);
    caller->enableUpdate();
    laterUpdate->enableUpdate();
    caller->onUpdate = [&](Probe*, float) {
        runner()->replaceScene(next);
        seenAfterCall = runner()->runningScene();
    };
    // This probe was enabled after the caller, so it runs later in the same pass and would see the
    // new scene if the change were made between two updates.
    laterUpdate->onUpdate = [&](Probe*, float) { seenLaterInPass = runner()->runningScene(); };
    // Leaves the old tree as the only holder of the two probes. Otherwise their dtor lines would
    // follow enter:new, when the pool is drained at the end of the frame.
    drainPool();
    journal->clear();
    runner()->runFrame(FRAME);

    EXPECT_EQ(seenAfterCall, old);
    EXPECT_EQ(seenLaterInPass, old);
    EXPECT_EQ(runner()->runningScene(), next);
    // Exit of the whole old tree, its destruction, then the new scene enters.
    const Journal expected = {"exit:old", "exit:oldLayer", "exit:caller", "exit:laterUpdate",
                              "dtor:old", "dtor:oldLayer", "dtor:caller", "dtor:laterUpdate", "enter:new"};
    EXPECT_EQ(*journal, expected);
}

TEST_F(Runner, ReplacingTwiceBeforeTheChangeKeepsOnlyTheLast) {
    runner()->runFirstScene(JournalScene::create("first", journal));
    runner()->runFrame(FRAME);
    runner()->replaceScene(JournalScene::create("skipped", journal));
    runner()->replaceScene(JournalScene::create("last", journal));
    runner()->runFrame(FRAME);
    // The skipped scene never enters. It is written last because the pool still holds it until the
    // end of this frame, while "first" lost its pool reference at the end of the frame before.
    EXPECT_EQ(*journal, (Journal{"enter:first", "exit:first", "dtor:first", "enter:last", "dtor:skipped"}));
    EXPECT_EQ(static_cast<JournalScene*>(runner()->runningScene())->name, "last");
}

TEST_F(Runner, ReplacementAskedDuringTheChangeWaitsForTheNextFrame) {
    JournalScene* second = JournalScene::create("second", journal);
    // The first runFrame drains the pool while nothing else holds this scene, so the callback
    // further down needs this extra reference. It is given back on the last line.
    second->retain();
    runner()->runFirstScene(JournalScene::create("first", journal));
    runner()->runFrame(FRAME);
    Probe* leaving = Probe::create("leaving", journal);
    runner()->runningScene()->addChild(leaving);
    // Runs while the runner is already changing to "between". The request must neither cut that
    // change short nor be lost, so "between" runs for one frame and "second" follows.
    leaving->afterExit = [&](Probe*) { runner()->replaceScene(second); };
    runner()->replaceScene(JournalScene::create("between", journal));
    runner()->runFrame(FRAME);
    EXPECT_EQ(static_cast<JournalScene*>(runner()->runningScene())->name, "between");
    runner()->runFrame(FRAME);
    EXPECT_EQ(runner()->runningScene(), second);
    second->release();
}

TEST_F(Runner, AnObjectAutoreleasedInAFrameLivesToTheEndOfThatFrame) {
    Scene* scene = startScene();
    bool alive = false;
    bool aliveAtDraw = false;
    Probe* maker = Probe::create("maker", journal);
    scene->addChild(maker);
    maker->enableUpdate();
    maker->onUpdate = [&](Probe* self, float) {
        if (self->updates == 1) autoreleased(new Tracked(&alive));
    };
    // Samples the flag between the update that makes the object and the drain, so true here and
    // false after runFrame place the drain after drawing.
    scene->addChild(DrawHook::create([&] { aliveAtDraw = alive; }));
    runner()->runFrame(FRAME);
    EXPECT_TRUE(aliveAtDraw);
    EXPECT_FALSE(alive) << "the pool is drained at the end of the frame";
}

TEST_F(Runner, StoppedLoopRunsNothingAndTheFirstFrameAfterRestartHasZeroDt) {
    Scene* scene = startScene();
    Probe* node = Probe::create("node", journal);
    scene->addChild(node);
    node->enableUpdate();
    int draws = 0;
    scene->addChild(DrawHook::create([&] { ++draws; }));
    frames(2);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(draws, 2);

    runner()->stopFrameLoop();
    EXPECT_FALSE(runner()->isFrameLoopRunning());
    // Five frames of a whole second each: a loop that still ran would show up in both counters.
    frames(5, 1.0f);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(draws, 2);
    // Nodes may change while stopped.
    Probe* pauseWindow = Probe::create("pauseWindow", journal);
    scene->addChild(pauseWindow);
    EXPECT_TRUE(pauseWindow->isRunning());

    runner()->startFrameLoop();
    // The update still runs, so the count goes from 2 to 3, but the 5 seconds are dropped and it
    // gets a dt of 0. The next frame is timed normally.
    runner()->runFrame(5.0f);  // the time spent in the background
    EXPECT_EQ(node->updates, 3);
    EXPECT_EQ(node->lastDt, 0.0f);
    runner()->runFrame(FRAME);
    EXPECT_EQ(node->lastDt, FRAME);
}

TEST_F(Runner, EndFinishesTheFrameThenReleasesTheScene) {
    JournalScene* scene = JournalScene::create("only", journal);
    runner()->runFirstScene(scene);
    runner()->runFrame(FRAME);
    Probe* quitter = Probe::create("quitter", journal);
    scene->addChild(quitter);
    quitter->enableUpdate();
    // The request comes from inside the scheduler pass, so the draw step of the same frame is
    // still ahead and must take place.
    quitter->onUpdate = [&](Probe*, float) { runner()->end(); };
    bool drawnInLastFrame = false;
    scene->addChild(DrawHook::create([&] { drawnInLastFrame = true; }));
    journal->clear();
    const long before = runner()->frameCount();
    runner()->runFrame(FRAME);
    EXPECT_TRUE(drawnInLastFrame);
    EXPECT_TRUE(runner()->hasEnded());
    EXPECT_EQ(runner()->runningScene(), nullptr);
    EXPECT_EQ(journal->front(), "exit:only");
    // Only the first line and the presence of this one are checked; the order of the lines between
    // is left open.
    EXPECT_NE(std::find(journal->begin(), journal->end(), "dtor:only"), journal->end());
    // The frame that ends the runner still counts. The one after it does nothing, so the count
    // stays at before + 1.
    EXPECT_EQ(runner()->frameCount(), before + 1);
    runner()->runFrame(FRAME);
    EXPECT_EQ(runner()->frameCount(), before + 1);
}

TEST_F(Runner, SizesComeFromTheViewUnderExactFit) {
    EXPECT_EQ(runner()->view(), nullptr);
    View* view = View::create("FlurrioRunner");
    view->setFrameSize(1920, 1080);
    view->setDesignResolution(768, 480, ResolutionPolicy::EXACT_FIT);
    runner()->setView(view);
    // The sizes are in design units, not pixels. Exact fit stretches each axis by its own factor,
    // 1920 / 768 = 2.5 across and 1080 / 480 = 2.25 down, so the whole design area is visible from
    // the origin.
    EXPECT_EQ(runner()->winSize(), Size(768, 480));
    EXPECT_EQ(runner()->visibleSize(), Size(768, 480));
    EXPECT_EQ(runner()->visibleOrigin(), Vec2::ZERO);
    EXPECT_EQ(runner()->contentScaleFactor(), 1.0f);
    EXPECT_EQ(Scene::create()->contentSize(), Size(768, 480));
}
