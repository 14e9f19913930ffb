/*
 * Checks the node helpers, the visible-area anchors and the chained action builder against small
 * node trees. The depth tests compare z-orders in the order the nodes were created, which shows
 * the renumbering apart from any reordering inside the parent. The action test steps a scene frame
 * by frame and reads the node's state at chosen moments, so its frame counts depend on the
 * durations given to the chain.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "EngineFixture.h"
#include "engine/KWUtils.h"
#include "engine/QuickAction.h"
#include "engine/VisibleRect.h"
#include "frost/core/Node.h"
#include "frost/core/action/Delay.h"

using namespace nsKWEngine;
using enginetest::FRAME;
using frost::Node;
using frost::Rect;
using frost::Vec2;

namespace {

class KWUtilsTest : public enginetest::SceneTest {
protected:
    static std::vector<int> depthsByArrival(const std::vector<Node*>& nodes) {
        std::vector<int> out;
        for (Node* n : nodes) out.push_back(n->zOrder());
        return out;
    }
};

}  // namespace

TEST_F(KWUtilsTest, SortDepthRenumbersAndTopDepthBringsToTheFront) {
    Node* parent = Node::create();
    std::vector<Node*> kids;
    for (int z : {5, 9, 7}) {
        kids.push_back(Node::create());
        parent->addChild(kids.back(), z);
    }
    // Depths become ranks from 0: 5, 9, 7 turn into 0, 2, 1.
    KWUtils::sortDepth(parent);
    EXPECT_EQ(depthsByArrival(kids), (std::vector<int>{0, 2, 1}));
    // The node takes the highest rank and those that were above it move down by one, so the ranks
    // stay 0 to 2 without gaps.
    KWUtils::topDepth(kids[0]);
    EXPECT_EQ(depthsByArrival(kids), (std::vector<int>{2, 1, 0}));
    KWUtils::topDepth(kids[0]);  // already on top
    EXPECT_EQ(depthsByArrival(kids), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(parent->children().back(), kids[0]);
    KWUtils::topDepth(parent);  // no parent: nothing
    KWUtils::sortDepth(nullptr);
}

TEST_F(KWUtilsTest, SortDepthLeavesLaterChildrenOfASharedDepthAlone) {
    Node* parent = Node::create();
    std::vector<Node*> kids;
    for (int z : {4, 4, 8}) {
        kids.push_back(Node::create());
        parent->addChild(kids.back(), z);
    }
    // Only the first child of a shared depth gets the new rank: 4, 4, 8 become 0, 4, 1. The second
    // child keeps 4 and so ends up above the third, which was in front of it before.
    KWUtils::sortDepth(parent);
    EXPECT_EQ(depthsByArrival(kids), (std::vector<int>{0, 4, 1}));
}

TEST_F(KWUtilsTest, ChildrenByTagAndRemoval) {
    Node* parent = Node::create();
    // The parent is in no scene, so without this reference draining the pool below would delete
    // it.
    frost::RetainGuard<Node> keepParent(parent);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 0, 3);
    parent->addChild(b, 0, 5);
    parent->addChild(c, 0, 3);
    EXPECT_EQ(KWUtils::getChildByTag<Node>(parent, 5), b);
    EXPECT_EQ(KWUtils::getChildrenByTag<Node>(parent, 3), (std::vector<Node*>{a, c}));
    EXPECT_TRUE(KWUtils::getChildrenByTag<Node>(parent, 9).empty());

    // The returned list holds references of its own, so children removed from the parent stay
    // alive as long as it does.
    const frost::RefVector<Node*> copy = KWUtils::getChildren(parent);
    EXPECT_EQ(copy.size(), 3u);
    frost::AutoreleasePool::current().drain();  // only the parent's and the copy's references remain
    EXPECT_EQ(a->referenceCount(), 2u);
    EXPECT_TRUE(KWUtils::removeFromParentAndCleanup(parent, 5));
    // The tagged child is already gone, so the second call reports that it removed nothing.
    EXPECT_FALSE(KWUtils::removeFromParentAndCleanup(parent, 5));
    EXPECT_EQ(parent->childCount(), 2u);
    EXPECT_EQ(b->referenceCount(), 1u);  // the copy still holds it
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(KWUtilsTest, VisibleAreaAndItsAnchors) {
    const Rect visible = VisibleRect::getVisibleRect();
    EXPECT_EQ(visible, Rect(runner()->visibleOrigin(), runner()->visibleSize()));
    const float w = visible.size.width, h = visible.size.height;
    const Vec2 o = visible.origin;
    EXPECT_EQ(VisibleRect::center(), o + Vec2(w / 2, h / 2));
    EXPECT_EQ(VisibleRect::left(), o + Vec2(0, h / 2));
    EXPECT_EQ(VisibleRect::right(), o + Vec2(w, h / 2));
    // The y axis points up, so the top edge lies at the origin plus the height.
    EXPECT_EQ(VisibleRect::top(), o + Vec2(w / 2, h));
    EXPECT_EQ(VisibleRect::bottom(), o + Vec2(w / 2, 0));
    EXPECT_EQ(VisibleRect::leftTop(), o + Vec2(0, h));
    EXPECT_EQ(VisibleRect::rightTop(), o + Vec2(w, h));
    EXPECT_EQ(VisibleRect::leftBottom(), o);
    EXPECT_EQ(VisibleRect::rightBottom(), o + Vec2(w, 0));
    EXPECT_EQ(KWUtils::getVisibleRect(), visible);
    // The argument is added to the visible area part by part, position to origin and size to size;
    // it does not replace the area.
    EXPECT_EQ(KWUtils::getVisibleRect(Rect(1, 2, 3, 4)), Rect(o.x + 1, o.y + 2, w + 3, h + 4));
}

TEST_F(KWUtilsTest, ActionsByTagAndClocks) {
    frost::Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    auto* delay = frost::Delay::create(1.0f);
    delay->setTag(4);
    node->runAction(delay);
    EXPECT_EQ(KWUtils::getActionByTag(node, 4), delay);
    EXPECT_TRUE(KWUtils::isActionByTag(node, 4));
    EXPECT_FALSE(KWUtils::isActionByTag(node, 1));
    KWUtils::stopActionByTag(node, 4);
    EXPECT_FALSE(KWUtils::isActionByTag(node, 4));
    EXPECT_EQ(KWUtils::getActionByTag(nullptr, 4), nullptr);

    EXPECT_EQ(KWUtils::sizeToPoint(frost::Size(3, 4)), Vec2(3, 4));
    EXPECT_EQ(KWUtils::pointToSize(Vec2(3, 4)), frost::Size(3, 4));
    const double before = double(std::time(nullptr));
    // The allowance of a second covers the two clocks being read or rounded differently.
    EXPECT_GE(KWUtils::getCurrentSecond(), before - 1);
    EXPECT_NEAR(KWUtils::getCurrentMilliSecond() / 1000.0, before, 2.0);
}

TEST_F(KWUtilsTest, QuickActionChainsSequencesAndParallels) {
    frost::Scene* scene = startScene();
    Node* node = Node::create();
    node->setScale(0.2f);
    scene->addChild(node);
    std::vector<float> callsAt;  // the node's scale when the call ran

    // The second argument chooses how links combine: true runs them side by side, false one after
    // another. The chain takes the parallel pair as its first step.
    QuickAction together(nullptr, true);
    together.scaleTo(0.1f, 1.0f).fadeOut(0.1f);
    QuickAction chain(nullptr, false);
    chain.link(together).delayTime(0.05f).callFunc([&] { callsAt.push_back(node->scaleX()); })
        .moveTo(0.1f, Vec2(30, 0));
    node->runAction(chain.action);

    frames(1);  // the first step counts no time
    EXPECT_FLOAT_EQ(node->scaleX(), 0.2f);
    // Three of the six frames that make up 0.1 s have passed: 0.2 + 0.5 * 0.8 = 0.6, and the
    // opacity is half of 255.
    frames(3);  // 0.05 s: halfway through the scale and the fade together
    EXPECT_NEAR(node->scaleX(), 0.6f, 1e-4);
    EXPECT_NEAR(node->opacity(), 127, 1);
    frames(3);
    EXPECT_FLOAT_EQ(node->scaleX(), 1.0f);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_TRUE(callsAt.empty());  // still in the delay
    // The 0.05 s delay takes three frames, then the call runs and sees the finished scale. The
    // move needs six more, so seven frames leave one to spare.
    frames(3);
    ASSERT_EQ(callsAt.size(), 1u);
    EXPECT_FLOAT_EQ(callsAt[0], 1.0f);
    frames(7);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_EQ(callsAt.size(), 1u);

    QuickAction empty;
    // The cast selects the overload that takes an action; linking a null one leaves the builder
    // empty.
    empty.link(static_cast<frost::TimedAction*>(nullptr));
    EXPECT_EQ(empty.action, nullptr);
}
