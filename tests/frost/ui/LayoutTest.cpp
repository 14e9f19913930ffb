// Layouts: linear placement by gravity, margins and anchors, layout timing,
// background and clipping; image views.
#include <string>

#include "frost/render/Sprite.h"
#include "frost/ui/ImageView.h"
#include "frost/ui/Layout.h"
#include "frost/ui/UiFixture.h"

namespace frost::ui::test {
namespace {

// Builds small widget trees, runs a frame and compares the resulting corners, positions, sizes or
// pixels with values worked out by hand. The helpers split the work: one makes widgets that carry
// linear parameters, the other reads back where a child ended up. Placement and drawing are read
// only after the tree hangs under the scene and a frame has run, so a new check needs that order
// too. The image view test also reads sizes and renderer settings straight after the setters,
// before a frame.
class LayoutTest : public UiTest {};

// Each call makes its own parameter object, so changing one widget's gravity or margin cannot move
// another. The default anchor is the centre; pass another to check that placement does not depend
// on it.
Widget* box(float width, float height, LinearGravity gravity, Margin margin, Vec2 anchor = {0.5f, 0.5f}) {
    Widget* widget = Widget::create();
    widget->setContentSize({width, height});
    widget->setAnchor(anchor);
    LinearLayoutParams* params = LinearLayoutParams::create();
    params->setGravity(gravity);
    params->setMargin(margin);
    widget->setLayoutParams(params);
    return widget;
}

// Lower-left corner of a child in its parent.
Vec2 corner(const Node* node) { return node->boundsInParent().origin; }

TEST_F(LayoutTest, LinearPlacement) {
    struct Child {
        Size size;
        LinearGravity gravity;
        Margin margin;  // left, top, right, bottom
        Vec2 anchor;
        // The corner is compared instead of the position because the position shifts with the
        // anchor, while the corner does not.
        Vec2 expectedCorner;
    };
    struct Case {
        const char* name;
        LayoutType type;
        Size layoutSize;
        std::vector<Child> children;
    };
    // In the first case x adds up widths and margins: 40, then 5 + 40 + 5, so the third child
    // starts at 90. Across, the top is 100 - 20 = 80 and the centre (100 - 20) / 2 = 40; a gravity
    // along the layout's own axis falls back to the top. The vertical case runs downwards: 300 -
    // 20 = 280, then 280 - 5 - 20 = 255, and the bottom margin of 5 puts the third at 230. Its
    // right-hand child sits at 200 - 40 - 10 = 150.
    const Case cases[] = {
        {"horizontal, gravities across",
         LayoutType::HORIZONTAL,
         {300, 100},
         {
             {{40, 20}, LinearGravity::NONE, {}, {0.5f, 0.5f}, {0, 80}},
             {{40, 20}, LinearGravity::TOP, {5, 0, 5, 0}, {0, 0}, {45, 80}},
             {{40, 20}, LinearGravity::CENTER_VERTICAL, {}, {1, 1}, {90, 40}},
             {{40, 20}, LinearGravity::BOTTOM, {}, {0.5f, 0.5f}, {130, 0}},
             {{40, 20}, LinearGravity::CENTER_HORIZONTAL, {}, {0.5f, 0.5f}, {170, 80}},
         }},
        {"horizontal, margins across",
         LayoutType::HORIZONTAL,
         {300, 100},
         {
             {{50, 30}, LinearGravity::TOP, {10, 7, 2, 0}, {0.5f, 0.5f}, {10, 63}},
             {{50, 30}, LinearGravity::BOTTOM, {0, 0, 0, 4}, {0.5f, 0.5f}, {62, 4}},
         }},
        {"horizontal, no height: tabs hang below the top",
         LayoutType::HORIZONTAL,
         {0, 0},
         {
             {{60, 30}, LinearGravity::CENTER_HORIZONTAL, {5, 0, 5, 0}, {0.5f, 0.5f}, {5, -30}},
             {{60, 30}, LinearGravity::CENTER_HORIZONTAL, {5, 0, 5, 0}, {0.5f, 0.5f}, {75, -30}},
         }},
        {"vertical, gravities across",
         LayoutType::VERTICAL,
         {200, 300},
         {
             {{40, 20}, LinearGravity::NONE, {}, {0.5f, 0.5f}, {0, 280}},
             {{40, 20}, LinearGravity::LEFT, {3, 5, 0, 5}, {0, 0}, {3, 255}},
             {{40, 20}, LinearGravity::CENTER_HORIZONTAL, {}, {1, 1}, {80, 230}},
             {{40, 20}, LinearGravity::RIGHT, {0, 0, 10, 0}, {0.5f, 0.5f}, {150, 210}},
             {{40, 20}, LinearGravity::CENTER_VERTICAL, {}, {0.5f, 0.5f}, {0, 190}},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout* layout = Layout::create();
        layout->setLayoutType(c.type);
        layout->setContentSize(c.layoutSize);
        std::vector<Widget*> placed;
        for (const Child& child : c.children) {
            // Children are added in table order, since that order decides who comes first along
            // the axis; `placed` keeps the same indices as the table.
            placed.push_back(box(child.size.width, child.size.height, child.gravity, child.margin, child.anchor));
            layout->addChild(placed.back());
        }
        scene()->addChild(layout);
        frame();
        for (size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(corner(placed[i]), c.children[i].expectedCorner);
        }
        // Takes this case's layout out of the scene so the next case is laid out and drawn alone.
        layout->removeFromParent();
    }
}

TEST_F(LayoutTest, ChildrenWithoutLinearParametersKeepTheirPlaces) {
    Layout* layout = Layout::create();
    layout->setLayoutType(LayoutType::HORIZONTAL);
    layout->setContentSize({300, 100});
    Widget* loose = Widget::create();
    loose->setContentSize({10, 10});
    loose->setPosition(123, 45);
    Sprite* sprite = Sprite::create();
    sprite->setPosition(7, 8);
    layout->addChild(loose);
    layout->addChild(sprite);
    // This child does have linear parameters, so the layout has something to place while the other
    // two must stay put.
    layout->addChild(box(40, 20, LinearGravity::TOP, {}));
    scene()->addChild(layout);
    frame();
    EXPECT_EQ(loose->position(), Vec2(123, 45));
    EXPECT_EQ(sprite->position(), Vec2(7, 8));
}

TEST_F(LayoutTest, PlacementIsRedoneBeforeTheNextDraw) {
    Layout* layout = Layout::create();
    layout->setLayoutType(LayoutType::HORIZONTAL);
    // The layout is given no content size, so its top is at y 0 and a child 20 high hangs with its
    // corner at y -20.
    Widget* first = box(40, 20, LinearGravity::TOP, {});
    Widget* second = box(40, 20, LinearGravity::TOP, {});
    layout->addChild(first);
    layout->addChild(second);
    scene()->addChild(layout);
    frame();
    EXPECT_EQ(corner(second).x, 40);
    // Removing a child, or a size change, shows at the next draw.
    layout->removeChild(first);
    second->setContentSize({50, 20});
    frame();
    // With the first child gone the second moves from x 40 to 0; its new width does not affect its
    // own corner.
    EXPECT_EQ(corner(second), Vec2(0, -20));
    // A plain layout does not move its children, even when asked to lay out.
    layout->setLayoutType(LayoutType::ABSOLUTE);
    // The widget still carries its linear parameters, so a horizontal pass would pull it back to
    // the start; staying at (300, 300) shows that none took place.
    second->setPosition(300, 300);
    layout->invalidateLayout();
    frame();
    EXPECT_EQ(second->position(), Vec2(300, 300));
}

TEST_F(LayoutTest, SolidBackgroundAndClipping) {
    Layout* layout = Layout::create();
    layout->setAnchor(Vec2::ZERO);
    layout->setPosition(100, 100);
    layout->setContentSize({100, 80});
    layout->setBackgroundFill(BackgroundFill::SOLID);
    layout->setBackgroundColor({0, 0, 255});
    Sprite* wide = Sprite::create(solidPng("layout_wide.png", 300, 20, RED));
    // The layout covers x 100 to 200 and y 100 to 180. The sprite's centre lands at (150, 140), so
    // it spans x 0 to 300 and y 130 to 150: the probes at x 60 and 240 hit the sprite outside the
    // layout, and (150, 110) hits background below the sprite.
    wide->setPosition(50, 40);  // pokes out on both sides
    layout->addChild(wide);
    scene()->addChild(layout);
    frame();
    EXPECT_PIXEL(at(150, 110), BLUE);  // background
    EXPECT_PIXEL(at(150, 140), RED);   // the child over the background
    EXPECT_PIXEL(at(60, 140), RED);    // not clipped yet
    layout->setClippingEnabled(true);
    frame();
    EXPECT_PIXEL(at(150, 140), RED);
    EXPECT_PIXEL(at(60, 140), BLACK);
    EXPECT_PIXEL(at(240, 140), BLACK);
    // The background fades with the layout.
    layout->setOpacity(0);
    frame();
    EXPECT_PIXEL(at(150, 110), BLACK);
}

TEST_F(LayoutTest, ImageViewSizeAndNineSlices) {
    const std::string file = solidPng("image_view.png", 30, 20, GREEN);
    ImageView* view = ImageView::create(file);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->contentSize(), Size(30, 20));
    // A picture that cannot be loaded gives no view at all, so callers have to check for null.
    EXPECT_EQ(ImageView::create("no/such/image.png"), nullptr);

    view->setNineSlice(true);
    // The stretchable middle leaves a border of 5 on every side of the 30 x 20 picture: 5 + 20 + 5
    // across and 5 + 10 + 5 up.
    view->setCapInsets(Rect(5, 5, 20, 10));
    view->setContentSize({120, 60});
    EXPECT_EQ(view->renderer()->contentSize(), Size(120, 60));
    EXPECT_EQ(view->renderer()->capInsets(), Rect(5, 5, 20, 10));
    view->renderer()->setRenderingType(NineSliceRendering::SIMPLE);
    view->loadTexture(file);  // a new picture keeps the renderer's settings
    EXPECT_EQ(view->renderer()->renderingType(), NineSliceRendering::SIMPLE);
    // With nine slices on, reloading must not shrink the widget back to the picture's 30 x 20.
    EXPECT_EQ(view->contentSize(), Size(120, 60));

    view->setPosition(300, 300);
    scene()->addChild(view);
    frame();
    // Centred on 300 and 120 wide, the view spans x 240 to 360. At the picture's own width it
    // would span 285 to 315, so green at 245 and 355 proves the stretch.
    EXPECT_PIXEL(at(245, 300), GREEN);
    EXPECT_PIXEL(at(355, 300), GREEN);
    EXPECT_PIXEL(at(365, 300), BLACK);
}

}  // namespace
}  // namespace frost::ui::test
