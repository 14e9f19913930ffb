// Text widgets: the size follows the text right after every setter, bitmap
// fonts from a small font written here, and fonts that cannot be had.
#include <string>

#include "frost/text/Label.h"
#include "frost/ui/Text.h"
#include "frost/ui/UiFixture.h"

namespace frost::ui::test {
namespace {

constexpr const char* TTF = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextWidgetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Digits 0-9, each a 10 x 16 white cell advancing 12; line height 20.
        solidPng("digits.png", 128, 16, WHITE);
        std::string fnt =
            "info face=\"Digits\" size=16\n"
            "common lineHeight=20 base=16 scaleW=128 scaleH=16 pages=1\n"
            "page id=0 file=\"digits.png\"\n"
            "chars count=10\n";
        for (int d = 0; d < 10; ++d) {
            fnt += "char id=" + std::to_string('0' + d) + " x=" + std::to_string(d * 12) +
                   " y=0 width=10 height=16 xoffset=0 yoffset=2 xadvance=12 page=0\n";
        }
        fnt_ = scratchDir() + "digits.fnt";
        writeText(fnt_, fnt);
    }
    std::string fnt_;
};

TEST_F(TextWidgetTest, BitmapTextSizeFollowsTheTextAtOnce) {
    BitmapText* number = BitmapText::create("12", fnt_);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->anchor(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(number->text(), "12");
    const Size two = number->contentSize();
    EXPECT_GT(two.width, 0);
    EXPECT_EQ(two, number->renderer()->contentSize());
    number->setText("1234");
    EXPECT_EQ(number->contentSize().width - two.width, 24);  // two more advances
    EXPECT_EQ(number->contentSize(), number->renderer()->contentSize());
    // Characters the font lacks are skipped.
    number->setText("12x");
    EXPECT_EQ(number->contentSize(), two);
}

TEST_F(TextWidgetTest, BitmapTextDrawsItsGlyphsCentredOnItsPosition) {
    BitmapText* number = BitmapText::create("00", fnt_);
    number->setPosition(300, 300);
    scene()->addChild(number);
    frame();
    const Size size = number->contentSize();
    // The first glyph's cell starts at the left edge of the text box.
    EXPECT_PIXEL(at(300 - size.width / 2 + 3, 300), WHITE);
    EXPECT_PIXEL(at(300 - size.width / 2 - 3, 300), BLACK);
    EXPECT_PIXEL(at(300 + size.width / 2 + 3, 300), BLACK);
}

TEST_F(TextWidgetTest, KerningChangedOnTheRendererShowsInTheSizeBeforeTheNextDraw) {
    BitmapText* number = BitmapText::create("1111", fnt_);
    scene()->addChild(number);
    const float before = number->contentSize().width;
    number->renderer()->setExtraKerning(-2);
    frame();
    EXPECT_EQ(number->contentSize().width, before - 6);
}

TEST_F(TextWidgetTest, MissingBitmapFontShowsNothing) {
    BitmapText* number = BitmapText::create("12", "no/such/font.fnt");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->contentSize(), Size::ZERO);
    BitmapText* empty = BitmapText::create("12", "");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->contentSize(), Size::ZERO);
    // A font given later takes over.
    empty->setFontFile(fnt_);
    EXPECT_GT(empty->contentSize().width, 0);
}

TEST_F(TextWidgetTest, TtfTextSizeFollowsTextSizeAndBox) {
    Text* text = Text::create("Snow", TTF, 20);
    ASSERT_NE(text, nullptr);
    const Size small = text->contentSize();
    EXPECT_GT(small.width, 0);
    EXPECT_EQ(small, text->renderer()->contentSize());
    text->setText("Snow Snow");
    EXPECT_GT(text->contentSize().width, small.width);
    text->setText("Snow");
    text->setFontSize(40);
    EXPECT_GT(text->contentSize().height, small.height * 1.5f);
    text->setTextAreaSize({300, 100});
    EXPECT_EQ(text->contentSize(), Size(300, 100));
    // The label sits in the middle of the widget whatever the size.
    EXPECT_EQ(text->renderer()->position(), Vec2(150, 50));
}

}  // namespace
}  // namespace frost::ui::test
