/*
 * Lays out rectangles in rows and returns their positions in the caller's order. packShelves sorts
 * indices instead of the sizes, runs packIntoWidth once per candidate width, rounds the used
 * height up to a power of two and keeps the best fit. When no candidate fits within maxSide, the
 * result keeps ok = false.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace assetgen {
namespace {

// Packs into a fixed width; returns the used height, or -1 when a picture is too wide.
int packIntoWidth(const std::vector<PackSize>& sizes, const std::vector<size_t>& order, int padding, int width,
                  std::vector<PackPlacement>& placements) {
    int x = 0, y = 0, shelfHeight = 0;
    for (size_t index : order) {
        const int w = sizes[index].width + 2 * padding;
        const int h = sizes[index].height + 2 * padding;
        if (w > width) return -1;
        if (x + w > width) {
            y += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        placements[index] = {x + padding, y + padding};
        x += w;
        shelfHeight = std::max(shelfHeight, h);
    }
    return y + shelfHeight;
}

}  // namespace

int nextPowerOfTwo(int value) {
    int power = 1;
    while (power < value) power *= 2;
    return power;
}

PackResult packShelves(const std::vector<PackSize>& sizes, int padding, int maxSide) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so pictures of equal size keep their given order and the layout repeats from run to
    // run.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });

    PackResult best;
    for (int width = 16; width <= maxSide; width *= 2) {
        std::vector<PackPlacement> placements(sizes.size());
        const int used = packIntoWidth(sizes, order, padding, width, placements);
        if (used < 0) continue;
        // An empty list uses height 0, raised to 1 here, and so gives a 16 x 1 atlas.
        const int height = nextPowerOfTwo(std::max(used, 1));
        if (height > maxSide) continue;
        const long area = static_cast<long>(width) * height;
        const long bestArea = static_cast<long>(best.width) * best.height;
        // On equal areas the squarer atlas wins: 32 x 32 replaces 16 x 64, both 1024 pixels.
        const bool better = !best.ok || area < bestArea ||
                            (area == bestArea && std::abs(width - height) < std::abs(best.width - best.height));
        if (better) best = {true, width, height, std::move(placements)};
    }
    return best;
}

}  // namespace assetgen
