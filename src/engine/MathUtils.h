#pragma once
// Number and colour helpers; single precision unless stated. Angles are
// degrees unless the name says radians.
#include <cstdint>

#include "frost/base/Color.h"

namespace nsKWEngine {

class MathUtils {
public:
    // Float channels 0-1 to 8 bits: x 255, truncated, low 8 bits.
    static frost::Rgb8 toColor3B(const frost::RgbaF& c);
    // Adds an alpha channel: `a` truncated, low 8 bits.
    static frost::Rgba8 toColor4B(const frost::Rgb8& c, float a);

    static float percent(float a, float b);  // a / b
    // Where v lies between lo and hi (v below lo counts as lo).
    static float percent(float v, float lo, float hi);
    static float difference(float a, float b);  // |a - b|
    static float max(float a, float b);
    static float min(float a, float b);
    static float clamp(float v, float lo, float hi);
    // (integer part of v) remainder (integer part of m), taken toward zero,
    // plus m when the remainder is below lo. A modulus whose integer part is
    // 0 gives the integer part of v; a value that is not finite gives 0.
    static float fixNumber(float v, float lo, float m);
    // A whole number of degrees in 0-359.
    static float fixAngle(float degrees);
    // n! in 32-bit arithmetic (wrapping); 1 for n <= 0.
    static int32_t getFactorial(int n);
    static float getSlope(float x1, float x2, float y1, float y2);  // (y1 - y2) / (x1 - x2)
    static float radiansToDegrees(float radians);  // whole degrees in 0-359
    static float degreesToRadians(float degrees);
    static float distance(float x1, float y1, float x2, float y2);
    // Decimal digits of |n|; 0 for n = 0.
    static int getIntLength(int64_t n);
    static float getSecondRate(float a, float b, float seconds);  // (a - b) / seconds
    // Per channel from `from` toward `to` by t (0-1).
    static frost::Rgb8 betweenColor3B(const frost::Rgb8& from, const frost::Rgb8& to, float t);
    static frost::Rgba8 betweenColor4B(const frost::Rgba8& from, const frost::Rgba8& to, float t);
};

}  // namespace nsKWEngine
