#pragma once
// The compact form of one map chunk that a run streams from: the chunk's
// size and, per tile column, the objects whose left edge lies in it.
#include <vector>

// One placed object. Points, chunk origin at the bottom-left.
struct stMapObjectInfo {
    float x = 0;        // left edge
    float y = 0;        // bottom edge
    float width = 0;
    float height = 0;
    int special = 0;    // placement code; 0 places nothing

    bool operator==(const stMapObjectInfo&) const = default;
};

// One tile column: its objects in the order they were read.
using stMapLineInfo = std::vector<stMapObjectInfo>;

struct stMapInfo {
    // Chunks wider than this are refused (a chunk is a few dozen columns).
    static constexpr int MAX_WIDTH = 4096;

    int width = 0;          // tile columns
    int height = 0;         // tile rows
    float tileWidth = 0;    // pixels
    float tileHeight = 0;   // pixels
    std::vector<stMapLineInfo> lines;   // exactly `width` columns, column 0 first

    // True for a header a chunk can be built on: 1 ... MAX_WIDTH columns, a
    // positive finite tile width, a finite tile height and no negative row count.
    static bool isUsableHeader(int width, int height, float tileWidth, float tileHeight);

    // Sets the header and `width` empty columns. False (nothing changed)
    // when the header is not usable.
    bool reset(int width, int height, float tileWidth, float tileHeight);
    // The column int(x / tileWidth), or -1 when that is not a column of the chunk.
    int columnFor(float x) const;
    // Files the object under its column. False (logged as "!!!!! TiledMap")
    // when its column lies outside the chunk or a coordinate is not a finite
    // number; the object is then dropped.
    bool addObject(const stMapObjectInfo& object);
    // All objects, column by column.
    int objectCount() const;

    bool operator==(const stMapInfo&) const = default;
};
