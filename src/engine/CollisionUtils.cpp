/*
 * Stateless geometry tests that work on their arguments alone.
 */
#include "engine/CollisionUtils.h"

#include <cmath>

namespace nsKWEngine {

bool CollisionUtils::Rectangle_Collision(const frost::Rect& a, const frost::Rect& b) {
    // Each test looks for a gap on one side. With a spanning x 0 to 10 and b starting at x 10, no
    // gap is found and they collide.
    if (a.origin.x > b.origin.x + b.size.width) return false;
    if (a.origin.y > b.origin.y + b.size.height) return false;
    if (b.origin.x > a.origin.x + a.size.width) return false;
    if (b.origin.y > a.origin.y + a.size.height) return false;
    return true;
}

float CollisionUtils::PointLength(const frost::Vec2& p, const frost::Vec2& q) {
    const double dx = p.x - q.x;
    const double dy = p.y - q.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool CollisionUtils::Ellipse_Collision(const frost::Vec2& p, float rp, const frost::Vec2& q, float rq) {
    return rp + rq > PointLength(p, q);
}

bool CollisionUtils::GetIntersectPoint(const frost::Vec2& p1, const frost::Vec2& p2, const frost::Vec2& p3,
                                       const frost::Vec2& p4, frost::Vec2* out) {
    // Cross product of the two directions, zero when they are parallel.
    const float d = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
    if (d == 0) return false;
    const float na = (p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x);
    // Fraction of the way along p1-p2: for (0,0)-(4,0) and (1,-1)-(1,3), d is 16, na is 4, ua is
    // 0.25 and the point is (1,0).
    const float ua = na / d;
    if (ua < 0 || ua > 1) return false;
    const float nb = (p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x);
    const float ub = nb / d;
    if (ub < 0 || ub > 1) return false;
    if (na == 0 && nb == 0) return false;
    if (out) *out = p1 + (p2 - p1) * ua;
    return true;
}

}  // namespace nsKWEngine
