/*
 * Scans a picture's alpha to find which sides its drawing reaches and the smallest box that holds
 * it. Both scans read the cairo surface memory through one small reader and count a pixel as drawn
 * when its alpha is at or above the threshold. The side bits can then be turned into words for a
 * message.
 */
#include "FrameEdges.h"

#include <algorithm>
#include <cstdint>

namespace assetgen {
namespace {

// Reads alpha straight from the surface: the checks visit every pixel of
// every frame, more than once for the fitted figures.
class AlphaReader {
public:
    explicit AlphaReader(const Canvas& picture) {
        // Cairo may still hold pending drawing; without the flush the bytes read later could be
        // out of date.
        cairo_surface_flush(picture.surface());
        data_ = cairo_image_surface_get_data(picture.surface());
        stride_ = cairo_image_surface_get_stride(picture.surface());
    }
    // Rows lie stride_ bytes apart and alpha is the top byte of each 32-bit pixel, so 0x80400000
    // gives 128. The caller keeps x and y inside the picture.
    unsigned at(int x, int y) const { return reinterpret_cast<const uint32_t*>(data_ + y * stride_)[x] >> 24; }

private:
    const unsigned char* data_ = nullptr;
    int stride_ = 0;
};

}  // namespace

unsigned touchedEdges(const Canvas& picture, unsigned alphaThreshold) {
    const int w = picture.width(), h = picture.height();
    const AlphaReader alpha(picture);
    auto drawn = [&](int x, int y) { return alpha.at(x, y) >= alphaThreshold; };
    unsigned edges = kEdgeNone;
    for (int x = 0; x < w; ++x) {
        // A corner pixel counts for both of its sides: one at (0, 0) gives top and left, 2 | 1 =
        // 3.
        if (drawn(x, 0)) edges |= kEdgeTop;
        if (drawn(x, h - 1)) edges |= kEdgeBottom;
    }
    for (int y = 0; y < h; ++y) {
        if (drawn(0, y)) edges |= kEdgeLeft;
        if (drawn(w - 1, y)) edges |= kEdgeRight;
    }
    return edges;
}

InkBox inkBounds(const Canvas& picture, unsigned alphaThreshold) {
    InkBox box;
    const AlphaReader alpha(picture);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (alpha.at(x, y) < alphaThreshold) continue;
            // The first drawn pixel seeds all four sides. Without this, min would keep left and
            // top at their initial 0, even for a lone pixel at (5, 3).
            if (box.empty) box = {false, x, y, x, y};
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

std::string edgeNames(unsigned edges) {
    static const struct {
        unsigned bit;
        const char* name;
    } kNames[] = {{kEdgeLeft, "left"}, {kEdgeTop, "top"}, {kEdgeRight, "right"}, {kEdgeBottom, "bottom"}};
    std::string names;
    for (const auto& entry : kNames) {
        if (!(edges & entry.bit)) continue;
        if (!names.empty()) names += ", ";
        names += entry.name;
    }
    return names;
}

}  // namespace assetgen
