/*
 * Checks the rectangle and collision helpers with figures small enough to work out by hand. A
 * KWRect keeps two corners and a separate offset, and its world coordinates are the corners plus
 * that offset. KWDirectionRect adds a strip outside each side and names the side from which
 * another rectangle comes in. The plain rectangle, circle and segment tests are static functions,
 * and they differ in whether touching counts as a hit.
 */
#include <gtest/gtest.h>

#include "engine/CollisionUtils.h"
#include "engine/KWDirectionRect.h"
#include "engine/KWRect.h"

using namespace nsKWEngine;
using frost::Rect;
using frost::Vec2;

namespace {
// Takes two corners, while frost's Rect takes an origin and a size: edges(10, 0, 20, 10) covers
// the same area as Rect(10, 0, 10, 10).
KWRect edges(float x1, float y1, float x2, float y2) { return KWRect(x1, y1, x2, y2); }
}  // namespace

TEST(KWRect, BuiltFromAnEngineRectAndFlattenedByCopies) {
    KWRect r(Rect(10, 20, 30, 40));
    EXPECT_EQ(r.x1, 10);
    EXPECT_EQ(r.y1, 20);
    EXPECT_EQ(r.x2, 40);
    EXPECT_EQ(r.y2, 60);
    // The offset shifts the world values only: 10 + 5 = 15 for the left edge and 60 - 5 = 55 for
    // the far one.
    r.updatePos(Vec2(5, -5));
    EXPECT_EQ(r.worldX1(), 15);
    EXPECT_EQ(r.worldY2(), 55);
    // Copying adds the offset into the corners and resets it, so y1 becomes 20 - 5 = 15. If pos
    // were kept as well, the world rectangle would be shifted twice.
    const KWRect copy(r);
    EXPECT_EQ(copy.x1, 15);
    EXPECT_EQ(copy.y1, 15);
    EXPECT_EQ(copy.pos, Vec2::ZERO);
    EXPECT_EQ(copy.worldRect(), Rect(15, 15, 30, 40));
    KWBlockRect block(r, BlockTop);
    EXPECT_EQ(block.getBlockDirection(), BlockTop);
    EXPECT_EQ(block.x1, 15);
}

TEST(KWRect, ClippingPullsTheFarEdgesInAndIgnoresTouching) {
    KWRect out(0, 0, 0, 0);
    // Both axes overlap from 5 to 10. The near edges come back as they are and the far ones one
    // lower, hence 9.
    ASSERT_TRUE(KWRect::getClippingRect(edges(0, 0, 10, 10), edges(5, 5, 20, 20), out));
    EXPECT_EQ(out.x1, 5);
    EXPECT_EQ(out.y1, 5);
    EXPECT_EQ(out.x2, 9);
    EXPECT_EQ(out.y2, 9);
    ASSERT_TRUE(KWRect::getClippingRect(edges(0, 0, 30, 30), edges(5, 5, 20, 20), out));
    EXPECT_EQ(out.x2, 19);
    EXPECT_EQ(out.y2, 19);
    // Sharing only an edge: no overlap for clipping, a collision for the plain test.
    EXPECT_FALSE(KWRect::getClippingRect(edges(0, 0, 10, 10), edges(10, 0, 20, 10), out));
    EXPECT_TRUE(CollisionUtils::Rectangle_Collision(Rect(0, 0, 10, 10), Rect(10, 0, 10, 10)));
    EXPECT_FALSE(CollisionUtils::Rectangle_Collision(Rect(0, 0, 10, 10), Rect(10.5f, 0, 10, 10)));
    // The second rectangle spans y from -20 to -10, a gap of 10 below the first.
    EXPECT_FALSE(CollisionUtils::Rectangle_Collision(Rect(0, 0, 10, 10), Rect(0, -20, 10, 10)));
}

TEST(KWDirectionRect, BuildsFourStripsOutsideItsSides) {
    KWDirectionRect d(Rect(0, 0, 10, 20));
    const auto& blocks = d.getBlocks();
    ASSERT_EQ(blocks.size(), 4u);
    // Strips have the full size of the rectangle and sit one width or height away, in the order
    // left, bottom, right, top. The bottom strip lies at negative y because y grows upwards.
    EXPECT_EQ(blocks[0]->worldRect(), Rect(-10, 0, 10, 20));
    EXPECT_EQ(blocks[0]->getBlockDirection(), BlockLeft);
    EXPECT_EQ(blocks[1]->worldRect(), Rect(0, -20, 10, 20));
    EXPECT_EQ(blocks[1]->getBlockDirection(), BlockBottom);
    EXPECT_EQ(blocks[2]->worldRect(), Rect(10, 0, 10, 20));
    EXPECT_EQ(blocks[2]->getBlockDirection(), BlockRight);
    EXPECT_EQ(blocks[3]->worldRect(), Rect(0, 20, 10, 20));
    EXPECT_EQ(blocks[3]->getBlockDirection(), BlockTop);
}

TEST(KWDirectionRect, ReportsTheSideARectangleHitsFrom) {
    struct Case {
        const char* what;
        KWRect other;
        // The side of the player that is hit, not the side of the other rectangle.
        _enBlockDirection side;
    };
    // Rows near a corner reach into two strips. edges(-2, 6, 6, 14) covers 6 by 4 of the top strip
    // but only 2 by 4 of the left one, so Top is expected. In the two equal rows both strips are
    // covered 4 by 4, and the one earlier in the block list wins.
    const Case cases[] = {
        {"from the left", edges(-5, 2, 3, 8), BlockLeft},
        {"from the right", edges(7, 2, 15, 8), BlockRight},
        {"from below", edges(2, -5, 8, 3), BlockBottom},
        {"from above", edges(2, 7, 8, 15), BlockTop},
        {"mostly above, a little left", edges(-2, 6, 6, 14), BlockTop},
        {"mostly left, a little below", edges(-6, -2, 2, 6), BlockLeft},
        {"lower-left corner, equal overlaps", edges(-4, -4, 4, 4), BlockLeft},
        {"upper-right corner, equal overlaps", edges(6, 6, 14, 14), BlockRight},
        {"completely inside", edges(2, 2, 8, 8), BlockNone},
        {"touching the right side", edges(10, 0, 20, 10), BlockNone},
        {"touching the top", edges(0, 10, 10, 20), BlockNone},
        {"far away", edges(40, 40, 50, 50), BlockNone},
    };
    const KWDirectionRect player(edges(0, 0, 10, 10));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lying in a strip is not enough: the row touching the right side fills the right strip,
        // yet gives BlockNone because it does not enter the player. The row completely inside
        // reaches no strip and gives BlockNone too.
        EXPECT_EQ(player.getIsCheckCollision(c.other), c.side);
    }
}

TEST(KWDirectionRect, StripsFollowTheRectangle) {
    KWDirectionRect player(Rect(0, 0, 10, 10));
    player.updatePos(Vec2(100, 50));
    EXPECT_EQ(player.getBlocks()[0]->worldRect(), Rect(90, 50, 10, 10));
    // Spans x from 95 to 103 and so enters the moved player by 3, as the first row of the table
    // above does at the origin. The next check uses that old place and must miss.
    EXPECT_EQ(player.getIsCheckCollision(Rect(95, 52, 8, 6)), BlockLeft);
    EXPECT_EQ(player.getIsCheckCollision(Rect(-5, 2, 8, 6)), BlockNone);
    // The other rectangle's own offset counts too.
    KWRect moving(-5, 2, 3, 8);
    moving.updatePos(Vec2(100, 50));
    EXPECT_EQ(player.getIsCheckCollision(moving), BlockLeft);
    // A copy is flattened where the original stood and keeps working.
    const KWDirectionRect copy(player);
    // The copy now has corners at 100 to 110 and 50 to 60, and its strips must lie around those.
    EXPECT_EQ(copy.pos, Vec2::ZERO);
    EXPECT_EQ(copy.getIsCheckCollision(moving), BlockLeft);
}

TEST(CollisionUtils, CirclesAndSegments) {
    EXPECT_FALSE(CollisionUtils::Ellipse_Collision(Vec2(0, 0), 1, Vec2(2, 0), 1));  // exactly touching
    EXPECT_TRUE(CollisionUtils::Ellipse_Collision(Vec2(0, 0), 1, Vec2(1.9f, 0), 1));
    EXPECT_FLOAT_EQ(CollisionUtils::PointLength(Vec2(1, 1), Vec2(4, 5)), 5);

    Vec2 at;
    ASSERT_TRUE(CollisionUtils::GetIntersectPoint(Vec2(0, 0), Vec2(2, 2), Vec2(0, 2), Vec2(2, 0), &at));
    EXPECT_EQ(at, Vec2(1, 1));
    EXPECT_FALSE(CollisionUtils::GetIntersectPoint(Vec2(0, 0), Vec2(2, 0), Vec2(0, 1), Vec2(2, 1), &at));  // parallel
    EXPECT_FALSE(CollisionUtils::GetIntersectPoint(Vec2(0, 0), Vec2(2, 2), Vec2(0, 0), Vec2(2, -2), &at));  // shared p1
    // The full lines would meet at (1.5, 1.5), but the first segment ends at (1, 1).
    EXPECT_FALSE(CollisionUtils::GetIntersectPoint(Vec2(0, 0), Vec2(1, 1), Vec2(3, 0), Vec2(0, 3), &at));   // too short
    // The output point is optional; null asks only whether the segments cross.
    EXPECT_TRUE(CollisionUtils::GetIntersectPoint(Vec2(0, 0), Vec2(4, 0), Vec2(2, -1), Vec2(2, 1), nullptr));
}
