/*
 * Computes rotations, products, inverses and bounds of 2D affine transforms, and the 4x4 matrices
 * built from them. In both kinds of product the right-hand operand acts on the point first, so
 * converting with fromAffine() before or after multiplying gives the same mapping up to rounding.
 */
#include "frost/base/Geometry.h"

#include <algorithm>
#include <numbers>

namespace frost {

AffineTransform AffineTransform::rotation(float degrees) {
    // Clockwise on screen with y up means a negative mathematical angle.
    const float radians = -degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // At 90 degrees cs is about 0 and sn about -1, so the point (0, 1) lands on (1, 0): up turns
    // to the right.
    return {cs, sn, -sn, cs, 0, 0};
}

AffineTransform AffineTransform::operator*(const AffineTransform& f) const {
    return {a * f.a + c * f.b,          b * f.a + d * f.b,
            a * f.c + c * f.d,          b * f.c + d * f.d,
            a * f.tx + c * f.ty + tx,   b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane, such as scaling(0, 1), has no inverse; the caller gets
    // the identity.
    if (det == 0) return {};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::transformRect(const Rect& r) const {
    // After a rotation a different corner can be the extreme one, so all four are measured: {0, 0,
    // 2, 1} turned by 90 degrees gives {0, -2, 1, 2}.
    const Vec2 p[4] = {transformPoint({r.minX(), r.minY()}), transformPoint({r.maxX(), r.minY()}),
                       transformPoint({r.minX(), r.maxY()}), transformPoint({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    // Maps l..r and b..t to -1..1, so each pair of bounds must differ. With l = 0 and r = 768, x =
    // 768 gives 2 - 1 = 1.
    o.m = {2 / (r - l), 0, 0, 0,
           0, 2 / (t - b), 0, 0,
           0, 0, -2 / (f - n), 0,
           -(r + l) / (r - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
    return o;
}

Mat4 Mat4::fromAffine(const AffineTransform& t) {
    Mat4 o;
    o.m = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
    return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

}  // namespace frost
