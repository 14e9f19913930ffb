// Opening layers and windows by id, the window effects stepped on the fixed
// clock, and the single waiting popup.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/KWUtils.h"
#include "frost/base/Log.h"
#include "frost/render/ColorLayer.h"

using namespace apptest;

namespace {

// Exercises opening and closing layers and windows by numeric id, reading the outcome from the
// node tree. SetUp puts an empty scene on the runner, so a window opened with a null parent has a
// scene to land on. Tests normally call useTestLayers with the ids they need before asking the
// layer manager for anything, because without a controller every open call yields null. Effects
// and deferred removals advance only when frames are stepped, so the exact number of frames
// matters in those tests.
class LayerManagerTest : public ShellTest {
protected:
    LayerManager* layers() { return LayerManager::getInstance(); }
    frost::Scene* scene = nullptr;
    void SetUp() override {
        ShellTest::SetUp();
        scene = run(frost::Scene::create());
    }
    // The cast yields null both when nothing was opened and when the layer is not a TestWindow, so
    // callers assert on the result before they touch it.
    TestWindow* openWindow(int id, bool showEffect, bool closeWithEffect, int zOrder = 0, int tag = -1) {
        return dynamic_cast<TestWindow*>(layers()->addWindowLayer(nullptr, id, showEffect, closeWithEffect, true,
                                                                  nsKWEngine::KWUtils::getVisibleRect(), nullptr,
                                                                  zOrder, tag));
    }
};

}  // namespace

TEST_F(LayerManagerTest, AddLayerPutsTheLayerOnTopWithItsIdAsTag) {
    useTestLayers({7});
    // Three siblings make the expected z-order distinctive: the 0 passed below has to come out as
    // 3, the number of children already there.
    for (int i = 0; i < 3; ++i) scene->addChild(frost::Node::create());
    int payload = 42;
    // Here 0 and -1 act as "not given" for z-order and tag, so the tag falls back to the id, 7.
    BaseLayer* layer = layers()->addLayer(scene, 7, &payload, 0, -1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->parent(), scene);
    EXPECT_EQ(layer->zOrder(), 3);
    EXPECT_EQ(layer->tag(), 7);
    EXPECT_TRUE(layer->isRunning());
    // Compares addresses, not values: the layer must receive the very pointer that was passed in.
    EXPECT_EQ(static_cast<TestLayer*>(layer)->data, &payload);
    // The controller initialises the layer before it hands it the data.
    EXPECT_EQ(journal, (Journal{"init", "setData"}));
}

TEST_F(LayerManagerTest, GivenZOrderAndTagAreKept) {
    useTestLayers({2});
    // The scene has no children yet, so a z-order taken from the child count would be 0; the 5 can
    // come only from the argument.
    BaseLayer* layer = layers()->addLayer(scene, 2, nullptr, 5, 77);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->zOrder(), 5);
    EXPECT_EQ(layer->tag(), 77);
}

TEST_F(LayerManagerTest, WithoutControllerOrClassNothingIsAdded) {
    // No controller has been set at this point, so both calls must return null instead of reaching
    // for one.
    EXPECT_EQ(layers()->addLayer(scene, 7, nullptr, 0, -1), nullptr);
    EXPECT_EQ(layers()->addWindowLayer(nullptr, 15, true, true, true, {}, nullptr, 0, -1), nullptr);
    // From here a controller exists but has no test layers, so the failures below come from the id
    // lookup and not from a lacking controller.
    useTestLayers({});
    frost::LogCapture log;
    // Every id from 0 to 19 is in the game's table; only ids outside it fail.
    for (int id : {-1, 20}) {
        EXPECT_EQ(layers()->addLayer(scene, id, nullptr, 0, -1), nullptr) << id;
    }
    EXPECT_TRUE(log.contains("unknown layer id 20"));
    // The parentless window call would have landed on the running scene, which is this same scene,
    // so one count covers all the attempts above.
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(LayerManagerTest, AWindowWithoutParentOpensOnTheRunningSceneOverTheVeil) {
    useTestLayers({15});
    TestWindow* window = openWindow(15, false, true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parent(), scene);
    EXPECT_EQ(window->tag(), 15);
    EXPECT_EQ(layers()->getPopupLayer(15), window);
    EXPECT_EQ(layers()->getPopupLayer(14), nullptr);
    EXPECT_TRUE(window->closeWithEffect);

    frost::ColorLayer* veil = nullptr;
    // The veil is looked up by type because the test has no id or tag for it.
    for (frost::Node* child : window->children())
        if (auto* layer = dynamic_cast<frost::ColorLayer*>(child)) veil = layer;
    ASSERT_NE(veil, nullptr);
    // With -1 the veil sorts behind siblings at zero or above, so the window's own content is not
    // dimmed.
    EXPECT_EQ(veil->zOrder(), -1);
    EXPECT_EQ(veil->contentSize(), (frost::Size{768, 480}));
    EXPECT_EQ(veil->position(), frost::Vec2::ZERO);
    EXPECT_EQ(veil->color(), (frost::Rgb8{128, 128, 128}));
    EXPECT_EQ(veil->opacity(), 100);
}

TEST_F(LayerManagerTest, MessageBoxesKeepTheTagAsGiven) {
    useTestLayers({11});
    BaseLayer* box = layers()->addMessageBox(nullptr, 11, false, false, false, {}, nullptr, 0, -1);
    ASSERT_NE(box, nullptr);
    // Unlike addWindowLayer, which turns a tag of -1 into the id, a message box keeps -1, and it
    // keeps z-order 0 as well.
    EXPECT_EQ(box->tag(), -1);
    EXPECT_EQ(box->zOrder(), 0);
}

TEST_F(LayerManagerTest, TheShowEffectGrowsAndFadesTheContainerInOverThreeTenths) {
    useTestLayers({12});
    TestWindow* window = openWindow(12, true, false);
    ASSERT_NE(window, nullptr);
    frost::Node* container = window->container;
    // The starting scale is already set when the open call returns, before any frame has run.
    EXPECT_FLOAT_EQ(container->scale(), 0.2f);
    // The first step counts no time, so 0.15 s have passed after ten frames.
    frames(10);
    // Nine counted steps of 1/60 s are 0.15 s, half of the effect: 0.2 + 0.8 * 0.5 = 0.6, and 255
    // * 0.5 is about 128.
    EXPECT_NEAR(container->scale(), 0.6f, 0.01f);
    EXPECT_NEAR(container->opacity(), 128, 2);
    // Nineteen frames in all, of which eighteen count: 18/60 = 0.3 s, exactly the length of the
    // effect.
    frames(9);
    EXPECT_FLOAT_EQ(container->scale(), 1.0f);
    EXPECT_EQ(container->opacity(), 255);
    // Only the container changes: the window itself keeps its looks.
    EXPECT_FLOAT_EQ(window->scale(), 1.0f);
}

TEST_F(LayerManagerTest, AWindowClosedWithoutEffectGoesAtTheNextActionStep) {
    useTestLayers({13});
    TestWindow* window = openWindow(13, false, false);
    ASSERT_NE(window, nullptr);
    layers()->removeWindowLayer(window);
    EXPECT_EQ(layers()->getPopupLayer(13), window);  // not inside the call
    // The removal happens while this frame is stepped, so the window pointer must not be used
    // afterwards.
    frames(1);
    EXPECT_EQ(layers()->getPopupLayer(13), nullptr);
}

TEST_F(LayerManagerTest, AWindowClosedWithEffectShrinksAndFadesBeforeItGoes) {
    useTestLayers({14});
    TestWindow* window = openWindow(14, false, true);
    ASSERT_NE(window, nullptr);
    frost::Node* container = window->container;
    layers()->removeWindowLayer(window);
    frames(10);  // 0.15 s
    ASSERT_EQ(layers()->getPopupLayer(14), window);
    // Halfway from 1.0 down to 0.2 the scale is 1.0 - 0.8 * 0.5 = 0.6, mirroring the show effect.
    EXPECT_NEAR(container->scale(), 0.6f, 0.01f);
    EXPECT_NEAR(container->opacity(), 128, 2);
    // Seventeen frames give sixteen counted steps, about 0.27 s, so the window must still be
    // attached just before the end.
    frames(7);
    ASSERT_EQ(layers()->getPopupLayer(14), window);
    // Twenty frames give nineteen counted steps, about 0.32 s, which is past the end of the effect
    // and leaves a step for the removal.
    frames(3);
    EXPECT_EQ(layers()->getPopupLayer(14), nullptr);
}

TEST_F(LayerManagerTest, NodesOfTheWrongKindAreIgnoredOrRemovedAtOnce) {
    useTestLayers({3});
    BaseLayer* plain = layers()->addLayer(scene, 3, nullptr, 0, -1);
    ASSERT_NE(plain, nullptr);
    layers()->removeWindowLayer(plain);
    layers()->removeWindowLayer(nullptr);
    layers()->showEffect(plain);
    // Removals and effects show up only as frames pass, so a wrongly accepted call would become
    // visible in these two frames.
    frames(2);
    EXPECT_EQ(plain->parent(), scene);
    EXPECT_FLOAT_EQ(plain->scale(), 1.0f);

    frost::Node* node = frost::Node::create();
    scene->addChild(node);
    // A bare node is not a layer, so removeLayer must leave it attached.
    layers()->removeLayer(node);
    EXPECT_EQ(node->parent(), scene);

    // The close effect of a plain layer is its removal, at once.
    layers()->closeEffect(plain);
    // Looked up by id instead of through the plain pointer, since the layer may be destroyed once
    // it is removed. No frame is stepped first.
    EXPECT_EQ(layers()->getPopupLayer(3), nullptr);
}

TEST_F(LayerManagerTest, OneWaitingPopupAtATime) {
    TestLayerController* controller = useTestLayers({19});
    layers()->addWaitngPopupLayer();
    layers()->addWaitngPopupLayer();
    EXPECT_EQ(countTag(scene, 19), 1);
    // One build for two calls: the second call stops before it constructs a layer, so nothing is
    // built and then thrown away.
    EXPECT_EQ(controller->built, 1);
    BaseLayer* popup = controller->getWaitingPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->zOrder(), 19);
    // The veil has to be the popup's first child and cover the whole screen.
    EXPECT_EQ(dynamic_cast<frost::ColorLayer*>(popup->children().at(0))->contentSize(),
              (frost::Size{768, 480}));

    layers()->removeWaitngPopupLayer();
    // No frame is stepped before this check: the waiting popup goes inside the call, unlike a
    // window.
    EXPECT_EQ(countTag(scene, 19), 0);
    EXPECT_EQ(controller->getWaitingPopup(), nullptr);
    layers()->addWaitngPopupLayer();
    EXPECT_EQ(countTag(scene, 19), 1);
    // Reopening builds a fresh layer; the removed one is not kept for reuse.
    EXPECT_EQ(controller->built, 2);
}

TEST_F(LayerManagerTest, AWaitingPopupWhoseSceneWasReplacedIsForgotten) {
    TestLayerController* controller = useTestLayers({19});
    layers()->addWaitngPopupLayer();
    ASSERT_EQ(countTag(scene, 19), 1);

    frost::Scene* next = frost::Scene::create();
    runner()->replaceScene(next);
    frames(1);  // the old scene and its popup are gone
    layers()->addWaitngPopupLayer();
    EXPECT_EQ(countTag(next, 19), 1);
    // The second build shows that the popup lost with the old scene did not count as still open
    // and block the new one.
    EXPECT_EQ(controller->built, 2);
    layers()->removeWaitngPopupLayer();
    EXPECT_EQ(countTag(next, 19), 0);

    // Removing after a replacement touches nothing that is gone.
    layers()->addWaitngPopupLayer();
    runner()->replaceScene(frost::Scene::create());
    frames(1);
    // No add call comes between the replacement and this removal, so the removal itself has to
    // cope with a popup whose scene is gone.
    layers()->removeWaitngPopupLayer();
    EXPECT_EQ(controller->getWaitingPopup(), nullptr);
}

TEST_F(LayerManagerTest, WaitingPopupWithoutItsClassShowsNothing) {
    useTestLayers({});
    layers()->addWaitngPopupLayer();
    // Nothing was opened, so the removal must accept that there is no popup.
    layers()->removeWaitngPopupLayer();
    EXPECT_EQ(scene->childCount(), 0u);
}
