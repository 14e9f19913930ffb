#pragma once
// The binary ".map" file of a chunk: the stMapInfo written with
// KWByteArray's big-endian ints and floats.
//
//   int width, int height, float tileWidth, float tileHeight,
//   then per column: int count, count x (float x, y, width, height; int special)
//
// There is no magic number or checksum, so the reader trusts nothing: the
// header must describe a usable chunk and every count must fit in the bytes
// that are left.
#include <memory>
#include <string>

#include "map/MapInfo.h"

namespace nsKWEngine {
class KWByteArray;
}

class MapFile {
public:
    static constexpr unsigned HEADER_BYTES = 16;
    static constexpr unsigned COUNT_BYTES = 4;
    static constexpr unsigned OBJECT_BYTES = 20;

    // "map/" + the TMX file's base name + ".map": "tiled/fever_run.tmx" gives
    // "map/fever_run.map". "" when the path names no file.
    static std::string nameFor(const std::string& tmxPath);

    // Appends the chunk at the array's write position.
    static void write(const stMapInfo& info, nsKWEngine::KWByteArray& out);
    // Reads a chunk from the array's read position. Objects are filed by
    // their x, whatever block they were stored in; objects outside the
    // chunk are dropped. Null (logged) when the bytes are not a usable chunk.
    static std::unique_ptr<stMapInfo> read(nsKWEngine::KWByteArray& in);
};
