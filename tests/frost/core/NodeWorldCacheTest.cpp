// The world transform a node draws with is cached between visits: it must
// follow every move of the node or of any ancestor, also when a caller
// passes "not dirty" with a parent transform that changed. And a z change
// puts the child where a full re-sort would.
#include <gtest/gtest.h>

#include "CoreFixture.h"

using namespace frost;
using namespace frost::coretest;

namespace {

class WorldProbe : public Node {
public:
    static WorldProbe* create() { return autoreleased(new WorldProbe()); }
    void draw(Renderer*, const AffineTransform& world) override { drawnOrigin = world.transformPoint({0, 0}); }
    Vec2 drawnOrigin{-1, -1};
};

class NodeWorldCache : public CoreTest {};

TEST_F(NodeWorldCache, DrawnTransformFollowsEveryMoveOfTheNodeAndItsAncestors) {
    Scene* scene = startScene();
    Node* outer = Node::create();
    Node* inner = Node::create();
    WorldProbe* probe = WorldProbe::create();
    scene->addChild(outer);
    outer->addChild(inner);
    inner->addChild(probe);
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec2 expected;
    };
    const std::vector<Step> steps = {
        {"nothing moved", [] {}, {0, 0}},
        {"outer moves", [&] { outer->setPosition(10, 20); }, {10, 20}},
        {"unchanged frame", [] {}, {10, 20}},
        {"inner moves", [&] { inner->setPosition(1, 2); }, {11, 22}},
        {"probe moves", [&] { probe->setPosition(100, 0); }, {111, 22}},
        {"outer scales", [&] { outer->setScale(2); }, {10 + 2 * 101, 20 + 2 * 2}},
        {"bounds read between frames", [&] { (void)probe->boundsInParent(); }, {212, 24}},
        {"probe moves after a bounds read", [&] { probe->setPosition(0, 0); (void)probe->localTransform(); }, {12, 24}},
    };
    for (const Step& step : steps) {
        step.change();
        frames(1);
        EXPECT_EQ(probe->drawnOrigin, step.expected) << step.what;
        EXPECT_EQ(probe->toWorld({0, 0}), step.expected) << step.what;
    }
}

TEST_F(NodeWorldCache, AChangedParentTransformIsUsedEvenWhenPassedAsClean) {
    WorldProbe* probe = WorldProbe::create();
    probe->setPosition(5, 5);
    probe->visit(nullptr, AffineTransform::translation(10, 0), false);
    EXPECT_EQ(probe->drawnOrigin, Vec2(15, 5));
    probe->visit(nullptr, AffineTransform::translation(20, 0), false);
    EXPECT_EQ(probe->drawnOrigin, Vec2(25, 5));
    drainPool();
}

TEST_F(NodeWorldCache, ZChangesOrderChildrenAsAStableSortWould) {
    Scene* scene = startScene();
    std::vector<Node*> nodes;
    for (int z : {0, 1, 1, 2, -1, 0}) {
        Node* node = Node::create();
        node->setTag(static_cast<int>(nodes.size()));
        scene->addChild(node, z);
        nodes.push_back(node);
    }
    auto tags = [&] {
        std::vector<int> order;
        for (Node* child : scene->children()) order.push_back(child->tag());
        return order;
    };
    // Start: by z, then arrival: 4(-1) 0(0) 5(0) 1(1) 2(1) 3(2).
    ASSERT_EQ(tags(), (std::vector<int>{4, 0, 5, 1, 2, 3}));
    struct Step {
        int node, z;
        std::vector<int> expected;
    };
    const std::vector<Step> steps = {
        {0, 1, {4, 5, 1, 2, 0, 3}},    // to the end of its new equals
        {3, -5, {3, 4, 5, 1, 2, 0}},   // to the front
        {1, 1, {3, 4, 5, 1, 2, 0}},    // same z: nothing moves
        {4, 9, {3, 5, 1, 2, 0, 4}},    // to the back
        {2, 0, {3, 5, 2, 1, 0, 4}},    // behind an equal that came earlier
    };
    for (const Step& step : steps) {
        nodes[static_cast<size_t>(step.node)]->setZOrder(step.z);
        EXPECT_EQ(tags(), step.expected) << "node " << step.node << " to z " << step.z;
    }
}

}  // namespace
