#pragma once
// Packs rectangles into one power-of-two atlas, shelf by shelf: the tallest
// pictures first, left to right, a new shelf when a row is full. Tries every
// power-of-two width and keeps the smallest atlas.
#include <vector>

namespace assetgen {

struct PackSize {
    int width = 0;
    int height = 0;
};

struct PackPlacement {
    int x = 0;  // top-left of the picture itself (padding lies around it)
    int y = 0;
};

struct PackResult {
    bool ok = false;
    int width = 0;
    int height = 0;
    std::vector<PackPlacement> placements;  // same order as the sizes given
};

// padding: free pixels kept on every side of each picture.
PackResult packShelves(const std::vector<PackSize>& sizes, int padding, int maxSide);

int nextPowerOfTwo(int value);

}  // namespace assetgen
