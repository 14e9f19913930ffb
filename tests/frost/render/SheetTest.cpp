/*
 * Writes small sprite sheets, a PNG and a plist naming areas in it, to the scratch folder, loads
 * them through SpriteFrameCache and checks the resulting frames both as numbers and as drawn
 * pixels. Plist rectangles count from the top left of the picture, while sprite positions and the
 * sampled points count from the lower left. The frame cache and the texture cache are shared by
 * the whole process, so the fixture empties both around every test. The last test steps through
 * cached frames with an animation, at a fixed 1/60 second per frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "frost/base/Log.h"
#include "frost/core/action/RepeatForever.h"
#include "frost/render/Animation.h"
#include "frost/render/FrameAnimation.h"
#include "frost/render/Sprite.h"
#include "frost/render/SpriteFrame.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"

namespace frost::test {
namespace {

// GREY fills the sheet between the pictures and belongs to no frame, so seeing it on screen means
// a quad sampled outside its area. BLACK is the empty background.
const Rgba8 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255},
    GREY{128, 128, 128, 255}, BLACK{0, 0, 0, 255};

// The upright test picture, 20 x 10: quarters red (top-left), green
// (top-right), blue (bottom-left), white (bottom-right).
Rgba8 uprightPixel(int column, int row) {
    // Row 0 is the top row, as in the PNG.
    if (row < 5) return column < 10 ? RED : GREEN;
    return column < 10 ? BLUE : WHITE;
}

// Wraps the given entries in a complete plist. The texts go in as they are, without XML escaping,
// so callers pass finished markup for the frames and plain characters for the file name.
std::string plistOf(const std::string& frames, int format, const std::string& textureFile) {
    std::string meta = "<key>format</key><integer>" + std::to_string(format) + "</integer>";
    // Without a name the key is left out altogether, and the cache has to work out the picture
    // from the sheet's own path.
    if (!textureFile.empty()) meta += "<key>textureFileName</key><string>" + textureFile + "</string>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict>" + meta + "</dict></dict></plist>\n";
}

class SheetTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Frames left by an earlier test would otherwise answer a find() or change the counts.
        SpriteFrameCache::instance()->removeAll();
        textureCache()->removeAll();
    }
    void TearDown() override {
        RenderTest::TearDown();
        SpriteFrameCache::instance()->removeAll();
        textureCache()->removeAll();
    }

    // A 32 x 24 grey sheet holding the upright picture turned 90 degrees
    // clockwise at (4, 2) (10 wide, 20 high there), a blue 4 x 4 square at
    // (20, 2) and a green and a red 4 x 4 square at (20, 10) and (26, 10).
    std::string writeSheetTexture(const std::string& name) {
        const int w = 32, h = 24;
        std::vector<Rgba8> px(w * h, GREY);
        // Picture pixel (column, row) goes to x = 4 + 9 - row, y = 2 + column. The red top-left
        // pixel (0, 0) lands at (13, 2), the green top-right (19, 0) at (13, 21) and the blue
        // bottom-left (0, 9) at (4, 2). The turned picture thus fills x 4 to 13 and y 2 to 21.
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 20; ++column)
                px[(2 + column) * w + 4 + (9 - row)] = uprightPixel(column, row);  // clockwise turn
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // Two grey columns, 24 and 25, stay between the green and the red square.
                px[(2 + y) * w + 20 + x] = BLUE;
                px[(10 + y) * w + 20 + x] = GREEN;
                px[(10 + y) * w + 26 + x] = RED;
            }
        std::vector<unsigned char> rgba;
        for (Rgba8 c : px) appendPixel(rgba, c);
        return writePng(name, w, h, rgba);
    }

    // The name may include subfolders, but they have to exist already: scratchDir() creates only
    // the scratch folder itself.
    std::string writeSheet(const std::string& name, const std::string& frames, int format,
                           const std::string& textureFile) {
        const std::string path = scratchDir() + name;
        EXPECT_TRUE(FileSystem::instance()->writeText(path, plistOf(frames, format, textureFile)));
        return path;
    }

    // Writes picture and plist and returns the plist's path, ready for addSheet. The entry
    // "turned" gives its size as 20 x 10, the upright size, although it takes up 10 x 20 in the
    // picture; "trimmed" is a 4 x 4 rest of a 20 x 20 original.
    std::string standardSheet() {
        writeSheetTexture("sheet.png");
        return writeSheet("sheet.plist",
                          "<key>turned</key><dict><key>frame</key><string>{{4,2},{20,10}}</string>"
                          "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
                          "<key>sourceSize</key><string>{20,10}</string></dict>"
                          "<key>trimmed</key><dict><key>frame</key><string>{{20,2},{4,4}}</string>"
                          "<key>offset</key><string>{6,-6}</string><key>rotated</key><false/>"
                          "<key>sourceSize</key><string>{20,20}</string></dict>"
                          "<key>green</key><dict><key>frame</key><string>{{20,10},{4,4}}</string>"
                          "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{4,4}</string></dict>"
                          "<key>red</key><dict><key>frame</key><string>{{26,10},{4,4}}</string>"
                          "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{4,4}</string></dict>",
                          2, "sheet.png");
    }
};

TEST_F(SheetTest, RotatedFrameIsDrawnUpright) {
    ASSERT_EQ(SpriteFrameCache::instance()->addSheet(standardSheet()), 4);
    SpriteFrame* turned = SpriteFrameCache::instance()->find("turned");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->rotated());
    Sprite* sprite = Sprite::createFromFrame("turned");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(20, 10));
    // Nearest sampling keeps the colours of neighbouring quarters from blending.
    sprite->texture()->setSmooth(false);
    sprite->setScale(4);  // 80 x 40 around (300, 200)
    sprite->setPosition({300, 200});
    scene()->addChild(sprite);
    frame();
    // The sprite covers x 260 to 340 and y 180 to 220 with y pointing up, so each of the four
    // points lies well inside one quarter.
    EXPECT_PIXEL(at(270, 210), RED);    // top-left
    EXPECT_PIXEL(at(330, 210), GREEN);  // top-right
    EXPECT_PIXEL(at(270, 190), BLUE);   // bottom-left
    EXPECT_PIXEL(at(330, 190), WHITE);  // bottom-right
    // Four points above the upper edge at 220. A quad left standing 40 x 80 would reach up to 240
    // and cover this point.
    EXPECT_PIXEL(at(300, 224), BLACK);  // nothing of the grey sheet around it
    EXPECT_PIXEL(at(256, 200), BLACK);
}

TEST_F(SheetTest, TrimmedFrameKeepsItsOriginalSizeAndSitsAtItsOffset) {
    ASSERT_EQ(SpriteFrameCache::instance()->addSheet(standardSheet()), 4);
    Sprite* sprite = Sprite::createFromFrame("trimmed");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(20, 20));
    // Centre (10, 10) moved by (6, -6): the 4 x 4 picture covers x 14..18, y 2..6.
    const SpriteQuad& q = sprite->localQuad();
    // The lower left corner is the centre plus the offset minus half the picture: 10 + 6 - 2 = 14
    // and 10 - 6 - 2 = 2.
    EXPECT_EQ(q.bl.position, Vec2(14, 2));
    EXPECT_EQ(q.tr.position, Vec2(18, 6));
    sprite->texture()->setSmooth(false);
    sprite->setAnchor({0, 0});
    sprite->setPosition({400, 100});
    sprite->setScale(4);
    scene()->addChild(sprite);
    frame();
    // Scaled by 4 from (400, 100), the picture covers x 456 to 472 and y 108 to 124, and this is
    // its middle. The next two points lie inside the 80 x 80 content area but outside the picture,
    // where the trimmed border draws nothing.
    EXPECT_PIXEL(at(464, 116), BLUE);
    EXPECT_PIXEL(at(410, 110), BLACK);
    EXPECT_PIXEL(at(464, 130), BLACK);

    // Flipping mirrors the offset inside the original size too.
    sprite->setFlipX(true);
    // x 14 to 18 in a width of 20 becomes 2 to 6, while y keeps its 2.
    EXPECT_EQ(sprite->localQuad().bl.position, Vec2(2, 2));
}

TEST_F(SheetTest, AllFourSheetFormatsGiveTheSameFrame) {
    writeSheetTexture("formats.png");
    struct Case {
        int format;
        std::string frame;
    };
    // The same 4 x 4 area described four ways: format 0 has a separate number for each value,
    // format 1 has strings and no rotation key, format 2 adds the rotation, and format 3 uses
    // other key names for the same values.
    const std::vector<Case> cases = {
        {0, "<key>x</key><integer>20</integer><key>y</key><integer>2</integer><key>width</key><integer>4</integer>"
            "<key>height</key><integer>4</integer><key>offsetX</key><real>6</real><key>offsetY</key><real>-6</real>"
            "<key>originalWidth</key><integer>20</integer><key>originalHeight</key><integer>20</integer>"},
        {1, "<key>frame</key><string>{{20,2},{4,4}}</string><key>offset</key><string>{6,-6}</string>"
            "<key>sourceSize</key><string>{20,20}</string>"},
        {2, "<key>frame</key><string>{{20,2},{4,4}}</string><key>offset</key><string>{6,-6}</string>"
            "<key>rotated</key><false/><key>sourceSize</key><string>{20,20}</string>"},
        {3, "<key>textureRect</key><string>{{20,2},{4,4}}</string><key>spriteOffset</key><string>{6,-6}</string>"
            "<key>textureRotated</key><false/><key>spriteSourceSize</key><string>{20,20}</string>"
            "<key>aliases</key><array/>"},
    };
    for (const Case& c : cases) {
        // Each case uses the name "f", so a frame left from the case before could hide one that
        // failed to load.
        SpriteFrameCache::instance()->removeAll();
        const std::string sheet = writeSheet("format" + std::to_string(c.format) + ".plist",
                                             "<key>f</key><dict>" + c.frame + "</dict>", c.format, "formats.png");
        ASSERT_EQ(SpriteFrameCache::instance()->addSheet(sheet), 1) << "format " << c.format;
        SpriteFrame* f = SpriteFrameCache::instance()->find("f");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->rect(), Rect(20, 2, 4, 4)) << "format " << c.format;
        EXPECT_EQ(f->offset(), Vec2(6, -6)) << "format " << c.format;
        EXPECT_EQ(f->originalSize(), Size(20, 20)) << "format " << c.format;
        EXPECT_FALSE(f->rotated());
        // 32 is the width of the whole sheet, which shows that the frame refers to the shared
        // picture and not to a cut-out.
        EXPECT_EQ(f->texture()->pixelsWide(), 32);
    }
}

TEST_F(SheetTest, TextureNameDefaultsToTheSheetPathAndLaterSheetsReplaceNames) {
    writeSheetTexture("implicit.png");
    // With no texture name given, implicit.plist has to lead to implicit.png beside it.
    const std::string implicit = writeSheet(
        "implicit.plist", "<key>red</key><dict><key>frame</key><string>{{26,10},{4,4}}</string></dict>", 1, "");
    ASSERT_EQ(SpriteFrameCache::instance()->addSheet(implicit), 1);
    EXPECT_EQ(SpriteFrameCache::instance()->find("red")->rect(), Rect(26, 10, 4, 4));
    EXPECT_NE(SpriteFrameCache::instance()->find("red")->texture()->sourcePath().find("implicit.png"), std::string::npos);

    // This sheet also has a "red", so the count of 4 includes a name that was already there.
    ASSERT_EQ(SpriteFrameCache::instance()->addSheet(standardSheet()), 4);
    EXPECT_EQ(SpriteFrameCache::instance()->find("red")->rect(), Rect(26, 10, 4, 4));
    // Both "red" entries have the same rectangle; only the source path shows that the later one
    // took over.
    EXPECT_NE(SpriteFrameCache::instance()->find("red")->texture()->sourcePath().find("sheet.png"), std::string::npos);
}

TEST_F(SheetTest, MissingSheetTextureOrFrameLogsAndAddsNothing) {
    LogCapture log;
    EXPECT_EQ(SpriteFrameCache::instance()->addSheet(scratchDir() + "absent.plist"), 0);
    EXPECT_TRUE(log.contains("absent.plist"));

    const std::string orphan = writeSheet(
        "orphan.plist", "<key>x</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>", 2, "gone.png");
    // The plist itself is readable here, but its picture does not exist. A frame without a texture
    // is not added, so the count is 0.
    EXPECT_EQ(SpriteFrameCache::instance()->addSheet(orphan), 0);
    EXPECT_TRUE(log.contains("gone.png"));
    EXPECT_EQ(SpriteFrameCache::instance()->size(), 0u);

    // Forgets the messages about the files, leaving only what the lookups below log.
    log.clear();
    EXPECT_EQ(SpriteFrameCache::instance()->find("nobody"), nullptr);
    EXPECT_EQ(Sprite::createFromFrame("nobody"), nullptr);
    EXPECT_TRUE(log.contains("nobody"));
}

TEST_F(SheetTest, ASheetCannotNameATextureOutsideItsFolder) {
    // The folders have to exist before the PNGs and plists are written into them.
    std::filesystem::create_directories(scratchDir() + "elsewhere");
    std::filesystem::create_directories(scratchDir() + "sheets/inner");
    // This picture really exists and could be loaded, so a result of 0 below comes from the
    // refusal and not from an absent file.
    writeSolidPng("elsewhere/secret.png", 8, 8, RED);
    writeSolidPng("sheets/inner/own.png", 8, 8, GREEN);
    const std::string frame = "<key>x</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
    const std::string secret = scratchDir() + "elsewhere/secret.png";
    // Two ways out of the folder: climbing up from sheets/inner, which leads to the same existing
    // file, and giving its absolute path.
    for (const std::string& named : {std::string("../../elsewhere/secret.png"), secret}) {
        SCOPED_TRACE(named);
        // Captured anew in each round, so that each name has to produce its own refusal.
        LogCapture log;
        EXPECT_EQ(SpriteFrameCache::instance()->addSheet(writeSheet("sheets/inner/escape.plist", frame, 2, named)), 0);
        EXPECT_TRUE(log.contains("refusing"));
        // The picture must not have been loaded on the way to the refusal either.
        EXPECT_EQ(textureCache()->find(secret), nullptr);
    }
    // A relative name that stays in the sheet's folder is still accepted, even with a leading
    // "./".
    EXPECT_EQ(SpriteFrameCache::instance()->addSheet(writeSheet("sheets/inner/own.plist", frame, 2, "./own.png")), 1);
}

TEST_F(SheetTest, FrameAnimationStepsThroughFramesAndRestoresWhenAsked) {
    ASSERT_EQ(SpriteFrameCache::instance()->addSheet(standardSheet()), 4);
    Sprite* sprite = Sprite::createFromFrame("turned");
    scene()->addChild(sprite);
    frame();  // the scene is running now

    RetainGuard<Animation> keep(Animation::create());  // outlives the frames' autorelease drains
    Animation* animation = keep.get();
    animation->addFrameWithName("green");
    animation->addFrameWithName("red");
    animation->setFrameDelay(0.1f);
    // Two frames of 0.1 s each.
    EXPECT_FLOAT_EQ(animation->duration(), 0.2f);
    SpriteFrameCache* cache = SpriteFrameCache::instance();

    // Both rounds run the same animation to its end and differ only in the frame that is left
    // showing.
    for (const bool restore : {false, true}) {
        // Sets the starting frame again, since the round without restoring ends on "red". It is
        // also the frame a restoring animation has to come back to.
        sprite->setFrame("turned");
        animation->setRestoreOnStop(restore);
        FrameAnimation* action = FrameAnimation::create(animation);
        EXPECT_FLOAT_EQ(action->getDuration(), 0.2f);
        sprite->runAction(action);
        EXPECT_EQ(sprite->frame(), cache->find("turned"));  // nothing happens inside runAction
        frame();  // first step: the first frame
        EXPECT_EQ(sprite->frame(), cache->find("green"));
        // The sprite takes the size of the new frame, 4 x 4 in place of 20 x 10.
        EXPECT_EQ(sprite->contentSize(), Size(4, 4));
        // 6 x 1/60 s = 0.1 s, the length of one frame.
        for (int i = 0; i < 6; ++i) frame();  // 0.1 s in: the second frame
        EXPECT_EQ(sprite->frame(), cache->find("red"));
        for (int i = 0; i < 6; ++i) frame();  // 0.2 s: done
        // The action has ended by itself and left the sprite; nothing stopped it.
        EXPECT_EQ(sprite->runningActionCount(), 0u);
        EXPECT_EQ(sprite->frame(), cache->find(restore ? "turned" : "red")) << "restore " << restore;
    }

    // Inside RepeatForever a restoring animation ends every pass on the original frame.
    animation->setRestoreOnStop(true);
    // One pass is now 2 loops x 2 frames x 0.1 s = 0.4 s, so the 0.3 s run below ends inside the
    // first pass, before RepeatForever starts another.
    animation->setLoops(2);
    sprite->setFrame("turned");
    sprite->runAction(RepeatForever::create(FrameAnimation::create(animation)));
    frame();
    EXPECT_EQ(sprite->frame(), cache->find("green"));
    for (int i = 0; i < 18; ++i) frame();  // 0.3 s: second loop, second frame
    EXPECT_EQ(sprite->frame(), cache->find("red"));
    sprite->stopAllActions();
    // Stopping in the middle of a pass restores the original frame too, not only reaching the end.
    EXPECT_EQ(sprite->frame(), cache->find("turned"));
}

}  // namespace
}  // namespace frost::test
