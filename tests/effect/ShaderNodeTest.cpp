// The flash and lighting shaders on real headless renders (before and after
// a lost graphics context), the shader nodes' own bookkeeping, and the
// fading trail sprite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "EffectTestSupport.h"
#include "effect/ActionFlash.h"
#include "effect/EffectShaders.h"
#include "effect/FlashShaderNode.h"
#include "effect/LightingShaderNode.h"
#include "effect/ShaderNode.h"
#include "effect/SpriteTrailNode.h"
#include "engine/EngineFixture.h"
#include "frost/base/Log.h"
#include "frost/core/EventDispatcher.h"
#include "frost/render/ProgramState.h"
#include "frost/render/ShaderProgram.h"
#include "frost/render/Sprite.h"
#include "frost/render/TextureCache.h"
#include "frost/render/RenderFixture.h"

namespace {

using effecttest::uniformFloat;
using effecttest::uniformVec4;
using frost::Rgb8;
using frost::Rgba8;

// Stands in for the main loop: rebuilds the graphics when told the context was lost.
struct RestoringSink : frost::BackendEvents {
    // Lets loseAndRestoreContext check that the loss was really delivered, as the checks after a
    // loss would prove nothing without one.
    bool lost = false;
    void touch(frost::TouchPhase, int, frost::Vec2) override {}
    void key(frost::KeyCode, bool) override {}
    void focusLost() override {}
    void focusGained() override {}
    // The graphics are rebuilt inside the event itself, so they are ready for the next frame by
    // the time pollEvents returns.
    void contextLost() override {
        lost = true;
        frost::GlRenderer::restoreGraphics();
    }
    void resized(int, int) override {}
    void quit() override {}
};

// (channel moved towards flash by t x alpha), on the black background.
int flashed(int channel, int flash, float t, float alpha) {
    // Half-transparent red 100 under a full green flash gives 100 - 100 x 128/255, rounded to 50,
    // and its green becomes 128. At half time the pair is 75 and 64.
    return static_cast<int>(std::lround(channel + (flash - channel) * t * alpha));
}

class ShaderRenderTest : public frost::test::RenderTest {
protected:
    // The texture cache is shared by the whole process and outlives the fixture, so it is emptied
    // here to keep one test's pictures from reaching the next.
    void TearDown() override {
        RenderTest::TearDown();
        frost::textureCache()->removeAll();
    }
    // The pictures are 20 x 20 and the tests place them 100 apart, so they never overlap and each
    // probed pixel belongs to one square.
    frost::Sprite* addSquare(const std::string& file, float x, float y) {
        frost::Sprite* sprite = frost::Sprite::create(file);
        sprite->setPosition({x, y});
        scene()->addChild(sprite);
        return sprite;
    }
    // The loss is only simulated by the first call; the sink hears of it, and restores the
    // graphics, during pollEvents. A failed ASSERT leaves this helper but not the test that called
    // it.
    void loseAndRestoreContext() {
        ASSERT_TRUE(backend_->simulateContextLoss());
        RestoringSink sink;
        backend_->pollEvents(sink);
        ASSERT_TRUE(sink.lost);
    }
};

TEST_F(ShaderRenderTest, FlashMovesVisiblePixelsByTimeAndAlphaAndSurvivesAContextLoss) {
    const std::string opaque = frost::test::writeSolidPng("effect_opaque.png", 20, 20, {100, 60, 20, 255});
    // Half-transparent red: premultiplied to (100, 0, 0, 128) and drawn over black.
    const std::string half = frost::test::writeSolidPng("effect_half.png", 20, 20, {200, 0, 0, 128});
    const std::string clear = frost::test::writeSolidPng("effect_clear.png", 20, 20, {0, 0, 0, 0});
    FlashShaderNode* rawFlash = FlashShaderNode::create({0, 255, 0});
    ASSERT_NE(rawFlash, nullptr);
    // The node is never put into the scene, so the test owns it and deletes it itself.
    std::unique_ptr<FlashShaderNode> flash(rawFlash);
    // All three squares share the one node's program state, so a single updateFlashColor changes
    // them together.
    for (auto [file, x] : {std::pair{opaque, 100.0f}, std::pair{half, 200.0f}, std::pair{clear, 300.0f}}) {
        addSquare(file, x, 100)->setProgramState(flash->getGLProgramState());
    }
    const float alpha = 128 / 255.0f;
    const int halfRed = 100;  // what the half-transparent square shows unflashed

    struct Case { float t; Rgba8 opaque, half; };
    // Opaque pixels take the full mix: at 0.5, green goes from 60 halfway to 255, which is 157.5
    // and rounds to 158. The half-transparent square moves only by its alpha's share of that.
    const Case cases[] = {
        {0, {100, 60, 20, 255}, {halfRed, 0, 0, 255}},
        {1, {0, 255, 0, 255}, {uint8_t(flashed(halfRed, 0, 1, alpha)), uint8_t(flashed(0, 255, 1, alpha)), 0, 255}},
        {0.5f, {50, 158, 10, 255},
         {uint8_t(flashed(halfRed, 0, 0.5f, alpha)), uint8_t(flashed(0, 255, 0.5f, alpha)), 0, 255}},
    };
    // The same cases run before and after the loss, so a rebuilt program has to give the same
    // pixels, with the flash colour that was set only once at creation.
    auto checkAll = [&](const char* when) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << when << ", flashTime " << c.t);
            flash->updateFlashColor(c.t);
            frame();
            EXPECT_PIXEL(at(100, 100), c.opaque);
            EXPECT_PIXEL(at(200, 100), c.half);
            EXPECT_PIXEL(at(300, 100), (Rgba8{0, 0, 0, 255})) << "transparent pixels stay as they are";
        }
    };
    checkAll("before the loss");
    loseAndRestoreContext();
    checkAll("after the loss");
}

TEST_F(ShaderRenderTest, LightingMultipliesAndAddsAndSurvivesAContextLoss) {
    const std::string grey = frost::test::writeSolidPng("effect_grey.png", 20, 20, {100, 100, 100, 255});
    const std::string half = frost::test::writeSolidPng("effect_half_grey.png", 20, 20, {200, 200, 200, 128});
    // The first colour is added and the second multiplies, with 255 standing for 1. Adding 0 and
    // multiplying by 255 therefore changes nothing.
    std::unique_ptr<LightingShaderNode> identity(LightingShaderNode::create({0, 0, 0}, {255, 255, 255, 255}));
    std::unique_ptr<LightingShaderNode> tinted(LightingShaderNode::create({0, 0, 100}, {128, 255, 0, 255}));
    // All four channels halved; the add colour is weighted by the alpha
    // before the multiplication.
    std::unique_ptr<LightingShaderNode> faded(LightingShaderNode::create({0, 100, 0}, {128, 128, 128, 128}));
    ASSERT_TRUE(identity && tinted && faded);
    addSquare(grey, 100, 100)->setProgramState(identity->getGLProgramState());
    addSquare(grey, 200, 100)->setProgramState(tinted->getGLProgramState());
    addSquare(grey, 300, 100)->setProgramState(faded->getGLProgramState());
    addSquare(half, 400, 100)->setProgramState(identity->getGLProgramState());
    // Drawn without a lighting state, this square is the reference for the identity, so blending
    // and rounding need not be worked out by hand.
    addSquare(half, 500, 100);  // the same picture drawn plainly

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        frame();
        EXPECT_PIXEL(at(100, 100), (Rgba8{100, 100, 100, 255}));
        // Grey 100 times (128, 255, 0) / 255 is (50, 100, 0), and the added blue of 100 makes it
        // (50, 100, 100).
        EXPECT_PIXEL(at(200, 100), (Rgba8{50, 100, 100, 255}));
        // Every channel halved (alpha too, showing the black background
        // through), then green 100 added at the full alpha the pixel had.
        EXPECT_PIXEL(at(300, 100), (Rgba8{50, 150, 50, 255}));
        EXPECT_PIXEL(at(400, 100), at(500, 100)) << "the identity leaves semi-transparent pixels alone";
    };
    check("before the loss");
    loseAndRestoreContext();
    check("after the loss");
    // Red rises from 50 to the full 100, green is multiplied away and the added blue is gone while
    // the multiplied blue returns, so both uniforms must have been replaced.
    tinted->setLighting({0, 0, 0}, {255, 0, 255, 255});
    frame();
    EXPECT_PIXEL(at(200, 100), (Rgba8{100, 0, 100, 255})) << "new values reach the rebuilt program";
}

TEST_F(ShaderRenderTest, FlashActionDrawsTheFlashAtItsMiddleAndThePlainSpriteAfterwards) {
    const std::string grey = frost::test::writeSolidPng("effect_flash_grey.png", 20, 20, {100, 100, 100, 255});
    frost::Sprite* sprite = addSquare(grey, 100, 100);
    frame();  // the scene is running from here on, so the action steps from the next frame
    sprite->runAction(ActionFlash::create(0.4f, {255, 0, 0}));
    // Thirteen frames count 12/60 s, half of the 0.4 s duration, where the opaque grey is replaced
    // by the flash colour entirely.
    for (int i = 0; i < 13; ++i) frame();  // 0.2 s counted: full flash
    EXPECT_PIXEL(at(100, 100), (Rgba8{255, 0, 0, 255}));
    loseAndRestoreContext();
    frame();  // 0.2 s + 1/60: just past the top
    // With 13/60 s counted the intensity is 11/12: red is 100 + 155 x 11/12, about 242, and the
    // other channels are 100 - 100 x 11/12, about 8. The running action therefore keeps its time
    // across the loss.
    EXPECT_PIXEL(at(100, 100), (Rgba8{242, 8, 8, 255}));
    // These are frames 15 to 26; the flash reaches 0.4 s on frame 25, so the last one draws the
    // plain sprite.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_PIXEL(at(100, 100), (Rgba8{100, 100, 100, 255}));
}

// Sources are only compiled for real with a context, so a broken one shows here.
TEST_F(ShaderRenderTest, BrokenSourceGivesNoProgramState) {
    // Catches the log from here on, so that the expected build error can be checked below.
    frost::LogCapture log;
    ShaderNode broken;
    EXPECT_FALSE(broken.initGLProgramState2("void main() { this is not glsl; }"));
    EXPECT_EQ(broken.getGLProgramState(), nullptr);
    EXPECT_TRUE(log.contains("the effect shader does not build"));
}

// ---- shader nodes without drawing ----

class ShaderNodeTest : public enginetest::SceneTest {};

TEST_F(ShaderNodeTest, ListensForTheRestoredContextFromConstructionToDestruction) {
    frost::EventDispatcher* dispatcher = runner()->eventDispatcher();
    // Counted relative to what the running engine has registered already, so the test does not
    // depend on that number.
    const size_t before = dispatcher->listenerCount();
    {
        // Constructing the node is enough to register its listener; no shader has been built by
        // this test at that point.
        FlashShaderNode flash;
        EXPECT_EQ(dispatcher->listenerCount(), before + 1);
    }
    EXPECT_EQ(dispatcher->listenerCount(), before);

    // A reset dispatcher does not leave the node with a dangling listener.
    auto node = std::make_unique<LightingShaderNode>();
    // The dispatcher drops the listener first and the node is destroyed afterwards, so the
    // destructor must cope with a listener that is no longer registered.
    dispatcher->removeAllListeners();
    node.reset();
    EXPECT_EQ(dispatcher->listenerCount(), 0u);
}

// initGLProgramState2 takes the shader source itself, while initGLProgramState takes the name of a
// file holding it. Either way the node keeps the source it was built from, and a failed build
// leaves it without a program state.
TEST_F(ShaderNodeTest, BuildsFromSourceOrFile) {
    frost::LogCapture log;
    ShaderNode fromSource;
    EXPECT_EQ(fromSource.getGLProgramState(), nullptr);
    ASSERT_TRUE(fromSource.initGLProgramState2(nsEffectShaders::LIGHTING_FRAG));
    ASSERT_NE(fromSource.getGLProgramState(), nullptr);
    EXPECT_EQ(fromSource.getFragmentSource(), nsEffectShaders::LIGHTING_FRAG);
    EXPECT_EQ(fromSource.getGLProgramState()->program()->fragmentSource(), nsEffectShaders::LIGHTING_FRAG);

    const std::string file = frost::test::scratchDir() + "effect_flash.fsh";
    // The source is written out and read back through the game's file system, so the file must
    // hold exactly the built-in text for the comparison below to succeed.
    ASSERT_TRUE(frost::FileSystem::instance()->writeText(file, nsEffectShaders::FLASH_FRAG));
    ShaderNode fromFile;
    EXPECT_TRUE(fromFile.initGLProgramState(file));
    EXPECT_EQ(fromFile.getFragmentSource(), nsEffectShaders::FLASH_FRAG);

    ShaderNode missing;
    // A missing file is reported by the return value and in the log, and the state stays null, so
    // callers have to check before they use it.
    EXPECT_FALSE(missing.initGLProgramState(frost::test::scratchDir() + "no_such_shader.fsh"));
    EXPECT_EQ(missing.getGLProgramState(), nullptr);
    EXPECT_TRUE(log.contains("no shader source"));
}

TEST_F(ShaderNodeTest, ColoursReachTheUniformsAsFractions) {
    // Each channel is divided by 255, so 51 becomes 0.2 and, further down, 102 becomes 0.4.
    std::unique_ptr<FlashShaderNode> flash(FlashShaderNode::create({255, 51, 0}));
    ASSERT_NE(flash, nullptr);
    flash->updateFlashColor(0.25f);
    const frost::ProgramState* state = flash->getGLProgramState();
    const frost::Vec4 color = uniformVec4(state, "flashColor");
    EXPECT_FLOAT_EQ(color.x, 1.0f);
    EXPECT_FLOAT_EQ(color.y, 0.2f);
    EXPECT_FLOAT_EQ(color.z, 0.0f);
    EXPECT_FLOAT_EQ(uniformFloat(state, "flashTime"), 0.25f);

    std::unique_ptr<LightingShaderNode> lighting(LightingShaderNode::create({0, 255, 102}, {51, 0, 255, 102}));
    ASSERT_NE(lighting, nullptr);
    // The values differ in every channel, so swapped channels or swapped colours would show. Had a
    // uniform never been set, the helper would return -1 in each component and the checks would
    // fail.
    const frost::Vec4 mul = uniformVec4(lighting->getGLProgramState(), "lightingMul");
    const frost::Vec4 add = uniformVec4(lighting->getGLProgramState(), "lightingAdd");
    EXPECT_EQ(mul, (frost::Vec4{0.2f, 0, 1, 0.4f}));
    EXPECT_FLOAT_EQ(add.x, 0);
    EXPECT_FLOAT_EQ(add.y, 1);
    EXPECT_FLOAT_EQ(add.z, 0.4f);
}

// ---- the trail ----

class TrailTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = startScene();
    }
    frost::Scene* scene = nullptr;
};

// Both helpers read the uniforms from the trail's own shader node, so they see what is drawn and
// not just the colours the node remembers.
frost::Vec4 mulOf(SpriteTrailNode* trail) { return uniformVec4(trail->getShader()->getGLProgramState(), "lightingMul"); }
frost::Vec4 addOf(SpriteTrailNode* trail) { return uniformVec4(trail->getShader()->getGLProgramState(), "lightingAdd"); }

TEST_F(TrailTest, ColoursMoveFromStartToEndAndTheTrailRemovesItselfAtTheEnd) {
    SpriteTrailNode* trail = SpriteTrailNode::create(1, {0, 0, 0}, {255, 255, 255, 255}, {200, 100, 0}, {55, 255, 0, 55});
    ASSERT_NE(trail, nullptr);
    // The trail takes itself out of the scene at its end; without this guard it could be freed
    // before the last checks read it.
    frost::RetainGuard<SpriteTrailNode> hold(trail);
    EXPECT_EQ(trail->programStateObject(), trail->getShader()->getGLProgramState());
    scene->addChild(trail);
    // A child is added only to show that the trail also drops its children when it ends.
    trail->addChild(frost::Sprite::create());

    trail->update(5);  // the first update counts no time
    EXPECT_FLOAT_EQ(trail->getElapsed(), 0);
    EXPECT_EQ(mulOf(trail), (frost::Vec4{1, 1, 1, 1}));
    EXPECT_EQ(addOf(trail), (frost::Vec4{0, 0, 0, 0}));

    // A quarter of the 1 s duration is now counted: the added red is 200 x 0.25 = 50, and the
    // multiplied blue is 255 - 63.75, cut to 191. This direct call counts its time like update
    // does, which is why three more updates reach the end.
    trail->updateNode(0.25f);
    EXPECT_EQ(trail->getShader()->getAddColor(), (Rgb8{50, 25, 0}));
    EXPECT_EQ(trail->getShader()->getMultiplyColor(), (Rgba8{205, 255, 191, 205}));
    trail->update(0.25f);
    trail->update(0.25f);
    // At 0.75 s the trail must still be in the scene with its child, so the removal below belongs
    // to the end and not to an earlier step.
    EXPECT_EQ(trail->parent(), scene);
    EXPECT_EQ(trail->childCount(), 1u);

    trail->update(0.25f);  // fifth update: 1 s counted
    // The end colours are set before the trail leaves the scene, so the last step lands on them
    // exactly.
    EXPECT_EQ(trail->getShader()->getAddColor(), (Rgb8{200, 100, 0}));
    EXPECT_EQ(trail->getShader()->getMultiplyColor(), (Rgba8{55, 255, 0, 55}));
    EXPECT_EQ(trail->parent(), nullptr);
    EXPECT_EQ(trail->childCount(), 0u);
}

TEST_F(TrailTest, ScheduledTrailDisappearsOnItsOwnAndAZeroDurationEndsAtOnce) {
    // No guard is held here, so the trail may be freed when it removes itself. The test therefore
    // looks at the scene's child count and leaves the pointer alone after the last frame.
    SpriteTrailNode* trail = SpriteTrailNode::create(0.1f, {0, 0, 0}, {255, 255, 255, 255}, {0, 0, 0}, {0, 0, 0, 0});
    scene->addChild(trail);
    // Only now does the scene's frame loop call update; the test above calls it by hand instead.
    trail->enableUpdate();
    frames(6);  // the first update counts nothing: five frames = 5/60 s
    EXPECT_EQ(scene->childCount(), 1u);
    // The seventh frame brings the count to 6/60 s, the whole 0.1 s.
    frames(1);
    EXPECT_EQ(scene->childCount(), 0u);

    SpriteTrailNode* instant = SpriteTrailNode::create(0, {9, 9, 9}, {0, 0, 0, 0}, {1, 2, 3}, {4, 5, 6, 7});
    frost::RetainGuard<SpriteTrailNode> hold(instant);
    scene->addChild(instant);
    // With a duration of 0 even the first update, which counts no time, is already the end.
    instant->update(effecttest::FRAME);
    EXPECT_EQ(instant->parent(), nullptr);
    EXPECT_EQ(instant->getShader()->getAddColor(), (Rgb8{1, 2, 3})) << "the end colours, not a division by zero";
}

// A picture that cannot be loaded makes create return nullptr and name the file in the log, so
// callers must check the result before adding it to a scene.
TEST_F(TrailTest, MissingPictureGivesNoTrail) {
    frost::LogCapture log;
    EXPECT_EQ(SpriteTrailNode::create("no/such/picture.png", 1, {}, {}, {}, {}), nullptr);
    EXPECT_TRUE(log.contains("no trail from no/such/picture.png"));
}

}  // namespace
