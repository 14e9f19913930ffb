// The window frame: its elements and their nine-slice sizes, the standard
// buttons, touches kept from what lies under a window, and closing through
// the layer manager by button and back key, driven through the scene runner.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frost/core/KeyCode.h"
#include "frost/render/ClippingNode.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/render/SpriteFrame.h"
#include "frost/render/Texture.h"
#include "frost/text/Label.h"
#include "shell/BaseLayerController.h"
#include "shell/BaseScene.h"
#include "shell/LayerManager.h"
#include "ui/BaseWindowLayer.h"
#include "ui/KWButton.h"
#include "UiTestSupport.h"

using frost::TouchPhase;
using frost::Vec2;

namespace {

// The ids serve twice: the layer manager passes them to FrameController to build a window, and
// isOpen looks them up as child tags on the scene. FrameController answers these two and no
// others.
constexpr int WINDOW_ID = 12;
constexpr int OTHER_WINDOW_ID = 13;
// A 472 x 206 window centred on the 768 x 480 screen: its container's
// lower-left corner is at (148, 137) in the world.
constexpr Vec2 CONTAINER_ORIGIN{148, 137};
// The yes button each test window adds inside its container.
constexpr Vec2 YES_IN_CONTAINER{100, 51};
// Works out to (148 + 100, 137 + 51) = (248, 188). The corner itself comes from a container
// centred at (384, 240) and half its size, (236, 103), so a change to the container in
// FrameWindow::init must be repeated in CONTAINER_ORIGIN.
constexpr Vec2 YES_ON_SCREEN{CONTAINER_ORIGIN.x + YES_IN_CONTAINER.x, CONTAINER_ORIGIN.y + YES_IN_CONTAINER.y};
// (435, 169) is where the frame test expects the node tagged 999, the close button, so the screen
// point is (583, 306).
constexpr Vec2 CLOSE_ON_SCREEN{CONTAINER_ORIGIN.x + 435, CONTAINER_ORIGIN.y + 169};
// In container coordinates this is (52, 163): inside the 472 x 206 frame, but well away from the
// yes button at (100, 51) and the close button at (435, 169).
constexpr Vec2 EMPTY_PART_OF_WINDOW{200, 300};

// Tallies of hook calls, held by the fixture and shared by pointer with the windows, so a test can
// still read them after a window has gone.
struct Counts {
    int yes = 0, no = 0, ok = 0, closeX = 0;
};

class FrameWindow : public BaseWindowLayer {
public:
    // The counts pointer is set before init, so a hook can't meet it null. A window whose init
    // fails is deleted here, as it has not yet been handed to the autorelease pool.
    static FrameWindow* create(Counts* counts) {
        auto* window = new FrameWindow();
        window->counts = counts;
        if (window->init()) return frost::autoreleased(window);
        delete window;
        return nullptr;
    }
    // The container gets its size before createWindow runs, because the frame elements are
    // expected to fit it: for 472 x 206 the outline is the same size and the panel 468 x 202.
    bool init() override {
        if (!BaseWindowLayer::init()) return false;
        container->setContentSize({472, 206});
        container->setPosition(384, 240);
        createWindow();
        KWButton* yes = createButton(MessageButtonYes);
        yes->setPosition(YES_IN_CONTAINER);
        // Order 20 puts the button above the frame elements, which use 0 to 7, and below the close
        // button at 999. Tag 20 clashes with none of them.
        container->addChild(yes, 20, 20);
        return true;
    }
    // The four hooks only count. None of them closes the window, so a window that goes away after
    // a press was closed by the code around the hook.
    void yesEvent() override { ++counts->yes; }
    void noEvent() override { ++counts->no; }
    void okEvent() override { ++counts->ok; }
    void closeXEvent() override { ++counts->closeX; }

    Counts* counts = nullptr;
};

class FrameController : public BaseLayerController {
public:
    explicit FrameController(Counts* counts) : counts(counts) {}
    // Builds a new window on each call, with both ids sharing one set of counts; an unknown id
    // gives null.
    BaseLayer* getLayerByID(int id, void*) override {
        return id == WINDOW_ID || id == OTHER_WINDOW_ID ? FrameWindow::create(counts) : nullptr;
    }
    Counts* counts;
};

class FrameScene : public BaseScene {
public:
    static FrameScene* create() {
        auto* scene = new FrameScene();
        scene->init();
        return frost::autoreleased(scene);
    }
};

// Claims every touch and notes it: stands for the screen under a window.
class UnderLayer : public BaseLayer {
public:
    static UnderLayer* create() {
        auto* layer = new UnderLayer();
        layer->init();
        return frost::autoreleased(layer);
    }
    // Returning true claims the touch, so the count rises once per press that gets this far,
    // whatever moves or ends follow.
    bool onTouchBegan(frost::Touch*, frost::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// The frame's pictures as sprite frames, with the sizes the pack gives them.
void addFramePictures() {
    // The sizes matter to the cap inset checks: a 69 pixel picture splits into 33 + 3 + 33 and a
    // 29 pixel one into 13 + 3 + 13, while 338 x 270 less one pixel on each side leaves 336 x 268.
    const std::vector<std::pair<std::string, std::pair<int, int>>> pictures = {
        {"u_img_border.png", {69, 69}},          {"u_img_border_outline.png", {69, 69}},
        {"u_chaselect_img_outline.png", {29, 29}}, {"u_ready_img_bg.png", {338, 270}},
        {"u_result_img_pattern.png", {598, 94}},  {"u_result_img_blueline.png", {2, 4}},
        {"u_img_grayline.png", {372, 14}},
    };
    std::vector<std::pair<std::string, std::pair<int, int>>> all = pictures;
    // Four kinds in three states add twelve names to the seven above. The 50 x 50 size is what the
    // standard buttons test expects of each button.
    for (const char* kind : {"yes", "no", "ok", "x"})
        for (const char* state : {"normal", "selected", "disalble"})
            all.push_back({std::string("u_btn_") + kind + "_" + state + ".png", {50, 50}});
    for (const auto& [name, size] : all) {
        // The file on disk carries a "frame_" prefix, but the sprite frame is cached under the
        // bare name.
        const std::string path = uitest::writePng("frame_" + name, size.first, size.second);
        frost::Texture* texture = frost::textureCache()->load(path);
        ASSERT_NE(texture, nullptr) << name;
        frost::SpriteFrameCache::instance()->addFrame(
            name, frost::SpriteFrame::create(texture, {Vec2::ZERO, texture->contentSize()}));
    }
}

class BaseWindowLayerTest : public ::testing::Test {
protected:
    // The pictures are registered before any window can be opened, since building a frame needs
    // them. One frame is run at the end so that each test starts with the scene already under way.
    void SetUp() override {
        runner()->purge();
        frost::FileSystem::instance()->addSearchPath(uitest::scratchDir(), true);
        addFramePictures();
        scene = FrameScene::create();
        runner()->runFirstScene(scene);
        LayerManager::getInstance()->setLayerController(new FrameController(&counts));
        frames(1);
    }
    // The scene goes first, then the manager, then the caches its nodes drew from. Draining the
    // pool comes last, so objects left autoreleased by the earlier steps are let go here and not
    // during the next test.
    void TearDown() override {
        runner()->purge();
        LayerManager::destroyInstance();
        frost::SpriteFrameCache::instance()->removeAll();
        frost::textureCache()->removeAll();
        frost::AutoreleasePool::current().drain();
    }
    static frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }
    // Time advances by a fixed step per frame, so how far an effect has got depends on the count
    // and not on the machine's speed.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) runner()->runFrame(uitest::FRAME);
    }
    static void touch(TouchPhase phase, Vec2 point) { runner()->eventDispatcher()->dispatchTouch(phase, 0, point); }
    // No frame runs between press and release. Button hooks fire during the dispatch itself, so
    // their counts can be checked straight after a tap.
    static void tap(Vec2 point) {
        touch(TouchPhase::BEGAN, point);
        touch(TouchPhase::ENDED, point);
    }
    static void backKey() {
        runner()->eventDispatcher()->dispatchKey(frost::KeyCode::BACK, true);
        runner()->eventDispatcher()->dispatchKey(frost::KeyCode::BACK, false);
    }
    // Runs one frame after adding the window, before handing it back. The result is null if no
    // layer came back or it is not a FrameWindow, hence the assertion at each call.
    FrameWindow* openWindow(int id, bool closeWithEffect) {
        BaseLayer* layer = LayerManager::getInstance()->addWindowLayer(nullptr, id, false, closeWithEffect, false,
                                                                      {}, nullptr, 0, -1);
        frames(1);
        return dynamic_cast<FrameWindow*>(layer);
    }
    bool isOpen(int id) const { return scene->childByTag(id) != nullptr; }

    Counts counts;
    FrameScene* scene = nullptr;  // held by the scene runner
};

TEST_F(BaseWindowLayerTest, FrameElementsHaveTheirTagsSizesAndPlaces) {
    FrameWindow* window = openWindow(WINDOW_ID, false);
    ASSERT_NE(window, nullptr);
    frost::Node* container = window->getContainer();
    EXPECT_EQ(container->anchor(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(window->getHalfContanerSizeToPoint(), Vec2(236, 103));

    struct Slice {
        int tag;
        frost::Size size;
        Vec2 position;
    };
    // The centre of the container is (236, 103). The shadow sits 3 right of it and 3 below, at
    // (239, 100); the widths of the others are the container's less a margin, such as 472 - 4 =
    // 468 for the panel and 472 - 80 = 392 for the gray line.
    const std::vector<Slice> slices = {
        {0, {472, 206}, {239, 100}},  // shadow
        {1, {468, 202}, {236, 103}},  // panel
        {3, {466, 4}, {236, 96}},     // blue line
        {4, {472, 206}, {236, 103}},  // outline
        {6, {392, 14}, {236, 125}},   // gray title line
    };
    for (const Slice& expected : slices) {
        auto* slice = dynamic_cast<frost::NineSliceSprite*>(container->childByTag(expected.tag));
        ASSERT_NE(slice, nullptr) << "tag " << expected.tag;
        // Tag and draw order are the same number, so the tags also tell which element covers
        // which.
        EXPECT_EQ(slice->zOrder(), expected.tag);
        EXPECT_EQ(slice->contentSize(), expected.size) << "tag " << expected.tag;
        EXPECT_EQ(slice->position(), expected.position) << "tag " << expected.tag;
    }
    EXPECT_EQ(container->childByTag(0)->color(), frost::Rgb8::BLACK);
    EXPECT_EQ(container->childByTag(1)->color(), frost::Rgb8::WHITE);
    EXPECT_EQ(dynamic_cast<frost::NineSliceSprite*>(container->childByTag(1))->capInsets(),
              frost::Rect(33, 33, 3, 3));

    auto* band = dynamic_cast<frost::ClippingNode*>(container->childByTag(2));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->contentSize(), frost::Size(470, 94));
    EXPECT_EQ(band->position(), Vec2(236, 49));
    EXPECT_NE(band->stencil(), nullptr);
    ASSERT_EQ(band->childCount(), 1u);
    // Half of the band's 470 x 94, so the pattern is centred inside its clipping node.
    EXPECT_EQ(band->children().at(0)->position(), Vec2(235, 47));

    auto* title = dynamic_cast<frost::Label*>(container->childByTag(5));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Title");
    EXPECT_FLOAT_EQ(title->fontSize(), 40);
    EXPECT_EQ(title->position(), Vec2(236, 162));
    auto* message = dynamic_cast<frost::Label*>(container->childByTag(7));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "");
    EXPECT_FLOAT_EQ(message->fontSize(), 28);
    EXPECT_EQ(message->position(), Vec2(236, 141));
    EXPECT_EQ(message->color(), frost::Rgb8::BLACK);

    frost::Node* closeX = container->childByTag(999);
    ASSERT_NE(closeX, nullptr);
    EXPECT_EQ(closeX->zOrder(), 999);
    EXPECT_EQ(closeX->position(), Vec2(435, 169));
}

TEST_F(BaseWindowLayerTest, SecondBorderUsesTheReadyPictures) {
    FrameWindow* window = openWindow(WINDOW_ID, false);
    ASSERT_NE(window, nullptr);
    frost::Node* container = window->getContainer();
    // createBorder2 puts its nodes under these same tags. With the old ones left in place,
    // childByTag could find a first-border node and the checks would read the wrong picture.
    for (int tag : {0, 1, 4}) container->removeChildWithTag(tag);
    window->createBorder2();
    const std::vector<std::pair<int, frost::Rect>> insets = {
        {0, {13, 13, 3, 3}}, {1, {1, 1, 336, 268}}, {4, {13, 13, 3, 3}}};
    for (const auto& [tag, rect] : insets) {
        auto* slice = dynamic_cast<frost::NineSliceSprite*>(container->childByTag(tag));
        ASSERT_NE(slice, nullptr) << tag;
        EXPECT_EQ(slice->capInsets(), rect) << tag;
    }
    EXPECT_EQ(container->childByTag(1)->contentSize(), frost::Size(468, 202));
}

TEST_F(BaseWindowLayerTest, StandardButtonsGetTheirPicturesAndShadows) {
    FrameWindow* window = openWindow(WINDOW_ID, false);
    ASSERT_NE(window, nullptr);
    for (int type = MessageButtonYes; type <= MessageButtonCloseX; ++type) {
        KWButton* button = window->createButton(static_cast<enMessageButtonType>(type));
        ASSERT_NE(button, nullptr) << type;
        EXPECT_EQ(button->contentSize(), frost::Size(50, 50)) << type;
        EXPECT_EQ(button->getShadow() != nullptr, type != MessageButtonCloseX) << type;
        // createButton leaves the button unattached; the caller places it and adds it to a parent,
        // as FrameWindow::init does.
        EXPECT_EQ(button->parent(), nullptr) << type;
    }
    // The value 4 lies past the last type the loop covers, and the answer must be null rather than
    // some default button.
    EXPECT_EQ(window->createButton(static_cast<enMessageButtonType>(4)), nullptr);
}

TEST_F(BaseWindowLayerTest, VisibleWindowKeepsTouchesFromTheLayerBelow) {
    UnderLayer* under = UnderLayer::create();
    scene->addChild(under, 1, 1);
    under->addInPutEventListener();
    FrameWindow* window = openWindow(WINDOW_ID, false);
    ASSERT_NE(window, nullptr);

    tap(EMPTY_PART_OF_WINDOW);
    tap({10, 10});  // outside the frame too: the window covers the screen
    EXPECT_EQ(under->touches, 0);

    // Hiding the window, without removing it, is enough to let touches through: the same point
    // that was blocked now reaches the layer below.
    window->setVisible(false);
    tap(EMPTY_PART_OF_WINDOW);
    EXPECT_EQ(under->touches, 1);
    tap(YES_ON_SCREEN);  // a hidden window's buttons take nothing either
    EXPECT_EQ(counts.yes, 0);
    EXPECT_EQ(under->touches, 2);
}

TEST_F(BaseWindowLayerTest, YesButtonRunsItsHookOnceThenCloses) {
    UnderLayer* under = UnderLayer::create();
    scene->addChild(under, 1, 1);
    under->addInPutEventListener();
    ASSERT_NE(openWindow(WINDOW_ID, false), nullptr);

    // Pressed and dragged off: neither the hook nor a close.
    touch(TouchPhase::BEGAN, YES_ON_SCREEN);
    touch(TouchPhase::MOVED, EMPTY_PART_OF_WINDOW);
    touch(TouchPhase::ENDED, EMPTY_PART_OF_WINDOW);
    // A close started by a press takes effect one frame later, so the frames must run before the
    // window can be said to have stayed open.
    frames(2);
    EXPECT_EQ(counts.yes, 0);
    EXPECT_TRUE(isOpen(WINDOW_ID));

    tap(YES_ON_SCREEN);
    EXPECT_EQ(counts.yes, 1);
    EXPECT_TRUE(isOpen(WINDOW_ID));  // goes at the next action step, not inside the press
    frames(1);
    EXPECT_FALSE(isOpen(WINDOW_ID));
    EXPECT_EQ(under->touches, 0);  // the button took the touch first
    // The same point now reaches the layer below, which shows that the closed window and its
    // button no longer take touches.
    tap(YES_ON_SCREEN);
    EXPECT_EQ(under->touches, 1);
    EXPECT_EQ(counts.yes, 1);
}

TEST_F(BaseWindowLayerTest, CloseButtonLeavesWithTheEffectAndIgnoresTheBackKeyMeanwhile) {
    FrameWindow* window = openWindow(WINDOW_ID, true);
    ASSERT_NE(window, nullptr);
    frost::Node* container = window->getContainer();

    tap(CLOSE_ON_SCREEN);
    EXPECT_EQ(counts.closeX, 1);
    EXPECT_TRUE(window->isClosing());
    // Six frames land in the middle of the closing effect: the container has begun to shrink from
    // 1 but has not reached the scale at which the effect ends, and the window is still in the
    // scene.
    frames(6);
    EXPECT_TRUE(isOpen(WINDOW_ID));
    EXPECT_LT(container->scale(), 1.0f);
    EXPECT_GT(container->scale(), LayerManager::SHOW_START_SCALE);

    backKey();  // within the effect: no second close of the same window
    tap(CLOSE_ON_SCREEN);
    EXPECT_EQ(counts.closeX, 1);
    frames(20);
    EXPECT_FALSE(isOpen(WINDOW_ID));
    // Further frames give any delayed step time to run; after them the scene must hold no children
    // at all, so nothing that came with the window stays behind.
    frames(5);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(BaseWindowLayerTest, BackKeyClosesOnlyTheTopWindowWithoutItsHooks) {
    ASSERT_NE(openWindow(WINDOW_ID, false), nullptr);
    ASSERT_NE(openWindow(OTHER_WINDOW_ID, false), nullptr);

    // The window opened last is the top one, so the first press removes 13 and leaves 12. Each
    // press is followed by a frame because the window leaves at the next step.
    backKey();
    frames(1);
    EXPECT_TRUE(isOpen(WINDOW_ID));
    EXPECT_FALSE(isOpen(OTHER_WINDOW_ID));
    backKey();
    frames(1);
    EXPECT_FALSE(isOpen(WINDOW_ID));
    // Both windows write to the same counts, so a zero sum covers every hook of both.
    EXPECT_EQ(counts.yes + counts.no + counts.ok + counts.closeX, 0);
}

}  // namespace
