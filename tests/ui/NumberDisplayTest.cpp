// Numbers in digit pictures (single, decimal, percent, time), the progress
// bar's cut, run and marker, and the text sprite.
#include <gtest/gtest.h>

#include "frost/render/SpriteFrame.h"
#include "frost/render/Texture.h"
#include "ui/KWProcessBar.h"
#include "ui/KWTextSprite.h"
#include "ui/KWUIPercentNumber.h"
#include "ui/KWUITimeNumber.h"
#include "UiTestSupport.h"

using frost::Rect;
using frost::Size;
using frost::Vec2;

namespace {

// Size of one digit cell. Ten of them fill the 200 x 30 frame, so digit d starts d * 20 points
// from the left edge of the frame.
constexpr Size DIGIT{20, 30};

// Registers the digit frame under the name "digits", which is how the number classes find their
// picture. The base fixture clears the frame and texture caches after each test, so the set-up
// registers it anew.
class NumberDisplayTest : public uitest::UiRoomTest {
protected:
    void SetUp() override {
        UiRoomTest::SetUp();
        // Ten 20 x 30 digit cells in one row, from (10, 5) of a 220 x 40 atlas.
        atlas = frost::textureCache()->load(uitest::writePng("digits.png", 220, 40));
        // A fatal failure during set-up also keeps the test body from running, so no test works
        // with a null atlas.
        ASSERT_NE(atlas, nullptr);
        // The frame begins at (10, 5) and not at the atlas origin, so a digit cut without adding
        // the frame's own offset would show up in the region checks.
        frost::SpriteFrameCache::instance()->addFrame("digits", frost::SpriteFrame::create(atlas, {10, 5, 200, 30}));
    }
    // The interval is the distance between digit centres. At 18 it is smaller than the 20 point
    // cell, so neighbouring digits overlap by 2 points.
    KWUISpriteNumber* makeNumber(float interval = 18) {
        KWUISpriteNumber* number = KWUISpriteNumber::create("digits", DIGIT, interval);
        // EXPECT is used because the ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_NE(number, nullptr);
        return number;
    }
    // Stands in for icons, points, percent signs and separators. Its width is what enters the
    // expected positions, usually as half a width because sprites are placed by their centre.
    frost::Sprite* picture(float width) { return frost::Sprite::createFromTexture(atlas, {0, 0, width, 30}); }
    static std::vector<float> digitXs(KWUISpriteNumber* number) {
        std::vector<float> xs;
        for (frost::Sprite* digit : number->getDigitSprites()) xs.push_back(digit->position().x);
        return xs;
    }

    frost::Texture* atlas = nullptr;
};

TEST_F(NumberDisplayTest, DigitsAreCutFromTheirCellsAndPlacedByAlignment) {
    KWUISpriteNumber* number = makeNumber();
    number->setNumber(305u);
    ASSERT_EQ(number->getDigitSprites().size(), 3u);
    // Digit 3 starts at 10 + 3 * 20 = 70 in the atlas, and digit 5 below at 10 + 5 * 20 = 110.
    EXPECT_EQ(number->getDigitSprites()[0]->textureRegion(), (Rect{70, 5, 20, 30}));  // digit 3
    EXPECT_EQ(number->getDigitSprites()[1]->textureRegion(), (Rect{10, 5, 20, 30}));  // digit 0
    EXPECT_EQ(number->getDigitSprites()[2]->textureRegion(), (Rect{110, 5, 20, 30}));
    // Two intervals plus one cell: 2 * 18 + 20 = 56. The first centre lies half a cell in, at 10.
    EXPECT_FLOAT_EQ(number->getNumberFontWidth(), 56);
    EXPECT_EQ(digitXs(number), (std::vector<float>{10, 28, 46}));
    // Changing the alignment moves the existing digits without a new setNumber(). Right alignment
    // shifts them by the full width, 10 - 56 = -46, and centring shifts them by half of it, 10 -
    // 28 = -18.
    number->setAlignType(nsKWUINumber::AlignRight);
    EXPECT_EQ(digitXs(number), (std::vector<float>{-46, -28, -10}));
    number->setAlignType(nsKWUINumber::AlignCenter);
    EXPECT_EQ(digitXs(number), (std::vector<float>{-18, 0, 18}));

    number->setNumber(std::string("1,234"));  // a separator has no cell: digits only
    EXPECT_EQ(number->getDigits(), "1234");
    number->setColor({255, 0, 0});
    EXPECT_EQ(number->getDigitSprites()[3]->color(), (frost::Rgb8{255, 0, 0}));
}

TEST_F(NumberDisplayTest, IconComesFirstAndOffsetMovesTheDigits) {
    KWUISpriteNumber* number = makeNumber();
    frost::Sprite* icon = picture(40);  // anchor 0.5: 20 points left of its position
    number->setIconInterval(30);
    number->setIcon(icon);
    number->setNumber(12u);
    EXPECT_EQ(icon->position(), Vec2(20, 0));
    // The icon's centre is at 20, half its width. The first digit's centre follows one icon
    // interval later at 20 + 30 = 50, the next one 18 further on.
    EXPECT_EQ(digitXs(number), (std::vector<float>{50, 68}));
    EXPECT_FLOAT_EQ(number->getNumberFontWidth(), 20 + 30 + 18 + 10);

    number->setNumberOffset({4, -2});
    EXPECT_EQ(digitXs(number), (std::vector<float>{54, 72}));
    EXPECT_FLOAT_EQ(number->getDigitSprites()[0]->position().y, -2);
    // The horizontal offset counts towards the width, 78 + 4 = 82.
    EXPECT_FLOAT_EQ(number->getNumberFontWidth(), 82);

    number->setIcon(nullptr);
    EXPECT_EQ(icon->parent(), nullptr);
}

// The pool holds as many sprites as the longest number shown so far. Going from 5 digits to 2, 3
// and back to 5 must neither grow it nor leave extra children behind.
TEST_F(NumberDisplayTest, ShorterNumbersReuseThePooledDigits) {
    KWUISpriteNumber* number = makeNumber();
    number->setNumber(12345u);
    const size_t pooled = number->getPoolSize();
    EXPECT_EQ(pooled, 5u);
    number->setNumber(42u);
    number->setNumber(987u);
    number->setNumber(10000u);
    EXPECT_EQ(number->getPoolSize(), pooled);
    EXPECT_EQ(number->childCount(), 5u);
}

// The value is a whole number scaled by ten to the power of the places, so 12345 with 2 places
// reads 123.45. Zeros at the end of the decimals are dropped (120 gives 1.2), but zeros in front
// are kept (5 gives 0.05).
TEST_F(NumberDisplayTest, DecimalNumberSplitsTheScaledDigits) {
    KWUIDecimalNumber* number = KWUIDecimalNumber::create("digits", DIGIT, 18, picture(6));
    ASSERT_NE(number, nullptr);
    number->setPlaces(2);
    struct Case {
        uint32_t value;
        std::string integer, decimals;
    };
    for (const Case& c : std::vector<Case>{{12345, "123", "45"}, {12300, "123", ""}, {5, "0", "05"},
                                           {120, "1", "2"}, {100, "1", ""}}) {
        number->setNumber(c.value);
        EXPECT_EQ(number->getIntegerPart()->getDigits(), c.integer) << c.value;
        EXPECT_EQ(number->getDecimalPart()->getDigits(), c.decimals) << c.value;
        EXPECT_EQ(number->hasDecimals(), !c.decimals.empty()) << c.value;
        // Without decimals the point is hidden as well, so 100 reads as a plain 1.
        EXPECT_EQ(number->getPointSprite()->isVisible(), !c.decimals.empty()) << c.value;
    }

    number->setNumber(12345u);  // integer 56 wide, decimals 38 wide
    EXPECT_FLOAT_EQ(number->getNumberFontWidth(), 56 + 36 + 38);
    // The point is centred one interval after the integer part, 56 + 18 = 74, and the decimals
    // begin one interval after that, at 92. The total is 92 + 38 = 130, which is also the shift
    // for right alignment.
    EXPECT_FLOAT_EQ(number->getPointSprite()->position().x, 74);
    EXPECT_FLOAT_EQ(number->getDecimalPart()->position().x, 92);
    number->setAlignType(nsKWUINumber::AlignRight);
    EXPECT_FLOAT_EQ(number->getIntegerPart()->position().x, -130);

    // The stored digits are split again at once, without another setNumber().
    number->setPlaces(0);  // the same digits, all whole
    EXPECT_EQ(number->getIntegerPart()->getDigits(), "12345");
    EXPECT_FALSE(number->hasDecimals());
}

TEST_F(NumberDisplayTest, PercentSignFollowsTheLastPartShown) {
    frost::Sprite* sign = picture(16);
    KWUIPercentNumber* number = KWUIPercentNumber::create("digits", DIGIT, 18, picture(6), sign);
    ASSERT_NE(number, nullptr);
    number->setPercentInterval(4);
    number->setNumber(75u);  // "75": 38 wide
    // The percent interval runs from the right edge of the digits to the centre of the sign. Half
    // of the 16 point sign then completes the width, 42 + 8 = 50.
    EXPECT_FLOAT_EQ(sign->position().x, 38 + 4);
    EXPECT_FLOAT_EQ(number->getNumberFontWidth(), 38 + 4 + 8);

    number->setPlaces(1);
    number->setNumber(755u);  // 75.5: decimals at 38 + 36 = 74, 20 wide
    EXPECT_FLOAT_EQ(sign->position().x, 74 + 20 + 4);
    number->setColor({0, 0, 255});
    EXPECT_EQ(sign->color(), (frost::Rgb8{0, 0, 255}));
}

TEST_F(NumberDisplayTest, TimeShowsHoursMinutesAndSeconds) {
    KWUITimeNumber* time = KWUITimeNumber::create(picture(8), 2, picture(8), 3, "digits", DIGIT, 18);
    ASSERT_NE(time, nullptr);
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5. The flag true pads each part to two digits.
    time->setTimeWithSecond(3725, true);
    EXPECT_EQ(time->getHours()->getDigits(), "01");
    EXPECT_EQ(time->getMinutes()->getDigits(), "02");
    EXPECT_EQ(time->getSeconds()->getDigits(), "05");
    // 38 wide parts: hours at 0, separator 2 after them, minutes 2 after it.
    EXPECT_FLOAT_EQ(time->getSeparator1()->position().x, 38 + 2 + 4);
    // Number parts are placed by their left edge and separators by their centre. Each separator
    // has its own gap on both sides, 2 for the first and 3 for the second.
    EXPECT_FLOAT_EQ(time->getMinutes()->position().x, 38 + 2 + 8 + 2);
    EXPECT_FLOAT_EQ(time->getSeconds()->position().x, 50 + 38 + 3 + 8 + 3);

    // The remaining 999 milliseconds are cut off and not rounded up to 6 seconds. Without padding
    // the hours are one digit wide, so the minutes move left to 20 + 2 + 8 + 2 = 32.
    time->setTimeWithMilliSecond(3725999, false);
    EXPECT_EQ(time->getHours()->getDigits(), "1");
    EXPECT_EQ(time->getMinutes()->getDigits(), "2");
    EXPECT_EQ(time->getSeconds()->getDigits(), "5");
    EXPECT_FLOAT_EQ(time->getMinutes()->position().x, 20 + 2 + 8 + 2);
}

// ---------------------------------------------------------------- progress bar

class EndRecorder : public frost::Object {
public:
    // Stores the value the bar has at the moment of the report, so a report sent before the last
    // step would be visible in the list.
    void onEnd(KWProcessBar* bar) { ends.push_back(bar->getPercentValue()); }
    std::vector<int> ends;
};

class ProcessBarTest : public NumberDisplayTest {
protected:
    // The picture is 200 points wide, so one percent is 2 points of bar.
    KWProcessBar* addBar() {
        KWProcessBar* bar = KWProcessBar::create(uitest::writePng("bar.png", 200, 20));
        EXPECT_NE(bar, nullptr);
        scene->addChild(bar);
        return bar;
    }
};

TEST_F(ProcessBarTest, PercentCutsTheBarAndPlacesTheMarker) {
    KWProcessBar* bar = addBar();
    frost::Node* marker = frost::Node::create();
    bar->setBarPoint(marker);
    EXPECT_EQ(marker->parent(), bar);
    bar->setPercent(50);
    EXPECT_EQ(bar->barRenderer()->textureRegion(), (Rect{0, 0, 100, 20}));
    // The marker sits 28 points left of the cut edge and 24 above the bar's height, at (72, 44).
    EXPECT_EQ(marker->position(), Vec2(100 - 28, 20 + 24));

    // Values outside 0-100 are ignored and not clamped: the bar stays at 50.
    for (int outside : {101, -1}) {
        bar->setPercent(outside);
        EXPECT_EQ(bar->getPercentValue(), 50);
        EXPECT_FLOAT_EQ(bar->barRenderer()->textureRegion().size.width, 100);
    }
}

TEST_F(ProcessBarTest, NineSliceBarStretchesByItsInsets) {
    KWProcessBar* bar = addBar();
    bar->setNineSlice(true);
    bar->setCapInsets({10, 0, 180, 20});
    // The right inset is what the given rectangle leaves over: 200 - 10 - 180 = 10.
    EXPECT_FLOAT_EQ(bar->getLeftInset(), 10);
    EXPECT_FLOAT_EQ(bar->getRightInset(), 10);
    frost::Node* marker = frost::Node::create();
    bar->setBarPoint(marker);
    bar->setPercent(50);
    // Half of 200 plus both insets gives 100 + 10 + 10 = 120. In this mode the marker sits exactly
    // at the end of the bar, without the offset used for the cut bar.
    EXPECT_EQ(bar->barRenderer()->contentSize(), Size(120, 20));
    EXPECT_EQ(marker->position(), Vec2(120, 20));
}

TEST_F(ProcessBarTest, RunMovesOnePointPerStepAndReportsTheEndOnce) {
    KWProcessBar* bar = addBar();
    EndRecorder recorder;
    bar->addEventListenerEndBar(&recorder, &EndRecorder::onEnd);
    bar->formToPercent(2, 0, 50);
    // 2 seconds over 50 points. This is longer than a frame of 1/60 second, so every value stays
    // visible for at least one frame and the loop below can see them all.
    EXPECT_FLOAT_EQ(bar->getStepTime(), 0.04f);

    std::vector<int> seen;
    for (int frame = 0; frame < 200; ++frame) {
        frames(1);
        // Only changes are recorded, so a value that lasts several frames appears once.
        if (seen.empty() || seen.back() != bar->getPercentValue()) seen.push_back(bar->getPercentValue());
    }
    std::vector<int> expected;
    for (int p = 0; p <= 50; ++p) expected.push_back(p);  // from the start value up
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(recorder.ends, std::vector<int>{50});
    EXPECT_FALSE(bar->isRunning());

    bar->startToPercent(1, 40);  // downwards
    // The sign of the step time carries the direction of the run.
    EXPECT_LT(bar->getStepTime(), 0);
    frames(200);
    EXPECT_EQ(bar->getPercentValue(), 40);
    bar->startToPercent(1, 40);  // already there: no run, no report
    EXPECT_FALSE(bar->isRunning());
    EXPECT_EQ(recorder.ends, (std::vector<int>{50, 40}));

    bar->startToPercent(1, 250);  // beyond the end: runs to 100 and stops
    frames(300);
    EXPECT_EQ(bar->getPercentValue(), 100);
    EXPECT_FALSE(bar->isRunning());

    bar->startToPercent(1, 0);
    // Ten frames are a sixth of a second, so the one second run is still under way when it is
    // stopped. The third report counted below came from the run to 100.
    frames(10);
    bar->stopProcess(false);  // stopped early without a report
    EXPECT_EQ(recorder.ends.size(), 3u);

    bar->setContentSize({0, 20});  // no length: a run cannot move and stops quietly
    bar->startToPercent(1, 100);
    frames(30);
    EXPECT_FALSE(bar->isRunning());
    EXPECT_EQ(recorder.ends.size(), 3u);
}

TEST_F(NumberDisplayTest, TextSpriteRendersIntoItsOwnTexture) {
    KWTextSprite* text = KWTextSprite::create("Hi", "Arial", 20);
    ASSERT_NE(text, nullptr);
    const float shortWidth = text->contentSize().width;
    EXPECT_GT(shortWidth, 0);
    // Kept only to compare addresses, because setText() replaces the texture.
    frost::Texture* first = text->getTexture();
    ASSERT_TRUE(text->setText("Hello there"));
    EXPECT_NE(text->getTexture(), first);
    EXPECT_GT(text->contentSize().width, shortWidth);
    // The region must follow the new texture, or the longer text would be cropped to the old size.
    EXPECT_EQ(text->textureRegion().size, text->getTexture()->contentSize());
    EXPECT_FLOAT_EQ(text->getFontSize(), 20);

    ASSERT_TRUE(text->setText("Boxed", "Arial", 14, {100, 40}, frost::TextHAlignment::CENTER,
                              frost::TextVAlignment::CENTER));
    EXPECT_EQ(text->contentSize(), Size(100, 40));
    EXPECT_EQ(text->getDimensions(), Size(100, 40));
}

}  // namespace
