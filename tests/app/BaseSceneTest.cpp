// The back key's way to the top-most window, the scene driving its layers,
// and the layers' touch registration and gray veil.
#include <gtest/gtest.h>

#include <tuple>

#include "AppTestSupport.h"
#include "frost/core/EventDispatcher.h"

using namespace apptest;

namespace {

// The running scene and the layers write to one journal, so comparing it shows who got an event
// and also in which order.
class BaseSceneTest : public ShellTest {
protected:
    TestScene* scene = nullptr;
    // The base set-up has to come first: it purges the runner, which would otherwise throw out the
    // scene just started.
    void SetUp() override {
        ShellTest::SetUp();
        scene = run(TestScene::create(&journal));
    }
    // Clears the journal last, since init() writes "init" to it; entries a test wrote before
    // adding a layer are lost too. After autorelease the scene's reference keeps the layer alive.
    TestLayer* addLayer(int tag, int z) {
        auto* layer = new TestLayer();
        layer->journal = &journal;
        layer->init();
        layer->autorelease();
        scene->addChild(layer, z, tag);
        journal.clear();
        return layer;
    }
    // Sends press and release, so a handler answering to both would leave two entries where the
    // tests expect one.
    static void pressKey(frost::KeyCode key) {
        runner()->eventDispatcher()->dispatchKey(key, true);
        runner()->eventDispatcher()->dispatchKey(key, false);
    }
    static void touch(frost::TouchPhase phase) { runner()->eventDispatcher()->dispatchTouch(phase, 0, {100, 100}); }
};

struct BackKeyCase {
    const char* name;
    std::vector<std::tuple<int, int>> layers;  // tag, z-order
    std::string receiver;
};

}  // namespace

TEST_F(BaseSceneTest, TheBackKeyReachesTheTopMostWindowOrTheScene) {
    // Tags 8 and 9 lie on either side of the first window id, so in the fourth row z 100 loses to
    // z 1.
    const BackKeyCase cases[] = {
        {"higher z wins", {{11, 20}, {15, 30}}, "back:15"},
        {"higher z wins in any child order", {{15, 30}, {11, 20}}, "back:15"},
        {"equal z: the first in child order", {{11, 20}, {15, 20}}, "back:11"},
        {"layers below tag 9 never get it", {{8, 100}, {9, 1}}, "back:9"},
        {"no window: the scene", {{7, 100}, {0, 3}}, "back:scene"},
        {"nothing at all: the scene", {}, "back:scene"},
    };
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one scene. The second row's window 15 at z 30 would otherwise win the
        // third row, where 11 is expected.
        scene->removeAllChildren();
        for (const auto& [tag, z] : c.layers) addLayer(tag, z);
        pressKey(frost::KeyCode::BACK);
        EXPECT_EQ(journal, (Journal{c.receiver}));
        journal.clear();
    }
}

TEST_F(BaseSceneTest, OtherKeysAreIgnored) {
    addLayer(12, 5);
    pressKey(frost::KeyCode::BACKSPACE);
    pressKey(frost::KeyCode::ENTER);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BaseSceneTest, AStartedSceneUpdatesItsLayersInChildOrder) {
    addLayer(4, 2);
    addLayer(3, 1);
    scene->addChild(frost::Node::create(), 0, 5);  // not a layer: not updated
    frames(2);
    EXPECT_TRUE(journal.empty());
    scene->start();
    // A second start must not double the updates: the next frame may give one entry for each
    // layer.
    scene->start();
    frames(1, 0.025f);
    // Layer 4 was added first but has the higher z, so the order checked here is that of z, not of
    // adding.
    EXPECT_EQ(journal, (Journal{"update:3", "update:4"}));
    EXPECT_FLOAT_EQ(static_cast<TestLayer*>(scene->childByTag(3))->lastDt, 0.025f);
    journal.clear();
    scene->stop();
    frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BaseSceneTest, ALayerRemovingItselfDuringTheUpdateIsSafe) {
    TestLayer* first = addLayer(1, 0);
    addLayer(2, 0);
    struct Quitter : TestLayer {
        void updateLayer(float dt) override {
            TestLayer::updateLayer(dt);
            removeFromParent();
        }
    };
    auto* quitter = new Quitter();
    quitter->journal = &journal;
    quitter->init();
    quitter->autorelease();
    // z -1 puts the quitter ahead of the other two, so it leaves while they still wait for their
    // update. A loop over the live child list would then skip layer 1.
    scene->addChild(quitter, -1, 6);
    journal.clear();
    scene->start();
    frames(1);
    EXPECT_EQ(journal, (Journal{"update:6", "update:1", "update:2"}));
    EXPECT_EQ(first->parent(), scene);
    EXPECT_EQ(scene->childByTag(6), nullptr);
}

TEST_F(BaseSceneTest, LayersGetTouchesOnlyWhileRegistered) {
    TestLayer* layer = addLayer(2, 0);
    touch(frost::TouchPhase::BEGAN);
    touch(frost::TouchPhase::ENDED);
    EXPECT_TRUE(journal.empty());

    layer->addInPutEventListener();
    layer->addInPutEventListener();  // once is enough
    touch(frost::TouchPhase::BEGAN);
    touch(frost::TouchPhase::CANCELLED);  // handled as ended
    EXPECT_EQ(journal, (Journal{"began", "ended"}));
    journal.clear();

    layer->removeInPutEventlistener();
    EXPECT_EQ(layer->getInputListener(), nullptr);
    touch(frost::TouchPhase::BEGAN);
    EXPECT_TRUE(journal.empty());
    // The end of a touch the layer never saw begin. The journal is not cleared afterwards, so a
    // stray "ended" would show in the last comparison.
    touch(frost::TouchPhase::ENDED);

    layer->addInPutEventListener();
    EXPECT_NE(layer->getInputListener(), nullptr);
    touch(frost::TouchPhase::BEGAN);
    touch(frost::TouchPhase::ENDED);
    EXPECT_EQ(journal, (Journal{"began", "ended"}));
}

TEST_F(BaseSceneTest, ALayerThatLeavesTheSceneStopsGettingTouches) {
    TestLayer* layer = addLayer(2, 0);
    // Keeps the layer alive once the scene drops its reference; the release at the end balances
    // it.
    layer->retain();
    layer->addInPutEventListener();
    scene->removeChild(layer, false);
    EXPECT_EQ(layer->getInputListener(), nullptr);
    // Coming back to the scene does not register the layer again; that takes another
    // addInPutEventListener().
    scene->addChild(layer);
    journal.clear();
    touch(frost::TouchPhase::BEGAN);
    EXPECT_TRUE(journal.empty());
    layer->release();
}

TEST_F(BaseSceneTest, ASceneEnteredAgainHandlesTheBackKeyOnce) {
    // Holds the scene while another one replaces it; it can be released once it is running again.
    scene->retain();
    // The scene in between gets no journal, so it cannot add entries of its own.
    runner()->replaceScene(TestScene::create(nullptr));
    frames(1);
    runner()->replaceScene(scene);
    frames(1);
    scene->release();
    pressKey(frost::KeyCode::BACK);
    EXPECT_EQ(journal, (Journal{"back:scene"}));
}
