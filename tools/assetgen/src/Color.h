#pragma once
// Colours for drawing, each channel 0-1, not premultiplied.
#include <algorithm>
#include <cstdint>

namespace assetgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Color hex(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // t = 0 gives this colour, t = 1 gives other.
    constexpr Color mix(const Color& other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    constexpr Color lighter(double t) const { return mix(Color{1, 1, 1, a}, t); }
    constexpr Color darker(double t) const { return mix(Color{0, 0, 0, a}, t); }
    // Toward the colour's own grey by t (1 = fully grey).
    constexpr Color desaturated(double t) const {
        const double grey = 0.3 * r + 0.59 * g + 0.11 * b;
        return mix(Color{grey, grey, grey, a}, t);
    }
};

}  // namespace assetgen
