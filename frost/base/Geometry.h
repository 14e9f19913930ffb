/*
 * Supplies the small value types for positions, extents, boxes and transforms. Rect joins a Vec2
 * and a Size and works out its edges on each call, so changing the origin moves the whole box.
 * AffineTransform maps points with six numbers, and Mat4 can carry the same mapping as a 4x4
 * matrix through fromAffine().
 */
#pragma once
// Plain geometry in design points (768 x 480, x to the right, y upwards).
// Angles are degrees, positive clockwise.
#include <array>
#include <cmath>

namespace frost {

struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, without a tolerance: two points that differ by one rounding step are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    static const Vec2 ZERO;
};
// Defined after the struct because Vec2 is still incomplete inside its own body; inline lets
// several sources include the header without duplicate definitions.
inline constexpr Vec2 Vec2::ZERO{0, 0};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3&) const = default;
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
    static const Size ZERO;
};
inline constexpr Size Size::ZERO{0, 0};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float minX() const { return origin.x; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float maxX() const { return origin.x + size.width; }
    // With y upwards, minY is the bottom edge and maxY the top one. A negative width or height
    // puts max below min, and contains() then rejects every point.
    constexpr float minY() const { return origin.y; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    constexpr float maxY() const { return origin.y + size.height; }
    // All four edges count as inside.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Boxes that only touch count as intersecting: {0, 0, 10, 10} and {10, 0, 5, 5} share the edge
    // x = 10, and the result is true.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
    static const Rect ZERO;
};
inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

// Brace initialisation follows the field order: left, top, right, bottom.
struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Margin&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity. (a, b) is where the x axis goes and (c, d) where the y axis
    // goes; the factory methods rely on this field order in their braces.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise rotation by `degrees` (y up).
    static AffineTransform rotation(float degrees);

    Vec2 transformPoint(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `first`: result(p) = this(first(p)).
    AffineTransform operator*(const AffineTransform& first) const;
    AffineTransform inverse() const;
    // Axis-aligned bounds of a transformed rectangle.
    Rect transformRect(const Rect& r) const;
    bool operator==(const AffineTransform&) const = default;
};

// Column-major 4x4 matrix, the layout GL uniforms take.
struct Mat4 {
    // The element at a column and row is m[column * 4 + row], which puts the translation in m[12]
    // and m[13].
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 identity() { return {}; }
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 fromAffine(const AffineTransform& t);
    Mat4 operator*(const Mat4& o) const;
    // Takes z as 0 and does not divide by w, which is enough for affine and orthographic matrices
    // because their w stays 1.
    Vec2 transformPoint(Vec2 p) const { return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]}; }
};

}  // namespace frost
