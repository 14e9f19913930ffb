// The sprite that plays one engine animation of image files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "frost/base/Log.h"
#include "frost/render/Animation.h"
#include "resource/FLAnimationSprite.h"

namespace animtest {
namespace {

// Plays short animations made of three small picture files and checks which picture shows, when
// the callback runs and what state the sprite is left in. The fixture writes the pictures with
// different widths, so a test can tell the current one from the sprite's content size. Sprites
// join the running scene and advance only when frames() steps its fixed clock. By default a pass
// lasts 0.15 s, about 9 frames, and the frame counts in the tests leave a margin around that.
class FLAnimationSpriteTest : public AnimationTest {
protected:
    void SetUp() override {
        // Must come first: it clears the texture cache and creates the scene that addSprite needs.
        AnimationTest::SetUp();
        // Three pictures told apart by their widths: 4, 5 and 6 points.
        for (int i = 0; i < 3; ++i)
            files.push_back(writePng("fl_anim_" + std::to_string(i) + ".png", 4 + i, 3, static_cast<unsigned char>(i * 80)));
    }
    // Index of the picture shown, by its width.
    static int shown(const FLAnimationSprite* sprite) { return static_cast<int>(sprite->contentSize().width) - 4; }

    FLAnimationSprite* addSprite(int loops, float delay = 0.05f) {
        FLAnimationSprite* sprite = FLAnimationSprite::create(files, delay, loops);
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a pointer; the callers assert on the result themselves.
        EXPECT_NE(sprite, nullptr);
        if (sprite) scene->addChild(sprite);
        return sprite;
    }

    std::vector<std::string> files;
};

TEST_F(FLAnimationSpriteTest, EndlessPlayNeverCallsBackAndStopReturnsToTheFirstFrame) {
    FLAnimationSprite* sprite = addSprite(FLAnimationSprite::LOOP_FOREVER);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(shown(sprite), 0);
    EXPECT_FALSE(sprite->isRunningAnimation());
    // The engine animation reports 1 loop even for LOOP_FOREVER, so endless play cannot be
    // recognised from loops().
    EXPECT_EQ(sprite->getAnimation()->loops(), 1u);

    int calls = 0;
    sprite->runAnimation([&](frost::Node*) { ++calls; });
    EXPECT_TRUE(sprite->isRunningAnimation());
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 200; ++i) {
        frames(1);
        // The width serves as an index, so a picture that is not 4 to 6 points wide would fall
        // outside the three counters.
        ++seen[static_cast<size_t>(shown(sprite))];
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sprite->isRunningAnimation());
    // 200 frames are about 3.3 s, or 22 passes, which gives each picture some 66 frames; 30 is a
    // loose lower bound.
    for (int count : seen) EXPECT_GT(count, 30);  // every picture comes round

    sprite->stopAnimation();
    EXPECT_FALSE(sprite->isRunningAnimation());
    // The first picture is back at once, without waiting for the next frame of the scene.
    EXPECT_EQ(shown(sprite), 0);
    frames(30);
    EXPECT_EQ(shown(sprite), 0);
}

TEST_F(FLAnimationSpriteTest, CountedPlayCallsBackOnceAtItsEndAndKeepsTheLastFrame) {
    // Two passes of three 0.05 s frames: 0.3 s, about 18 frames.
    FLAnimationSprite* sprite = addSprite(2);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnimation()->loops(), 2u);
    std::vector<frost::Node*> calls;
    // Starts as true so that the check below passes only if the callback ran and the running flag
    // was already cleared by then.
    bool runningDuringCall = true;
    sprite->runAnimation([&](frost::Node* node) {
        calls.push_back(node);
        runningDuringCall = static_cast<FLAnimationSprite*>(node)->isRunningAnimation();
    });
    frames(12);
    // 12 frames are 0.2 s, short of the 0.3 s of both passes; the next 12 bring it to 0.4 s,
    // safely past the end.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(sprite->isRunningAnimation());
    frames(12);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], sprite);
    EXPECT_FALSE(runningDuringCall);
    EXPECT_FALSE(sprite->isRunningAnimation());
    // A play that ends by itself stays on its last picture, unlike stopAnimation, which goes back
    // to the first.
    EXPECT_EQ(shown(sprite), 2);
    frames(30);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(FLAnimationSpriteTest, PlaysAgainAfterItFinishedAndFromItsOwnCallback) {
    FLAnimationSprite* sprite = addSprite(1);
    ASSERT_NE(sprite, nullptr);
    int calls = 0;
    sprite->runAnimation([&](frost::Node*) { ++calls; });
    frames(20);
    ASSERT_EQ(calls, 1);

    // The finished play is long gone from the engine: starting again must
    // not reach for it.
    std::function<void(frost::Node*)> again = [&](frost::Node*) {
        // The count is 1 beforehand. The three plays raise it to 2, 3 and 4, and the last one
        // starts no further play. The function refers to itself by reference, so it must live
        // until the frames below have run.
        if (++calls < 4) sprite->runAnimation(again);
    };
    sprite->runAnimation(again);
    frames(80);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(sprite->isRunningAnimation());

    // Stopping halfway and restarting gives one call, for the second run.
    calls = 0;
    sprite->runAnimation([&](frost::Node*) { ++calls; });
    frames(3);
    // Replaces the first run after 3 of its 9 or so frames. Its callback is dropped: the result is
    // 10, where both callbacks together would give 11.
    sprite->runAnimation([&](frost::Node*) { calls += 10; });
    frames(20);
    EXPECT_EQ(calls, 10);
}

TEST_F(FLAnimationSpriteTest, ACallbackMayRemoveTheSprite) {
    FLAnimationSprite* sprite = addSprite(1);
    ASSERT_NE(sprite, nullptr);
    bool called = false;
    sprite->runAnimation([&](frost::Node* node) {
        // Removing the sprite gives up the scene's hold on it in the middle of its own callback,
        // so something else must keep it alive until the call returns.
        node->removeFromParent();
        // Still alive for the rest of the call.
        called = !static_cast<FLAnimationSprite*>(node)->isRunningAnimation();
    });
    frames(20);
    EXPECT_TRUE(called);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(FLAnimationSpriteTest, ShowsAChosenFrameAndRefusesAnimationsWithoutFrames) {
    FLAnimationSprite* sprite = addSprite(3);
    ASSERT_NE(sprite, nullptr);
    sprite->setSpriteFrame(2);
    EXPECT_EQ(shown(sprite), 2);
    sprite->setSpriteFrame(3);
    // Only 0 to 2 exist, so index 3 is ignored and the picture stays as it was.
    EXPECT_EQ(shown(sprite), 2);
    sprite->setRunningAnimation(true);
    // The setter changes only what is reported here; no animation was started.
    EXPECT_TRUE(sprite->isRunningAnimation());

    frost::LogCapture log;
    // Naming the vector type selects the overload that takes files; the nullptr call below reaches
    // the one that takes a finished animation.
    EXPECT_EQ(FLAnimationSprite::create(std::vector<std::string>{"no/such/picture.png"}, 0.1f, 1), nullptr);
    EXPECT_EQ(FLAnimationSprite::create(std::vector<std::string>{}, 0.1f, 1), nullptr);
    EXPECT_EQ(FLAnimationSprite::create(nullptr, 1), nullptr);
    EXPECT_FALSE(log.lines().empty());

    // A file that is missing is left out; the others still play.
    FLAnimationSprite* partial = FLAnimationSprite::create({files[1], "no/such/picture.png", files[2]}, 0.1f, 1);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->getAnimation()->frames().size(), 2u);
    // files[1] is the 5 point wide picture, so index 1 shows that the first file that could be
    // loaded comes first.
    EXPECT_EQ(shown(partial), 1);
}

}  // namespace
}  // namespace animtest
