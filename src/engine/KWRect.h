#pragma once
// Rectangles for gameplay collisions, in design points (x right, y up).
//
// A KWRect keeps its edges in its own frame plus a movable offset `pos`, so
// an object's collision box follows the object by updatePos() alone. The
// world edges are pos + (x1, y1) and pos + (x2, y2).
#include "frost/base/Geometry.h"

namespace nsKWEngine {

class KWRect {
public:
    KWRect() = default;
    KWRect(float x1, float y1, float x2, float y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}
    // Origin and size become the edges; pos (0, 0).
    explicit KWRect(const frost::Rect& rect);
    // Copies flatten: the copy's edges are the source's world edges, pos (0, 0).
    KWRect(const KWRect& other);
    KWRect& operator=(const KWRect& other);
    virtual ~KWRect() = default;

    virtual void updatePos(const frost::Vec2& p) { pos = p; }

    float worldX1() const { return pos.x + x1; }
    float worldY1() const { return pos.y + y1; }
    float worldX2() const { return pos.x + x2; }
    float worldY2() const { return pos.y + y2; }
    frost::Rect worldRect() const { return {worldX1(), worldY1(), worldX2() - worldX1(), worldY2() - worldY1()}; }

    // The overlap of a and b in world coordinates, with the far edges pulled
    // in by one point, written to out's edges (out.pos is left alone).
    // Rectangles that only touch do not overlap: false, out untouched.
    static bool getClippingRect(const KWRect& a, const KWRect& b, KWRect& out);

    float x1 = 0;  // left
    float y1 = 0;  // bottom
    float x2 = 0;  // right
    float y2 = 0;  // top
    frost::Vec2 pos;
};

// Sides, as collisions report them; BlockNone when there is no collision.
enum _enBlockDirection { BlockNone = 0, BlockLeft = 1, BlockTop = 2, BlockRight = 3, BlockBottom = 4 };

class KWBlockRect : public KWRect {
public:
    KWBlockRect(const KWRect& rect, _enBlockDirection direction) : KWRect(rect), blockDirection(direction) {}
    ~KWBlockRect() override = default;

    _enBlockDirection getBlockDirection() const { return blockDirection; }
    void setBlockDirection(_enBlockDirection direction) { blockDirection = direction; }

    _enBlockDirection blockDirection = BlockNone;
};

}  // namespace nsKWEngine
