#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFixture.h"
#include "frost/base/Log.h"
#include "frost/text/BitmapFont.h"
#include "frost/text/BitmapFontFile.h"

namespace frost::test {
namespace {

// A 32 x 16 page: '1' is a red 8 x 16 block at (0, 0), '2' a green one at
// (16, 0). In the font '1' hangs 2 below the line's top and '2' 4 below,
// both advance 10, and "12" kerns by -2; 'x' is not in the font.
const char* const DIGITS_FNT =
    "info face=\"Test Digits\" size=16 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=2\n"
    "char id=49   x=0    y=0    width=8    height=16   xoffset=0  yoffset=2  xadvance=10 page=0  chnl=15\n"
    "char id=50   x=16   y=0    width=8    height=16   xoffset=0  yoffset=4  xadvance=10 page=0  chnl=15\n"
    "kernings count=1\n"
    "kerning first=49  second=50  amount=-2\n";

// The test font with one piece of its text replaced.
std::string digitsWith(const std::string& from, const std::string& to) {
    std::string text = DIGITS_FNT;
    return text.replace(text.find(from), from.size(), to);
}

class BitmapLabelTest : public TextTest {
protected:
    // Writes the page and the font into a folder of their own; returns the .fnt path.
    std::string writeFont(const std::string& folder, const std::string& fnt) {
        std::vector<unsigned char> rgba(32 * 16 * 4, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                unsigned char* red = &rgba[(y * 32 + x) * 4];
                unsigned char* green = &rgba[(y * 32 + 16 + x) * 4];
                red[0] = 255, red[3] = 255;
                green[1] = 255, green[3] = 255;
            }
        std::filesystem::create_directories(scratchDir() + folder);
        writePng(folder + "/digits.png", 32, 16, rgba);
        const std::string path = scratchDir() + folder + "/digits.fnt";
        EXPECT_TRUE(FileSystem::instance()->writeText(path, fnt));
        return path;
    }
};

TEST_F(BitmapLabelTest, ReadsTheTextForm) {
    BitmapFontFile font;
    std::string error;
    ASSERT_TRUE(BitmapFontFile::parse(DIGITS_FNT, font, &error)) << error;
    EXPECT_EQ(font.face, "Test Digits");
    EXPECT_EQ(font.size, 16);
    EXPECT_EQ(font.lineHeight, 20);
    EXPECT_EQ(font.base, 16);
    EXPECT_EQ(font.scaleW, 32);
    EXPECT_EQ(font.pageCount, 1);
    ASSERT_EQ(font.pages.size(), 1u);
    EXPECT_EQ(font.pages[0].file, "digits.png");
    ASSERT_EQ(font.chars.size(), 2u);
    EXPECT_EQ(font.chars[1].id, U'2');
    EXPECT_EQ(font.chars[1].x, 16);
    EXPECT_EQ(font.chars[1].yoffset, 4);
    EXPECT_EQ(font.chars[1].xadvance, 10);
    ASSERT_EQ(font.kernings.size(), 1u);
    EXPECT_EQ(font.kernings[0].amount, -2);

    // Windows line ends, a page name with spaces, and chars that cannot be
    // used (negative size, page out of range) are left out.
    const std::string messy =
        "common lineHeight=18 base=14 scaleW=64 scaleH=64 pages=1\r\n"
        "page id=0 file=\"my page.png\"\r\n"
        "char id=65 x=1 y=2 width=3 height=4 xoffset=-1 yoffset=0 xadvance=5 page=0\r\n"
        "char id=66 x=1 y=2 width=-3 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\r\n"
        "char id=67 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 page=99\r\n";
    ASSERT_TRUE(BitmapFontFile::parse(messy, font, &error)) << error;
    EXPECT_EQ(font.pages[0].file, "my page.png");
    ASSERT_EQ(font.chars.size(), 1u);
    EXPECT_EQ(font.chars[0].xoffset, -1);

    const struct {
        std::string text;
        const char* reason;
    } bad[] = {
        {"", "common"},
        {"info face=x\nchar id=1\n", "common"},
        {"common lineHeight=0 base=0\n", "lineHeight"},
        {std::string("BMF\x03\x01\x02", 6), "binary"},
        {"<?xml version=\"1.0\"?>\n<font></font>\n", "XML"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(BitmapFontFile::parse(c.text, font, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(BitmapLabelTest, DrawsGlyphRectanglesWhereTheFontPutsThem) {
    const std::string fnt = writeFont("digits", DIGITS_FNT);
    Label* label = Label::createBitmap("1x2", fnt);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontKind(), Label::FontKind::BITMAP);
    EXPECT_EQ(label->anchor(), Vec2(0.5f, 0.5f));
    // '1' advances 10, kerning -2 brings '2' to 8, which ends at 18.
    EXPECT_EQ(label->contentSize(), Size(18, 20));
    placed(label, {100, 100});
    frame();
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};
    // '1' covers x 100..108 and y 102..118 (the baseline is 16 below the
    // top at 120, and the block starts 2 below the top); '2' x 108..116,
    // y 100..116.
    EXPECT_TRUE(inkInside(ink(Rect(100, 100, 8, 20), 100), Rect(100, 102, 8, 16)));
    EXPECT_PIXEL(at(101, 103), red);
    EXPECT_PIXEL(at(107, 117), red);
    EXPECT_PIXEL(at(104, 101), black);
    EXPECT_PIXEL(at(104, 119), black);
    EXPECT_PIXEL(at(109, 101), green);
    EXPECT_PIXEL(at(115, 115), green);
    EXPECT_PIXEL(at(112, 117), black);
    EXPECT_PIXEL(at(117, 108), black);
    EXPECT_TRUE(inkInside(ink(), Rect(100, 100, 16, 18)));

    // Text changes, extra kerning and tinting act like on any label.
    label->setText("21");
    label->setExtraKerning(4);
    EXPECT_EQ(label->contentSize(), Size(24, 20));
    label->setColor({255, 255, 255});
    label->setTextColor({128, 128, 128, 255});
    frame();
    EXPECT_PIXEL(at(104, 108), (Rgba8{0, 128, 0, 255}));  // '2' first now
    EXPECT_PIXEL(at(118, 110), (Rgba8{128, 0, 0, 255}));  // '1' at 10 + 4

    // The font is shared through its cache.
    EXPECT_EQ(BitmapFont::get(fnt), label->font());
}

TEST_F(BitmapLabelTest, AnUnusableFontShowsNothingAndSaysSo) {
    const std::string noPage = writeFont("no-page", digitsWith("digits.png", "gone.png"));
    const std::string climbing = writeFont("climbing", digitsWith("digits.png", "../digits/digits.png"));
    const std::string outside = writeFont("outside", digitsWith("x=16", "x=30"));  // '2' past the page's edge
    const std::string garbage = scratchDir() + "garbage.fnt";
    ASSERT_TRUE(FileSystem::instance()->writeText(garbage, "this is not a font"));
    const struct {
        std::string file;
        const char* logged;
    } cases[] = {
        {"", "no font file"},
        {"number/missing.fnt", "number/missing.fnt"},
        {garbage, "not a usable bitmap font"},
        {noPage, "could not be loaded"},
        {climbing, "outside its folder"},
        {outside, "outside their page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        Label* label = placed(Label::createBitmap("2222", c.file), {100, 100});
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(log.contains(c.logged));
        frame();
        EXPECT_TRUE(ink().empty());
        label->removeFromParent();
    }

    // The widget's path: an empty label told its font later.
    Label* label = placed(Label::create(), {100, 100});
    label->setText("12");
    EXPECT_EQ(label->contentSize(), Size::ZERO);
    label->setFontFile(writeFont("digits", DIGITS_FNT));
    EXPECT_EQ(label->contentSize(), Size(18, 20));
    frame();
    EXPECT_FALSE(ink().empty());
    label->setFontFile("");
    EXPECT_EQ(label->contentSize(), Size::ZERO);
    frame();
    EXPECT_TRUE(ink().empty());
}

TEST_F(BitmapLabelTest, ValuesThatWouldOverflowArePlacedNowhere) {
    // Rectangles beyond the page (the common line's or, without one, the
    // largest a page can be) and offsets beyond any line are left out.
    const char* const tooLarge[] = {
        "char id=1 width=1 x=2147483647",
        "char id=1 width=2147483647 x=1",
        "char id=1 height=1 y=2147483647",
        "char id=1 width=8 x=30",  // past the 32 pixels of scaleW
        "char id=1 width=4 xoffset=-2147483648",
        "char id=1 width=4 yoffset=2147483647",
        "char id=1 width=4 xadvance=2147483647",
    };
    for (const char* line : tooLarge) {
        for (const bool withPageSize : {true, false}) {
            SCOPED_TRACE(std::string(line) + (withPageSize ? " (scaleW 32)" : ""));
            const std::string common = withPageSize ? "common lineHeight=20 base=16 scaleW=32 scaleH=16\n"
                                                    : "common lineHeight=20 base=16\n";
            BitmapFontFile font;
            std::string error;
            ASSERT_TRUE(BitmapFontFile::parse(common + line + "\n", font, &error)) << error;
            const bool beyondEveryPage = std::string(line) != "char id=1 width=8 x=30";
            EXPECT_EQ(font.chars.empty(), withPageSize || beyondEveryPage);
            EXPECT_EQ(font.charsLeftOut, font.chars.empty() ? 1 : 0);
        }
    }
    BitmapFontFile font;
    std::string error;
    EXPECT_FALSE(BitmapFontFile::parse("common lineHeight=20 base=-2147483648\n", font, &error));
    EXPECT_FALSE(BitmapFontFile::parse("common lineHeight=2147483647 base=0\n", font, &error));

    // Contents made in code are not bounded by the parser: the font still
    // takes its sums wide and keeps such characters off the page.
    ASSERT_TRUE(BitmapFontFile::parse(DIGITS_FNT, font, &error));
    writeFont("wide", DIGITS_FNT);
    font.base = -2147483647;
    font.chars[0].x = 2147483647;
    font.chars[0].width = 1;
    font.chars[1].yoffset = 2147483647;
    LogCapture log;
    BitmapFont* made = BitmapFont::create(font, scratchDir() + "wide/", "wide");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->glyph(U'1'), nullptr);
    ASSERT_NE(made->glyph(U'2'), nullptr);
    EXPECT_LT(made->glyph(U'2')->ink.origin.y, -4e9f);
    EXPECT_TRUE(log.contains("1 characters outside their page"));
}

}  // namespace
}  // namespace frost::test
