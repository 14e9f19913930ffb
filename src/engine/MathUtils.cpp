/*
 * Stateless arithmetic for numbers, angles and colours. The colour functions end in low8Bits,
 * which wraps an out-of-range channel instead of saturating it, and the functions that return
 * whole degrees end in fixNumber. The ratio helpers divide as they are told, so callers must pass
 * a divisor other than zero.
 */
#include "engine/MathUtils.h"

#include <cmath>

namespace nsKWEngine {

namespace {
// Truncates toward zero and keeps the low 8 bits, without the undefined
// behaviour of converting a negative or huge float straight to unsigned.
uint8_t low8Bits(double v) {
    // fmod of an infinity is NaN, and converting NaN to int is undefined, so these values leave
    // early.
    if (!std::isfinite(v)) return 0;
    const double truncated = std::trunc(v);
    // fmod keeps the sign of its first argument: -1 stays -1 and becomes 255 once 256 is added,
    // while 300 gives 44.
    const double wrapped = std::fmod(truncated, 256.0);
    return static_cast<uint8_t>(static_cast<int>(wrapped < 0 ? wrapped + 256.0 : wrapped));
}

// Takes the size of the gap first and the direction afterwards. From 200 to 100 at t = 0.25 the
// gap share d is 25 and the result 175.
uint8_t betweenChannel(uint8_t from, uint8_t to, float t) {
    const float d = MathUtils::difference(from, to) * t;
    float v = from < to ? from + d : from - d;
    // A t above 1 can carry a falling channel below 0; it stops at 0 here instead of wrapping in
    // low8Bits.
    v = MathUtils::max(v, 0);
    return low8Bits(v);
}
}  // namespace

frost::Rgb8 MathUtils::toColor3B(const frost::RgbaF& c) {
    return {low8Bits(c.r * 255.0f), low8Bits(c.g * 255.0f), low8Bits(c.b * 255.0f)};
}

frost::Rgba8 MathUtils::toColor4B(const frost::Rgb8& c, float a) { return {c.r, c.g, c.b, low8Bits(a)}; }

float MathUtils::percent(float a, float b) { return a / b; }
// Only the low end is limited: in the range 0 to 10, v = -5 gives 0 but v = 15 gives 1.5.
float MathUtils::percent(float v, float lo, float hi) { return (max(v, lo) - lo) / (hi - lo); }
float MathUtils::difference(float a, float b) { return std::fabs(a - b); }
float MathUtils::max(float a, float b) { return a > b ? a : b; }
float MathUtils::min(float a, float b) { return b > a ? a : b; }
// If lo is above hi, the outer max decides and the result is lo.
float MathUtils::clamp(float v, float lo, float hi) { return max(lo, min(hi, v)); }

float MathUtils::fixNumber(float v, float lo, float m) {
    if (!std::isfinite(v) || !std::isfinite(m)) return 0;
    const double whole = std::trunc(double(v));
    const double modulus = std::trunc(double(m));
    if (modulus == 0) return static_cast<float>(whole);
    const double r = std::fmod(whole, modulus);  // the sign of `whole`, like C's %
    // The remainder is smaller in size than the modulus, so one addition is enough to lift a
    // negative one. fixNumber(-30.5, 0, 360) has the remainder -30, which is below 0, and returns
    // 330.
    return static_cast<float>(lo > r ? r + m : r);
}

float MathUtils::fixAngle(float degrees) { return fixNumber(degrees, 0, 360); }

int32_t MathUtils::getFactorial(int n) {
    uint32_t product = 1;
    // Unsigned, because signed overflow would be undefined. 12! = 479001600 is the last factorial
    // that fits; from 13 on the product wraps.
    for (int i = 2; i <= n; ++i) product *= static_cast<uint32_t>(i);
    return static_cast<int32_t>(product);
}

float MathUtils::getSlope(float x1, float x2, float y1, float y2) { return (y1 - y2) / (x1 - x2); }
// The fraction is lost in fixAngle: 1 radian gives 57, so converting back does not restore the
// angle.
float MathUtils::radiansToDegrees(float radians) { return fixAngle(static_cast<float>(radians * 57.29577951308232)); }
float MathUtils::degreesToRadians(float degrees) { return static_cast<float>(degrees * 0.017453292519943295); }

float MathUtils::distance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// The magnitude is built in unsigned arithmetic because negating the smallest int64_t would
// overflow.
int MathUtils::getIntLength(int64_t n) {
    // Counted in integers: log10 is off by one near powers of ten.
    uint64_t magnitude = n < 0 ? ~static_cast<uint64_t>(n) + 1 : static_cast<uint64_t>(n);
    int digits = 0;
    while (magnitude > 0) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

float MathUtils::getSecondRate(float a, float b, float seconds) { return (a - b) / seconds; }

frost::Rgb8 MathUtils::betweenColor3B(const frost::Rgb8& from, const frost::Rgb8& to, float t) {
    return {betweenChannel(from.r, to.r, t), betweenChannel(from.g, to.g, t), betweenChannel(from.b, to.b, t)};
}

frost::Rgba8 MathUtils::betweenColor4B(const frost::Rgba8& from, const frost::Rgba8& to, float t) {
    return {betweenChannel(from.r, to.r, t), betweenChannel(from.g, to.g, t), betweenChannel(from.b, to.b, t),
            betweenChannel(from.a, to.a, t)};
}

}  // namespace nsKWEngine
