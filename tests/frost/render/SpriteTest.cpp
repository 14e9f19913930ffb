/*
 * Draws small pictures through real sprites and compares the pixels that come out with values
 * worked out by hand. A test writes its PNG files into the scratch directory, builds sprites from
 * them, adds them to the scene, calls frame() and then samples the result in design points through
 * at(). Other tests need no drawing and check what the sprite, texture cache, image decoder or
 * animation reports. Textures come from one shared cache, which is emptied after each test. A
 * LogCapture must be in place before the call whose message a test looks for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "frost/base/Log.h"
#include "frost/render/Animation.h"
#include "frost/render/ColorLayer.h"
#include "frost/render/Sprite.h"
#include "frost/render/SpriteFrame.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"

namespace frost::test {
namespace {

class SpriteTest : public RenderTest {
protected:
    void TearDown() override {
        RenderTest::TearDown();
        textureCache()->removeAll();
    }
    // A sprite of a solid picture, placed by its lower-left corner.
    Sprite* solidSprite(const std::string& name, int w, int h, Rgba8 color, Vec2 lowerLeft) {
        Sprite* sprite = Sprite::create(writeSolidPng(name, w, h, color));
        // A fatal ASSERT returns void from its function, so it cannot be used in a helper that
        // returns a pointer.
        EXPECT_NE(sprite, nullptr);
        // With the anchor at the corner, a 20 x 20 sprite at {50, 50} covers 50..70 both ways, so
        // {60, 60} is its middle.
        sprite->setAnchor({0, 0});
        sprite->setPosition(lowerLeft);
        return sprite;
    }
};

TEST_F(SpriteTest, LandsAtItsDesignPointsInAWindowOfAnotherSize) {
    // The design is 768 x 480, so this window scales x by 1000/768 and y by 300/480. Design 200
    // becomes 260.4 and design 100 becomes 62.5, the raw pixels read at the end.
    startWindow(1000, 300);
    Sprite* sprite = Sprite::create(writeSolidPng("red40x20.png", 40, 20, {255, 0, 0, 255}));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(40, 20));
    sprite->setPosition({200, 100});  // centred there: covers x 180..220, y 90..110
    scene()->addChild(sprite);
    frame();
    const Rgba8 red{255, 0, 0, 255}, black{0, 0, 0, 255};
    // Samples lie 2 points inside an edge or 3 outside it. A design point is only 0.625 pixel high
    // here, so 2 points keep a sample more than a pixel away from the edge.
    EXPECT_PIXEL(at(182, 92), red);
    EXPECT_PIXEL(at(218, 108), red);
    EXPECT_PIXEL(at(177, 100), black);
    EXPECT_PIXEL(at(223, 100), black);
    EXPECT_PIXEL(at(200, 113), black);
    EXPECT_PIXEL(at(200, 87), black);
    // The same in raw framebuffer pixels: design x 200 -> 260, y 100 -> 62.
    EXPECT_PIXEL(renderer().pixel(260, 62), red);
    EXPECT_PIXEL(renderer().pixel(260, 75), black);  // design y 120
}

TEST_F(SpriteTest, TintAndOpacityMultiplyThePicture) {
    scene()->addChild(ColorLayer::create({0, 0, 255, 255}));
    // In the third case, opacity 128 scales red 255 to 128 and green 128 to 64, and leaves 127 of
    // the blue below. Opacity 0 must leave the background as it was.
    struct Case {
        Rgb8 color;
        uint8_t opacity;
        Rgba8 expected;  // over the blue background
    } const cases[] = {
        {{255, 255, 255}, 255, {255, 255, 255, 255}},
        {{255, 0, 0}, 255, {255, 0, 0, 255}},
        {{255, 128, 0}, 128, {128, 64, 127, 255}},  // premultiplied source + blue x (1 - 128/255)
        {{255, 255, 255}, 0, {0, 0, 255, 255}},
    };
    // Sprites stand at x 50, 100, 150 and 200, and the check below samples the middle of each.
    // Both loops count to 4, the number of cases, so a new case needs both bounds raised.
    for (int i = 0; i < 4; ++i) {
        Sprite* s = solidSprite("white.png", 20, 20, {255, 255, 255, 255}, {float(50 + 50 * i), 50});
        s->setColor(cases[i].color);
        s->setOpacity(cases[i].opacity);
        scene()->addChild(s);
    }
    frame();
    for (int i = 0; i < 4; ++i) EXPECT_PIXEL(at(float(60 + 50 * i), 60), cases[i].expected) << "case " << i;
}

TEST_F(SpriteTest, AdditiveBlendingAddsToWhatIsBelow) {
    scene()->addChild(ColorLayer::create({0, 0, 200, 255}));
    Sprite* normal = solidSprite("red.png", 20, 20, {255, 0, 0, 255}, {50, 50});
    Sprite* additive = solidSprite("red.png", 20, 20, {255, 0, 0, 255}, {100, 50});
    // Source and background are added in full: red 255 joins blue 200, and alpha 255 + 255 stops
    // at 255.
    additive->setBlendFunc({blend::ONE, blend::ONE});
    Sprite* halfAdditive = solidSprite("red.png", 20, 20, {255, 0, 0, 255}, {150, 50});
    halfAdditive->setBlendFunc(BlendFunc::ADDITIVE);
    halfAdditive->setOpacity(128);
    for (Sprite* s : {normal, additive, halfAdditive}) scene()->addChild(s);
    frame();
    EXPECT_PIXEL(at(60, 60), (Rgba8{255, 0, 0, 255}));
    EXPECT_PIXEL(at(110, 60), (Rgba8{255, 0, 200, 255}));
    // (SRC_ALPHA, ONE) on a premultiplied colour: 128 x 128/255 added.
    EXPECT_PIXEL(at(160, 60), (Rgba8{64, 0, 200, 255}));
    // A point beside the sprites shows that the background itself was not changed.
    EXPECT_PIXEL(at(30, 30), (Rgba8{0, 0, 200, 255}));
}

TEST_F(SpriteTest, StraightAlphaPngsArePremultipliedOnLoad) {
    Image image;
    // Alpha 128 scales each colour by 128/255, so 200, 100, 50 become 100, 50, 25, while alpha
    // stays 128.
    const std::vector<unsigned char> straight = {200, 100, 50, 128};
    const auto png = Image::encodePng(straight.data(), 1, 1, false);
    ASSERT_TRUE(image.decode(png.data(), png.size()));
    EXPECT_EQ(image.pixels(), (std::vector<unsigned char>{100, 50, 25, 128}));

    LogCapture log;
    const unsigned char garbage[] = "not a picture at all";
    // The image still holds the pixel decoded above. A failed decode must drop it, which the
    // empty() check proves.
    EXPECT_FALSE(image.decode(garbage, sizeof garbage));
    EXPECT_TRUE(image.empty());
    EXPECT_TRUE(log.contains("not a PNG"));
}

TEST_F(SpriteTest, FlipsMirrorThePicture) {
    // Left half red, right half green.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) appendPixel(rgba, {uint8_t(x < 10 ? 255 : 0), uint8_t(x < 10 ? 0 : 255), 0, 255});
    const std::string file = writePng("halves.png", 20, 10, rgba);
    Sprite* plain = Sprite::create(file);
    Sprite* flipped = Sprite::create(file);
    ASSERT_TRUE(plain && flipped);
    // At scale 4 the 20 x 10 picture is 80 wide, covering x 60..140 here and 260..340 for the
    // flipped one. The flip keeps that area and swaps the colours within it.
    plain->setScale(4);
    flipped->setScale(4);
    plain->setPosition({100, 100});
    flipped->setPosition({300, 100});
    flipped->setFlipX(true);
    scene()->addChild(plain);
    scene()->addChild(flipped);
    frame();
    EXPECT_PIXEL(at(70, 100), (Rgba8{255, 0, 0, 255}));
    EXPECT_PIXEL(at(130, 100), (Rgba8{0, 255, 0, 255}));
    EXPECT_PIXEL(at(270, 100), (Rgba8{0, 255, 0, 255}));
    EXPECT_PIXEL(at(330, 100), (Rgba8{255, 0, 0, 255}));
}

TEST_F(SpriteTest, TextureCacheSharesTexturesAndKeepsNoEntryForBadFiles) {
    const std::string path = writeSolidPng("cached.png", 4, 4, {1, 2, 3, 255});
    Texture* first = textureCache()->load(path);
    ASSERT_NE(first, nullptr);
    // The same path must give the same object, not an equal copy.
    EXPECT_EQ(textureCache()->load(path), first);
    EXPECT_EQ(first->pixelsWide(), 4);
    EXPECT_EQ(first->contentSize(), Size(4, 4));

    const std::string broken = scratchDir() + "broken.png";
    // Begins with the first four bytes of a PNG signature, but no picture follows.
    ASSERT_TRUE(FileSystem::instance()->writeText(broken, "\x89PNG but cut short"));
    LogCapture log;
    // Counted after the good load, so an entry left behind by any of the three failures below
    // would raise it.
    const std::size_t before = textureCache()->size();
    EXPECT_EQ(textureCache()->load(broken), nullptr);
    EXPECT_EQ(textureCache()->load(scratchDir() + "no-such-file.png"), nullptr);
    EXPECT_EQ(Sprite::create(broken), nullptr);
    EXPECT_EQ(textureCache()->size(), before);
    EXPECT_EQ(SceneRunner::instance()->textureCache(), textureCache()) << "one cache, reached from the runner too";
    EXPECT_TRUE(log.contains("broken.png"));
    EXPECT_TRUE(log.contains("no-such-file.png"));
}

TEST_F(SpriteTest, TextureRegionChangesTheContentSize) {
    Sprite* sprite = Sprite::create(writeSolidPng("strip.png", 30, 10, {255, 255, 0, 255}));
    ASSERT_NE(sprite, nullptr);
    sprite->setTextureRegion({10, 0, 10, 5});
    EXPECT_EQ(sprite->contentSize(), Size(10, 5));
    EXPECT_EQ(sprite->textureRegion(), Rect(10, 0, 10, 5));
    const SpriteQuad& q = sprite->localQuad();
    // Texture coordinates are fractions of the 30 x 10 image, with y counted from its top. The
    // region's top edge is 0/10 and its bottom edge 5/10, so the top right corner has y 0 and the
    // bottom left 0.5.
    EXPECT_FLOAT_EQ(q.bl.texCoord.x, 10.0f / 30);
    EXPECT_FLOAT_EQ(q.tr.texCoord.x, 20.0f / 30);
    EXPECT_FLOAT_EQ(q.tr.texCoord.y, 0);
    EXPECT_FLOAT_EQ(q.bl.texCoord.y, 0.5f);

    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->contentSize(), Size::ZERO);
    EXPECT_EQ(empty->texture(), nullptr);
    scene()->addChild(empty);  // draws nothing, and does not trip over the missing texture
    frame();
    // The strip sprite was never added to the scene, so the count is that of the empty sprite
    // alone.
    EXPECT_EQ(renderer().lastFrameStats().quads, 0);
}

// The image-file animation: frames from files, each the whole image, read
// back through the plain frame accessors (as the number sprites do).
TEST_F(SpriteTest, AnimationFramesFromFilesAreWholeImageFrames) {
    RetainGuard<Animation> keep(Animation::create());
    Animation* animation = keep.get();
    EXPECT_TRUE(animation->frames().empty());
    EXPECT_FLOAT_EQ(animation->frameDelay(), 0);
    EXPECT_EQ(animation->loops(), 1u);
    EXPECT_FALSE(animation->restoresOnStop());

    // The two sizes differ so that a frame can be told by its rectangle.
    const std::string wide = writeSolidPng("snow1.png", 12, 8, {255, 255, 255, 255});
    const std::string tall = writeSolidPng("snow2.png", 6, 14, {255, 255, 255, 255});
    LogCapture log;
    EXPECT_TRUE(animation->addFrameFromFile(wide));
    // The failed file adds no frame: the list holds 2 afterwards, and the duration is 2 x 0.05.
    EXPECT_FALSE(animation->addFrameFromFile(scratchDir() + "no-snow.png"));
    EXPECT_TRUE(log.contains("no-snow.png"));
    EXPECT_TRUE(animation->addFrameFromFile(tall));
    animation->setFrameDelay(0.05f);
    animation->setRestoreOnStop(true);
    EXPECT_TRUE(animation->restoresOnStop());
    ASSERT_EQ(animation->frames().size(), 2u);
    EXPECT_FLOAT_EQ(animation->duration(), 0.1f);

    SpriteFrame* second = animation->frames().at(1)->spriteFrame();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->texture(), textureCache()->load(tall));
    EXPECT_EQ(second->rect(), Rect(0, 0, 6, 14));
    EXPECT_EQ(second->originalSize(), Size(6, 14));
    EXPECT_EQ(second->offset(), Vec2::ZERO);
    EXPECT_FALSE(second->rotated());

    Sprite* sprite = Sprite::create();
    ASSERT_TRUE(sprite->initFromFrame(animation->frames().at(0)->spriteFrame()));
    EXPECT_EQ(sprite->contentSize(), Size(12, 8));
    // Changing the frame also changes the sprite's size, from 12 x 8 to 6 x 14.
    sprite->setFrame(second);
    EXPECT_EQ(sprite->contentSize(), Size(6, 14));
    EXPECT_FALSE(sprite->initFromFrame(nullptr));
}

}  // namespace
}  // namespace frost::test
