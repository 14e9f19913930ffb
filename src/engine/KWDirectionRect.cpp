/*
 * Surrounds a rectangle with four strips of its own size and uses them to decide which side
 * another rectangle hits. Construction and assignment build the strips from the edges, updatePos
 * keeps them in step with the rectangle, and the collision test compares the overlap with each
 * strip.
 */
#include "engine/KWDirectionRect.h"

#include <algorithm>

namespace nsKWEngine {

KWDirectionRect::KWDirectionRect(const KWRect& r) : KWRect(r) { buildBlocks(); }

KWDirectionRect::KWDirectionRect(const frost::Rect& r) : KWRect(r) { buildBlocks(); }

KWDirectionRect::KWDirectionRect(const KWDirectionRect& other) : KWRect(other) { buildBlocks(); }

KWDirectionRect& KWDirectionRect::operator=(const KWDirectionRect& other) {
    if (this == &other) return *this;
    KWRect::operator=(other);
    // The strips are held by unique_ptr and cannot be copied, so they are rebuilt; the base
    // assignment must come first because it supplies the edges.
    buildBlocks();
    return *this;
}

KWDirectionRect::~KWDirectionRect() = default;

void KWDirectionRect::buildBlocks() {
    // With edges (0, 0) to (10, 4), w is 10 and h is 4: the left strip spans x -10 to 0 and the
    // top strip y 4 to 8.
    const float w = x2 - x1;
    const float h = y2 - y1;
    blocks.clear();
    blocks.push_back(std::make_unique<KWBlockRect>(KWRect(x1 - w, y1, x1, y2), BlockLeft));
    blocks.push_back(std::make_unique<KWBlockRect>(KWRect(x1, y1 - h, x2, y1), BlockBottom));
    blocks.push_back(std::make_unique<KWBlockRect>(KWRect(x2, y1, x2 + w, y2), BlockRight));
    blocks.push_back(std::make_unique<KWBlockRect>(KWRect(x1, y2, x2, y2 + h), BlockTop));
    for (auto& block : blocks) block->updatePos(pos);
}

void KWDirectionRect::updatePos(const frost::Vec2& p) {
    KWRect::updatePos(p);
    for (auto& block : blocks) block->updatePos(p);
}

_enBlockDirection KWDirectionRect::getIsCheckCollision(const KWRect& r) const {
    KWRect overlap;
    // A rectangle lying wholly beside this one can overlap a strip without a hit, so the rectangle
    // itself is tested first.
    if (!getClippingRect(*this, r, overlap)) return BlockNone;

    struct Hit {
        float area;
        _enBlockDirection direction;
    };
    const KWRect flat(r);
    std::vector<Hit> hits;
    for (const auto& block : blocks) {
        KWRect part;
        if (!getClippingRect(flat, *block, part)) continue;
        hits.push_back({(part.x2 - part.x1) * (part.y2 - part.y1), block->getBlockDirection()});
    }
    // A rectangle strictly inside this one reaches no strip and gets BlockNone despite the
    // overlap.
    if (hits.empty()) return BlockNone;
    // Stability makes the push order in buildBlocks the tie rule: left and bottom both at area 6
    // give left.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.area > b.area; });
    return hits.front().direction;
}

_enBlockDirection KWDirectionRect::getIsCheckCollision(const frost::Rect& r) const {
    return getIsCheckCollision(KWRect(r));
}

}  // namespace nsKWEngine
