/*
 * Turns a global tile id into its pixel rectangle by counting the columns that fit in the image
 * and splitting the local index into column and row.
 */
#include "map/TiledSetInfo.h"

#include <cmath>

namespace {
constexpr uint32_t kFlipFlags = 0xE0000000u;
}

frost::Rect TiledSetInfo::getRectForGID(uint32_t gid) const {
    const long long local = static_cast<long long>(gid & ~kFlipFlags) - static_cast<long long>(firstGid);
    const long long index = local < 0 ? 0 : local;

    const double step = static_cast<double>(tileSize.width) + spacing;
    double columns = 1;
    if (step > 0) {
        // A row of n tiles has n - 1 gaps, so one spacing is added back: width 102, margin 1,
        // spacing 2 and tiles of 32 give (102 - 2 + 2) / 34 = 3.
        columns = std::floor((static_cast<double>(imageSize.width) - 2.0 * margin + spacing) / step);
    }
    // Written as a negation so that NaN also ends up as one column.
    if (!(columns >= 1)) columns = 1;

    const long long perRow = static_cast<long long>(std::fmin(columns, 1e9));
    const double x = static_cast<double>(index % perRow) * step + margin;
    const double y = static_cast<double>(index / perRow) * (static_cast<double>(tileSize.height) + spacing) + margin;
    return frost::Rect(static_cast<float>(x), static_cast<float>(y), tileSize.width, tileSize.height);
}
