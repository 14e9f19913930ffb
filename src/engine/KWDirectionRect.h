#pragma once
// A rectangle that tells from which side another rectangle hits it.
//
// Four strips, each the size of the rectangle, lie just outside its left,
// bottom, right and top sides and move with it. A rectangle that overlaps
// the rectangle is reported on the side whose strip it overlaps most; equal
// overlaps go to the earlier strip in the order left, bottom, right, top.
#include <memory>
#include <vector>

#include "engine/KWRect.h"

namespace nsKWEngine {

class KWDirectionRect : public KWRect {
public:
    // Takes r's world edges (pos (0, 0)) and builds the four strips.
    explicit KWDirectionRect(const KWRect& r);
    explicit KWDirectionRect(const frost::Rect& r);
    KWDirectionRect(const KWDirectionRect& other);
    KWDirectionRect& operator=(const KWDirectionRect& other);
    ~KWDirectionRect() override;

    // Moves the rectangle and its strips together.
    void updatePos(const frost::Vec2& p) override;

    _enBlockDirection getIsCheckCollision(const KWRect& r) const;
    _enBlockDirection getIsCheckCollision(const frost::Rect& r) const;

    // Left, bottom, right, top.
    const std::vector<std::unique_ptr<KWBlockRect>>& getBlocks() const { return blocks; }

private:
    void buildBlocks();

    std::vector<std::unique_ptr<KWBlockRect>> blocks;
};

}  // namespace nsKWEngine
