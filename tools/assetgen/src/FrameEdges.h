#pragma once
// Which sides of a picture its drawing reaches. A sprite whose drawing touches
// its frame's edge shows a hard cut on screen (a hat tip sliced flat, half a
// lightning bolt), so the generator refuses such frames unless the painter
// marked that side as meant to be reached (tiles, panels and bars fill their
// frame; a nine-slice piece or a background runs to its edge).
#include <string>

#include "Canvas.h"

namespace assetgen {

enum FrameEdge : unsigned {
    kEdgeNone = 0,
    kEdgeLeft = 1,
    kEdgeTop = 2,
    kEdgeRight = 4,
    kEdgeBottom = 8,
    kEdgeAll = kEdgeLeft | kEdgeTop | kEdgeRight | kEdgeBottom,
};

// Alpha (0-255) from which an outermost pixel counts as drawn: fainter
// pixels are the last of a soft glow's fade and read as transparent.
inline constexpr unsigned kEdgeAlphaThreshold = 24;

// The sides (FrameEdge bits) whose outermost row or column holds a drawn pixel.
unsigned touchedEdges(const Canvas& picture, unsigned alphaThreshold = kEdgeAlphaThreshold);

// The smallest pixel rectangle holding every drawn pixel, in picture pixels
// (right and bottom are the last drawn column and row).
struct InkBox {
    bool empty = true;
    int left = 0, top = 0, right = -1, bottom = -1;
};
InkBox inkBounds(const Canvas& picture, unsigned alphaThreshold = kEdgeAlphaThreshold);

// "left, top" for the bits set; "" for none.
std::string edgeNames(unsigned edges);

}  // namespace assetgen
