#pragma once
// One tile set of a TMX map: where its tiles sit in the tile set image.
#include <cstdint>
#include <string>

#include "frost/base/Geometry.h"
#include "frost/base/Object.h"

class TiledSetInfo : public frost::Object {
public:
    TiledSetInfo() = default;
    ~TiledSetInfo() override = default;

    // The pixel rectangle of tile `gid` inside the tile set image. The flip
    // flags in the top three bits are ignored. Until `imageSize` gives room
    // for at least one column the tiles are taken to form a single column,
    // and a gid below `firstGid` gives the first tile.
    frost::Rect getRectForGID(uint32_t gid) const;

    std::string name;
    uint32_t firstGid = 0;
    frost::Size tileSize;     // pixels
    int spacing = 0;          // pixels between tiles
    int margin = 0;           // pixels around the tiles
    std::string sourceImage;
    frost::Size imageSize;    // pixels; the reader leaves it zero
};
