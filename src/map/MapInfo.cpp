#include "map/MapInfo.h"

#include <cmath>

#include "frost/base/Log.h"

bool stMapInfo::isUsableHeader(int width, int height, float tileWidth, float tileHeight) {
    if (width < 1 || width > MAX_WIDTH) return false;
    if (height < 0) return false;
    if (!std::isfinite(tileWidth) || tileWidth <= 0) return false;
    return std::isfinite(tileHeight);
}

bool stMapInfo::reset(int newWidth, int newHeight, float newTileWidth, float newTileHeight) {
    if (!isUsableHeader(newWidth, newHeight, newTileWidth, newTileHeight)) return false;
    width = newWidth;
    height = newHeight;
    tileWidth = newTileWidth;
    tileHeight = newTileHeight;
    lines.assign(static_cast<std::size_t>(width), stMapLineInfo());
    return true;
}

int stMapInfo::columnFor(float x) const {
    if (!(tileWidth > 0)) return -1;
    // The quotient in single precision, as int(x / tileWidth) has always
    // filed objects (stored files agree with it), truncated toward zero but
    // tested in floating point first so that huge or NaN positions are refused.
    const float quotient = x / tileWidth;
    const double column = std::trunc(static_cast<double>(quotient));
    if (!(column >= 0 && column < width)) return -1;
    return static_cast<int>(column);
}

bool stMapInfo::addObject(const stMapObjectInfo& object) {
    const int column = columnFor(object.x);
    const bool finite = std::isfinite(object.y) && std::isfinite(object.width) && std::isfinite(object.height);
    if (column < 0 || static_cast<std::size_t>(column) >= lines.size() || !finite) {
        frost::log("!!!!! TiledMap");
        return false;
    }
    lines[static_cast<std::size_t>(column)].push_back(object);
    return true;
}

int stMapInfo::objectCount() const {
    int count = 0;
    for (const auto& line : lines) count += static_cast<int>(line.size());
    return count;
}
