// Transforms and the colour/opacity protocol of nodes, scenes and layers.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "frost/core/Layer.h"

using namespace frost;
using namespace frost::coretest;

namespace {

// Sets properties on small hand-built trees and compares transforms, bounds, displayed colours and
// draw order with fixed expected values. No frame is run: results are read straight after the
// setters, and the draw-order test calls visit itself. Points go from local space through the
// parent to the world, with y pointing up and positive rotation turning clockwise.
class NodeProperties : public CoreTest {};

// The tolerance is needed for turned nodes, since the cosine of 90 degrees does not come out as
// exactly zero in floating point.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST_F(NodeProperties, DefaultsOfAPlainNode) {
    Node* node = Node::create();
    EXPECT_EQ(node->position(), Vec2::ZERO);
    EXPECT_EQ(node->anchor(), Vec2::ZERO);
    EXPECT_EQ(node->contentSize(), Size::ZERO);
    EXPECT_EQ(node->scale(), 1.0f);
    EXPECT_EQ(node->rotation(), 0.0f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->color(), Rgb8::WHITE);
    EXPECT_EQ(node->opacity(), 255);
    EXPECT_EQ(node->tag(), Node::NO_TAG);
    EXPECT_EQ(node->zOrder(), 0);
    EXPECT_FALSE(node->colorCascades());
    EXPECT_FALSE(node->opacityCascades());
    // Even a plain node can be reached through the colour protocol, so callers need no special
    // node type.
    EXPECT_NE(dynamic_cast<ColorProtocol*>(node), nullptr);
}

TEST_F(NodeProperties, LocalTransformsPivotOnTheAnchor) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Vec2 local, expectedInParent;
    };
    // A 100 x 50 node at (200, 100).
    const Case cases[] = {
        {"anchor at origin", {0, 0}, 1, 1, 0, {0, 0}, {200, 100}},
        {"centred anchor", {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {150, 75}},
        {"scale about the centre", {0.5f, 0.5f}, 2, 3, 0, {100, 50}, {300, 175}},
        {"clockwise quarter turn", {0, 0}, 1, 1, 90, {10, 0}, {200, 90}},
        {"turn about the centre", {0.5f, 0.5f}, 1, 1, 90, {100, 25}, {200, 50}},
        {"mirrored", {0, 0}, -1, 1, 0, {10, 5}, {190, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize({100, 50});
        node->setPosition(200, 100);
        node->setAnchor(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->localTransform().transformPoint(c.local), c.expectedInParent);
    }
}

TEST_F(NodeProperties, WorldAndLocalGoThroughEveryAncestor) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->setPosition(10, 20);
    middle->setPosition(100, 0);
    middle->setScale(2);
    middle->setRotation(90);
    leaf->setPosition(5, 0);
    root->addChild(middle);
    middle->addChild(leaf);
    // leaf (0,0) -> middle (5,0) -> scaled (10,0) -> turned clockwise (0,-10)
    // -> +(100,0) -> +(10,20)
    expectNear(leaf->toWorld({0, 0}), {110, 10});
    expectNear(leaf->toLocal({110, 10}), {0, 0});
    // Round trip off the origin: (3,4) is (8,4) in middle, (16,8) scaled, (8,-16) turned and
    // (118,4) in the world, then back.
    expectNear(leaf->toLocal(leaf->toWorld({3, 4})), {3, 4});
}

TEST_F(NodeProperties, BoundsInParentIsTheTransformedContentBox) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchor({0.5f, 0.5f});
    node->setPosition(100, 100);
    // The centre sits at (100,100), so the corner is (100 - 20, 100 - 10). A quarter turn swaps
    // the half sizes and moves it to (90,80).
    EXPECT_EQ(node->boundsInParent(), Rect(80, 90, 40, 20));
    node->setRotation(90);
    const Rect turned = node->boundsInParent();
    EXPECT_NEAR(turned.minX(), 90, 1e-3f);
    EXPECT_NEAR(turned.minY(), 80, 1e-3f);
    EXPECT_NEAR(turned.size.width, 20, 1e-3f);
    EXPECT_NEAR(turned.size.height, 40, 1e-3f);
}

TEST_F(NodeProperties, ScenesAndLayersArePlacedByTheirLowerLeftCorner) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    EXPECT_EQ(scene->contentSize(), Size(768, 480));
    EXPECT_EQ(layer->contentSize(), Size(768, 480));
    layer->setAnchor({0.5f, 0.5f});
    layer->setPosition(10, 20);
    // The anchor does not shift the placement. A plain node of this size would put its corner at
    // (10 - 384, 20 - 240).
    expectNear(layer->localTransform().transformPoint({0, 0}), {10, 20});
    // Scale still pivots on the anchor.
    layer->setScale(0.5f);
    // This point is the pivot itself, so it stays at (10 + 384, 20 + 240) whatever the scale.
    expectNear(layer->localTransform().transformPoint({384, 240}), {394, 260});
}

TEST_F(NodeProperties, ColourAndOpacityCascadeOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(150);
    parent->setColor({255, 128, 0});
    child->setOpacity(150);
    EXPECT_EQ(child->displayedOpacity(), 150) << "plain nodes do not cascade";
    EXPECT_EQ(child->displayedColor(), Rgb8::WHITE);

    // Switching the cascade on refreshes the children at once, without another setOpacity.
    parent->setOpacityCascades(true);
    // Integer division: 22500 / 255 gives 88.
    EXPECT_EQ(child->displayedOpacity(), 150 * 150 / 255);
    EXPECT_EQ(grandchild->displayedOpacity(), 255) << "the child itself does not cascade";
    child->setOpacityCascades(true);
    // The value passes down level by level: the child shows 88, and the grandchild's own 255
    // leaves that unchanged.
    EXPECT_EQ(grandchild->displayedOpacity(), 150 * 150 / 255);
    parent->setOpacity(255);
    EXPECT_EQ(grandchild->displayedOpacity(), 150);

    parent->setColorCascades(true);
    EXPECT_EQ(child->displayedColor(), Rgb8({255, 128, 0}));
    // Cascading changes the displayed value, while the child's own colour is kept for when the
    // cascade ends.
    EXPECT_EQ(child->color(), Rgb8::WHITE);

    // A child added under a cascading parent takes its displayed values at once.
    Node* late = Node::create();
    late->setOpacity(100);
    parent->setOpacity(51);
    parent->addChild(late);
    // 5100 / 255 = 20, and switching the cascade off below brings back the node's own 100.
    EXPECT_EQ(late->displayedOpacity(), 100 * 51 / 255);
    parent->setOpacityCascades(false);
    EXPECT_EQ(late->displayedOpacity(), 100);
}

TEST_F(NodeProperties, VisitDrawsNegativeZChildrenFirstAndSkipsInvisibleSubtrees) {
    struct Drawn : Node {
        static Drawn* create(std::vector<std::string>* order, std::string name) {
            auto* node = new Drawn();
            node->order = order;
            node->name = std::move(name);
            return autoreleased(node);
        }
        // Ignores the renderer, which is why the test can pass null to visit.
        void draw(Renderer*, const AffineTransform&) override { order->push_back(name); }
        // Points at the test's local list, which must outlive the visit.
        std::vector<std::string>* order = nullptr;
        std::string name;
    };
    std::vector<std::string> order;
    Drawn* root = Drawn::create(&order, "root");
    Drawn* hidden = Drawn::create(&order, "hidden");
    hidden->addChild(Drawn::create(&order, "under-hidden"));
    hidden->setVisible(false);
    root->addChild(Drawn::create(&order, "front"), 1);
    root->addChild(Drawn::create(&order, "back"), -1);
    root->addChild(Drawn::create(&order, "zero"), 0);
    // Shares z 0 with "zero" and would draw right after it. Its child is visible in its own right,
    // yet is skipped because the walk does not go below a hidden node.
    root->addChild(hidden, 0);
    root->addChild(Drawn::create(&order, "deep-back"), -5);
    root->visit(nullptr, AffineTransform::identity(), false);
    // Negative z is drawn in rising order, -5 then -1, then the parent itself, then z 0 and 1.
    EXPECT_EQ(order, (std::vector<std::string>{"deep-back", "back", "root", "zero", "front"}));
}
