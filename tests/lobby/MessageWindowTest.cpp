// The message box: its size from its text, the row of buttons, which
// actions each button runs, closing by button and back key, touches kept
// from the screen below, and the boxes that would leave the player stuck.
#include <memory>
#include <string>
#include <vector>

#include "SmallWindowFixture.h"
#include "frost/text/Label.h"
#include "ui/KWButton.h"
#include "ui/MessageBoxData.h"

using lobbytest::SmallWindowTest;

namespace {

// Serves both as the id handed to the layer manager and as the tag the window gets in the scene,
// so two open boxes carry the same tag.
constexpr int BOX = nsLayerId::MessageWindowLayer;

class MessageWindowTest : public SmallWindowTest {
protected:
    // The description is handed over to openMessageBox. The result is null when no box opened or
    // when the layer is of another type, and the frames run in either case, so a test has to check
    // the pointer before using it. The scene holds the window, which makes the pointer stale once
    // the box has closed.
    MessageWindowLayer* open(std::unique_ptr<stMessageBoxData> box) {
        auto* window = dynamic_cast<MessageWindowLayer*>(openMessageBox(std::move(box)));
        frames(20);  // past the pop-in
        return window;
    }
    MessageWindowLayer* open(const std::string& text, std::vector<stMessageButton> buttons) {
        auto* window = dynamic_cast<MessageWindowLayer*>(openMessageBox(text, std::move(buttons)));
        frames(20);
        return window;
    }
    // Buttons are tagged by their place in the row, counted from 0 in the order they were added.
    // An index past the last button gives null.
    static frost::Node* button(MessageWindowLayer* window, int i) {
        return window->getContainer()->childByTag(MessageWindowLayer::BUTTON_TAG_BASE + i);
    }
    // The assertion leaves only this helper, and the calling test carries on after it. The two
    // frames give the box time to run its action and be removed, so callers can check the scene
    // right away.
    void press(MessageWindowLayer* window, int i) {
        frost::Node* node = button(window, i);
        ASSERT_NE(node, nullptr);
        tap(centreOnScreen(node));
        frames(2);
    }
    bool boxOpen() const { return scene->childByTag(BOX) != nullptr; }
};

TEST_F(MessageWindowTest, BoxFollowsItsTextWithinTheScreen) {
    // Two letters need far less room than the box has, so this case shows the smallest size, 360
    // by 260.
    MessageWindowLayer* small = open("Hi", {stMessageButton(MessageButtonOk)});
    ASSERT_NE(small, nullptr);
    EXPECT_FLOAT_EQ(small->getContainer()->contentSize().width, 360);
    EXPECT_FLOAT_EQ(small->getContainer()->contentSize().height, 260);
    // Centred on the middle of the standard rectangle (153, 40, 472, 356).
    EXPECT_FLOAT_EQ(small->getContainer()->position().x, 389);
    // Worked out from the rectangle: 40 + 356 / 2 = 218, as 153 + 472 / 2 = 389 for x.
    EXPECT_FLOAT_EQ(small->getContainer()->position().y, 218);

    // The small box is still open under this one and has the same tag, so the checks go through
    // the returned pointer and not through a search of the scene.
    MessageWindowLayer* tall = open("one\ntwo\nthree\nfour\nfive", {stMessageButton(MessageButtonOk)});
    ASSERT_NE(tall, nullptr);
    frost::Node* label = tall->getContainer()->childByTag(BaseWindowLayer::MessageLabelTag);
    ASSERT_NE(label, nullptr);
    const frost::Size text = label->contentSize();
    // Makes sure the text is taller than 260 - 158 = 102 points. With less, the minimum height
    // would apply and the next check would say nothing about growth.
    ASSERT_GT(text.height + 158, 260);
    EXPECT_FLOAT_EQ(tall->getContainer()->contentSize().height, text.height + 158);
    // The label sits 46 points above the middle, which leaves the lower part to the buttons. A
    // text 120 points high gives a box of 278 and a label at 139 + 46 = 185.
    EXPECT_FLOAT_EQ(label->position().y, tall->getContainer()->contentSize().height / 2 + 46);

    // One very long line wraps instead of running off the screen.
    MessageWindowLayer* wide = open(std::string(20, 'W') + " " + std::string(20, 'W') + " " + std::string(20, 'W'),
                                    {stMessageButton(MessageButtonOk)});
    ASSERT_NE(wide, nullptr);
    // The line has 62 characters with two spaces to break at. Only the limit is checked, the
    // design width of 768, since the exact width depends on the font.
    EXPECT_LE(wide->getContainer()->contentSize().width, 768);
}

TEST_F(MessageWindowTest, ButtonsSitInACentredRow) {
    struct Case {
        std::vector<enMessageButtonType> types;
        std::vector<float> offsets;  // from the box's middle
    };
    // Neighbours stand 180 points apart, so button i of n lies at (i - (n - 1) / 2) * 180 from the
    // middle: -90 and 90 for two, -180, 0 and 180 for three.
    const std::vector<Case> cases = {
        {{MessageButtonOk}, {0}},
        {{MessageButtonNo, MessageButtonYes}, {-90, 90}},
        {{MessageButtonNo, MessageButtonOk, MessageButtonYes}, {-180, 0, 180}},
    };
    for (const Case& c : cases) {
        std::vector<stMessageButton> buttons;
        for (enMessageButtonType type : c.types) buttons.emplace_back(type);
        MessageWindowLayer* window = open("Text", buttons);
        ASSERT_NE(window, nullptr);
        // Button positions are relative to the container, so the middle is half its width and not
        // the screen position 389.
        const float middle = window->getContainer()->contentSize().width / 2;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            frost::Node* node = button(window, static_cast<int>(i));
            ASSERT_NE(node, nullptr) << c.types.size() << " buttons, button " << i;
            EXPECT_FLOAT_EQ(node->position().x, middle + c.offsets[i]) << c.types.size() << " buttons";
            EXPECT_FLOAT_EQ(node->position().y, 51);
        }
        // The tag after the last button must be free, which shows that the row holds no button
        // beyond those asked for.
        EXPECT_EQ(button(window, static_cast<int>(c.types.size())), nullptr);
        // A box that has a button gets no close cross; the cross is kept for a box without
        // buttons.
        EXPECT_EQ(window->getContainer()->childByTag(BaseWindowLayer::CloseXButtonTag), nullptr);
        // Closing here keeps the boxes of the earlier cases from piling up under the next one.
        window->closeWindow();
        frames(2);
    }
}

TEST_F(MessageWindowTest, EachButtonRunsTheActionsOfItsKindThenCloses) {
    struct Case {
        const char* name;
        // The index of the button in the order of adding, followed by how many yes and ok actions
        // must have run.
        int pressed;
        int yes, ok;
    };
    // The box: no, yes (A), ok (C), yes (B); a yes press runs A and B.
    const std::vector<Case> cases = {
        {"no", 0, 0, 0},
        {"yes", 1, 2, 0},
        {"ok", 2, 0, 1},
    };
    for (const Case& c : cases) {
        // The actions below hold references to these locals, so the box has to be gone before the
        // iteration ends.
        int yes = 0, ok = 0;
        std::vector<int> order;
        auto box = std::make_unique<stMessageBoxData>("Sure?");
        box->addButton(MessageButtonNo);
        box->addButton(MessageButtonYes, [&] { ++yes; order.push_back(1); });
        box->addButton(MessageButtonOk, [&] { ++ok; });
        box->addButton(MessageButtonYes, [&] { ++yes; order.push_back(2); });
        MessageWindowLayer* window = open(std::move(box));
        ASSERT_NE(window, nullptr);
        press(window, c.pressed);
        EXPECT_EQ(yes, c.yes) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name;
        // The two yes actions must run in the order they were added, whichever yes button is
        // pressed. The other presses leave the list empty.
        if (c.yes) {
            EXPECT_EQ(order, (std::vector<int>{1, 2}));
        }
        EXPECT_FALSE(boxOpen()) << c.name;
        // Nothing runs twice once the box is gone.
        tap({384, 91});
        frames(2);
        EXPECT_EQ(yes, c.yes) << c.name;
    }
}

TEST_F(MessageWindowTest, BackKeyClosesOnlyTheTopBoxAndRunsNothing) {
    int yes = 0;
    MessageWindowLayer* lower = open("Lower", {stMessageButton(MessageButtonYes, [&] { ++yes; })});
    MessageWindowLayer* upper = open("Upper", {stMessageButton(MessageButtonYes, [&] { ++yes; })});
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    backKey();
    frames(2);
    // Only the lower box is left (the upper one is gone, not just hidden).
    EXPECT_EQ(scene->childByTag(BOX), lower);
    int boxes = 0;
    for (frost::Node* child : scene->children()) boxes += child->tag() == BOX ? 1 : 0;
    EXPECT_EQ(boxes, 1);
    backKey();
    frames(2);
    EXPECT_FALSE(boxOpen());
    // The back key dismisses a box without answering it, so neither yes action may run.
    EXPECT_EQ(yes, 0);
    // While a window is open it takes the key, and the scene's own handler must not see the same
    // press.
    EXPECT_EQ(scene->backKeys, 0);
    backKey();  // with no window left the scene has it
    EXPECT_EQ(scene->backKeys, 1);
}

TEST_F(MessageWindowTest, TouchesNeverReachTheScreenBelowAnOpenBox) {
    MessageWindowLayer* window = open("Hello", {stMessageButton(MessageButtonOk)});
    ASSERT_NE(window, nullptr);
    tap({389, 250});  // on the box, off its button
    tap({20, 460});   // on the veil, far from the box
    frames(1);
    EXPECT_EQ(under->touches, 0);
    EXPECT_TRUE(boxOpen());
    press(window, 0);
    tap({20, 460});
    // One touch in total: the press on the button must not have come through either, and the veil
    // must have gone with the box, or this last tap would be missing.
    EXPECT_EQ(under->touches, 1);
}

TEST_F(MessageWindowTest, BoxWithoutButtonsCanStillBeClosedByTouch) {
    MessageWindowLayer* window = open("Nothing to press", {});
    ASSERT_NE(window, nullptr);
    frost::Node* close = window->getContainer()->childByTag(BaseWindowLayer::CloseXButtonTag);
    // With an empty button list the close cross is the only thing to press, so it has to be there.
    ASSERT_NE(close, nullptr);
    tap(centreOnScreen(close));
    frames(2);
    EXPECT_FALSE(boxOpen());
}

TEST_F(MessageWindowTest, WindowWithoutADescriptionClosesItself) {
    // The layer itself is still built and returned; it removes itself within the following frames.
    // The pointer is therefore checked once and not kept.
    ASSERT_NE(openWindow(BOX, nullptr), nullptr);
    frames(2);
    EXPECT_FALSE(boxOpen());
    tap({384, 240});
    // The tap reaching the layer below shows that the veil went away together with the window.
    EXPECT_EQ(under->touches, 1);
}

TEST_F(MessageWindowTest, ActionMayOpenTheNextWindow) {
    // As the not-enough-gold question leads on to the shop.
    MessageWindowLayer* window = open(
        "Open the next?", {stMessageButton(MessageButtonNo), stMessageButton(MessageButtonYes, [] {
                               // The next box opens while the pressed one is still closing, and
                               // both have the same tag. Closing must remove the pressed window
                               // itself, not whichever child the tag finds first.
                               openMessageBox("Next", {stMessageButton(MessageButtonOk)});
                           })});
    ASSERT_NE(window, nullptr);
    press(window, 1);
    frames(20);
    // The action drops the pointer it was given, so the new box is looked up in the scene after
    // its pop-in.
    auto* next = dynamic_cast<MessageWindowLayer*>(scene->childByTag(BOX));
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, window);
    EXPECT_EQ(next->getBoxData()->message, "Next");
}

TEST_F(MessageWindowTest, BoxThatCannotOpenIsDeletedByTheCaller) {
    // No window 11 in this layer table: the description must not leak.
    LayerManager::getInstance()->setLayerController(new BaseLayerController());
    // The stock controller builds no message window, so the caller has to get null and the scene
    // must stay without a box.
    EXPECT_EQ(openMessageBox("Lost", {stMessageButton(MessageButtonOk)}), nullptr);
    EXPECT_FALSE(boxOpen());
}

}  // namespace
