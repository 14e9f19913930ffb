/*
 * Defines small colour and blend-factor value types that compare member by member, along with
 * named constants for common values. The constants are declared inside their struct and defined
 * after it, because a type is incomplete within its own body.
 */
#pragma once
// Colours and blend functions.
#include <cstdint>

namespace frost {

struct Rgb8 {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Rgb8&) const = default;
    static const Rgb8 WHITE, BLACK, RED, GREEN, BLUE;
};
// Being inline, these can sit in a header included by many sources without duplicate definitions.
inline constexpr Rgb8 Rgb8::WHITE{255, 255, 255};
inline constexpr Rgb8 Rgb8::BLACK{0, 0, 0};
inline constexpr Rgb8 Rgb8::RED{255, 0, 0};
inline constexpr Rgb8 Rgb8::GREEN{0, 255, 0};
inline constexpr Rgb8 Rgb8::BLUE{0, 0, 255};

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
};

// Float colour, each channel 0-1.
struct RgbaF {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const RgbaF&) const = default;
};

// GL blend factor values, so a BlendFunc can go straight to glBlendFunc.
namespace blend {
inline constexpr unsigned ZERO = 0;
inline constexpr unsigned ONE = 1;
inline constexpr unsigned SRC_COLOR = 0x0300;
inline constexpr unsigned ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr unsigned SRC_ALPHA = 0x0302;
inline constexpr unsigned ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr unsigned DST_ALPHA = 0x0304;
inline constexpr unsigned ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr unsigned DST_COLOR = 0x0306;
}  // namespace blend

struct BlendFunc {
    // The defaults suit colours already multiplied by alpha: 0.5 at alpha 0.5 over 1.0 gives 0.5 +
    // 1.0 * 0.5 = 1.0.
    unsigned src = blend::ONE;
    unsigned dst = blend::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
    static const BlendFunc ALPHA_PREMULTIPLIED;      // (ONE, ONE_MINUS_SRC_ALPHA), the sprite default
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
    static const BlendFunc ADDITIVE;                 // (SRC_ALPHA, ONE)
    static const BlendFunc DISABLE;                  // (ONE, ZERO)
};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{blend::SRC_ALPHA, blend::ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{blend::ONE, blend::ZERO};

}  // namespace frost
