// The game's own interval actions, frame by frame: the first action pass
// after runAction counts no time, every later one adds 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EffectTestSupport.h"
#include "effect/ActionFlash.h"
#include "effect/ActionLighting.h"
#include "effect/ActionPostion.h"
#include "effect/ActionShake.h"
#include "effect/ActionTrail.h"
#include "effect/FlashShaderNode.h"
#include "effect/LightingShaderNode.h"
#include "effect/SpriteTrailNode.h"
#include "engine/EngineFixture.h"
#include "frost/core/action/Call.h"
#include "frost/core/action/RepeatForever.h"
#include "frost/core/action/Sequence.h"
#include "frost/render/ProgramCache.h"
#include "frost/render/ProgramState.h"
#include "frost/render/Sprite.h"

namespace {

using effecttest::FRAME;
using effecttest::uniformFloat;

// Every test gets a running scene from SetUp, because the actions here are stepped through that
// scene by frames(). The raw `scene` pointer and the sprites from addSprite are not owned by the
// fixture.
class ActionTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = startScene();
    }
    frost::Sprite* addSprite() {
        frost::Sprite* sprite = frost::Sprite::create();
        scene->addChild(sprite);
        return sprite;
    }
    frost::Scene* scene = nullptr;
};

// Reads what the shader would be given rather than a value kept by the action. The flash node is
// dereferenced, so call this only once runAction has given the action its target. A uniform that
// was never set comes back as NaN, which fails every comparison made with it.
float flashTimeOf(ActionFlash* action) {
    return uniformFloat(action->getFlashNode()->getGLProgramState(), "flashTime");
}

// The flash swaps the sprite's program state for its own and must hand back both the program and
// the very same state object, so both are noted before the action starts.
TEST_F(ActionTest, FlashRisesToFullAtTheMiddleAndGivesTheEarlierProgramBack) {
    frost::Sprite* sprite = addSprite();
    frost::ShaderProgram* earlier = sprite->program();
    frost::ProgramState* earlierState = sprite->programState<frost::ProgramState>();
    ASSERT_NE(earlier, nullptr);

    ActionFlash* flash = ActionFlash::create(0.4f, frost::Rgb8::WHITE);
    // The sprite lets go of the action when it finishes; this guard keeps it alive so that its
    // node and flashTime can still be read after the last frame.
    frost::RetainGuard<ActionFlash> hold(flash);
    sprite->runAction(flash);
    ASSERT_NE(flash->getFlashNode(), nullptr);
    EXPECT_EQ(sprite->programStateObject(), flash->getFlashNode()->getGLProgramState());

    // Frame k has counted (k - 1) / 60 s.
    struct Probe { int frame; float intensity; };
    int frame = 0;
    // Intensity rises from 0 to 1 over the first half and falls over the second. Frame 7 has
    // counted 0.1 s of 0.4 s, a quarter of the way, so 0.5; frame 24 has counted 23/60 s, leaving
    // 1/24 of the duration, and twice that is 1/12.
    for (Probe probe : {Probe{1, 0.0f}, Probe{7, 0.5f}, Probe{13, 1.0f}, Probe{19, 0.5f}, Probe{24, 1.0f / 12}}) {
        // frames() takes a number of frames to run, not a frame to reach, so the probe before is
        // subtracted: 1, 6, 6, 6 and 5 frames.
        frames(probe.frame - frame);
        frame = probe.frame;
        SCOPED_TRACE(probe.frame);
        EXPECT_NEAR(flashTimeOf(flash), probe.intensity, 1e-4);
        EXPECT_EQ(sprite->program(), flash->getFlashNode()->getGLProgramState()->program());
    }
    frames(1);  // 0.4 s: done and stopped
    EXPECT_FLOAT_EQ(flashTimeOf(flash), 0.0f);
    EXPECT_EQ(sprite->program(), earlier);
    EXPECT_EQ(sprite->programState<frost::ProgramState>(), earlierState);
    EXPECT_EQ(sprite->runningActionCount(), 0u);
}

TEST_F(ActionTest, FlashIntensityIsATriangle) {
    struct Case { float t, intensity; };
    for (Case c : {Case{0, 0}, Case{0.25f, 0.5f}, Case{0.5f, 1}, Case{0.75f, 0.5f}, Case{1, 0}}) {
        EXPECT_FLOAT_EQ(ActionFlash::intensityAt(c.t), c.intensity) << "t " << c.t;
    }
}

// A sprite drawing with a state of its own (a trail's lighting) gets that
// very state back, uniforms and all, not just the program's default state.
TEST_F(ActionTest, FlashRestoresASpritesOwnProgramState) {
    // The trail lasts a full second, so the seven frames below cannot end it and take away the
    // state under test.
    SpriteTrailNode* trail = SpriteTrailNode::create(1, {10, 20, 30}, {255, 255, 255, 255}, {0, 0, 0}, {0, 0, 0, 0});
    ASSERT_NE(trail, nullptr);
    scene->addChild(trail);
    frost::ProgramState* lighting = trail->programState<frost::ProgramState>();
    ASSERT_EQ(lighting, trail->getShader()->getGLProgramState());

    // At 0.1 s the action ends on frame 7, which has counted 6/60 s. In between the sprite must
    // draw with another state, or the final check would pass without any swap.
    trail->runAction(ActionLighting::create(0.1f, frost::Rgb8::RED));
    EXPECT_NE(trail->programState<frost::ProgramState>(), lighting);
    frames(7);
    EXPECT_EQ(trail->programState<frost::ProgramState>(), lighting);
}

TEST_F(ActionTest, RepeatedFlashFlashesOnEveryPass) {
    frost::Sprite* sprite = addSprite();
    frost::ShaderProgram* earlier = sprite->program();
    ActionFlash* flash = ActionFlash::create(0.1f, frost::Rgb8::GREEN);
    frost::RetainGuard<ActionFlash> hold(flash);
    // A pass ends on frame 7 and the next starts from there, so the earlier state is handed back
    // and the flash state put on again within the repeat. Frame 10 has counted 0.15 s, the middle
    // of the second pass.
    sprite->runAction(frost::RepeatForever::create(flash));
    frost::ProgramState* flashState = flash->getFlashNode()->getGLProgramState();
    frames(4);  // 0.05 s into the first pass
    EXPECT_EQ(sprite->programStateObject(), flashState);
    EXPECT_NEAR(flashTimeOf(flash), 1.0f, 1e-4);
    frames(6);  // 0.05 s into the second pass
    EXPECT_EQ(sprite->programStateObject(), flashState);
    EXPECT_NEAR(flashTimeOf(flash), 1.0f, 1e-4);
    // The endless repeat never finishes by itself, so the stop alone has to give the earlier
    // program back.
    sprite->stopAllActions();
    EXPECT_EQ(sprite->program(), earlier);
}

// The reverse of a flash, lighting, drift or trail action is nullptr, so code that reverses an
// action must be ready for null. A shake gives a separate action of the same duration.
TEST_F(ActionTest, CopiesKeepTheirSettingsAndOnlyShakeReverses) {
    ActionFlash* flash = ActionFlash::create(0.3f, {1, 2, 3});
    ActionFlash* flashCopy = flash->clone();
    EXPECT_NE(flashCopy, flash);
    EXPECT_FLOAT_EQ(flashCopy->getDuration(), 0.3f);
    EXPECT_EQ(flashCopy->getColor(), (frost::Rgb8{1, 2, 3}));
    EXPECT_EQ(flash->reverse(), nullptr);

    ActionLighting* lighting = ActionLighting::create(0.2f, frost::Rgb8::BLUE);
    ActionLighting* lightingCopy = lighting->clone();
    EXPECT_FLOAT_EQ(lightingCopy->getDuration(), 0.2f);
    EXPECT_EQ(lightingCopy->getColor(), frost::Rgb8::BLUE);
    EXPECT_EQ(lighting->reverse(), nullptr);

    ActionShake* shake = ActionShake::create(0.5f, 3);
    ActionShake* backwards = shake->reverse();
    ASSERT_NE(backwards, nullptr);
    EXPECT_NE(backwards, shake);
    EXPECT_FLOAT_EQ(backwards->getDuration(), 0.5f);

    ActionPostion* drift = ActionPostion::create(0.1f, {2, 3});
    EXPECT_EQ(drift->clone()->getOffset(), (frost::Vec2{2, 3}));
    EXPECT_EQ(drift->reverse(), nullptr);

    ActionTrail* pause = ActionTrail::create(0.25f, 9, frost::Rgb8::RED, frost::Rgb8::RED, {}, {});
    EXPECT_FLOAT_EQ(pause->clone()->getDuration(), 0.25f);
    EXPECT_EQ(pause->reverse(), nullptr);
}

TEST_F(ActionTest, ShakeStaysWithinItsWholeStrengthAndEndsWhereItStarted) {
    struct Case { float strengthX, strengthY; };
    for (Case c : {Case{0.5f, 0.5f}, Case{5, 5}, Case{5.9f, -2.5f}}) {
        SCOPED_TRACE(testing::Message() << c.strengthX << " x " << c.strengthY);
        frost::Sprite* sprite = addSprite();
        const frost::Vec2 start{100, 50};
        sprite->setPosition(start);
        sprite->runAction(ActionShake::create(0.5f, c.strengthX, c.strengthY));
        const float ax = std::fabs(std::trunc(c.strengthX));
        const float ay = std::fabs(std::trunc(c.strengthY));
        bool moved = false;
        // Thirty frames count 29/60 s, just short of the 0.5 s duration, so the shake is still
        // running at each check. The frame after the loop ends it.
        for (int i = 0; i < 30; ++i) {
            frames(1);
            const frost::Vec2 at = sprite->position();
            EXPECT_LE(std::fabs(at.x - start.x), ax);
            EXPECT_LE(std::fabs(at.y - start.y), ay);
            // Collected over the whole shake, since a single frame spent at the start position is
            // no failure.
            moved = moved || !(at == start);
        }
        EXPECT_EQ(moved, ax > 0 || ay > 0);
        frames(1);  // 0.5 s: stopped
        EXPECT_EQ(sprite->runningActionCount(), 0u);
        EXPECT_EQ(sprite->position(), start);
    }
}

// Ten frames into a two-second shake the node may be anywhere within 8 units. Stopping has to undo
// that offset, not just leave out the next one.
TEST_F(ActionTest, ShakeStoppedEarlyPutsTheNodeBack) {
    frost::Sprite* sprite = addSprite();
    sprite->setPosition({10, 10});
    sprite->runAction(ActionShake::create(2, 8, 8));
    frames(10);
    sprite->stopAllActions();
    EXPECT_EQ(sprite->position(), (frost::Vec2{10, 10}));
}

// The drift counts steps, not time: 0.1 s at 60 frames a second is seven
// steps (the first one counts no time).
TEST_F(ActionTest, DriftMovesByItsOffsetAtEveryStep) {
    frost::Sprite* sprite = addSprite();
    sprite->setPosition({0, 0});
    sprite->runAction(ActionPostion::create(0.1f, {2, -1}));
    EXPECT_EQ(sprite->position(), (frost::Vec2{0, 0})) << "no step inside runAction";
    frames(1);
    EXPECT_EQ(sprite->position(), (frost::Vec2{2, -1}));
    // Seven steps of (2, -1) make (14, -7). The seventh is also the one that reaches 0.1 s, so the
    // last step still moves the node.
    frames(6);
    EXPECT_EQ(sprite->position(), (frost::Vec2{14, -7}));
    EXPECT_EQ(sprite->runningActionCount(), 0u);
    frames(3);
    EXPECT_EQ(sprite->position(), (frost::Vec2{14, -7}));

    // Longer frames mean fewer steps and a shorter drift.
    sprite->setPosition({0, 0});
    sprite->runAction(ActionPostion::create(0.1f, {1, 0}));
    // The three steps have counted 0, 0.05 and 0.1 s, so the node moves 3 instead of the 7 that 60
    // frames a second would give.
    frames(3, 0.05f);
    EXPECT_EQ(sprite->position(), (frost::Vec2{3, 0}));
    EXPECT_EQ(sprite->runningActionCount(), 0u);
}

TEST_F(ActionTest, TrailActionIsAPauseOfItsDuration) {
    frost::Sprite* sprite = addSprite();
    sprite->setPosition({5, 5});
    int calledAtFrame = 0;
    int frame = 0;
    // The call after the pause notes the frame in which the pause ended: frame 7, the first to
    // have counted 0.1 s. The sequence goes on to the call within that same frame.
    sprite->runAction(frost::Sequence::create(
        ActionTrail::create(0.1f, 3, frost::Rgb8::RED, frost::Rgb8::GREEN, {1, 2, 3, 4}, {5, 6, 7, 8}),
        frost::Call::create([&] { calledAtFrame = frame; })));
    // The loop runs on the outer `frame`, which the lambda captured by reference; a new variable
    // declared here would leave the lambda reading 0.
    for (frame = 1; frame <= 10; ++frame) frames(1);
    EXPECT_EQ(calledAtFrame, 7);
    EXPECT_EQ(sprite->position(), (frost::Vec2{5, 5}));
    // The colours given to the trail action must not reach the sprite, which still draws with the
    // shared state of the standard program.
    EXPECT_EQ(sprite->programStateObject(),
              frost::ProgramState::getOrCreate(frost::ProgramCache::instance().standard(
                  frost::StandardProgram::POSITION_TEXTURE_COLOR)));
}

TEST_F(ActionTest, FlashOnANodeThatDiesMidwayDoesNotTouchIt) {
    frost::Sprite* sprite = addSprite();
    ActionFlash* flash = ActionFlash::create(1, frost::Rgb8::WHITE);
    frost::RetainGuard<ActionFlash> hold(flash);
    sprite->runAction(flash);
    frames(3);
    // Passing false skips the clean-up that would stop the action. From here `sprite` is dangling
    // and must not be used; the guard on the flash is what allows its target to be read below.
    sprite->removeFromParent(false);  // destroyed here with its action still registered
    frames(3);
    EXPECT_EQ(flash->getTarget(), nullptr);
}

}  // namespace
