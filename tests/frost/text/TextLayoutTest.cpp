// Line breaking and alignment on a font with round numbers: every character
// is 10 points wide with ink filling its advance and 10 high, lines are 12
// apart with the baseline 10 below a line's top. "A" then "V" kerns by -3;
// '#' is missing from the font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frost/text/Font.h"
#include "frost/text/TextLayout.h"
#include "frost/text/Utf8.h"

namespace frost::test {
namespace {

// Every character but '#' and the space shares one glyph, so expected positions can be worked out
// by hand. That includes line feeds, carriage returns and ideographs, so the font gives no hint
// that they are special, and the layout code must recognise them itself.
class BoxFont : public Font {
public:
    BoxFont() {
        letter_.advance = 10;
        letter_.ink = Rect(0, 0, 10, 10);
        // Only the advance is set, so a space moves the pen by 10 but has no 10 by 10 ink box like
        // a letter.
        space_.advance = 10;
    }
    float lineHeight() const override { return 12; }
    float ascent() const override { return 10; }
    const Glyph* glyph(char32_t c) const override {
        if (c == '#') return nullptr;
        return c == ' ' ? &space_ : &letter_;
    }
    float kerning(char32_t left, char32_t right) const override { return left == 'A' && right == 'V' ? -3 : 0; }
    // With no texture behind it, this font serves for measuring and placing, not for drawing.
    Texture* page(int) override { return nullptr; }
    Size pageSize(int) const override { return {64, 64}; }
    const std::string& name() const override { return name_; }

private:
    Glyph letter_, space_;
    std::string name_ = "boxes";
};

// One input with its full expected layout. Spaces, line breaks and missing characters have no
// entry in glyphOrigins, so "aa bb" lists four origins, with the gap showing as the jump from x 10
// to x 30. With y up, a single line has its baseline at 12 - 10 = 2, and the first of two lines at
// 24 - 10 = 14.
struct Case {
    const char* what;
    std::string text;
    TextStyle style;
    Size size;
    std::vector<float> lineWidths;
    std::vector<Vec2> glyphOrigins;  // lower-left corners, in text order
};

// A zero width or height leaves that side unfixed: box(50, 0) wraps at 50 and grows downwards by
// lines, while box(0, 30) keeps its height and never wraps.
TextStyle box(float w, float h, TextHAlignment ha = TextHAlignment::LEFT, TextVAlignment va = TextVAlignment::TOP) {
    TextStyle s;
    s.dimensions = {w, h};
    s.hAlignment = ha;
    s.vAlignment = va;
    return s;
}

TEST(TextLayoutTest, LinesWrappingAndAlignment) {
    using H = TextHAlignment;
    using V = TextVAlignment;
    // Extra kerning goes between neighbours and not after the last one, so "abc" measures 3 * 10 +
    // 2 * 2 = 34.
    TextStyle kerned;
    kerned.extraKerning = 2;
    // Without a fixed width, lines align within the widest one: centring "ab" over "cde" shifts it
    // by (30 - 20) / 2 = 5. With a fixed width, the size keeps the box's 45 even when the longest
    // line is 40. Vertical centring in a height of 40 leaves 28 spare, so the baseline is at 14 +
    // 2 = 16.
    const Case cases[] = {
        {"one line", "ab", {}, {20, 12}, {20}, {{0, 2}, {10, 2}}},
        {"empty", "", {}, {0, 0}, {}, {}},
        {"a lone line feed makes two empty lines", "\n", {}, {0, 24}, {0, 0}, {}},
        {"line feed", "ab\ncde", {}, {30, 24}, {20, 30}, {{0, 14}, {10, 14}, {0, 2}, {10, 2}, {20, 2}}},
        {"carriage returns are ignored", "a\r\nb", {}, {10, 24}, {10, 10}, {{0, 14}, {0, 2}}},
        {"centred lines", "ab\ncde", box(0, 0, H::CENTER), {30, 24}, {20, 30},
         {{5, 14}, {15, 14}, {0, 2}, {10, 2}, {20, 2}}},
        {"right-aligned lines", "ab\ncde", box(0, 0, H::RIGHT), {30, 24}, {20, 30},
         {{10, 14}, {20, 14}, {0, 2}, {10, 2}, {20, 2}}},
        {"fits exactly", "aa bb", box(50, 0), {50, 12}, {50}, {{0, 2}, {10, 2}, {30, 2}, {40, 2}}},
        {"wraps at the space", "aa bb cc", box(50, 0), {50, 24}, {50, 20},
         {{0, 14}, {10, 14}, {30, 14}, {40, 14}, {0, 2}, {10, 2}}},
        {"spaces at the break are dropped", "aaaa   bb", box(45, 0), {45, 24}, {40, 20},
         {{0, 14}, {10, 14}, {20, 14}, {30, 14}, {0, 2}, {10, 2}}},
        {"a word wider than the box is broken", "abcdefg", box(30, 0), {30, 36}, {30, 30, 10},
         {{0, 26}, {10, 26}, {20, 26}, {0, 14}, {10, 14}, {20, 14}, {0, 2}}},
        {"trailing spaces do not push right-aligned text", "ab  ", box(50, 0, H::RIGHT), {50, 12}, {20},
         {{30, 2}, {40, 2}}},
        {"lines may break beside an ideograph", "\u4e2dabc", box(30, 0), {30, 24}, {10, 30},
         {{0, 14}, {0, 2}, {10, 2}, {20, 2}}},
        {"top of a fixed box", "a", box(40, 40), {40, 40}, {10}, {{0, 30}}},
        {"middle of a fixed box", "a", box(40, 40, H::CENTER, V::CENTER), {40, 40}, {10}, {{15, 16}}},
        {"bottom of a fixed box", "a", box(40, 40, H::RIGHT, V::BOTTOM), {40, 40}, {10}, {{30, 2}}},
        {"a fixed height without width does not wrap", "abcdef", box(0, 30), {60, 30}, {60},
         {{0, 20}, {10, 20}, {20, 20}, {30, 20}, {40, 20}, {50, 20}}},
        {"missing characters are left out", "a#b", {}, {20, 12}, {20}, {{0, 2}, {10, 2}}},
        {"kerning pair", "AV", {}, {17, 12}, {17}, {{0, 2}, {7, 2}}},
        {"extra kerning between neighbours", "abc", kerned, {34, 12}, {34}, {{0, 2}, {12, 2}, {24, 2}}},
    };
    BoxFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayout layout = layoutText(font, decodeUtf8(c.text), c.style);
        EXPECT_EQ(layout.size, c.size) << layout.size.width << " x " << layout.size.height;
        EXPECT_EQ(layout.lineWidths, c.lineWidths);
        // The counts must match before the loop indexes both lists; a mismatch ends the whole
        // test, so later cases do not run.
        ASSERT_EQ(layout.glyphs.size(), c.glyphOrigins.size());
        for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
            EXPECT_EQ(layout.glyphs[i].box.origin, c.glyphOrigins[i])
                << "glyph " << i << " at " << layout.glyphs[i].box.origin.x << ", " << layout.glyphs[i].box.origin.y;
            EXPECT_EQ(layout.glyphs[i].box.size, Size(10, 10));
        }
    }
}

// The number of replacement characters matters as much as their presence, since each one takes a
// place in the text. A truncated sequence gives one for its lead and continuation bytes together,
// and the "b" after it survives. An overlong three-byte form also gives one, but 0xC0 0xAF gives
// two, one per byte.
TEST(TextLayoutTest, Utf8DecodingReplacesBrokenSequences) {
    const struct {
        // Some literals are split before "b" because a hex escape takes in every hex digit that
        // follows, and "b" is one.
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"A\xC3\xA9", U"A\u00E9"},
        {"\xED\x95\x9C\xEA\xB8\x80", U"\uD55C\uAE00"},  // Hangul
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\x80" "b", U"a\uFFFDb"},                // stray continuation byte
        {"a\xE2\x82" "b", U"a\uFFFDb"},            // truncated sequence
        {"\xC0\xAF", U"\uFFFD\uFFFD"},               // overlong form
        {"\xE0\x80\xAF", U"\uFFFD"},                 // overlong three-byte form
        {"\xED\xA0\x80", U"\uFFFD"},                 // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},             // past U+10FFFF
        {"\xE2\x82", U"\uFFFD"},                     // cut off at the end
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace frost::test
