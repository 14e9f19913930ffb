#pragma once
// Plain collision tests on engine rectangles, circles and segments (points).
#include "frost/base/Geometry.h"

namespace nsKWEngine {

class CollisionUtils {
public:
    // Touching rectangles collide.
    static bool Rectangle_Collision(const frost::Rect& a, const frost::Rect& b);
    static float PointLength(const frost::Vec2& p, const frost::Vec2& q);
    // Circles of radii rp and rq; centres exactly rp + rq apart do not collide.
    static bool Ellipse_Collision(const frost::Vec2& p, float rp, const frost::Vec2& q, float rq);
    // Where segment p1-p2 crosses segment p3-p4. False for parallel segments,
    // segments that do not reach each other, and coincident ones.
    static bool GetIntersectPoint(const frost::Vec2& p1, const frost::Vec2& p2, const frost::Vec2& p3,
                                  const frost::Vec2& p4, frost::Vec2* out);
};

}  // namespace nsKWEngine
