#include <gtest/gtest.h>

#include <string>

#include "TextFixture.h"
#include "frost/base/Log.h"
#include "frost/render/ColorLayer.h"
#include "frost/text/SystemFonts.h"
#include "frost/text/TtfFont.h"

namespace frost::test {
namespace {

class TtfLabelTest : public TextTest {
protected:
    static Label* ttf(const std::string& text, float size = 32, Size dimensions = Size::ZERO,
                      TextHAlignment h = TextHAlignment::LEFT, TextVAlignment v = TextVAlignment::TOP) {
        return Label::createTtf(text, BOLD_FONT, size, dimensions, h, v);
    }
    static float lineHeight(float size = 32) { return TtfFont::get(BOLD_FONT, size)->lineHeight(); }
};

TEST_F(TtfLabelTest, GlyphsLandInsideTheLabelBox) {
    Label* label = ttf("Hello, Wg");
    EXPECT_EQ(label->anchor(), Vec2(0.5f, 0.5f));
    placed(label, {100, 200});
    frame();
    const Rect box = boxOf(label);
    const InkBox seen = ink();
    EXPECT_TRUE(inkInside(seen, box));
    // The text fills its box: ink reaches close to every edge but the top
    // (the line's ascender room) and the bottom (the descender of "g").
    EXPECT_LE(seen.minX - box.minX(), 4);
    EXPECT_LE(box.maxX() - (seen.maxX + 1), 4);
    EXPECT_LE(seen.minY - box.minY(), 4);
    EXPECT_GT(seen.height(), 0.7f * box.size.height);

    // Centred on its position by default, the same ink moves with it.
    label->setAnchor({0.5f, 0.5f});
    label->setPosition({384, 240});
    frame();
    const InkBox centred = ink();
    EXPECT_EQ(centred.width(), seen.width());
    EXPECT_NEAR(centred.minX, seen.minX - 100 + 384 - box.size.width / 2, 1);
}

TEST_F(TtfLabelTest, GlyphWidthsFollowTheCharacters) {
    Label* dot = ttf(".");
    Label* em = ttf("M");
    EXPECT_GT(em->contentSize().width, 2 * dot->contentSize().width);
    EXPECT_EQ(em->contentSize().height, dot->contentSize().height);
    placed(dot, {100, 100});
    placed(em, {300, 100});
    frame();
    const InkBox dotInk = ink(Rect(90, 90, 100, 60));
    const InkBox emInk = ink(Rect(290, 90, 100, 60));
    EXPECT_GT(emInk.width(), 3 * dotInk.width()) << dotInk << " / " << emInk;
    EXPECT_LT(dotInk.height(), emInk.height() / 2);
}

TEST_F(TtfLabelTest, ContentSizeIsRightOnTheLineAfterSetText) {
    const float line = lineHeight();
    Label* label = ttf("");
    EXPECT_EQ(label->contentSize(), Size::ZERO);

    label->setText("Wide text");
    const float wide = label->contentSize().width;
    EXPECT_GT(wide, 100);
    EXPECT_EQ(label->contentSize().height, line);
    label->setText("W");
    EXPECT_LT(label->contentSize().width, wide / 4);
    label->setText("Wide text\nW");
    EXPECT_EQ(label->contentSize(), Size(wide, 2 * line));
    EXPECT_EQ(label->lineCount(), 2);
    label->setText("\xCE\xA9\xC3\xA9");  // UTF-8 "Omega, e acute": two glyphs
    EXPECT_EQ(label->layout().glyphs.size(), 2u);
    label->setText("\xED\x95\x9C");  // a Hangul syllable the font lacks: left out, the line stays
    EXPECT_EQ(label->contentSize(), Size(0, line));

    // A fixed width wraps; the box keeps that width and grows in height.
    label->setDimensions({150, 0});
    label->setText("one two three four five six");
    EXPECT_EQ(label->contentSize().width, 150);
    EXPECT_GE(label->lineCount(), 3);
    EXPECT_EQ(label->contentSize().height, label->lineCount() * line);
    for (float width : label->layout().lineWidths) EXPECT_LE(width, 150);
    // A word wider than the box is broken.
    label->setText("WWWWWWWWWW");
    EXPECT_GE(label->lineCount(), 2);
    for (float width : label->layout().lineWidths) EXPECT_LE(width, 150);
    // A fixed height is kept, whatever the text.
    label->setDimensions({150, 200});
    EXPECT_EQ(label->contentSize(), Size(150, 200));

    // Size changes lay the text out again at once.
    label->setDimensions(Size::ZERO);
    label->setText("Wide text");
    label->setFontSize(16);
    EXPECT_EQ(label->fontSize(), 16);
    EXPECT_NEAR(label->contentSize().width, wide / 2, 6);
    EXPECT_EQ(label->contentSize().height, lineHeight(16));
}

TEST_F(TtfLabelTest, AlignmentPlacesTheTextInAFixedBox) {
    using H = TextHAlignment;
    using V = TextVAlignment;
    const Rect box(200, 100, 300, 240);
    // How far the ink of "Hi" may be from the edge it is aligned to: a side
    // bearing horizontally; the room above capitals or below the baseline
    // vertically. Centred ink is centred within a few points.
    constexpr float SIDE = 4, ABOVE_OR_BELOW = 10, MIDDLE = 4;
    for (H h : {H::LEFT, H::CENTER, H::RIGHT}) {
        for (V v : {V::TOP, V::CENTER, V::BOTTOM}) {
            SCOPED_TRACE(testing::Message() << "alignment " << int(h) << ", " << int(v));
            Label* label = placed(ttf("Hi", 32, box.size, h, v), box.origin);
            EXPECT_EQ(label->contentSize(), box.size);
            frame();
            const InkBox seen = ink();
            EXPECT_TRUE(inkInside(seen, box));
            if (h == H::LEFT) {
                EXPECT_LE(seen.minX - box.minX(), SIDE);
            }
            if (h == H::CENTER) {
                EXPECT_NEAR(seen.midX(), box.midX(), MIDDLE);
            }
            if (h == H::RIGHT) {
                EXPECT_LE(box.maxX() - (seen.maxX + 1), SIDE);
            }
            if (v == V::TOP) {
                EXPECT_LE(box.maxY() - (seen.maxY + 1), ABOVE_OR_BELOW);
            }
            if (v == V::CENTER) {
                EXPECT_NEAR(seen.midY(), box.midY(), MIDDLE);
            }
            if (v == V::BOTTOM) {
                EXPECT_LE(seen.minY - box.minY(), ABOVE_OR_BELOW);
            }
            label->removeFromParent();
        }
    }

    // Lines of different length inside the box: right alignment lines up
    // their right ends, centring their middles.
    Label* right = placed(ttf("Wide line\nab", 32, {300, 0}, H::RIGHT), {200, 100});
    frame();
    const float line = lineHeight();
    const InkBox top = ink(Rect(200, 100 + line, 300, line));
    const InkBox bottom = ink(Rect(200, 100, 300, line));
    EXPECT_NEAR(top.maxX, 499, 3);
    EXPECT_NEAR(bottom.maxX, 499, 3);
    right->setAlignment(H::CENTER);
    frame();
    EXPECT_NEAR(ink(Rect(200, 100 + line, 300, line)).midX(), 350, 3);
    EXPECT_NEAR(ink(Rect(200, 100, 300, line)).midX(), 350, 3);
}

TEST_F(TtfLabelTest, KerningPairsMoveTheNextGlyph) {
    TtfFont* font = TtfFont::get(BOLD_FONT, 32);
    ASSERT_NE(font, nullptr);
    const float kern = font->kerning('T', 'o');
    ASSERT_LE(kern, -1) << "the font kerns T and o";
    ASSERT_EQ(font->kerning('T', 'H'), 0);

    // The pen step from T to the next glyph: its ink position minus its bearing.
    auto penStep = [&](const char* text) {
        Label* label = ttf(text);
        const auto& glyphs = label->layout().glyphs;
        EXPECT_EQ(glyphs.size(), 2u);
        return (glyphs[1].box.minX() - font->glyph(glyphs[1].character)->ink.minX()) -
               (glyphs[0].box.minX() - font->glyph(glyphs[0].character)->ink.minX());
    };
    EXPECT_EQ(penStep("To"), penStep("TH") + kern);

    // Extra kerning goes between every two neighbours.
    Label* label = ttf("HHH");
    const float plain = label->contentSize().width;
    label->setExtraKerning(5);
    EXPECT_EQ(label->contentSize().width, plain + 10);
    label->setExtraKerning(-2);
    EXPECT_EQ(label->contentSize().width, plain - 4);
}

TEST_F(TtfLabelTest, DrawnColourIsTextColourTimesNodeColourAndOpacity) {
    scene()->addChild(ColorLayer::create({0, 0, 255, 255}));
    const struct {
        Rgba8 text;
        Rgb8 node;
        uint8_t opacity;
        Rgba8 expected;  // over the blue background
    } cases[] = {
        {{255, 255, 255, 255}, {255, 255, 255}, 255, {255, 255, 255, 255}},
        {{255, 255, 255, 255}, {255, 0, 0}, 255, {255, 0, 0, 255}},
        {{0, 255, 255, 255}, {255, 255, 255}, 255, {0, 255, 255, 255}},
        {{200, 200, 200, 255}, {128, 255, 0}, 255, {100, 200, 0, 255}},
        {{255, 255, 255, 128}, {255, 255, 255}, 255, {128, 128, 255, 255}},
        {{255, 128, 0, 255}, {255, 255, 255}, 128, {128, 64, 127, 255}},
    };
    // Full blocks, so the middle of each glyph is solid ink.
    for (int i = 0; i < 6; ++i) {
        Label* label = ttf("\u2588", 48);
        label->setTextColor(cases[i].text);
        label->setColor(cases[i].node);
        label->setOpacity(cases[i].opacity);
        label->setPosition({float(80 + 100 * i), 240});
        scene()->addChild(label);
    }
    frame();
    for (int i = 0; i < 6; ++i) EXPECT_PIXEL(at(float(80 + 100 * i), 240), cases[i].expected) << "case " << i;
}

TEST_F(TtfLabelTest, LabelsOfOneFontShareAnAtlasAndBatch) {
    Label* a = placed(ttf("Score"), {50, 300});
    Label* b = placed(ttf("Gold 1234"), {50, 200});
    Label* c = placed(ttf("Quest"), {50, 100});
    ASSERT_NE(a->font(), nullptr);
    EXPECT_EQ(a->font(), b->font());
    EXPECT_EQ(a->font(), c->font());
    frame();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1);
    EXPECT_TRUE(inkInside(ink(Rect(0, 300, 768, 180)), boxOf(a)));
    EXPECT_TRUE(inkInside(ink(Rect(0, 200, 768, 100)), boxOf(b)));

    // Another size is another font with its own atlas.
    Label* small = placed(ttf("Score", 16), {400, 300});
    EXPECT_NE(small->font(), a->font());
    frame();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2);
}

TEST_F(TtfLabelTest, TextSurvivesALostContext) {
    placed(ttf("Again"), {100, 100});
    frame();
    const InkBox before = ink();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(backend_->simulateContextLoss());
    GlRenderer::restoreGraphics();
    frame();
    const InkBox after = ink();
    EXPECT_EQ(after.count, before.count);
    EXPECT_EQ(after.minX, before.minX);
    EXPECT_EQ(after.maxY, before.maxY);
}

TEST_F(TtfLabelTest, SystemFontsByNameFallBackToTheDefaultOnce) {
    EXPECT_EQ(findSystemFont("DejaVu Sans Bold"), BOLD_FONT);
    EXPECT_EQ(findSystemFont("dejavusans-bold"), BOLD_FONT);
    EXPECT_EQ(findSystemFont("../dejavu/DejaVuSans-Bold"), "");  // names, not paths
    ASSERT_FALSE(defaultFontPath().empty());

    LogCapture log;
    Label* badge = Label::createSystem("12", "No Such Font Family", 20);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->fontKind(), Label::FontKind::SYSTEM);
    EXPECT_GT(badge->contentSize().width, 0);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("No Such Font Family"));
    Label::createSystem("34", "No Such Font Family", 24);
    EXPECT_EQ(log.lines().size(), 1u);  // said once

    // A font file that is missing or not a font shows its text in the default font.
    const std::string notAFont = scratchDir() + "not-a-font.ttf";
    ASSERT_TRUE(FileSystem::instance()->writeText(notAFont, "just some text"));
    for (const std::string& file : {std::string("fonts/missing.ttf"), notAFont}) {
        log.clear();
        Label* label = Label::createTtf("Still shown", file, 20);
        ASSERT_NE(label, nullptr);
        EXPECT_GT(label->contentSize().width, 0) << file;
        EXPECT_TRUE(log.contains(file)) << file;
    }
}

}  // namespace
}  // namespace frost::test
