/*
 * Reduces rectangles to their world edges, both when copying them and when intersecting two of
 * them.
 */
#include "engine/KWRect.h"

#include <algorithm>

namespace nsKWEngine {

KWRect::KWRect(const frost::Rect& rect)
    : x1(rect.origin.x), y1(rect.origin.y), x2(rect.origin.x + rect.size.width), y2(rect.origin.y + rect.size.height) {}

KWRect::KWRect(const KWRect& other)
    : x1(other.worldX1()), y1(other.worldY1()), x2(other.worldX2()), y2(other.worldY2()) {}

KWRect& KWRect::operator=(const KWRect& other) {
    // Flattened before any member changes, so self-assignment works: edges 2 to 5 at offset 10
    // become 12 to 15 at offset 0.
    const KWRect flat(other);
    x1 = flat.x1;
    y1 = flat.y1;
    x2 = flat.x2;
    y2 = flat.y2;
    pos = frost::Vec2::ZERO;
    return *this;
}

bool KWRect::getClippingRect(const KWRect& a, const KWRect& b, KWRect& out) {
    // The edges are read before out is written, so out may be a or b.
    const float ax1 = a.worldX1(), ay1 = a.worldY1(), ax2 = a.worldX2(), ay2 = a.worldY2();
    const float bx1 = b.worldX1(), by1 = b.worldY1(), bx2 = b.worldX2(), by2 = b.worldY2();
    if (ax1 >= bx2 || ay1 >= by2 || bx1 >= ax2 || by1 >= ay2) return false;
    out.x1 = std::max(ax1, bx1);
    out.y1 = std::max(ay1, by1);
    out.x2 = ax2 - 1 > bx2 ? bx2 - 1 : ax2 - 1;
    out.y2 = ay2 - 1 > by2 ? by2 - 1 : ay2 - 1;
    return true;
}

}  // namespace nsKWEngine
