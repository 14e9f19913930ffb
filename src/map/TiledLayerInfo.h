#pragma once
// One tile layer of a TMX map: its size in tiles and the global tile id of
// every cell, row-major, top row first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frost/base/Geometry.h"
#include "frost/base/Object.h"
#include "frost/base/Value.h"

class TiledLayerInfo : public frost::Object {
public:
    // The reader refuses layers with more cells than this (16 MiB of ids),
    // so a hostile width or height cannot make it allocate without bound.
    static constexpr std::size_t MAX_TILES = std::size_t(1) << 22;

    TiledLayerInfo() = default;
    ~TiledLayerInfo() override = default;

    const frost::ValueMap& getProperties() const { return properties; }
    frost::ValueMap& getProperties() { return properties; }
    // Replaces the properties by a copy of `values`.
    void setProperties(const frost::ValueMap& values);

    // width x height of `layerSize` (fractions dropped), or 0 when the size
    // is not positive or the layer would hold more than MAX_TILES cells.
    std::size_t tileCount() const;
    bool hasTiles() const { return !tiles.empty(); }

    std::string name;
    frost::Size layerSize;            // tiles
    std::vector<uint32_t> tiles;      // global tile ids; empty when the layer has no usable data
    bool ownTiles = true;             // the id array belongs to the layer (always, here)
    bool visible = false;
    uint8_t opacity = 255;            // 0 transparent ... 255 opaque
    frost::Vec2 offset;               // pixels
    frost::ValueMap properties;
};
