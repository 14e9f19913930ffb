// Widget touches: claims, highlight, ENDED/CANCELED and clicks, the hit rules
// (visibility, enabled, clipping ancestors, edges) and the touch order of
// internal children.
#include <functional>
#include <string>
#include <vector>

#include "frost/ui/Button.h"
#include "frost/ui/Layout.h"
#include "frost/ui/Widget.h"
#include "frost/ui/UiFixture.h"

namespace frost::ui::test {
namespace {

// What a widget's handlers heard, as text: "B" began, "M" moved, "E" ended,
// "C" cancelled, "K" click.
struct Recorder {
    std::string heard;
    // The handlers keep the recorder's address, so a recorder must stay alive and in place for as
    // long as its widget can still be touched.
    void attach(Widget* widget) {
        widget->setTouchHandler([this](Object*, TouchEventType type) {
            // The enum's value picks the letter, so this relies on began, moved, ended and
            // cancelled being numbered 0 to 3 in that order.
            static const char* letters = "BMEC";
            heard += letters[static_cast<int>(type)];
        });
        widget->setClickHandler([this](Object*) { heard += 'K'; });
    }
};

// A touchable 100 x 50 widget whose lower-left corner is at (100, 100).
Widget* touchArea(Node* parent) {
    // A widget's anchor starts at its middle, so position (150, 125) with size 100 x 50 covers x
    // 100 to 200 and y 100 to 150 of the parent. The points used in the tests are chosen against
    // these edges.
    Widget* widget = Widget::create();
    widget->setContentSize({100, 50});
    widget->setPosition(150, 125);
    widget->setTouchEnabled(true);
    parent->addChild(widget);
    return widget;
}

class WidgetTouchTest : public UiTest {};

TEST_F(WidgetTouchTest, ReleaseOnTheWidgetEndsAndClicksReleaseElsewhereCancels) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 release;
        const char* heard;
    };
    // The place of the release decides the outcome, not the path to it. In the last case the touch
    // goes to (300, 300), outside, then to (110, 140), inside again: both moves are heard as M,
    // and the release still gives E and K.
    const Case cases[] = {
        {"tap", {}, {120, 110}, "BEK"},
        {"move inside", {{130, 120}}, {130, 120}, "BMEK"},
        {"release outside", {{300, 300}}, {300, 300}, "BMC"},
        {"off and back on", {{300, 300}, {110, 140}}, {110, 140}, "BMMEK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* widget = touchArea(scene());
        Recorder recorder;
        recorder.attach(widget);
        press({120, 110});
        // The highlight is expected straight after the press: touches are dispatched synchronously
        // and no frame is run in this test.
        EXPECT_TRUE(widget->isHighlighted());
        for (Vec2 point : c.moves) moveTo(point);
        release(c.release);
        EXPECT_EQ(recorder.heard, c.heard);
        EXPECT_FALSE(widget->isHighlighted());
        // The recorder dies at the end of this pass, so the widget leaves the scene first. Left
        // behind, it would also lie under the next case's widget.
        widget->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, HighlightFollowsWhetherTheTouchStillHits) {
    Widget* widget = touchArea(scene());
    press({150, 125});
    moveTo({300, 125});
    EXPECT_FALSE(widget->isHighlighted());
    EXPECT_EQ(widget->look(), Widget::Look::NORMAL);
    // The right edge is at x 200, so 199 is back inside by one point and the same touch lights the
    // widget up again.
    moveTo({199, 125});
    EXPECT_TRUE(widget->isHighlighted());
    EXPECT_EQ(widget->look(), Widget::Look::PRESSED);
    // The point is still inside the widget, which shows that the cancel itself drops the highlight
    // and not a missed hit.
    touch(TouchPhase::CANCELLED, {199, 125});
    EXPECT_FALSE(widget->isHighlighted());
}

TEST_F(WidgetTouchTest, ClaimNeedsVisibleEnabledAncestorsAndAPointInsideEveryClip) {
    struct Case {
        const char* name;
        std::function<void(Layout* holder, Widget* widget)> arrange;
        Vec2 point;
        bool claimed;
    };
    // The widget covers (100, 100)-(200, 150), so it shares just the corner (100, 100)-(130, 130)
    // with the holder. Point (120, 110) lies in both, (180, 140) in the widget alone. The last
    // case repeats that second point without clipping, so the clip is the sole reason for the
    // refusal before it.
    const Case cases[] = {
        {"plain hit", [](Layout*, Widget*) {}, {150, 125}, true},
        {"lower-left edge counts", [](Layout*, Widget*) {}, {100, 100}, true},
        {"upper-right edge counts", [](Layout*, Widget*) {}, {200, 150}, true},
        {"just outside", [](Layout*, Widget*) {}, {200.5f, 125}, false},
        {"touch disabled", [](Layout*, Widget* w) { w->setTouchEnabled(false); }, {150, 125}, false},
        {"disabled", [](Layout*, Widget* w) { w->setEnabled(false); }, {150, 125}, false},
        {"invisible", [](Layout*, Widget* w) { w->setVisible(false); }, {150, 125}, false},
        {"invisible ancestor", [](Layout* h, Widget*) { h->setVisible(false); }, {150, 125}, false},
        {"disabled ancestor widget", [](Layout* h, Widget*) { h->setEnabled(false); }, {150, 125}, false},
        {"clipping ancestor, point inside it", [](Layout* h, Widget*) { h->setClippingEnabled(true); },
         {120, 110}, true},
        {"clipping ancestor, point outside it", [](Layout* h, Widget*) { h->setClippingEnabled(true); },
         {180, 140}, false},
        {"clip off, same point", [](Layout*, Widget*) {}, {180, 140}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The holder covers (0, 0)-(130, 130): the widget pokes out of it.
        Node* outer = Node::create();
        scene()->addChild(outer);
        Layout* holder = Layout::create();
        // With the anchor at zero the holder's lower-left corner sits on the origin, so positions
        // inside it equal design points and the widget lands where the cases expect it.
        holder->setAnchor(Vec2::ZERO);
        holder->setContentSize({130, 130});
        outer->addChild(holder);
        Widget* widget = touchArea(holder);
        Recorder recorder;
        recorder.attach(widget);
        c.arrange(holder, widget);
        press(c.point);
        release(c.point);
        // A refused touch leaves the text empty, without even a B, so neither the release nor a
        // click may reach a widget that did not claim the press.
        EXPECT_EQ(recorder.heard, c.claimed ? "BEK" : "");
        outer->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, AWidgetThatClaimsSwallowsTheTouch) {
    Widget* below = touchArea(scene());
    // Both widgets cover the same rectangle with the same z, so the one added later is in front.
    Widget* above = touchArea(scene());
    Recorder belowHeard, aboveHeard;
    belowHeard.attach(below);
    aboveHeard.attach(above);
    press({150, 125});
    release({150, 125});
    EXPECT_EQ(aboveHeard.heard, "BEK");
    EXPECT_EQ(belowHeard.heard, "");
    // Disabled, the front one lets the touch through to the one behind.
    above->setEnabled(false);
    press({150, 125});
    release({150, 125});
    // Nothing was heard here during the first tap, so the text holds the second tap alone.
    EXPECT_EQ(belowHeard.heard, "BEK");
}

TEST_F(WidgetTouchTest, TouchOrderFollowsTheDrawingOrderWithInternalChildren) {
    // Front-most first: normal z >= 0, internal z >= 0, the widget, internal
    // z < 0, normal z < 0.
    Widget* owner = touchArea(scene());
    std::vector<std::string> order;
    // The children have the owner's size and start at its lower-left corner, so one press at (150,
    // 125) is over all five listeners and the order alone decides who gets it.
    auto area = [&](const char* name, bool internal, int z) {
        Widget* child = Widget::create();
        child->setAnchor(Vec2::ZERO);
        child->setContentSize({100, 50});
        child->setTouchEnabled(true);
        child->setTouchHandler([&order, name](Object*, TouchEventType type) {
            if (type == TouchEventType::BEGAN) order.push_back(name);
        });
        if (internal) {
            owner->addInternalChild(child, z, 7);
        } else {
            owner->addChild(child, z);
        }
        return child;
    };
    // They are added in an order unlike the expected one, so insertion order cannot pass the test
    // by chance. Internal z 660 must still come behind normal z 0, as the two kinds are ranked
    // separately.
    std::vector<Widget*> areas = {area("normal -1", false, -1), area("internal -2", true, -2),
                                  area("internal 660", true, 660), area("normal 0", false, 0)};
    owner->setTouchHandler([&order](Object*, TouchEventType type) {
        if (type == TouchEventType::BEGAN) order.push_back("owner");
    });
    const std::vector<std::string> expected = {"normal 0", "internal 660", "owner", "internal -2", "normal -1"};
    // A tap adds one name, because the widget that claims it swallows it. Rounds 0 and 1 switch
    // off areas[3] and areas[2], round 2 the owner, round 3 areas[1], which leaves "normal -1" for
    // round 4.
    for (size_t i = 0; i < expected.size(); ++i) {
        press({150, 125});
        release({150, 125});
        // Each front-most listener is switched off in turn to reveal the next.
        if (i < 2) areas[areas.size() - 1 - i]->setTouchEnabled(false);
        // Switching off the owner's own touch must not silence its children: the two behind it are
        // still to be heard.
        if (i == 2) owner->setTouchEnabled(false);
        if (i == 3) areas[1]->setTouchEnabled(false);
    }
    EXPECT_EQ(order, expected);
    // Internal children are not listed as children.
    EXPECT_EQ(owner->childCount(), 2u);
    EXPECT_EQ(owner->childByTag(7), nullptr);
    EXPECT_NE(owner->internalChildByTag(7), nullptr);
}

TEST_F(WidgetTouchTest, HandlersMayRemoveTheWidgetTheyRunOn) {
    Widget* widget = touchArea(scene());
    int clicks = 0;
    // ENDED comes before the click, so the widget has already left its parent when the click is
    // due, and that click must still arrive once.
    widget->setTouchHandler([](Object* sender, TouchEventType type) {
        if (type == TouchEventType::ENDED) static_cast<Node*>(sender)->removeFromParent();
    });
    widget->setClickHandler([&clicks](Object*) { ++clicks; });
    press({150, 125});
    release({150, 125});
    frame();  // the widget is gone once the pool drains; nothing may touch it afterwards
    EXPECT_EQ(clicks, 1);
    // The second tap lands where the widget used to be, so the count has to stay at 1.
    press({150, 125});
    release({150, 125});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, WidgetDefaults) {
    Widget* widget = Widget::create();
    EXPECT_EQ(widget->anchor(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(widget->colorCascades());
    EXPECT_TRUE(widget->opacityCascades());
    EXPECT_FALSE(widget->isTouchEnabled());
    EXPECT_TRUE(widget->isEnabled());
    EXPECT_TRUE(widget->isBright());
    // Not bright gives the disabled look, a HIGHLIGHT style the pressed one.
    widget->setBrightStyle(BrightStyle::HIGHLIGHT);
    EXPECT_EQ(widget->look(), Widget::Look::PRESSED);
    // The HIGHLIGHT style is still set here, so this also checks that not being bright outranks
    // it.
    widget->setBright(false);
    EXPECT_EQ(widget->look(), Widget::Look::DISABLED);
}

}  // namespace
}  // namespace frost::ui::test
