// Headless runs without GL (the core's headless backend, no renderer): the
// render room's nodes must still be made, laid out and visited, and draw
// normally once a context exists.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "frost/core/HeadlessBackend.h"
#include "frost/render/ClippingNode.h"
#include "frost/render/ColorLayer.h"
#include "frost/render/DrawNode.h"
#include "frost/render/GlContext.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/render/ProgramState.h"
#include "frost/render/ShaderProgram.h"
#include "frost/render/Shaders.h"
#include "frost/render/Sprite.h"
#include "frost/render/TextureCache.h"

namespace frost::test {
namespace {

TEST(NoContextTest, NodesWorkWithoutGlAndDrawOnceAContextExists) {
    SceneRunner* runner = SceneRunner::instance();
    runner->purge();
    ASSERT_FALSE(GlContext::available());
    const std::string file = writeSolidPng("nocontext.png", 30, 30, {0, 0, 255, 255});

    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(30, 30));
    sprite->setPosition({100, 100});
    NineSliceSprite* panel = NineSliceSprite::create(file, Rect(10, 10, 10, 10));
    ASSERT_NE(panel, nullptr);
    panel->setContentSize({80, 40});
    EXPECT_EQ(panel->sliceQuads().size(), 9u);
    DrawNode* shape = DrawNode::create();
    shape->drawSolidRect({0, 0}, {50, 50}, RgbaF{1, 0, 0, 1});
    ClippingNode* clip = ClippingNode::create(shape);
    clip->addChild(ColorLayer::create({0, 255, 0, 255}));
    // A game program made before any context: kept and built on first use.
    ShaderProgram* program = ShaderProgram::create(shaders::SPRITE_VERT_NO_MVP, shaders::SPRITE_FRAG);
    ASSERT_NE(program, nullptr);
    ProgramState::getOrCreate(program)->setUniform("u_unused", 1.0f);
    panel->setProgram(program);
    for (Node* n : std::initializer_list<Node*>{sprite, panel, clip}) scene->addChild(n);
    runner->runFirstScene(scene);

    HeadlessBackend headless;
    ASSERT_TRUE(headless.start(ContextAttributes{}, "no gl", 768, 480));
    for (int i = 0; i < 3; ++i) runner->runFrame(1.0f / 60);  // visited with no renderer
    EXPECT_EQ(runner->runningScene(), scene);

    // Now a context: the same nodes draw (textures upload, programs build).
    {
        SdlBackend backend(SdlBackend::Mode::HEADLESS);
        ASSERT_TRUE(backend.start(ContextAttributes{}, "late gl", 768, 480));
        runner->runFrame(1.0f / 60);
        EXPECT_EQ(backend.renderer()->lastFrameStats().quads, 1 + 9);
        EXPECT_TRUE(program->isLinked());
        EXPECT_PIXEL(backend.renderer()->pixelAtDesign({100, 100}), (Rgba8{0, 0, 255, 255}));
        EXPECT_PIXEL(backend.renderer()->pixelAtDesign({25, 25}), (Rgba8{0, 255, 0, 255}));
        EXPECT_PIXEL(backend.renderer()->pixelAtDesign({60, 25}), (Rgba8{0, 0, 0, 255}));
        runner->purge();
        backend.shutdown();
    }
    textureCache()->removeAll();
}

}  // namespace
}  // namespace frost::test
