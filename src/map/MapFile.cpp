/*
 * Converts a chunk between stMapInfo and its binary form. write and read go through the same
 * fields in the same order, so a change to one needs its match in the other. read compares sizes
 * with the bytes left before each part, then lets addObject choose the column. A read that fails
 * after the header does not rewind the array.
 */
#include "map/MapFile.h"

#include "engine/KWByteArray.h"
#include "frost/base/Log.h"

std::string MapFile::nameFor(const std::string& tmxPath) {
    const auto slash = tmxPath.rfind('/');
    const std::string last = slash == std::string::npos ? tmxPath : tmxPath.substr(slash + 1);
    // Cuts at the first dot, so "a.b.tmx" gives "map/a.map"; "tiled/" and ".tmx" leave an empty
    // base.
    const std::string base = last.substr(0, last.find('.'));
    if (base.empty()) return "";
    return "map/" + base + ".map";
}

void MapFile::write(const stMapInfo& info, nsKWEngine::KWByteArray& out) {
    out.writeInt(info.width);
    out.writeInt(info.height);
    out.writeFloat(info.tileWidth);
    out.writeFloat(info.tileHeight);
    for (const auto& line : info.lines) {
        // An empty column still writes its count of 0, because read expects one block for each of
        // the `width` columns.
        out.writeInt(static_cast<int32_t>(line.size()));
        for (const auto& object : line) {
            out.writeFloat(object.x);
            out.writeFloat(object.y);
            out.writeFloat(object.width);
            out.writeFloat(object.height);
            out.writeInt(object.special);
        }
    }
}

std::unique_ptr<stMapInfo> MapFile::read(nsKWEngine::KWByteArray& in) {
    if (in.readableBytes() < HEADER_BYTES) {
        frost::log("MapFile: %u bytes are too short for a map header", in.readableBytes());
        return nullptr;
    }
    const int width = in.readInt();
    const int height = in.readInt();
    const float tileWidth = in.readFloat();
    const float tileHeight = in.readFloat();

    auto info = std::make_unique<stMapInfo>();
    if (!info->reset(width, height, tileWidth, tileHeight)) {
        frost::log("MapFile: unusable map header (width %d, height %d, tile width %f)", width, height,
                   static_cast<double>(tileWidth));
        return nullptr;
    }
    // reset has already held width to 1 ... 4096, so the cast meets no negative number. Even empty
    // columns need 4 bytes each: 10 columns need 40.
    if (static_cast<unsigned long long>(width) * COUNT_BYTES > in.readableBytes()) {
        frost::log("MapFile: %d columns do not fit in %u bytes", width, in.readableBytes());
        return nullptr;
    }
    for (int column = 0; column < width; ++column) {
        if (in.readableBytes() < COUNT_BYTES) {
            frost::log("MapFile: the file ends before column %d", column);
            return nullptr;
        }
        const int count = in.readInt();
        // The sign is tested first because the cast would turn -1 into a huge number, and the wide
        // product cannot wrap. With 45 bytes left, 2 objects (40) pass and 3 (60) fail.
        if (count < 0 || static_cast<unsigned long long>(count) * OBJECT_BYTES > in.readableBytes()) {
            frost::log("MapFile: column %d claims %d objects, more than the file holds", column, count);
            return nullptr;
        }
        for (int i = 0; i < count; ++i) {
            stMapObjectInfo object;
            object.x = in.readFloat();
            object.y = in.readFloat();
            object.width = in.readFloat();
            object.height = in.readFloat();
            object.special = in.readInt();
            info->addObject(object);
        }
    }
    return info;
}
