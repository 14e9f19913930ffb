/*
 * Draws small scenes through the GL renderer and checks the pixels and the counters that come out.
 * A test adds nodes to the fixture's scene and calls frame(); each node's draw() queues a quad or
 * a custom command on the GlRenderer, and the test then reads back single pixels, a screenshot or
 * lastFrameStats(). The counters describe the last frame, so they are read after frame() and
 * before the next one. Textures sit in a RetainGuard for the length of a test, because the quad
 * nodes hold plain pointers to them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "frost/core/Node.h"
#include "frost/render/ProgramCache.h"
#include "frost/render/ProgramState.h"
#include "frost/render/Texture.h"

namespace frost::test {
namespace {

// Queues one quad covering `rect` (design points) with a whole texture.
class QuadNode : public Node {
public:
    static QuadNode* create(Texture* texture, Rect rect, BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED) {
        auto* node = new QuadNode();
        node->init();
        node->texture_ = texture;
        node->rect_ = rect;
        node->blend_ = blend;
        return autoreleased(node);
    }
    void draw(Renderer* renderer, const AffineTransform& world) override {
        GlRenderer* gl = GlRenderer::from(renderer);
        if (!gl) return;
        const Rgba8 c{255, 255, 255, 255};
        const Rect& r = rect_;
        // The minY corners get v = 1 and the maxY corners v = 0: y grows upwards in design points,
        // while the first row of a texture's bytes lies at v = 0. The corners are already in world
        // space when queued, so quads of different nodes need no transform of their own.
        SpriteQuad q{{world.transformPoint({r.minX(), r.minY()}), c, {0, 1}},
                     {world.transformPoint({r.maxX(), r.minY()}), c, {1, 1}},
                     {world.transformPoint({r.minX(), r.maxY()}), c, {0, 0}},
                     {world.transformPoint({r.maxX(), r.maxY()}), c, {1, 0}}};
        // getOrCreate gives the one shared state of the standard program, so two of these quads
        // can differ only in texture, blend and corners. The batching test relies on that.
        gl->addQuads(texture_, ProgramState::getOrCreate(standardSpriteProgram()), blend_, &q, 1);
    }

private:
    Texture* texture_ = nullptr;  // the test keeps it
    Rect rect_;
    BlendFunc blend_;
};

Texture* solidTexture(Rgba8 c) {
    const unsigned char rgba[] = {c.r, c.g, c.b, c.a};
    Texture* texture = Texture::create();
    // An ASSERT would not compile here, since it returns without a value; a failed upload is
    // recorded and the test goes on.
    EXPECT_TRUE(texture->initWithRgba(rgba, 1, 1));
    return texture;
}

using GlRendererTest = RenderTest;

TEST_F(GlRendererTest, DesignRectangleIsStretchedOntoAWindowOfAnotherShape) {
    startWindow(384, 960);  // half as wide, twice as high as the design
    RetainGuard<Texture> white(solidTexture({255, 255, 255, 255}));
    scene()->addChild(QuadNode::create(white.get(), {100, 100, 100, 50}));
    frame();
    // Design (100..200, 100..150) lands on pixels x 50..100, y 200..300.
    EXPECT_PIXEL(renderer().pixel(51, 201), (Rgba8{255, 255, 255, 255}));
    // The probes stay one or two pixels away from each edge, so rounding at the border cannot
    // decide the result.
    EXPECT_PIXEL(renderer().pixel(98, 298), (Rgba8{255, 255, 255, 255}));
    EXPECT_PIXEL(renderer().pixel(48, 250), (Rgba8{0, 0, 0, 255}));
    EXPECT_PIXEL(renderer().pixel(75, 302), (Rgba8{0, 0, 0, 255}));
    EXPECT_PIXEL(renderer().pixel(102, 250), (Rgba8{0, 0, 0, 255}));
}

TEST_F(GlRendererTest, ConsecutiveQuadsOfOneKindAreOneDrawCall) {
    RetainGuard<Texture> red(solidTexture({255, 0, 0, 255}));
    RetainGuard<Texture> blue(solidTexture({0, 0, 255, 255}));
    struct Case {
        const char* name;
        std::function<Texture*(int)> texture;
        std::function<BlendFunc(int)> blend;
        long drawCalls;
    };
    // The expected count is the number of runs of equal texture and blend in drawing order. With i
    // < 50 red and the rest blue there are 2 runs; with i % 2 the texture changes at every quad,
    // which gives 100.
    const std::vector<Case> cases = {
        {"same texture and blend", [&](int) { return red.get(); }, [](int) { return BlendFunc::ALPHA_PREMULTIPLIED; }, 1},
        {"two runs of textures", [&](int i) { return i < 50 ? red.get() : blue.get(); },
         [](int) { return BlendFunc::ALPHA_PREMULTIPLIED; }, 2},
        {"alternating textures", [&](int i) { return i % 2 ? red.get() : blue.get(); },
         [](int) { return BlendFunc::ALPHA_PREMULTIPLIED; }, 100},
        {"blend changes once", [&](int) { return red.get(); },
         [](int i) { return i < 30 ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ADDITIVE; }, 2},
    };
    for (const Case& c : cases) {
        // Without this the second case would draw 200 quads, its own and those of the case before.
        scene()->removeAllChildren();
        for (int i = 0; i < 100; ++i)
            scene()->addChild(QuadNode::create(c.texture(i), {float(i % 10) * 10, float(i / 10) * 10, 8, 8}, c.blend(i)));
        frame();
        EXPECT_EQ(renderer().lastFrameStats().quads, 100) << c.name;
        EXPECT_EQ(renderer().lastFrameStats().drawCalls, c.drawCalls) << c.name;
    }
}

TEST_F(GlRendererTest, CustomCommandsRunInDrawingOrderAndSplitBatches) {
    RetainGuard<Texture> red(solidTexture({255, 0, 0, 255}));
    // Red quad, then a green triangle pair over its right half, then red again
    // further right: three draws, and the green covers the first quad.
    scene()->addChild(QuadNode::create(red.get(), {0, 0, 200, 100}));
    struct Cover : Node {
        void draw(Renderer* renderer, const AffineTransform&) override {
            GlRenderer* gl = GlRenderer::from(renderer);
            if (!gl) return;
            gl->addCustomCommand([](GlRenderer& r) {
                const Rgba8 g{0, 255, 0, 255};
                // Two triangles that together fill x 100..200, y 0..100. The world transform is
                // ignored, so these numbers are design points as they stand.
                const ColorVertex v[] = {{{100, 0}, g}, {{200, 0}, g}, {{100, 100}, g},
                                         {{200, 100}, g}, {{100, 100}, g}, {{200, 0}, g}};
                r.drawColorTriangles(v, 6, BlendFunc::ALPHA_PREMULTIPLIED);
            });
        }
    };
    auto* cover = new Cover();
    cover->init();
    scene()->addChild(autoreleased(cover));
    scene()->addChild(QuadNode::create(red.get(), {300, 0, 50, 50}));
    frame();
    // The two red quads share texture, state and blend and would be one draw call if they were
    // neighbours. The command between them forces the first batch out before the triangles: red,
    // green, red makes 3.
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 3);
    EXPECT_EQ(renderer().lastFrameStats().customCommands, 1);
    EXPECT_PIXEL(at(50, 50), (Rgba8{255, 0, 0, 255}));
    EXPECT_PIXEL(at(150, 50), (Rgba8{0, 255, 0, 255}));
    EXPECT_PIXEL(at(320, 20), (Rgba8{255, 0, 0, 255}));
}

TEST_F(GlRendererTest, ScreenshotIsAPngOfTheFramebufferTopRowFirst) {
    RetainGuard<Texture> red(solidTexture({255, 0, 0, 255}));
    scene()->addChild(QuadNode::create(red.get(), {0, 440, 768, 40}));  // a band along the top
    frame();
    const std::string path = scratchDir() + "screenshot.png";
    ASSERT_TRUE(renderer().saveScreenshot(path));
    Image image;
    ASSERT_TRUE(image.initWithFile(path));
    ASSERT_EQ(image.width(), 768);
    ASSERT_EQ(image.height(), 480);
    const auto& p = image.pixels();
    EXPECT_EQ(p[0], 255);                            // top-left is red
    // Rows are 768 pixels of 4 bytes, so the last row, 479, starts at byte 479 * 768 * 4 =
    // 1471488. A picture stored bottom row first would have the red band here.
    EXPECT_EQ(p[(479 * 768) * 4], 0);                // bottom-left is black
    EXPECT_EQ(p[(479 * 768) * 4 + 3], 255);          // and opaque
}

TEST_F(GlRendererTest, NothingIsQueuedOutsideAFrameAndCountersReset) {
    RetainGuard<Texture> red(solidTexture({255, 0, 0, 255}));
    const SpriteQuad q{};
    // Called before frame(), so this quad must be dropped and not carried over into the frame that
    // follows, whose scene is empty.
    renderer().addQuads(red.get(), ProgramState::getOrCreate(standardSpriteProgram()), BlendFunc{}, &q, 1);
    frame();
    EXPECT_EQ(renderer().lastFrameStats().quads, 0);
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 0);
}

}  // namespace
}  // namespace frost::test
