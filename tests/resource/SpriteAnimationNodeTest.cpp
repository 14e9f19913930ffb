// The animated sprite: frame timing, passes, play limits, chaining, events,
// and listeners that change the sprite while it reports.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "AnimationTestSupport.h"
#include "frost/base/Log.h"
#include "frost/render/Sprite.h"
#include "frost/render/SpriteFrameCache.h"
#include "resource/SpriteAnimationNode.h"

namespace animtest {
namespace {

// A sprite with no parent and no listener, stepped by hand.
struct Bare {
    // Holds its own reference, because no parent keeps the sprite alive. As it is not in the
    // scene, running frames does not step it; time passes through updateNode() alone.
    explicit Bare(stSpriteAnimationInfo* info) {
        sprite = SpriteAnimationNode::create();
        sprite->retain();
        sprite->setSpriteAnimationInfo(info);
    }
    ~Bare() { sprite->release(); }
    // Gives the frame index after each step, so a whole run can be compared with one list.
    std::vector<int> step(float dt, int count) {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            sprite->updateNode(dt);
            shown.push_back(sprite->getFrameIndex());
        }
        return shown;
    }
    SpriteAnimationNode* sprite;
};

class SpriteAnimationNodeTest : public AnimationTest {
protected:
    // Steps since the motion was started between frames: the k-th frame run
    // after it records frameCount = startFrame + k - 1.
    long stepOf(const RecordedEvent& event) const { return event.frame - startFrame + 1; }
    void start(AnimationOwner* owner, const std::string& name) {
        // The count is read before the motion starts, as stepOf() measures from it. The first
        // frame run afterwards is step 1.
        startFrame = runner()->frameCount();
        owner->sprite->setMotionEntryName(name, false);
    }
    long startFrame = 0;
};

TEST_F(SpriteAnimationNodeTest, PlayOnceShowsEachFrameForItsDelayThenReportsTheEndAndHoldsTheLastFrame) {
    // The arguments of motion() are the prefix of the frame names, one delay per frame, the play
    // limit and, where given, the name of the motion to play next. A limit of -1 plays without
    // end.
    AnimationOwner* owner = addOwner(description({{"once", motion("f", {0.1f, 0.1f, 0.1f}, 1)}}));
    // Stepped by hand with 0.07 s: 0.07, 0.14, 0.21, 0.28 show 0, 1, 2, 2; 0.35 ends the pass.
    std::vector<int> shown;
    owner->sprite->setMotionEntryName("once", false);
    // The start event comes from within setMotionEntryName(), before time has passed.
    ASSERT_EQ(owner->events.size(), 1u);
    EXPECT_EQ(owner->events[0].type, ANIMATION_EVENT_START);
    EXPECT_EQ(owner->events[0].frameIndex, 0);
    EXPECT_EQ(owner->events[0].playCount, 0);
    for (int i = 0; i < 4; ++i) {
        owner->sprite->updateNode(0.07f);
        shown.push_back(owner->sprite->getFrameIndex());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(owner->events.size(), 1u);

    // The fifth step brings the time to 0.35 s, past the 0.3 s of the pass. The pass end is
    // reported first and the finish second, both in this step.
    owner->sprite->updateNode(0.07f);
    ASSERT_EQ(owner->events.size(), 3u);
    EXPECT_EQ(owner->events[1].type, ANIMATION_EVENT_PASS_END);
    EXPECT_EQ(owner->events[2].type, ANIMATION_EVENT_FINISH);
    for (int i : {1, 2}) {
        EXPECT_EQ(owner->events[i].motion, "once");
        // Both events carry the last frame of the pass and the count with this pass already added.
        EXPECT_EQ(owner->events[i].frameIndex, 2);
        EXPECT_EQ(owner->events[i].playCount, 1);
    }
    EXPECT_FALSE(owner->sprite->isPlaying());
    EXPECT_EQ(owner->sprite->getFrameIndex(), 2);

    // Finished: no more events, the last frame stays, even with long steps.
    for (float dt : {0.07f, 0.5f, 2.0f}) owner->sprite->updateNode(dt);
    // A finished motion no longer takes in time, so even a 2 s step cannot start another pass.
    EXPECT_EQ(owner->events.size(), 3u);
    EXPECT_EQ(owner->sprite->getFrameIndex(), 2);
}

TEST_F(SpriteAnimationNodeTest, EventsComeAtTheRightFramesOfTheFixedClock) {
    // 0.11 s frames at 60 frames per second: frame 0 for steps 1-6, frame 1
    // for 7-13, frame 2 for 14-19, and the pass ends at step 20 (20/60 > 0.33).
    AnimationOwner* owner = addOwner(description({{"m", motion("f", {0.11f, 0.11f, 0.11f}, 2)}}));
    start(owner, "m");
    std::vector<int> shown;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        shown.push_back(owner->sprite->getFrameIndex());
    }
    // Steps are counted from 1, the vector from 0.
    auto frameAtStep = [&](int step) { return shown[static_cast<size_t>(step - 1)]; };
    EXPECT_EQ(frameAtStep(6), 0);
    EXPECT_EQ(frameAtStep(7), 1);
    EXPECT_EQ(frameAtStep(13), 1);
    EXPECT_EQ(frameAtStep(14), 2);
    EXPECT_EQ(frameAtStep(19), 2);
    EXPECT_EQ(frameAtStep(20), 0);  // 1/300 s into the second pass

    const auto passEnds = owner->eventsOf(ANIMATION_EVENT_PASS_END);
    ASSERT_EQ(passEnds.size(), 2u);
    EXPECT_EQ(stepOf(passEnds[0]), 20);
    EXPECT_EQ(passEnds[0].playCount, 1);
    // The second pass, with the first one's 1/300 s carried over, ends 20
    // steps later: 1/300 + 20/60 > 0.33 > 1/300 + 19/60.
    EXPECT_EQ(stepOf(passEnds[1]), 40);
    EXPECT_EQ(passEnds[1].playCount, 2);
    const auto finishes = owner->eventsOf(ANIMATION_EVENT_FINISH);
    ASSERT_EQ(finishes.size(), 1u);
    // The last pass end and the finish fall into the same step.
    EXPECT_EQ(stepOf(finishes[0]), 40);
    EXPECT_EQ(finishes[0].frameIndex, 2);
    // The limit is reached here, so the sprite stays on the last frame; after the first pass, at
    // step 20, it went back to frame 0.
    EXPECT_EQ(frameAtStep(40), 2);
}

TEST_F(SpriteAnimationNodeTest, EndlessMotionCountsEveryPassAndKeepsTheOvershoot) {
    Bare bare(description({{"loop", motion("f", {0.1f, 0.1f}, -1)}}));
    // Has no description of its own; it lends its listener method, so the sprite under test stays
    // outside the scene.
    AnimationOwner* owner = addOwner(nullptr);  // only to listen
    bare.sprite->setAnimationListener(owner, &AnimationOwner::onAnimationStateEvent);
    bare.sprite->setMotionEntryName("loop", false);

    // A pass lasts 0.2 s, so this step ends the first one and carries 0.05 s into the second. The
    // time beyond a pass end is kept, which prevents long steps from slowing the motion.
    bare.sprite->updateNode(0.25f);
    EXPECT_EQ(bare.sprite->getFrameIndex(), 0);
    EXPECT_NEAR(bare.sprite->getElapsed(), 0.05f, 1e-5f);
    bare.sprite->updateNode(0.1f);  // 0.15: second frame of pass 2
    EXPECT_EQ(bare.sprite->getFrameIndex(), 1);
    bare.sprite->updateNode(0.1f);  // 0.25: pass 2 ends
    // The last step left 0.05 s, so this one reaches 0.25 s again, ends the third pass and shows
    // frame 0.
    bare.sprite->updateNode(0.2f);  // 0.25: pass 3 ends
    EXPECT_EQ(bare.sprite->getFrameIndex(), 0);
    EXPECT_TRUE(bare.sprite->isPlaying());

    const auto passEnds = owner->eventsOf(ANIMATION_EVENT_PASS_END);
    ASSERT_EQ(passEnds.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(passEnds[static_cast<size_t>(i)].playCount, i + 1);
        // The event names the last frame of the pass that ended, although the sprite goes on to
        // frame 0 in the same step.
        EXPECT_EQ(passEnds[static_cast<size_t>(i)].frameIndex, 1);
    }
    EXPECT_TRUE(owner->eventsOf(ANIMATION_EVENT_FINISH).empty());
}

TEST_F(SpriteAnimationNodeTest, StepsLongerOrShorterThanFramesLandOnTheFrameThatCoversTheTime) {
    struct Case {
        const char* what;
        std::initializer_list<float> delays;
        int playLimit;
        float dt;
        int steps;
        std::vector<int> shown;
    };
    // The frame is found from the time within the pass. 0.33 s lies in the fourth frame of 0.1 s,
    // index 3. 0.45 s is two passes of 0.2 s and 0.05 s more, index 0. With 0.01 s frames, 1/60 s
    // is 0.0167, index 1, and 2/60 s is 0.0333, just past a pass of 0.03, index 0.
    const Case cases[] = {
        {"a long step jumps ahead", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, -1, 0.33f, 1, {3}},
        {"a step over several passes wraps", {0.1f, 0.1f}, -1, 0.45f, 1, {0}},
        // 0.01 s frames at 60 steps per second skip frames instead of slowing down.
        {"short frames are skipped", {0.01f, 0.01f, 0.01f}, -1, FRAME, 2, {1, 0}},
        {"a one-frame motion stays on it", {0.1f}, -1, 0.07f, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh sprite, so no time is carried over from the one before.
        Bare bare(description({{"m", motion("f", c.delays, c.playLimit)}}));
        bare.sprite->setMotionEntryName("m", false);
        EXPECT_EQ(bare.step(c.dt, c.steps), c.shown);
    }
}

TEST_F(SpriteAnimationNodeTest, StartingTheSameMotionAgainNeedsForce) {
    AnimationOwner* owner =
        addOwner(description({{"a", motion("a", {0.1f, 0.1f, 0.1f}, -1)}, {"b", motion("b", {0.1f}, 1)}}));
    owner->sprite->setMotionEntryName("a", false);
    // 0.15 s is inside the second frame, so a restart would show as a jump back to frame 0.
    owner->sprite->updateNode(0.15f);
    ASSERT_EQ(owner->sprite->getFrameIndex(), 1);

    // Without force, asking for the motion that already plays changes neither frame nor time and
    // reports no start. Callers can thus repeat the request each frame.
    owner->sprite->setMotionEntryName("a", false);
    EXPECT_EQ(owner->sprite->getFrameIndex(), 1);
    EXPECT_EQ(owner->eventsOf(ANIMATION_EVENT_START).size(), 1u);

    // Force restarts the motion, with a new start event and the time back at exactly 0.
    owner->sprite->setMotionEntryName("a", true);
    EXPECT_EQ(owner->sprite->getFrameIndex(), 0);
    EXPECT_EQ(owner->sprite->getElapsed(), 0.0f);
    EXPECT_EQ(owner->eventsOf(ANIMATION_EVENT_START).size(), 2u);

    // reset() restarts whatever plays, also a finished motion.
    owner->sprite->setMotionEntryName("b", false);
    // Longer than the single 0.1 s frame with a limit of 1, so the motion is finished before
    // reset() is tried.
    owner->sprite->updateNode(0.2f);
    ASSERT_FALSE(owner->sprite->isPlaying());
    owner->sprite->reset();
    EXPECT_TRUE(owner->sprite->isPlaying());
    EXPECT_EQ(owner->sprite->getEntryName(), "b");
    EXPECT_EQ(owner->events.back().type, ANIMATION_EVENT_START);
    EXPECT_EQ(owner->events.back().motion, "b");
}

TEST_F(SpriteAnimationNodeTest, PlayCountStartsFromTheMotionsStartCount) {
    auto* entry = motion("f", {0.1f}, 3);
    // The count starts at 1 instead of 0 and is compared with the same limit of 3, so two passes
    // are left to play.
    entry->startCount = 1;
    AnimationOwner* owner = addOwner(description({{"m", entry}}));
    owner->sprite->setMotionEntryName("m", false);
    EXPECT_EQ(owner->events[0].playCount, 1);
    // The first two steps each end a pass and bring the count to 2 and 3. The third finds the
    // motion finished and must add nothing.
    for (int i = 0; i < 3; ++i) owner->sprite->updateNode(0.15f);
    // Passes 2 and 3 are left: the second pass-end reaches the limit.
    const auto passEnds = owner->eventsOf(ANIMATION_EVENT_PASS_END);
    ASSERT_EQ(passEnds.size(), 2u);
    EXPECT_EQ(passEnds[1].playCount, 3);
    ASSERT_EQ(owner->eventsOf(ANIMATION_EVENT_FINISH).size(), 1u);
}

TEST_F(SpriteAnimationNodeTest, AFinishedMotionChainsToItsNextMotion) {
    AnimationOwner* owner = addOwner(description({
        {"jump", motion("j", {0.1f, 0.1f}, 1, "run")},
        {"run", motion("r", {0.1f, 0.1f}, -1)},
        {"spin", motion("s", {0.1f}, 1, "spin")},
        {"lost", motion("l", {0.1f, 0.1f}, 1, "nowhere")},
    }));
    owner->sprite->setMotionEntryName("jump", false);
    // The pass of 0.2 s ends with 0.05 s to spare. That rest is dropped and not given to "run",
    // unlike between two passes of the same motion.
    owner->sprite->updateNode(0.25f);
    EXPECT_EQ(owner->sprite->getEntryName(), "run");
    EXPECT_TRUE(owner->sprite->isPlaying());
    EXPECT_EQ(owner->sprite->getFrameIndex(), 0);
    EXPECT_EQ(owner->sprite->getElapsed(), 0.0f);  // the new motion starts afresh
    // The four are the start of "jump", its pass end, its finish and the start of "run", so the
    // finish of the old motion is heard before the start of the new one.
    ASSERT_EQ(owner->events.size(), 4u);
    EXPECT_EQ(owner->events[1].type, ANIMATION_EVENT_PASS_END);
    EXPECT_EQ(owner->events[2].type, ANIMATION_EVENT_FINISH);
    EXPECT_EQ(owner->events[3].type, ANIMATION_EVENT_START);
    EXPECT_EQ(owner->events[3].motion, "run");

    // A motion that chains to itself starts over rather than freezing.
    owner->sprite->setMotionEntryName("spin", false);
    // A request for the motion already playing is ignored without force, so chaining to itself has
    // to restart it in another way than a plain request.
    owner->sprite->updateNode(0.15f);
    EXPECT_TRUE(owner->sprite->isPlaying());
    EXPECT_EQ(owner->sprite->getEntryName(), "spin");
    EXPECT_EQ(owner->events.back().type, ANIMATION_EVENT_START);

    // A next motion the description lacks: the last frame stays.
    owner->sprite->setMotionEntryName("lost", false);
    // Capturing starts just before the step, as the missing name is noticed when the motion
    // finishes.
    frost::LogCapture log;
    owner->sprite->updateNode(0.25f);
    EXPECT_FALSE(owner->sprite->isPlaying());
    EXPECT_EQ(owner->sprite->getEntryName(), "lost");
    EXPECT_EQ(owner->sprite->getFrameIndex(), 1);
    EXPECT_TRUE(log.contains("nowhere"));
}

TEST_F(SpriteAnimationNodeTest, FramesOfZeroOrTinyDelayCannotHangAStep) {
    struct Case {
        const char* what;
        float delay;
        int playLimit;
        float dt;
    };
    // Frames without length would let one step pass through frames for ever. Tiny ones are nearly
    // as bad: three frames of 1e-9 s fit into a step of 0.1 s about 33 million times, which is why
    // the sprite limits the passes of one step.
    const Case cases[] = {
        {"zero delays, endless", 0.0f, -1, FRAME},
        {"zero delays, limited", 0.0f, 5, FRAME},
        {"negative delays", -0.1f, -1, FRAME},
        {"tiny delays, endless", 1e-9f, -1, 0.1f},
        {"tiny delays, a huge limit", 1e-9f, 1000000, 0.1f},
        {"denormal delays", std::numeric_limits<float>::denorm_min(), 0, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bare bare(description({{"m", motion("f", {c.delay, c.delay, c.delay}, c.playLimit)}}));
        AnimationOwner* owner = addOwner(nullptr);
        bare.sprite->setAnimationListener(owner, &AnimationOwner::onAnimationStateEvent);
        bare.sprite->setMotionEntryName("m", false);
        // The test passes by returning from this loop at all; the checks below look at the state
        // it leaves.
        for (int i = 0; i < 10; ++i) bare.sprite->updateNode(c.dt);
        const int frame = bare.sprite->getFrameIndex();
        // Whatever the delays, the index must stay within the three frames of the motion.
        EXPECT_GE(frame, 0);
        EXPECT_LE(frame, 2);
        // Each step reports a bounded number of passes.
        EXPECT_LE(owner->eventsOf(ANIMATION_EVENT_PASS_END).size(),
                  static_cast<size_t>(10 * SpriteAnimationNode::MAX_PASSES_PER_STEP));
        // The limit must not stop the motion altogether, so at least one pass has to end.
        EXPECT_GE(owner->eventsOf(ANIMATION_EVENT_PASS_END).size(), 1u);
    }
}

TEST_F(SpriteAnimationNodeTest, ZeroDelayMotionEndsOnePassPerStep) {
    AnimationOwner* owner = addOwner(description({{"m", motion("f", {0.0f, 0.0f}, 3)}}));
    start(owner, "m");
    frames(5);
    const auto passEnds = owner->eventsOf(ANIMATION_EVENT_PASS_END);
    ASSERT_EQ(passEnds.size(), 3u);
    // Time cannot end a pass of length zero, so each step ends exactly one: the passes end at
    // steps 1, 2 and 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stepOf(passEnds[static_cast<size_t>(i)]), i + 1);
    ASSERT_EQ(owner->eventsOf(ANIMATION_EVENT_FINISH).size(), 1u);
    // The third pass reaches the limit of 3. The two remaining frames must report nothing.
    EXPECT_EQ(stepOf(owner->eventsOf(ANIMATION_EVENT_FINISH)[0]), 3);
}

TEST_F(SpriteAnimationNodeTest, AListenerThatStartsAnotherMotionKeepsItsFrameValid) {
    // Finishing a three-frame motion must not leave the index of its last
    // frame on the one-frame motion the listener starts.
    AnimationOwner* owner = addOwner(description({
        {"long", motion("l", {0.1f, 0.1f, 0.1f}, 1)},
        {"short", motion("s", {0.1f}, -1)},
    }));
    // The hook runs inside the sprite's own step, from within the report, so the sprite has to
    // notice afterwards that its motion has changed.
    owner->hook = [](AnimationOwner* self, const RecordedEvent& event) {
        if (event.type == ANIMATION_EVENT_FINISH) self->sprite->setMotionEntryName("short", false);
    };
    owner->sprite->setMotionEntryName("long", false);
    // 0.35 s is past the 0.3 s of the three frames, so this single step finishes "long" and starts
    // "short".
    owner->sprite->updateNode(0.35f);
    EXPECT_EQ(owner->sprite->getEntryName(), "short");
    EXPECT_EQ(owner->sprite->getFrameIndex(), 0);
    EXPECT_TRUE(owner->sprite->isPlaying());
    owner->sprite->updateNode(0.05f);
    EXPECT_EQ(owner->sprite->getFrameIndex(), 0);

    // The same from a pass end of an endless motion.
    owner->hook = [](AnimationOwner* self, const RecordedEvent& event) {
        if (event.type == ANIMATION_EVENT_PASS_END && event.motion == "short")
            self->sprite->setMotionEntryName("long", false);
    };
    // The one-frame motion stood at 0.05 s, so 0.35 s would cover three of its passes. The switch
    // at the first pass end throws the rest away, and "long" stands at 0 instead of 0.25 s.
    owner->sprite->updateNode(0.3f);
    EXPECT_EQ(owner->sprite->getEntryName(), "long");
    EXPECT_EQ(owner->sprite->getFrameIndex(), 0);
    EXPECT_EQ(owner->sprite->getElapsed(), 0.0f);
}

TEST_F(SpriteAnimationNodeTest, AListenerMayReplaceTheDescriptionOrRemoveTheSprite) {
    AnimationOwner* owner = addOwner(description({{"m", motion("f", {0.1f, 0.1f}, -1)}}));
    owner->hook = [](AnimationOwner* self, const RecordedEvent& event) {
        if (event.type != ANIMATION_EVENT_PASS_END) return;
        // Replaces the description while the sprite is still in a step that began with the old
        // one, so nothing of the old motion may be used after the report returns.
        self->sprite->setSpriteAnimationInfo(description({{"n", motion("g", {0.1f}, 1)}}));
    };
    owner->sprite->setMotionEntryName("m", false);
    owner->sprite->updateNode(0.45f);  // the first pass end swaps the description
    // 0.45 s would be two passes of 0.2 s. The swap leaves no current motion, so the second one
    // must not be reported.
    EXPECT_EQ(owner->eventsOf(ANIMATION_EVENT_PASS_END).size(), 1u);
    EXPECT_EQ(owner->sprite->getCurrentEntry(), nullptr);
    owner->sprite->updateNode(0.1f);  // no motion: ignored
    owner->sprite->setMotionEntryName("n", false);
    EXPECT_TRUE(owner->sprite->isPlaying());

    // Removing the sprite (its only holder) during the step it reports from.
    owner->hook = [](AnimationOwner* self, const RecordedEvent& event) {
        if (event.type != ANIMATION_EVENT_FINISH) return;
        // The pointer is copied and the owner's member cleared before the removal, because
        // removeChild() may free the sprite and the owner must not be left pointing to it.
        SpriteAnimationNode* sprite = self->sprite;
        self->sprite = nullptr;
        self->removeChild(sprite);
    };
    // Steps through the scene this time. The 0.1 s motion needs six or seven frames; the remaining
    // ones would step the removed sprite if it were still scheduled.
    frames(10);
    EXPECT_EQ(owner->childCount(), 0u);
    EXPECT_EQ(owner->eventsOf(ANIMATION_EVENT_FINISH).size(), 1u);
}

TEST_F(SpriteAnimationNodeTest, RequestsWithoutADescriptionOrForAMissingMotionAreIgnored) {
    frost::LogCapture log;
    Bare empty(nullptr);
    // Without a description there is nothing to look the name up in, so the entry name stays empty
    // and no motion starts.
    empty.sprite->setMotionEntryName("n_run", false);
    empty.step(0.1f, 3);
    EXPECT_EQ(empty.sprite->getEntryName(), "");
    EXPECT_FALSE(empty.sprite->isPlaying());
    // These are the values a sprite has before its first motion, a count of 1 and no limit. Steps
    // without a motion leave them alone.
    EXPECT_EQ(empty.sprite->getPlayCount(), 1);
    EXPECT_EQ(empty.sprite->getPlayLimit(), -1);

    Bare playing(description({{"a", motion("f", {0.1f, 0.1f}, -1)}, {"empty", motion("e", {}, 1)}}));
    playing.sprite->setMotionEntryName("a", false);
    playing.sprite->updateNode(0.15f);
    // An unknown name must not disturb what plays: "a" goes on at the frame it had reached.
    playing.sprite->setMotionEntryName("b", false);
    EXPECT_EQ(playing.sprite->getEntryName(), "a");
    EXPECT_EQ(playing.sprite->getFrameIndex(), 1);
    EXPECT_TRUE(log.contains("\"b\""));

    // A motion without frames starts but has nothing to show or count.
    playing.sprite->setMotionEntryName("empty", false);
    // With no frames there is no pass to end, and the index stays 0 however long the steps are.
    EXPECT_EQ(playing.step(0.5f, 3), (std::vector<int>{0, 0, 0}));
}

TEST_F(SpriteAnimationNodeTest, ShowsSheetFramesAndImageFiles) {
    frost::SpriteFrameCache* frameCache = frost::SpriteFrameCache::instance();
    // The result is the number of frames the sheet added.
    ASSERT_EQ(frameCache->addSheet(writeSheet("anim_node_sheet", {"p0", "p1"}, 8)), 2);
    const std::string image = writePng("anim_node_image.png", 12, 6, 250);

    // Starts with the sheet frames p0 and p1. Three more follow: an image file, a frame name that
    // no sheet has and a type the sprite does not know. All last 0.1 s, so a pass takes 0.5 s.
    auto* entry = motion("p", {0.1f, 0.1f}, -1);
    entry->addAnimationMotionFrame(new stAnimationMotionFrame(stAnimationMotionFrame::TYPE_IMAGE_FILE, image, 0.1f));
    entry->addAnimationMotionFrame(new stAnimationMotionFrame(stAnimationMotionFrame::TYPE_SPRITE_FRAME, "absent", 0.1f));
    entry->addAnimationMotionFrame(new stAnimationMotionFrame(7, "unknown type", 0.1f));
    Bare bare(description({{"m", entry}}));
    bare.sprite->setMotionEntryName("m", false);
    // The first frame is shown at once, in the same frame.
    EXPECT_EQ(bare.sprite->frame(), frameCache->find("p0"));
    EXPECT_EQ(bare.sprite->contentSize(), frost::Size(8, 8));
    // The time is now 0.15 s. The steps of 0.1 s that follow land in the middle of a frame each
    // time, so rounding cannot shift the index.
    bare.sprite->updateNode(0.15f);
    EXPECT_EQ(bare.sprite->frame(), frameCache->find("p1"));
    bare.sprite->updateNode(0.1f);
    EXPECT_EQ(bare.sprite->texture(), frost::textureCache()->find(image));
    EXPECT_EQ(bare.sprite->contentSize(), frost::Size(12, 6));
    // A missing frame name and an unknown type leave the picture as it was.
    for (int i = 0; i < 2; ++i) {
        bare.sprite->updateNode(0.1f);
        EXPECT_EQ(bare.sprite->texture(), frost::textureCache()->find(image));
    }
    // The two frames without a picture still take their time and their index; they are not
    // skipped.
    EXPECT_EQ(bare.sprite->getFrameIndex(), 4);
    // The time reaches 0.55 s, so the pass ends and the first frame replaces the image file's
    // texture.
    bare.sprite->updateNode(0.1f);
    EXPECT_EQ(bare.sprite->frame(), frameCache->find("p0"));
}

// A child that counts how often its colour and opacity are set.
class CountingChild : public frost::Sprite {
public:
    static CountingChild* create() {
        auto* child = new CountingChild();
        child->init();
        return frost::autoreleased(child);
    }
    // Counts the call and passes it on, so the child really takes the value and the displayed
    // colour can be checked as well.
    void setColor(const frost::Rgb8& color) override {
        ++colorSets;
        frost::Sprite::setColor(color);
    }
    void setOpacity(uint8_t opacity) override {
        ++opacitySets;
        frost::Sprite::setOpacity(opacity);
    }
    int colorSets = 0;
    int opacitySets = 0;
};

TEST_F(SpriteAnimationNodeTest, ColourOpacityVisibilityAndBlendReachTheChildrenOnce) {
    AnimationOwner* owner = addOwner(description({{"run", motion("f", {0.1f, 0.1f}, -1)}}));
    SpriteAnimationNode* sprite = owner->sprite;
    CountingChild* child = CountingChild::create();
    sprite->addChild(child);
    // Adding the child already hands it the sprite's colour and opacity, so the counters are
    // cleared to count the later calls alone.
    child->colorSets = child->opacitySets = 0;

    sprite->setColor(frost::Rgb8::RED);
    sprite->setOpacity(128);
    // Exactly one call: a second would mean that the value reaches the child by two ways.
    EXPECT_EQ(child->colorSets, 1);
    EXPECT_EQ(child->opacitySets, 1);
    EXPECT_EQ(child->color(), frost::Rgb8::RED);
    // The child shows the value it was given, not that value applied a
    // second time through its parent (which would give 64).
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(child->displayedColor(), frost::Rgb8::RED);

    // A child added later takes the sprite's own colour and opacity.
    frost::Sprite* later = frost::Sprite::create();
    sprite->addChild(later, 2, 7);
    EXPECT_EQ(later->color(), frost::Rgb8::RED);
    EXPECT_EQ(later->opacity(), 128);

    sprite->setVisible(false);
    // Hiding the sprite sets the child's own flag; the child is not merely hidden through its
    // parent.
    EXPECT_FALSE(child->isVisible());
    sprite->setBlendFunc(frost::BlendFunc::ADDITIVE);
    EXPECT_EQ(child->blendFunc(), frost::BlendFunc::ADDITIVE);

    // Playing on changes none of it.
    sprite->setMotionEntryName("run", false);
    owner->sprite->updateNode(0.15f);
    EXPECT_EQ(sprite->blendFunc(), frost::BlendFunc::ADDITIVE);
    // Changing the frame must not hand the colour down again, so the count is still the one from
    // setColor() above.
    EXPECT_EQ(child->colorSets, 1);
}

}  // namespace
}  // namespace animtest
