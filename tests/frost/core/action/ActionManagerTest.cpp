// The action pass under steps that change the tree and the action list.
#include "ActionProbe.h"
#include "frost/core/action/Actions.h"

namespace frost::actiontest {
namespace {

using ::testing::ElementsAre;

// Checks the action manager when a step changes the very things the pass is working through: nodes
// removed or destroyed, actions stopped, added or paused. Probe actions log their starts, updates
// and stops; take() returns the log and empties it, so a take() before pass() throws away the
// lines from the set-up. The first step of an action counts no time and is logged as update(0.00),
// which is why timed tests run one pass() before counting passes.
class ActionManagerPass : public ActionTest {};

// A node that notes its own destruction.
class MortalNode : public Node {
public:
    // The flag belongs to the test and must outlive the node, whose destructor writes to it.
    static MortalNode* create(bool* destroyed) {
        auto* node = new MortalNode();
        node->destroyed_ = destroyed;
        return autoreleased(node);
    }
    ~MortalNode() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

TEST_F(ActionManagerPass, StepMayRemoveAndDestroyItsOwnTarget) {
    bool destroyed = false;
    MortalNode* node = MortalNode::create(&destroyed);
    scene->addChild(node);
    ProbeAction* sibling = probe("sibling", 1);
    // Keeps the probe readable after its node is gone, since the stop count is checked below.
    sibling->retain();
    node->runAction(Sequence::create(Call::create([](Node* target) { target->removeFromParent(true); }),
                                     probe("after", 1)));
    node->runAction(sibling);
    AutoreleasePool::current().drain();  // only the scene holds the node now
    take();

    pass();
    EXPECT_TRUE(destroyed);
    // Cleanup stopped the sibling once and it was not stepped afterwards; the
    // sequence did not go on to its next child.
    EXPECT_THAT(take(), ElementsAre("sibling.stop"));
    EXPECT_EQ(sibling->stops, 1);
    EXPECT_EQ(actions()->numberOfRunningActions(), 0u);
    pass();
    EXPECT_THAT(take(), ElementsAre());
    sibling->release();
}

TEST_F(ActionManagerPass, StepMayDestroyItsTargetsParent) {
    bool parentDestroyed = false;
    bool childDestroyed = false;
    MortalNode* window = MortalNode::create(&parentDestroyed);
    MortalNode* container = MortalNode::create(&childDestroyed);
    scene->addChild(window);
    window->addChild(container);
    ProbeAction* other = probe("other", 1);
    // The call belongs to the child but removes the parent, so the node it is running on is
    // destroyed along with the window.
    container->runAction(Call::create([window] { window->removeFromParent(true); }));
    container->runAction(other);
    window->runAction(probe("window", 1));
    AutoreleasePool::current().drain();
    take();

    pass();
    EXPECT_TRUE(parentDestroyed);
    EXPECT_TRUE(childDestroyed);
    // Cleanup works from the removed node down, so the window's action stops before the
    // container's. Neither logs an update, because both were added after the call and had not had
    // their turn.
    EXPECT_THAT(take(), ElementsAre("window.stop", "other.stop"));
    EXPECT_EQ(actions()->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerPass, StepMayStopOtherActionsAndItsOwn) {
    Node* node = addNode();
    Node* other = addNode();
    ProbeAction* later = probe("later", 1);
    ProbeAction* earlier = probe("earlier", 1);
    // Added first, so it has already been stepped when the call stops it and logs an update as
    // well as a stop. `later` logs only its stop.
    other->runAction(earlier);
    node->runAction(Call::create([&] {
        other->stopAction(earlier);  // already stepped in this pass
        node->stopAllActions();      // this call's own action, and `later`
    }));
    node->runAction(later);
    take();

    pass();
    EXPECT_THAT(take(), ElementsAre("earlier.update(0.00)", "earlier.stop", "later.stop"));
    EXPECT_EQ(earlier->stops, 1);
    EXPECT_EQ(later->stops, 1);
    EXPECT_EQ(actions()->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerPass, ActionsAddedDuringAPassWaitForTheNext) {
    Node* node = addNode();
    node->runAction(Call::create([&](Node* target) { target->runAction(probe("added", 1)); }));
    pass();
    // runAction starts the action at once, in the middle of the pass, but its first step is left
    // for the next one.
    EXPECT_THAT(take(), ElementsAre("added.start"));
    pass();
    EXPECT_THAT(take(), ElementsAre("added.update(0.00)"));
}

TEST_F(ActionManagerPass, RunningTheSameActionTwiceIsRefused) {
    LogCapture log;
    Node* node = addNode();
    ProbeAction* action = probe("a", 1);
    node->runAction(action);
    node->runAction(action);
    EXPECT_EQ(node->runningActionCount(), 1u);
    EXPECT_EQ(action->starts, 1);
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(ActionManagerPass, StopByTagTakesTheOldestAndFinishedActionsAreNotFound) {
    Node* node = addNode();
    ProbeAction* first = probe("first", 1);
    ProbeAction* second = probe("second", 1);
    // With a duration of 0 it finishes on its first step, so one pass is enough to make its tag
    // unfindable.
    ProbeAction* quick = probe("quick", 0);
    first->setTag(2);
    second->setTag(2);
    quick->setTag(7);
    node->runAction(first);
    node->runAction(second);
    node->runAction(quick);
    EXPECT_EQ(node->actionWithTag(2), first);
    EXPECT_EQ(node->actionWithTag(7), quick);
    EXPECT_EQ(node->actionWithTag(Action::NO_TAG), nullptr);

    pass();  // quick finishes
    EXPECT_EQ(node->actionWithTag(7), nullptr);

    node->stopActionWithTag(2);
    // Two actions carry tag 2. The look-up and the stop both take the one that was run first, and
    // only one is stopped per call.
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(second->stops, 0);
    EXPECT_EQ(node->actionWithTag(2), second);
    node->stopActionWithTag(9);  // none: nothing happens
    EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(ActionManagerPass, PausedNodesKeepTheirActionsWhereTheyWere) {
    Node* node = addNode();
    node->runAction(MoveTo::create(1, Vec2(100, 0)));
    pass();
    // 15 of 60 passes cover a quarter of the one-second move: 100 * 0.25 = 25.
    passes(15);
    EXPECT_NEAR(node->position().x, 25, 1e-3);

    node->pause();
    passes(30);
    EXPECT_NEAR(node->position().x, 25, 1e-3);
    node->runAction(RotateBy::create(1, 90));  // added while paused: waits too
    passes(10);
    EXPECT_FLOAT_EQ(node->rotation(), 0);

    node->resume();
    // The move had already started, so all 15 passes count and it reaches 30 / 60 of the way, 50.
    // The turn spends one pass on its first step, which leaves 14 * 90 / 60 = 21 degrees.
    passes(15);
    EXPECT_NEAR(node->position().x, 50, 1e-3);
    // The turn's first step came after the resume and counted no time.
    EXPECT_NEAR(node->rotation(), 14 * 90.0f / 60, 1e-3);
}

TEST_F(ActionManagerPass, ActionsOnANodeOutsideTheTreeWaitForItToEnter) {
    Node* node = Node::create();
    node->runAction(MoveTo::create(1, Vec2(60, 0)));
    // The move does not even start out here. Once the node is in the scene it takes its first
    // step, and 30 further passes bring it to half of 60.
    passes(20);
    EXPECT_EQ(node->position().x, 0);

    scene->addChild(node);
    pass();
    passes(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);

    // False skips the cleanup that would have stopped the actions.
    node->removeFromParent(false);  // exits, keeps its actions
    passes(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    scene->addChild(node);
    // The move picks up at 30 without a new first step, so these 30 passes complete it at 60.
    passes(30);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
}

TEST_F(ActionManagerPass, ManagerLevelPauseOfATarget) {
    Node* node = addNode();
    node->runAction(RotateBy::create(1, 60));
    pass();
    // The pause is set on the manager and not through the node. The action has already taken its
    // first step, so the 30 passes after the resume all count: 60 * 30 / 60 = 30 degrees.
    actions()->pauseTarget(node);
    EXPECT_TRUE(actions()->isTargetPaused(node));
    passes(30);
    EXPECT_FLOAT_EQ(node->rotation(), 0);
    actions()->resumeTarget(node);
    passes(30);
    EXPECT_NEAR(node->rotation(), 30, 1e-3);
}

TEST_F(ActionManagerPass, DestroyingATargetForgetsItsActionsWithoutStoppingThem) {
    bool destroyed = false;
    MortalNode* node = MortalNode::create(&destroyed);
    ProbeAction* action = probe("a", 1);
    // The test's own reference keeps the action alive once the manager has dropped it, so its
    // target can be inspected.
    action->retain();
    node->runAction(action);  // a detached node: only the pool holds it
    take();
    AutoreleasePool::current().drain();
    ASSERT_TRUE(destroyed);
    // No stop is logged, unlike removal with cleanup: destruction only drops the entries and
    // clears the action's target.
    EXPECT_THAT(take(), ElementsAre());
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(actions()->numberOfRunningActions(), 0u);
    action->stop();  // reaches no node
    action->release();
}

TEST_F(ActionManagerPass, RemovedActionsAreReleased) {
    const long before = Object::liveObjects();
    Node* node = addNode();
    node->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(1, 1)), Call::create([] {})));
    node->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    // Drops the pool's references, so that from here on the actions live only as long as the
    // manager keeps them.
    AutoreleasePool::current().drain();
    // Enough for the sequence to finish by itself: after the first step, 9 / 60 = 0.15 s is more
    // than its 0.1 s. The endless turn has to be stopped by hand.
    passes(10);
    node->stopAllActions();
    node->removeFromParent();
    // Whatever went into the pool since the first drain would otherwise still be counted as alive.
    AutoreleasePool::current().drain();
    EXPECT_EQ(Object::liveObjects(), before);
}

}  // namespace
}  // namespace frost::actiontest
