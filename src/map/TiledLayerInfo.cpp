/*
 * Stores a layer's property map and turns its float size into a bounded cell count.
 */
#include "map/TiledLayerInfo.h"

#include <cmath>

void TiledLayerInfo::setProperties(const frost::ValueMap& values) {
    if (&values == &properties) return;
    properties = values;
}

std::size_t TiledLayerInfo::tileCount() const {
    const double width = std::floor(layerSize.width);
    const double height = std::floor(layerSize.height);
    // Written so that NaN fails too.
    if (!(width >= 1.0 && height >= 1.0)) return 0;
    // Multiplied as doubles, so an oversized product cannot wrap before this test.
    if (width * height > static_cast<double>(MAX_TILES)) return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}
