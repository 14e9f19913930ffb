/*
 * Pins the number, colour and bit-flag helpers with inputs and worked results. Many of the
 * expected values come from cutting off fractions, wrapping round or falling back to a fixed
 * value, so they differ from what rounding or plain arithmetic would give. The cases do not depend
 * on each other or on any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/BitFlagUtils.h"
#include "engine/MathUtils.h"

using namespace nsKWEngine;
using frost::Rgb8;
using frost::Rgba8;
using frost::RgbaF;

TEST(MathUtils, FixAngleAndFixNumber) {
    struct Case {
        float in;
        float out;
    };
    // The fraction is dropped and the rest brought into 0 to 359: 725.9 becomes 725, less two
    // turns is 5. For -725 the remainder is -5, and adding 360 gives 355. A full negative turn
    // gives 0, not 360.
    const Case angles[] = {{-30, 330}, {725.9f, 5}, {0, 0}, {359.9f, 359}, {360, 0}, {-360, 0}, {-725, 355}};
    for (const auto& c : angles) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(MathUtils::fixAngle(c.in), c.out);
    }
    EXPECT_FLOAT_EQ(MathUtils::fixNumber(17, 0, 5), 2);
    EXPECT_FLOAT_EQ(MathUtils::fixNumber(17, 3, 5), 7);   // remainder below lo: + m
    // The modulus 0.5 is cut to 0, which cannot be divided by, so the value comes back with only
    // its fraction removed.
    EXPECT_FLOAT_EQ(MathUtils::fixNumber(17.9f, 0, 0.5f), 17);  // modulus with no integer part
    EXPECT_FLOAT_EQ(MathUtils::fixNumber(std::numeric_limits<float>::quiet_NaN(), 0, 360), 0);
    EXPECT_FLOAT_EQ(MathUtils::fixAngle(3e9f), std::fmod(3e9, 360.0));  // beyond int range, no overflow
    EXPECT_FLOAT_EQ(MathUtils::radiansToDegrees(float(M_PI)), 180);
    // -90 degrees comes back as the same direction in the positive turn, 360 - 90 = 270.
    EXPECT_FLOAT_EQ(MathUtils::radiansToDegrees(float(-M_PI / 2)), 270);
    EXPECT_FLOAT_EQ(MathUtils::degreesToRadians(180), float(M_PI));
}

TEST(MathUtils, IntLengthCountsDigits) {
    struct Case {
        int64_t n;
        int digits;
    };
    // Zero has no digits by this count, and a minus sign is not counted. The smallest int64_t is
    // listed because its positive counterpart does not fit the type, so simply negating it would
    // overflow.
    const Case cases[] = {{0, 0},       {9, 1},        {10, 2},         {99, 2},
                          {1000, 4},    {999999999, 9}, {1000000000, 10}, {-45, 2},
                          {std::numeric_limits<int64_t>::min(), 19}};
    for (const auto& c : cases) EXPECT_EQ(MathUtils::getIntLength(c.n), c.digits) << c.n;
}

TEST(MathUtils, SmallArithmetic) {
    EXPECT_FLOAT_EQ(MathUtils::clamp(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(MathUtils::clamp(-1, 0, 3), 0);
    EXPECT_FLOAT_EQ(MathUtils::clamp(2, 0, 3), 2);
    EXPECT_FLOAT_EQ(MathUtils::percent(2, 4, 6), 0);  // below lo counts as lo
    // (5 - 4) / (6 - 4) = 0.5. Without a third argument the second is the whole: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(MathUtils::percent(5, 4, 6), 0.5f);
    EXPECT_FLOAT_EQ(MathUtils::percent(1, 4), 0.25f);
    EXPECT_FLOAT_EQ(MathUtils::difference(2, 7), 5);
    EXPECT_FLOAT_EQ(MathUtils::max(2, 7), 7);
    EXPECT_FLOAT_EQ(MathUtils::min(2, 7), 2);
    EXPECT_FLOAT_EQ(MathUtils::getSlope(0, 2, 1, 5), 2);  // (1 - 5) / (0 - 2)
    EXPECT_FLOAT_EQ(MathUtils::distance(0, 0, 3, 4), 5);
    // The change over the time: (10 - 4) / 2 = 3.
    EXPECT_FLOAT_EQ(MathUtils::getSecondRate(10, 4, 2), 3);
    EXPECT_EQ(MathUtils::getFactorial(0), 1);
    EXPECT_EQ(MathUtils::getFactorial(5), 120);
    // 13! is 6227020800, and taking off 2^32 leaves 1932053504. 12! is the last factorial that
    // fits.
    EXPECT_EQ(MathUtils::getFactorial(13), 1932053504);  // 13! wrapped to 32 bits
}

TEST(MathUtils, Colours) {
    // 127.5 is cut to 127, not rounded up.
    EXPECT_EQ(MathUtils::betweenColor3B(Rgb8::BLACK, Rgb8::WHITE, 0.5f), (Rgb8{127, 127, 127}));
    EXPECT_EQ(MathUtils::betweenColor3B(Rgb8::BLACK, Rgb8::WHITE, 0), Rgb8::BLACK);
    EXPECT_EQ(MathUtils::betweenColor3B(Rgb8::BLACK, Rgb8::WHITE, 1), Rgb8::WHITE);
    EXPECT_EQ(MathUtils::betweenColor3B(Rgb8{200, 10, 50}, Rgb8{100, 20, 50}, 0.5f), (Rgb8{150, 15, 50}));
    // A factor past 1 overshoots the end colour: 10 - 10 * 2 = -10, which is held at 0 and not
    // wrapped to a large byte.
    EXPECT_EQ(MathUtils::betweenColor3B(Rgb8{10, 0, 0}, Rgb8{0, 0, 0}, 2), (Rgb8{0, 0, 0}));  // floored at 0
    EXPECT_EQ(MathUtils::betweenColor4B(Rgba8{0, 0, 0, 255}, Rgba8{255, 255, 255, 0}, 0.5f),
              (Rgba8{127, 127, 127, 127}));
    EXPECT_EQ(MathUtils::toColor3B(RgbaF{1, 0.5f, 0, 1}), (Rgb8{255, 127, 0}));
    // Out-of-range channels wrap here and are not clamped: 1.2 * 255 = 306, less 256 is 50, and
    // -0.1 * 255 is cut to -25, which wraps to 231.
    EXPECT_EQ(MathUtils::toColor3B(RgbaF{1.2f, -0.1f, 0, 1}), (Rgb8{50, 231, 0}));  // low 8 bits
    // Alpha is given on the byte scale, not as 0 to 1, and loses its fraction.
    EXPECT_EQ(MathUtils::toColor4B(Rgb8{1, 2, 3}, 100.7f), (Rgba8{1, 2, 3, 100}));
}

TEST(BitFlagUtils, SetClearTestZero) {
    uint32_t word = 0;
    BitFlagUtils::setBitFlag(&word, 0x5);
    EXPECT_EQ(word, 0x5u);
    EXPECT_TRUE(BitFlagUtils::isBitFlagSet(word, 0x4));
    EXPECT_TRUE(BitFlagUtils::isBitFlagSet(word, 0x6));  // any bit is enough
    EXPECT_FALSE(BitFlagUtils::isBitFlagSet(word, 0x2));
    // Only the named bit goes: 0x5 without 0x1 leaves 0x4.
    BitFlagUtils::clearBitFlag(&word, 0x1);
    EXPECT_EQ(word, 0x4u);
    BitFlagUtils::zeroBitFlag(&word);
    EXPECT_EQ(word, 0u);
}
