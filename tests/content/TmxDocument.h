#pragma once
// A map chunk as the game's reader sees it: read with Frost's SAX parser,
// layer data decoded with Frost's Base64 decoder and inflater.
#include <map>
#include <string>
#include <vector>

namespace content_test {

using Attributes = std::map<std::string, std::string>;

struct TmxLayer {
    Attributes attributes;
    std::string encoding;
    std::string compression;
    std::string text;            // the raw character data of <data>
    std::vector<unsigned char> tiles;  // decoded (and inflated) bytes
    bool decoded = false;
};

struct TmxObject {
    std::string group;
    Attributes attributes;  // XML attributes, then properties over them
    bool hasGid = false;
    int x = 0, y = 0, width = 0, height = 0;
    int special = 0;  // 0 when missing or not a number, as the game reads it
    bool wholeNumbers = true;  // x, y, width and height carry no fraction
};

struct TmxGroup {
    Attributes attributes;
};

struct TmxDocument {
    bool parsed = false;
    Attributes map;
    std::vector<Attributes> tilesets;
    std::vector<TmxLayer> layers;
    std::vector<TmxGroup> groups;
    std::vector<TmxObject> objects;

    int width() const;
    int height() const;
    int tileWidth() const;
    int tileHeight() const;
};

// Parses TMX text; parsed is false when the XML is malformed.
TmxDocument parseTmx(const std::string& xml);

}  // namespace content_test
