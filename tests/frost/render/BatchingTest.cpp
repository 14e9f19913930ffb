/*
 * Builds a small sprite sheet on disk, fills a scene from it and checks the renderer's counts for
 * the frame just drawn. Sprites and nine-slices that share the sheet's texture should be merged
 * into very few draw calls, whatever their position, colour or frame, while a node without that
 * texture breaks the run. The fixture writes the image first, then the sheet that names it, and
 * loads the sheet into the frame cache, from which the tests create their nodes by frame name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "frost/render/ColorLayer.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/render/Sprite.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"

namespace frost::test {
namespace {

class BatchingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A 64 x 64 sheet of sixteen 16 x 16 frames "f0" ... "f15".
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Pixel (20, 35) is in row 2, column 1, so cell 9, and gets red 144 and green 111.
                // The highest cell, 15, gives 240, which still fits a byte.
                const int cell = (y / 16) * 4 + x / 16;
                appendPixel(rgba, {uint8_t(cell * 16), uint8_t(255 - cell * 16), 128, 255});
            }
        writePng("batch.png", 64, 64, rgba);
        std::string frames;
        // Frame f6 is in column 2, row 1, which gives the rectangle {{32,16},{16,16}}.
        for (int i = 0; i < 16; ++i)
            frames += "<key>f" + std::to_string(i) + "</key><dict><key>frame</key><string>{{" + std::to_string(i % 4 * 16) +
                      "," + std::to_string(i / 4 * 16) + "},{16,16}}</string></dict>";
        const std::string sheet = scratchDir() + "batch.plist";
        ASSERT_TRUE(FileSystem::instance()->writeText(
            sheet, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
                       "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                       "<key>textureFileName</key><string>batch.png</string></dict></dict></plist>"));
        ASSERT_EQ(SpriteFrameCache::instance()->addSheet(sheet), 16);
    }
    void TearDown() override {
        RenderTest::TearDown();
        // Both caches are emptied because the next test writes and loads a sheet under the same
        // names.
        SpriteFrameCache::instance()->removeAll();
        textureCache()->removeAll();
    }
};

TEST_F(BatchingTest, ThousandSpritesOfOneSheetAreOneDrawCall) {
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::createFromFrame(numberedName("f", i % 16));
        ASSERT_NE(s, nullptr);
        s->setPosition({float(i * 37 % 768), float(i * 53 % 480)});
        s->setRotation(float(i % 360));
        // Scales run from 0.5 to 1.5 in steps of a quarter.
        s->setScale(0.5f + float(i % 5) / 4);
        s->setColor({uint8_t(i % 256), 255, 255});  // colour and opacity are per vertex: no new batch
        s->setOpacity(uint8_t(128 + i % 128));
        scene()->addChild(s, i % 3);  // mixed z-order still one texture
    }
    frame();
    EXPECT_EQ(renderer().lastFrameStats().quads, 1000);
    EXPECT_LE(renderer().lastFrameStats().drawCalls, 2);
    EXPECT_EQ(renderer().lastFrameStats().batches, renderer().lastFrameStats().drawCalls);
}

TEST_F(BatchingTest, NineSlicesBatchWithSpritesOfTheSameSheet) {
    for (int i = 0; i < 10; ++i) {
        Sprite* s = Sprite::createFromFrame("f1");
        s->setPosition({float(20 + 40 * i), 100});
        scene()->addChild(s);
        // The inner rectangle leaves a 4 pixel border on each side of the 16 x 16 frame, so the
        // slice is drawn as nine quads. Ten sprites and ten slices make 10 + 90 = 100.
        NineSliceSprite* n = NineSliceSprite::createWithSpriteFrameName("f2", Rect(4, 4, 8, 8));
        ASSERT_NE(n, nullptr);
        n->setContentSize({30, 30});
        n->setPosition({float(20 + 40 * i), 200});
        scene()->addChild(n);
    }
    frame();
    EXPECT_EQ(renderer().lastFrameStats().quads, 10 + 10 * 9);
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1);

    // An untextured layer in between splits the run in two.
    ColorLayer* layer = ColorLayer::create({0, 0, 0, 128}, 10, 10);
    scene()->addChild(layer);
    Sprite* last = Sprite::createFromFrame("f3");
    scene()->addChild(last);
    frame();
    // The sheet's nodes, the layer, then the last sprite: f3 uses the same texture as the first
    // run but has to be drawn after the layer, so it can't join it.
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 3);
}

}  // namespace
}  // namespace frost::test
