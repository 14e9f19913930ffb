// Nine-slice sprites, clipping nodes, draw nodes and colour layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "frost/render/ClippingNode.h"
#include "frost/render/ColorLayer.h"
#include "frost/render/DrawNode.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"

namespace frost::test {
namespace {

const Rgba8 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, YELLOW{255, 255, 0, 255},
    BLACK{0, 0, 0, 255}, WHITE{255, 255, 255, 255};

class ShapeTest : public RenderTest {
protected:
    void TearDown() override {
        RenderTest::TearDown();
        textureCache()->removeAll();
    }

    // 30 x 30 with 10-point caps: red corners, green top and bottom edges,
    // yellow left and right edges, a blue centre.
    std::string writeFramePicture() {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
                const Rgba8 c = edgeX && edgeY ? RED : edgeY ? GREEN : edgeX ? YELLOW : BLUE;
                appendPixel(rgba, c);
            }
        return writePng("frame30.png", 30, 30, rgba);
    }

    NineSliceSprite* nineSlice(Size size, Vec2 lowerLeft) {
        NineSliceSprite* s = NineSliceSprite::create(writeFramePicture(), Rect(10, 10, 10, 10));
        EXPECT_NE(s, nullptr);
        s->texture()->setSmooth(false);
        s->setAnchor({0, 0});
        s->setPosition(lowerLeft);
        s->setContentSize(size);
        return s;
    }
};

TEST_F(ShapeTest, NineSliceKeepsItsCornersAndStretchesTheRest) {
    NineSliceSprite* s = nineSlice({200, 100}, {100, 100});
    EXPECT_EQ(s->contentSize(), Size(200, 100));  // applies at once
    EXPECT_EQ(s->sliceQuads().size(), 9u);
    scene()->addChild(s);
    frame();
    // Corners stay 10 x 10 points.
    EXPECT_PIXEL(at(100 + 8, 100 + 8), RED);
    EXPECT_PIXEL(at(100 + 12, 100 + 5), GREEN);
    EXPECT_PIXEL(at(100 + 5, 100 + 12), YELLOW);
    EXPECT_PIXEL(at(300 - 8, 200 - 8), RED);
    EXPECT_PIXEL(at(300 - 12, 200 - 5), GREEN);
    EXPECT_PIXEL(at(300 - 5, 200 - 12), YELLOW);
    EXPECT_PIXEL(at(300 - 8, 100 + 8), RED);
    EXPECT_PIXEL(at(100 + 8, 200 - 8), RED);
    // Edges and centre stretch.
    EXPECT_PIXEL(at(200, 100 + 5), GREEN);
    EXPECT_PIXEL(at(100 + 5, 150), YELLOW);
    EXPECT_PIXEL(at(200, 150), BLUE);
    EXPECT_PIXEL(at(200, 203), BLACK);

    // Simple rendering scales the whole picture instead.
    s->setRenderingType(NineSliceRendering::SIMPLE);
    EXPECT_EQ(s->sliceQuads().size(), 1u);
    frame();
    EXPECT_PIXEL(at(100 + 12, 100 + 12), RED);  // the corner is 200/3 x 100/3 now
    EXPECT_PIXEL(at(200, 150), BLUE);
}

TEST_F(ShapeTest, NineSliceCapsShrinkProportionallyWhenTooSmall) {
    NineSliceSprite* s = nineSlice({10, 40}, {100, 100});  // width below the 20 points of caps
    scene()->addChild(s);
    frame();
    // Horizontally the caps are 5 points each and there is no centre.
    const auto& quads = s->sliceQuads();
    float maxX = 0;
    for (const SpriteQuad& q : quads) maxX = std::max(maxX, q.tr.position.x);
    EXPECT_FLOAT_EQ(maxX, 10);
    EXPECT_EQ(quads.size(), 6u);  // the centre column vanished
    EXPECT_PIXEL(at(102, 102), RED);
    EXPECT_PIXEL(at(108, 138), RED);
    EXPECT_PIXEL(at(102, 120), YELLOW);
    EXPECT_PIXEL(at(108, 120), YELLOW);

    // A new size applies before the next frame.
    s->setContentSize({60, 60});
    EXPECT_EQ(s->sliceQuads().size(), 9u);
}

TEST_F(ShapeTest, ClippingNodeDrawsChildrenOnlyInsideItsStencil) {
    // A triangle stencil in the clipping node's coordinates; the node sits at (100, 100).
    DrawNode* stencil = DrawNode::create();
    const Vec2 triangle[] = {{0, 0}, {200, 0}, {0, 200}};
    stencil->drawPolygon(triangle, 3, RgbaF{1, 1, 1, 1}, 0, RgbaF{});
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition({100, 100});
    clip->addChild(ColorLayer::create({0, 255, 0, 255}, 300, 300));
    scene()->addChild(clip);
    frame();
    EXPECT_PIXEL(at(120, 120), GREEN);  // inside the triangle
    EXPECT_PIXEL(at(250, 250), BLACK);  // inside the layer, outside the triangle
    EXPECT_PIXEL(at(90, 120), BLACK);   // left of the clipping node
    EXPECT_PIXEL(at(380, 380), BLACK);

    // Nested clips keep only what both let through, and drawing after the
    // clip is not clipped.
    DrawNode* band = DrawNode::create();
    band->drawSolidRect({0, 0}, {300, 40}, RgbaF{1, 1, 1, 1});
    ClippingNode* inner = ClippingNode::create(band);
    inner->addChild(ColorLayer::create({255, 0, 0, 255}, 300, 300));
    clip->addChild(inner);
    ColorLayer* after = ColorLayer::create({0, 0, 255, 255}, 50, 50);
    after->setPosition({600, 400});
    scene()->addChild(after);
    frame();
    EXPECT_PIXEL(at(120, 120), RED);    // in the triangle and the band
    EXPECT_PIXEL(at(120, 160), GREEN);  // in the triangle, above the band
    EXPECT_PIXEL(at(330, 120), BLACK);  // in the band, outside the triangle
    EXPECT_PIXEL(at(620, 420), BLUE);
}

TEST_F(ShapeTest, DrawNodeFillsConcavePolygonsWithABorder) {
    DrawNode* node = DrawNode::create();
    // An L shape (concave), clockwise, with a 4-point yellow border.
    const Vec2 l[] = {{0, 0}, {0, 100}, {40, 100}, {40, 40}, {100, 40}, {100, 0}};
    node->drawPolygon(l, 6, RgbaF{0, 0, 1, 1}, 4, RgbaF{1, 1, 0, 1});
    node->setPosition({100, 100});
    scene()->addChild(node);
    frame();
    EXPECT_PIXEL(at(120, 120), BLUE);
    EXPECT_PIXEL(at(120, 180), BLUE);
    EXPECT_PIXEL(at(180, 120), BLUE);
    EXPECT_PIXEL(at(170, 170), BLACK);  // the notch of the L
    EXPECT_PIXEL(at(120, 200), YELLOW);  // on the top edge
    EXPECT_PIXEL(at(100, 150), YELLOW);  // on the left edge
    EXPECT_PIXEL(at(140, 170), YELLOW);  // on the inner edge
    EXPECT_PIXEL(at(120, 204), BLACK);

    // Opacity dims the geometry like any node.
    node->setOpacity(0);
    frame();
    EXPECT_PIXEL(at(120, 120), BLACK);
}

TEST_F(ShapeTest, ColorLayerIsPlacedByItsLowerLeftCornerWithItsAlphaAsOpacity) {
    scene()->addChild(ColorLayer::create(WHITE));  // the window's size
    ColorLayer* veil = ColorLayer::create({128, 128, 128, 100}, 100, 50);
    EXPECT_EQ(veil->opacity(), 100);
    veil->setPosition({200, 100});
    scene()->addChild(veil);
    frame();
    // 128 x 100/255 + 255 x (1 - 100/255)
    EXPECT_PIXEL(at(250, 125), (Rgba8{205, 205, 205, 255}));
    EXPECT_PIXEL(at(195, 125), WHITE);
    EXPECT_PIXEL(at(250, 155), WHITE);
    EXPECT_PIXEL(at(5, 475), WHITE);
}

}  // namespace
}  // namespace frost::test
