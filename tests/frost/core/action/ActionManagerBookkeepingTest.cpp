// The action manager keeps its entries in order of addition across the
// removals it erases in bulk: steps, tag look-ups and counts stay as they were
// when many actions come and go.
#include "ActionProbe.h"

namespace frost::actiontest {
namespace {

using ActionBookkeepingTest = ActionTest;

TEST_F(ActionBookkeepingTest, ManyActionsKeepAdditionOrderAcrossBulkRemovals) {
    constexpr int kNodes = 40;
    std::vector<Node*> nodes;
    std::vector<ProbeAction*> probes;
    for (int i = 0; i < kNodes; ++i) {
        nodes.push_back(addNode());
        // Two actions per node, added interleaved with the other nodes'.
        probes.push_back(probe("a" + std::to_string(i), 10));
        nodes.back()->runAction(probes.back());
    }
    for (int i = 0; i < kNodes; ++i) {
        ProbeAction* second = probe("b" + std::to_string(i), 10);
        second->setTag(7);
        probes.push_back(second);
        nodes[static_cast<size_t>(i)]->runAction(second);
    }
    // Removing three quarters makes the manager erase its removed entries.
    for (int i = 0; i < kNodes; ++i) {
        if (i % 4 != 0) nodes[static_cast<size_t>(i)]->stopAllActions();
    }
    take();
    pass();
    Journal expected;
    for (const char* kind : {"a", "b"})
        for (int i = 0; i < kNodes; i += 4) expected.push_back(kind + std::to_string(i) + ".update(0.00)");
    EXPECT_EQ(take(), expected);

    EXPECT_EQ(actions()->numberOfRunningActions(), static_cast<size_t>(2 * kNodes / 4));
    for (int i = 0; i < kNodes; ++i) {
        const size_t index = static_cast<size_t>(i);
        const bool kept = i % 4 == 0;
        EXPECT_EQ(nodes[index]->runningActionCount(), kept ? 2u : 0u) << i;
        EXPECT_EQ(nodes[index]->actionWithTag(7), kept ? probes[kNodes + index] : nullptr) << i;
    }
    // A stopped action can run again, on another node, and is stepped after
    // every older one.
    nodes[0]->runAction(probes[1]);
    EXPECT_EQ(nodes[0]->runningActionCount(), 3u);
    take();
    pass();
    EXPECT_EQ(take().back(), "a1.update(0.00)");
    nodes[0]->stopActionWithTag(7);
    EXPECT_EQ(nodes[0]->actionWithTag(7), nullptr);
    EXPECT_EQ(probes[kNodes]->stops, 1);
}

TEST_F(ActionBookkeepingTest, ActionsAddedAndFinishedEveryPassDoNotPileUp) {
    Node* node = addNode();
    ProbeAction* longOne = probe("long", 100);
    longOne->setTag(1);
    node->runAction(longOne);
    // A short action every pass: its first step starts it at 0, its second
    // finishes it, so two are running at any time.
    for (int i = 0; i < 200; ++i) {
        ProbeAction* shortOne = probe("s", 0.01f);
        shortOne->setTag(2);
        node->runAction(shortOne);
        pass(0.02f);
        AutoreleasePool::current().drain();
        ASSERT_EQ(node->runningActionCount(), 2u) << i;
    }
    pass(0.02f);
    EXPECT_EQ(node->runningActionCount(), 1u);
    EXPECT_EQ(node->actionWithTag(1), longOne);
    EXPECT_EQ(node->actionWithTag(2), nullptr);
    EXPECT_EQ(actions()->numberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace frost::actiontest
