// How single actions and composites advance: the first step counts no time,
// nothing steps inside runAction, composites start children when reached.
#include <cmath>

#include "ActionProbe.h"
#include "frost/core/action/Actions.h"

namespace frost::actiontest {
namespace {

using ::testing::ElementsAre;

class ActionStepping : public ActionTest {};

TEST_F(ActionStepping, RunActionStartsButNeverSteps) {
    Node* node = addNode();
    node->runAction(probe("a", 1));
    EXPECT_THAT(take(), ElementsAre("a.start"));

    pass(0.5f);  // the first step counts none of its dt
    EXPECT_THAT(take(), ElementsAre("a.update(0.00)"));
    // Only these 0.25 s count towards the 1 s duration. If the first pass had counted its 0.5 s,
    // the line would read 0.75.
    pass(0.25f);
    EXPECT_THAT(take(), ElementsAre("a.update(0.25)"));
}

TEST_F(ActionStepping, CallRunsAtTheNextPassNotInsideRunAction) {
    Node* node = addNode();
    int plainCalls = 0;
    Node* passedTarget = nullptr;
    node->runAction(Call::create([&] { ++plainCalls; }));
    node->runAction(Call::create([&](Node* target) { passedTarget = target; }));
    EXPECT_EQ(plainCalls, 0);
    EXPECT_EQ(passedTarget, nullptr);

    pass();
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(passedTarget, node);
    EXPECT_EQ(node->runningActionCount(), 0u);
    pass();
    EXPECT_EQ(plainCalls, 1);
}

// An action of d seconds at 60 frames per second: done at its first step for
// d = 0, otherwise after 60 x d further frames.
TEST_F(ActionStepping, FramesUntilDone) {
    struct Case {
        float duration;
        int stepsUntilDone;
    };
    // The extra step is the first one, which counts no time: 0.5 s is 30 frames plus 1, and 2.5 s
    // is 150 plus 1. Zero duration needs just that first step.
    for (Case c : {Case{0, 1}, Case{0.5f, 31}, Case{1, 61}, Case{2.5f, 151}}) {
        SCOPED_TRACE(c.duration);
        Node* node = addNode();
        ProbeAction* action = probe("a", c.duration);
        node->runAction(action);
        int steps = 0;
        // The cap of 1000 turns an action that fails to end into a failed expectation instead of
        // an endless loop; the longest case needs 151.
        while (node->runningActionCount() > 0 && steps < 1000) {
            pass();
            ++steps;
        }
        EXPECT_EQ(steps, c.stepsUntilDone);
        // The probe can still be read after it has finished, because create puts it in the
        // autorelease pool and the fixture drains that pool in TearDown.
        EXPECT_FLOAT_EQ(action->lastProgress, 1.0f);
        EXPECT_EQ(action->stops, 1);
        EXPECT_EQ(action->getTarget(), nullptr);
    }
}

TEST_F(ActionStepping, PropertyActionsInterpolateFromTheirStartValues) {
    Node* node = addNode();
    node->setPosition(10, 20);
    node->setScale(1, 3);
    node->setRotation(30);
    node->setOpacity(200);
    node->runAction(MoveTo::create(1, Vec2(110, 220)));
    node->runAction(ScaleTo::create(1, 2, 1));
    node->runAction(RotateBy::create(1, -90));
    node->runAction(FadeOut::create(1));

    pass();
    // A quarter of the way: x = 10 + 0.25 x 100 = 35, y = 20 + 0.25 x 200 = 70, scale y = 3 - 0.25
    // x 2 = 2.5, rotation = 30 - 22.5 = 7.5, opacity = 200 x 0.75 = 150. The fade scales the
    // starting 200, not 255.
    pass(0.25f);
    EXPECT_EQ(node->position(), Vec2(35, 70));
    EXPECT_FLOAT_EQ(node->scaleX(), 1.25f);
    EXPECT_FLOAT_EQ(node->scaleY(), 2.5f);
    EXPECT_FLOAT_EQ(node->rotation(), 7.5f);
    EXPECT_EQ(node->opacity(), 150);

    pass(2);  // past the end: progress clamps to 1
    EXPECT_EQ(node->position(), Vec2(110, 220));
    EXPECT_FLOAT_EQ(node->scaleX(), 2);
    EXPECT_FLOAT_EQ(node->scaleY(), 1);
    // RotateBy is relative, so 30 - 90 = -60; the negative angle is kept, not wrapped to 300.
    EXPECT_FLOAT_EQ(node->rotation(), -60);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionStepping, FadeInStartsFromZeroAtOnce) {
    Node* node = addNode();
    node->runAction(FadeIn::create(1));
    EXPECT_EQ(node->opacity(), 0);  // no frame drawn at full opacity first
    pass();
    pass(0.5f);
    // Half of 255 is 127.5, which rounds up to 128; truncation would give 127.
    EXPECT_EQ(node->opacity(), 128);
    pass(0.5f);
    EXPECT_EQ(node->opacity(), 255);
}

// A window's fade works on the container alone: plain nodes do not cascade,
// so the content keeps its opacity while the container fades.
TEST_F(ActionStepping, FadesChangeOnlyTheTargetsOwnOpacity) {
    Node* container = addNode();
    Node* content = Node::create();
    container->addChild(content);
    container->runAction(FadeOut::create(0.5f));
    pass();
    pass(0.25f);
    EXPECT_EQ(container->opacity(), 128);
    EXPECT_EQ(content->opacity(), 255);
    EXPECT_EQ(content->displayedOpacity(), 255);
    pass(0.25f);
    EXPECT_EQ(container->opacity(), 0);
    EXPECT_EQ(content->displayedOpacity(), 255);
    EXPECT_NE(container->parent(), nullptr) << "a faded node stays in the tree";
}

TEST_F(ActionStepping, ZeroDurationScaleSetsTheTargetAtTheFirstStep) {
    Node* node = addNode();
    node->runAction(ScaleTo::create(0, 1.5f));
    EXPECT_FLOAT_EQ(node->scale(), 1);
    pass();
    EXPECT_FLOAT_EQ(node->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->scaleY(), 1.5f);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionStepping, SequenceStartsEachChildWhenReached) {
    Node* node = addNode();
    node->runAction(Sequence::create({probe("a", 0.5f), probe("b", 0.5f)}));
    EXPECT_THAT(take(), ElementsAre());  // not even the first child starts inside runAction

    pass();
    EXPECT_THAT(take(), ElementsAre("a.start", "a.update(0.00)"));
    pass(0.25f);
    EXPECT_THAT(take(), ElementsAre("a.update(0.50)"));
    // Crossing a boundary: the passed child ends before the next one starts,
    // and the next one gets its own progress in the same step.
    pass(0.35f);
    // 0.25 + 0.35 = 0.60 s puts the sequence 0.10 s into b, and 0.10 / 0.5 = 0.20. Child a gets a
    // final 1.00 first, so it reaches its end value although no step fell exactly on 0.5 s.
    EXPECT_THAT(take(), ElementsAre("a.update(1.00)", "a.stop", "b.start", "b.update(0.20)"));
    pass(1);
    EXPECT_THAT(take(), ElementsAre("b.update(1.00)", "b.stop"));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionStepping, SequenceChildReadsItsStartValuesWhenReached) {
    Node* node = addNode();
    // The call moves the node between the two moves. A second move that had read its start when
    // the sequence was run would miss the jump to y = 80, so the heights checked below show when
    // the start is read.
    node->runAction(Sequence::create({
        MoveTo::create(0.5f, Vec2(40, 0)),
        Call::create([](Node* target) { target->setPosition(0, 80); }),
        MoveTo::create(0.5f, Vec2(0, 0)),
    }));
    pass();
    passes(30);  // 0.5 s: the first move ends, the call runs, the second move starts at (0, 80)
    EXPECT_NEAR(node->position().y, 80, 1e-3);
    passes(15);
    EXPECT_NEAR(node->position().y, 40, 1e-3);
    EXPECT_EQ(node->position().x, 0);
}

TEST_F(ActionStepping, InstantAndZeroLengthChildrenRunInTheStepThatReachesThem) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Sequence::create({
        ScaleTo::create(0, 2),
        Call::create([&] { ++calls; }),
        Delay::create(0.1f),
        ScaleTo::create(0, 3),
        Call::create([&] { ++calls; }),
    }));
    // One step works through the zero-length scale and the call, then stops at the delay, which
    // has time left to use.
    pass();
    EXPECT_FLOAT_EQ(node->scale(), 2);
    EXPECT_EQ(calls, 1);
    passes(5);
    EXPECT_FLOAT_EQ(node->scale(), 2);
    EXPECT_EQ(calls, 1);
    pass();  // 6 frames = 0.1 s
    EXPECT_FLOAT_EQ(node->scale(), 3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionStepping, StoppingASequenceStopsOnlyItsRunningChild) {
    Node* node = addNode();
    Action* sequence = node->runAction(Sequence::create(probe("a", 1), probe("b", 1)));
    pass();
    pass(0.5f);
    take();
    node->stopAction(sequence);
    // No b.stop may appear: at 0.5 s of a's 1 s, b was not reached and so has no start to undo.
    EXPECT_THAT(take(), ElementsAre("a.stop"));
    pass();
    EXPECT_THAT(take(), ElementsAre());
}

TEST_F(ActionStepping, NestedSequencesKeepExactBoundaries) {
    // Four quarter-second moves, two levels deep: each boundary is crossed on
    // the frame that reaches it, not one frame late through rounding.
    Node* node = addNode();
    node->runAction(Sequence::create(
        Sequence::create(MoveTo::create(0.25f, Vec2(15, 0)), MoveTo::create(0.25f, Vec2(15, 15))),
        Sequence::create(MoveTo::create(0.25f, Vec2(0, 15)), MoveTo::create(0.25f, Vec2(0, 0)))));
    pass();
    const Vec2 corners[] = {{15, 0}, {15, 15}, {0, 15}, {0, 0}};
    for (const Vec2& corner : corners) {
        passes(15);
        EXPECT_NEAR(node->position().x, corner.x, 1e-4);
        EXPECT_NEAR(node->position().y, corner.y, 1e-4);
    }
    // A sum of frames a hair below 1 s would still place the node within 1e-4 of the last corner
    // but leave the sequence running; this count catches that.
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionStepping, ParallelFinishesShortChildrenOnTime) {
    Node* node = addNode();
    // Unlike Sequence, Parallel starts its children inside runAction, in the given order. The
    // zero-length child starts too, then gets 1.00 and its stop in the first pass.
    Action* parallel = node->runAction(Parallel::create({probe("short", 0.2f), probe("long", 1), probe("now", 0)}));
    EXPECT_THAT(take(), ElementsAre("short.start", "long.start", "now.start"));
    pass();
    EXPECT_THAT(take(), ElementsAre("short.update(0.00)", "long.update(0.00)", "now.update(1.00)", "now.stop"));
    pass(0.1f);
    EXPECT_THAT(take(), ElementsAre("short.update(0.50)", "long.update(0.10)"));
    pass(0.2f);
    EXPECT_THAT(take(), ElementsAre("short.update(1.00)", "short.stop", "long.update(0.30)"));
    node->stopAction(parallel);
    EXPECT_THAT(take(), ElementsAre("long.stop"));
}

TEST_F(ActionStepping, RepeatForeverCarriesTheOvershootIntoTheNextPass) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(probe("a", 0.1f)));
    EXPECT_THAT(take(), ElementsAre("a.start"));
    pass(0.03f);
    passes(3, 0.03f);
    take();
    pass(0.03f);  // 0.12 s: one pass ends, the next is 0.02 s in
    EXPECT_THAT(take(), ElementsAre("a.update(1.00)", "a.stop", "a.start", "a.update(0.20)"));
    // 0.02 s carried over + 0.25 s = 0.27 s: two passes of 0.1 s end and 0.07 s remain, hence
    // 0.70. The finished passes still get their own 1.00 and stop.
    pass(0.25f);  // 0.37 s: two more passes end within one step
    EXPECT_THAT(take(), ElementsAre("a.update(1.00)", "a.stop", "a.start", "a.update(1.00)", "a.stop", "a.start",
                                    "a.update(0.70)"));
}

TEST_F(ActionStepping, RepeatForeverRestartsFromTheInnerActionsEndValues) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    pass();
    // One full turn ends at 360 and the next begins there: 360 + 0.25 x 360 = 450. Restarting from
    // the original 0 would give 90.
    passes(75);  // 1.25 s
    EXPECT_NEAR(node->rotation(), 450, 1e-3);
    EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(ActionStepping, BlinkShowsTheSecondHalfOfEverySlice) {
    Node* node = addNode();
    node->runAction(Blink::create(1, 2));  // slices of 0.5 s, visible in 0.25..0.5 and 0.75..1
    struct Sample {
        float dt;
        bool visible;
    };
    pass();
    EXPECT_FALSE(node->isVisible());
    // The steps add up to 0.1, 0.3, 0.55 and 0.85 s, which lands once in each half of both slices.
    for (Sample s : {Sample{0.1f, false}, Sample{0.2f, true}, Sample{0.25f, false}, Sample{0.3f, true}}) {
        pass(s.dt);
        EXPECT_EQ(node->isVisible(), s.visible);
    }
}

TEST_F(ActionStepping, BlinkRestoresTheVisibilityItFound) {
    struct Case {
        bool visibleAtStart;
        bool stopEarly;
    };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "visible " << c.visibleAtStart << " early " << c.stopEarly);
        Node* node = addNode();
        node->setVisible(c.visibleAtStart);
        node->runAction(Blink::create(1, 4))->setTag(4);
        pass();
        // Four blinks in 1 s make slices of 0.25 s, hidden for the first 0.125 s. At 0.05 s a
        // visible node is hidden; at 0.2 s a hidden one is shown. Without this difference the
        // restore check below would prove nothing.
        pass(c.visibleAtStart ? 0.05f : 0.2f);  // a phase where the blink shows the opposite
        EXPECT_NE(node->isVisible(), c.visibleAtStart);
        if (c.stopEarly) {
            node->stopActionWithTag(4);
        } else {
            pass(1);
        }
        EXPECT_EQ(node->isVisible(), c.visibleAtStart);
        EXPECT_EQ(node->actionWithTag(4), nullptr);
    }
}

TEST_F(ActionStepping, ReversesAndClones) {
    Node* node = addNode();
    node->setOpacity(255);
    // RotateBy reverses, Delay reverses to itself, MoveTo has no reverse.
    Sequence* turn = Sequence::create(RotateBy::create(0.5f, 90), Delay::create(0.5f));
    Sequence* back = turn->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 1);
    // One child without a reverse makes the reverse of the whole sequence null, rather than a
    // sequence with a gap.
    EXPECT_EQ(Sequence::create(MoveTo::create(1, Vec2(1, 1)), Delay::create(1))->reverse(), nullptr);

    node->runAction(Sequence::create(turn, back));
    pass();
    passes(60);
    EXPECT_NEAR(node->rotation(), 90, 1e-3);
    passes(60);
    EXPECT_NEAR(node->rotation(), 0, 1e-3);

    Node* other = addNode();
    // Cloned after turn has already run: the copy must begin afresh, and 30 frames, its 0.5 s
    // rotation, take the other node to 90.
    other->runAction(turn->clone());
    pass();
    passes(30);
    EXPECT_NEAR(other->rotation(), 90, 1e-3);
}

TEST_F(ActionStepping, BadInputIsLoggedAndHarmless) {
    LogCapture log;
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    Sequence* sequence = Sequence::create({Delay::create(0.5f), nullptr, Delay::create(0.5f)});
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1);
    EXPECT_FLOAT_EQ(Delay::create(-1)->getDuration(), 0);
    Node* node = addNode();
    // Zero blinks leave no slice length to divide the second into; the node must simply be visible
    // at 0.75 s.
    node->runAction(Blink::create(1, 0));
    pass();
    pass(0.75f);
    EXPECT_TRUE(node->isVisible());
    // The bad inputs are the null inner action, the null child, the negative delay and the zero
    // blinks, hence at least four lines; the wording of the messages is left free.
    EXPECT_GE(log.lines().size(), 4u);
}

}  // namespace
}  // namespace frost::actiontest
