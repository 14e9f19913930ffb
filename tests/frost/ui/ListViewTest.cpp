// List views: item layout, scrolling under dragged touches, the hand-over
// from an item's button to the list, bounce, inertia, selection events and
// emptying the list from an item's own callback.
#include <cmath>
#include <string>
#include <vector>

#include "frost/core/action/Call.h"
#include "frost/render/Sprite.h"
#include "frost/ui/Button.h"
#include "frost/ui/ListView.h"
#include "frost/ui/UiFixture.h"

namespace frost::ui::test {
namespace {

class ListViewTest : public UiTest {
protected:
    // A vertical 200 x 100 list with its lower-left corner at (100, 100),
    // holding `count` rows of 200 x 40, each a touchable button.
    ListView* makeList(int count, bool bounce = true) {
        const std::string row = solidPng("list_row.png", 200, 40, WHITE);
        ListView* list = ListView::create();
        list->setAnchor(Vec2::ZERO);
        list->setPosition(100, 100);
        list->setContentSize({200, 100});
        list->setTouchEnabled(true);
        list->setBounce(bounce);
        for (int i = 0; i < count; ++i) {
            Button* button = Button::create(row, "", "");
            button->setTouchEnabled(true);
            const int index = i;
            button->setTouchHandler([this, index](Object*, TouchEventType type) {
                static const char* letters = "BMEC";
                heard_ += std::to_string(index) + letters[static_cast<int>(type)];
            });
            button->setClickHandler([this, index](Object*) { heard_ += std::to_string(index) + "K"; });
            list->appendItem(button);
        }
        scene()->addChild(list);
        frame();
        return list;
    }
    void settle(ListView* list) {
        for (int i = 0; i < 600 && list->isMoving(); ++i) frame();
        EXPECT_FALSE(list->isMoving());
    }
    std::string heard_;
};

TEST_F(ListViewTest, ItemsStackFromTheTopWithoutGapsCentredAcross) {
    ListView* list = makeList(0);
    Widget* narrow = Widget::create();
    narrow->setContentSize({100, 30});
    Widget* wide = Widget::create();
    wide->setContentSize({200, 50});
    wide->setAnchor(Vec2::ZERO);
    list->appendItem(narrow);
    list->insertItem(wide, 0);  // the top
    frame();
    EXPECT_EQ(list->getIndex(wide), 0);
    EXPECT_EQ(list->getItem(1), narrow);
    EXPECT_EQ(list->getItem(2), nullptr);
    EXPECT_EQ(list->getIndex(Widget::create()), -1);
    // Inner container: the viewport's size (the items are shorter).
    EXPECT_EQ(list->innerContainer()->contentSize(), Size(200, 100));
    EXPECT_EQ(wide->boundsInParent().origin, Vec2(0, 50));
    EXPECT_EQ(narrow->boundsInParent().origin, Vec2(50, 20));
    EXPECT_EQ(list->maxScrollOffset(), 0);
}

TEST_F(ListViewTest, HorizontalItemsGoLeftToRightCentredVertically) {
    ListView* list = makeList(0);
    list->setDirection(ScrollDirection::HORIZONTAL);
    for (int i = 0; i < 3; ++i) {
        Widget* card = Widget::create();
        card->setContentSize({90, 60});
        list->appendItem(card);
    }
    frame();
    EXPECT_EQ(list->innerContainer()->contentSize(), Size(270, 100));
    EXPECT_EQ(list->getItem(2)->boundsInParent().origin, Vec2(180, 20));
    EXPECT_EQ(list->maxScrollOffset(), 70);
    // Dragging to the left shows what is on the right (from the first move
    // on: it is already past the hand-over distance).
    drag({280, 150}, {230, 150}, 5);
    EXPECT_EQ(list->scrollOffset(), 50);
}

TEST_F(ListViewTest, ADragScrollsTheListAndTheItemButtonIsCancelledWithoutAClick) {
    ListView* list = makeList(5);  // 200 points of rows in a 100-point view
    EXPECT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(list->maxScrollOffset(), 100);
    // Row 0 is at the top: y 160..200.
    press({200, 180});
    EXPECT_EQ(heard_, "0B");
    EXPECT_TRUE(list->getItem(0)->isHighlighted());
    moveTo({200, 185});  // within the hand-over distance: still the button's
    EXPECT_EQ(heard_, "0B0M");
    frame();
    moveTo({200, 200});
    EXPECT_EQ(heard_, "0B0M0C");
    EXPECT_FALSE(list->getItem(0)->isHighlighted());
    frame();
    moveTo({200, 230});
    frame();
    release({200, 230});
    EXPECT_EQ(heard_, "0B0M0C");  // no click, nothing after the take-over
    // The content followed the finger from the take-over on.
    EXPECT_NEAR(list->scrollOffset(), 45, 0.01);
    EXPECT_TRUE(list->isMoving());  // released with speed
    settle(list);
    EXPECT_GT(list->scrollOffset(), 45);
    EXPECT_LE(list->scrollOffset(), list->maxScrollOffset());
    // The rows moved up with the content: y 180 now lies on a later row,
    // 20 + offset points below the top of the content.
    const int under = static_cast<int>((20 + list->scrollOffset()) / 40);
    ASSERT_GE(under, 1);
    heard_.clear();
    press({200, 180});
    release({200, 180});
    EXPECT_EQ(heard_, std::to_string(under) + "B" + std::to_string(under) + "E" + std::to_string(under) + "K");
}

TEST_F(ListViewTest, TapsReachTheItemAndReportTheSelection) {
    ListView* list = makeList(2);  // rows at y 160..200 and 120..160
    std::vector<std::string> events;
    list->setSelectionHandler([&](Object* sender, ItemSelectEvent event) {
        EXPECT_EQ(sender, list);
        events.push_back((event == ItemSelectEvent::SELECT_STARTED ? "started " : "ended ") +
                         std::to_string(list->selectedIndex()));
    });
    press({200, 130});  // row 1: y 120..160
    moveTo({203, 134});
    release({203, 134});
    EXPECT_EQ(heard_, "1B1M1E1K");
    EXPECT_EQ(events, (std::vector<std::string>{"started 1", "ended 1"}));
    EXPECT_EQ(list->scrollOffset(), 0);
    // A touch on the list outside every item selects nothing.
    events.clear();
    press({200, 105});
    release({200, 105});
    EXPECT_TRUE(events.empty());
}

TEST_F(ListViewTest, ItemsAreNotHitOutsideTheViewport) {
    makeList(5);
    // Row 4 lies below the viewport (y 0..40 of the content, 20..60 on screen).
    press({200, 50});
    release({200, 50});
    EXPECT_EQ(heard_, "");
}

TEST_F(ListViewTest, PulledPastTheTopItSpringsBack) {
    ListView* list = makeList(5);
    drag({200, 180}, {200, 120}, 6);  // downwards at the top: past the start
    EXPECT_LT(list->scrollOffset(), -10);
    EXPECT_GT(list->scrollOffset(), -60);  // with resistance
    settle(list);
    EXPECT_EQ(list->scrollOffset(), 0);
}

TEST_F(ListViewTest, WithoutBounceTheContentStopsAtTheEnds) {
    ListView* list = makeList(5, false);
    drag({200, 180}, {200, 120}, 6);
    EXPECT_EQ(list->scrollOffset(), 0);
    drag({200, 110}, {200, 290}, 6);
    EXPECT_EQ(list->scrollOffset(), 100);
    settle(list);
    EXPECT_EQ(list->scrollOffset(), 100);
}

TEST_F(ListViewTest, ReleasedContentSlowsDownFrameByFrame) {
    ListView* list = makeList(20);  // 800 points of rows
    drag({200, 110}, {200, 190}, 4);
    const float atRelease = list->scrollOffset();
    float previous = atRelease, previousStep = 1e9f;
    for (int i = 0; i < 30; ++i) {
        frame();
        const float stepLength = list->scrollOffset() - previous;
        EXPECT_GT(stepLength, 0);
        EXPECT_LT(stepLength, previousStep);
        previousStep = stepLength;
        previous = list->scrollOffset();
    }
    // A fresh touch stops it.
    press({200, 150});
    const float held = list->scrollOffset();
    frames(5);
    EXPECT_EQ(list->scrollOffset(), held);
    release({200, 150});
}

TEST_F(ListViewTest, ARowMayEmptyTheListFromItsOwnCallback) {
    ListView* list = makeList(3);
    auto* row = static_cast<Button*>(list->getItem(0));
    // Straight from the click handler...
    row->setClickHandler([list](Object*) { list->removeAllItems(); });
    press({200, 180});
    release({200, 180});
    EXPECT_TRUE(list->items().empty());
    frame();
    // ...and from an action running on a row.
    list->appendItem(Widget::create());
    list->appendItem(Widget::create());
    list->getItem(1)->runAction(Call::create([list]() { list->removeAllItems(); }));
    frame();
    EXPECT_TRUE(list->items().empty());
    frame();
    EXPECT_EQ(list->innerContainer()->childCount(), 0u);
}

}  // namespace
}  // namespace frost::ui::test
