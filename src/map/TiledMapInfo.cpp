/*
 * Builds a map model from TMX text while a SAX parser calls back: start tags are dispatched by
 * name, text is gathered for encoded layer data, and end tags close the state. `parentElement`
 * decides who receives the next property, and new details attach to the last layer, tile set,
 * group or object added, so the result depends on document order. An external tile set runs a
 * nested parser on this same object, with `openFiles_` as the stack of files being read. Encoded
 * tile ids are decoded when their data element ends; XML tiles are stored one by one.
 */
#include "map/TiledMapInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "frost/base/Log.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/Codec.h"
#include "frost/io/FileSystem.h"

namespace {

using frost::Value;
using frost::ValueMap;

// The object keys copied from the attributes, in this order; absent ones
// are stored as null values so that "has no special" can be told apart.
constexpr const char* kObjectKeys[] = {
    "name", "type", "width", "height", "gid", "top", "bottom", "left", "right", "special", "prob",
    "rectType", "ptX0", "ptY0", "ptX1", "ptY1", "ptX2", "ptY2", "ptX3", "rectWidth", "rectHeight",
};

}  // namespace

// A view over the parser's attribute array. It keeps the pointer without owning it, so it is used
// within the callback that received it.
struct TiledMapInfo::Attributes {
    const char** pairs;  // name, value, ..., null; or null

    // The value text, or null when absent.
    const char* find(const char* key) const {
        if (!pairs) return nullptr;
        // Steps by two and stops at either null, so a name without a value is not reported.
        for (int i = 0; pairs[i] && pairs[i + 1]; i += 2) {
            if (std::strcmp(pairs[i], key) == 0) return pairs[i + 1];
        }
        return nullptr;
    }
    // As a value: text, or null when absent.
    Value value(const char* key) const {
        const char* text = find(key);
        return text ? Value(text) : Value();
    }
    // An absent attribute and an empty one both give "" here; callers that must tell them apart
    // use find or value.
    std::string text(const char* key) const {
        const char* found = find(key);
        return found ? std::string(found) : std::string();
    }
};

namespace {

using Attributes = TiledMapInfo::Attributes;

// A float that is always finite: text such as "1e99" or "nan" in a file
// must not reach a float-to-int conversion.
float finiteFloat(double value) {
    // Tested first because clamp would hand NaN straight back. Infinities and values such as 1e99
    // end at the largest float, with their sign kept.
    if (std::isnan(value)) return 0.0f;
    constexpr double kLimit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kLimit, kLimit));
}
float attributeFloat(const Attributes& attributes, const char* key) {
    return finiteFloat(attributes.value(key).toDouble());
}

// Truncates toward zero, saturating at the int range (NaN gives 0).
int saturatedInt(double value) {
    if (std::isnan(value)) return 0;
    // Both int limits are exact as doubles, so the clamped value fits and the cast is defined: 3e9
    // gives 2147483647.
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), kLow, kHigh));
}

// A global tile id: unsigned 32-bit, flip flags in the top bits, so it may
// lie beyond the int range.
uint32_t attributeGid(const Attributes& attributes, const char* key) {
    // Parsed in 64 bits, then cut to the low 32: "2147483649" keeps its top bit and its id 1,
    // where an int would not hold it. An absent attribute or text without digits gives 0.
    const char* text = attributes.find(key);
    return static_cast<uint32_t>(std::strtoull(text ? text : "", nullptr, 10));
}

// Maps 0..1 to 0..255, dropping the fraction: 0.5 gives 127. Values outside the range are clamped
// before the cast, and NaN counts as opaque.
uint8_t opacityByte(double opacity) {
    if (std::isnan(opacity)) return 255;
    return static_cast<uint8_t>(std::clamp(255.0 * opacity, 0.0, 255.0));
}

// The directory part of a path, up to and including its last "/"; "" when
// there is none.
std::string directoryOf(const std::string& path) {
    // "tiled/a.tmx" gives "tiled/"; the kept slash lets callers append a file name directly.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// `source` must not be empty, since front() needs a character; both routes to here test that
// first. Whole path components are compared, so "a..b.png" passes while "img/../b.png" is refused
// even though it would stay inside.
bool climbsOrIsAbsolute(const std::string& source) {
    if (source.front() == '/') return true;
    for (const auto& part : std::filesystem::path(source)) {
        if (part == "..") return true;
    }
    return false;
}

// True when `fullPath` lies inside one of the resource directories.
bool insideAssetRoot(const std::string& fullPath) {
    // Normalized first, so that "." and ".." components cannot distort the prefix comparison. A
    // path equal to the root itself does not count as inside.
    const std::string normal = std::filesystem::path(fullPath).lexically_normal().string();
    for (const auto& root : frost::FileSystem::instance()->searchPaths()) {
        if (normal.size() > root.size() && normal.compare(0, root.size(), root) == 0) return true;
    }
    return false;
}

// Zero, negative and NaN factors fall back to 1, because startObject divides by the result.
float contentScale() {
    const float scale = frost::SceneRunner::instance()->contentScaleFactor();
    return scale > 0 ? scale : 1.0f;
}

// Little-endian 32-bit ids, as Tiled stores them.
std::vector<uint32_t> tileIds(const unsigned char* bytes, std::size_t count) {
    // Reads 4 * count bytes without a length check; the caller must have made sure they exist. The
    // bytes 05 01 00 00 give 5 + 256 = 261 on a host of either byte order.
    std::vector<uint32_t> ids(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = bytes + 4 * i;
        ids[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    return ids;
}

// Marks a "data" element whose ids are CSV text; not a bit of
// `layerAttribs`, which has none for CSV.
constexpr int kCsvData = 1 << 8;

// The ids of a CSV layer as Tiled writes it ("1,0,2,\n0,3,..."): values
// between commas, whitespace around them ignored. False when a value is
// not an unsigned 32-bit number.
bool csvTileIds(const std::string& text, std::vector<uint32_t>& ids) {
    // Each pass takes the text up to the next comma or the end. On failure `ids` keeps the values
    // read so far, so the caller must drop it.
    ids.clear();
    const char* cursor = text.data();
    const char* const end = cursor + text.size();
    while (true) {
        const char* comma = std::find(cursor, end, ',');
        const char* first = cursor;
        const char* last = comma;
        while (first < last && std::isspace(static_cast<unsigned char>(*first))) ++first;
        while (last > first && std::isspace(static_cast<unsigned char>(last[-1]))) --last;
        uint32_t id = 0;
        // from_chars takes no sign or leading space and stops at the first character that does not
        // fit. "12x" therefore fails on `stop`, 4294967296 on `error`, and an empty field, as
        // after a trailing comma, on first == last.
        const auto [stop, error] = std::from_chars(first, last, id);
        if (first == last || error != std::errc() || stop != last) return false;
        ids.push_back(id);
        if (comma == end) return true;
        cursor = comma + 1;
    }
}

// Appends a new element to a list of counted objects, which then holds
// its only reference.
template <typename T>
T* appendNew(frost::RefVector<T*>& list) {
    // The list must take its reference before the creator's is released, or the item would be
    // destroyed in between. The returned pointer is borrowed from the list.
    T* item = new T();
    list.push(item);
    item->release();
    return item;
}

}  // namespace

// Null when the file is missing or does not parse; the half-filled object is discarded. A result
// is autoreleased, so a caller that keeps it must retain it.
TiledMapInfo* TiledMapInfo::create(const std::string& tmxFile) {
    auto* info = new TiledMapInfo();
    if (!info->initWithTMXFile(tmxFile)) {
        delete info;
        return nullptr;
    }
    return frost::autoreleased(info);
}

TiledMapInfo* TiledMapInfo::createWithXML(const std::string& xmlText, const std::string& resourcePath) {
    auto* info = new TiledMapInfo();
    if (!info->initWithXML(xmlText, resourcePath)) {
        delete info;
        return nullptr;
    }
    return frost::autoreleased(info);
}

TiledMapInfo::TiledMapInfo() = default;
TiledMapInfo::~TiledMapInfo() = default;

// Resets the parse state, not the layers, tile sets, groups or properties already collected, so
// each map needs a fresh object, as both factories provide.
void TiledMapInfo::internalInit(const std::string& tmxFile, const std::string& resourcePath) {
    if (!tmxFile.empty()) tmxFileName = frost::FileSystem::instance()->resolve(tmxFile);
    if (!resourcePath.empty()) resources = resourcePath;
    currentString.clear();
    storingCharacters = false;
    layerAttribs = LayerAttribXml;
    parentElement = ParentNone;
    currentFirstGID = -1;
}

bool TiledMapInfo::initWithTMXFile(const std::string& tmxFile) {
    internalInit(tmxFile, "");
    if (tmxFileName.empty()) {
        frost::log("TiledMapInfo: cannot find %s", tmxFile.c_str());
        return false;
    }
    return parseXMLFile(tmxFileName);
}

bool TiledMapInfo::initWithXML(const std::string& xmlText, const std::string& resourcePath) {
    // No file name is set here, so relative sources are resolved against `resourcePath` instead of
    // the map's directory.
    internalInit("", resourcePath);
    return parseXMLString(xmlText);
}

bool TiledMapInfo::parseXMLFile(const std::string& file) {
    // A local parser per call lets an external tile set be read while the outer file's parse is
    // still in progress; both report to this object.
    frost::SaxParser parser;
    if (!parser.init("UTF-8")) return false;
    parser.setDelegate(this);
    const std::string fullPath = frost::FileSystem::instance()->resolve(file);
    if (fullPath.empty()) {
        frost::log("TiledMapInfo: cannot find %s", file.c_str());
        return false;
    }
    // Kept on the stack exactly while the file is parsed: pathForSource takes its directory as the
    // base, and readExternalTileset searches the stack for cycles. The pop must follow a failed
    // parse too, or later sources would resolve against the wrong file.
    openFiles_.push_back(fullPath);
    const bool parsed = parser.parseFile(fullPath);
    openFiles_.pop_back();
    return parsed;
}

bool TiledMapInfo::parseXMLString(const std::string& text) {
    if (text.empty()) return false;
    frost::SaxParser parser;
    if (!parser.init("UTF-8")) return false;
    parser.setDelegate(this);
    return parser.parseText(text.data(), text.size());
}

// ---------------------------------------------------------------- start

void TiledMapInfo::onStartElement(void*, const char* name, const char** attributes) {
    if (!name) return;
    const Attributes attrs{attributes};
    // The bulk of a chunk: objects and their properties.
    if (std::strcmp(name, "property") == 0) return startProperty(attrs);
    if (std::strcmp(name, "object") == 0) return startObject(attrs);
    if (std::strcmp(name, "properties") == 0) return;
    if (std::strcmp(name, "map") == 0) return startMap(attrs);
    if (std::strcmp(name, "tileset") == 0) return startTileset(attrs);
    if (std::strcmp(name, "tile") == 0) return startTile(attrs);
    if (std::strcmp(name, "layer") == 0) return startLayer(attrs);
    if (std::strcmp(name, "objectgroup") == 0) return startObjectGroup(attrs);
    if (std::strcmp(name, "image") == 0) return startImage(attrs);
    if (std::strcmp(name, "data") == 0) return startData(attrs);
    // Both shapes keep their coordinates in a "points" attribute and differ only in the key they
    // are stored under.
    if (std::strcmp(name, "polygon") == 0) return startPoints(attrs, "points");
    if (std::strcmp(name, "polyline") == 0) return startPoints(attrs, "polylinePoints");
}

// Runs before the groups and objects inside the map, which need `tileSize` for group offsets and
// `mapSize` for flipping y. An unknown orientation leaves the member as it was.
void TiledMapInfo::startMap(const Attributes& attrs) {
    const std::string kind = attrs.text("orientation");
    if (kind == "orthogonal") orientation = OrientationOrthogonal;
    else if (kind == "isometric") orientation = OrientationIsometric;
    else if (kind == "hexagonal") orientation = OrientationHexagonal;
    mapSize = frost::Size(attributeFloat(attrs, "width"), attributeFloat(attrs, "height"));
    tileSize = frost::Size(attributeFloat(attrs, "tilewidth"), attributeFloat(attrs, "tileheight"));
    parentElement = ParentMap;
}

// Handles both an inline tile set and the root element of an external one. With a `source`, no set
// is added here; the nested parse calls this method again for the set in that file.
void TiledMapInfo::startTileset(const Attributes& attrs) {
    const int firstGid = std::max(0, attrs.value("firstgid").toInt());
    const std::string source = attrs.text("source");
    if (!source.empty()) return readExternalTileset(source, firstGid);

    TiledSetInfo* set = appendNew(tilesets);
    set->name = attrs.text("name");
    if (recordFirstGID) {
        set->firstGid = static_cast<uint32_t>(firstGid);
    } else {
        // The first id stands in the map's element, not in the external file. For firstgid="100"
        // source="a.tsx" the outer call stores 100 in `currentFirstGID`, and the nested call picks
        // it up here.
        set->firstGid = static_cast<uint32_t>(std::max(0, currentFirstGID));
        currentFirstGID = 0;
    }
    set->spacing = attrs.value("spacing").toInt();
    set->margin = attrs.value("margin").toInt();
    set->tileSize = frost::Size(attributeFloat(attrs, "tilewidth"), attributeFloat(attrs, "tileheight"));
}

void TiledMapInfo::readExternalTileset(const std::string& source, int firstGid) {
    const std::string path = pathForSource(source);
    if (path.empty()) return;
    const std::string fullPath = frost::FileSystem::instance()->resolve(path);
    if (fullPath.empty()) {
        frost::log("TiledMapInfo: tile set %s not found", source.c_str());
        return;
    }
    // pathForSource judged the text of the path; this judges the place where the search actually
    // found it.
    if (!insideAssetRoot(fullPath)) {
        frost::log("TiledMapInfo: refusing tile set %s outside the asset directories", source.c_str());
        return;
    }
    // The stack holds resolved paths, as `fullPath` is, so equal files compare equal. Indirect
    // loops are caught too: if a includes b and b includes a, a is still on the stack.
    if (std::find(openFiles_.begin(), openFiles_.end(), fullPath) != openFiles_.end()) {
        frost::log("TiledMapInfo: refusing tile set %s: it includes itself", source.c_str());
        return;
    }
    // Both must be set before the nested parse, whose startTileset reads them. The end of a
    // tileset element switches `recordFirstGID` back on; if the nested file fails early, the outer
    // element's own end does it.
    currentFirstGID = firstGid;
    recordFirstGID = false;
    if (!parseXMLFile(fullPath)) frost::log("TiledMapInfo: cannot read tile set %s", source.c_str());
}

std::string TiledMapInfo::pathForSource(const std::string& source) const {
    if (climbsOrIsAbsolute(source)) {
        frost::log("TiledMapInfo: refusing source %s: only paths inside the asset directories are read",
                   source.c_str());
        return "";
    }
    // Relative to the file being read: the map itself, or the external tile
    // set whose image this is.
    const std::string directory = directoryOf(openFiles_.empty() ? tmxFileName : openFiles_.back());
    // "tiled/sets/a.tsx" naming "img/b.png" gives "tiled/sets/img/b.png". `resources` is used only
    // if the current file has no directory part, as with a map parsed from text.
    if (!directory.empty()) return directory + source;
    if (resources.empty()) return source;
    return resources + "/" + source;
}

// The same element name has two meanings: inside a layer it is the next cell, elsewhere it opens
// the properties of a tile in the last tile set.
void TiledMapInfo::startTile(const Attributes& attrs) {
    if (parentElement == ParentLayer) {
        TiledLayerInfo* layer = layers.back();
        if (!layer) return;
        // A 2 x 2 layer takes four elements and ignores a fifth. Layers without a usable size have
        // an empty array, so nothing is written for them.
        if (xmlTileIndex < 0 || static_cast<std::size_t>(xmlTileIndex) >= layer->tiles.size()) return;
        layer->tiles[static_cast<std::size_t>(xmlTileIndex)] = attributeGid(attrs, "gid");
        ++xmlTileIndex;
        return;
    }
    TiledSetInfo* set = tilesets.back();
    if (!set) {
        frost::log("TiledMapInfo: tile outside a tile set ignored");
        return;
    }
    // Wraps like the 32-bit ids do instead of overflowing.
    const long long gid = static_cast<long long>(set->firstGid) + attrs.value("id").toInt();
    // Ids within a set count from its first id: firstGid 100 and id 5 give the key 105, under
    // which startProperty files what follows.
    parentGID = static_cast<int>(static_cast<uint32_t>(gid));
    // Starts with an empty map, so a tile repeated under the same id loses its earlier properties.
    tileProperties[parentGID] = Value(ValueMap());
    parentElement = ParentTile;
}

void TiledMapInfo::startLayer(const Attributes& attrs) {
    TiledLayerInfo* layer = appendNew(layers);
    layer->name = attrs.text("name");
    layer->layerSize = frost::Size(attributeFloat(attrs, "width"), attributeFloat(attrs, "height"));
    layer->visible = attrs.value("visible").toBool();
    // The const reference extends the life of the returned temporary to the end of the method.
    const Value& opacity = attrs.value("opacity");
    // Absence must be told apart from "0": without the attribute the layer is opaque, with "0" it
    // is transparent.
    layer->opacity = opacity.isNull() ? 255 : opacityByte(opacity.toDouble());
    layer->offset = frost::Vec2(attributeFloat(attrs, "x"), attributeFloat(attrs, "y"));
    parentElement = ParentLayer;
}

// The group's x and y are given in tiles and stored in pixels: x = 2 with 32-pixel tiles gives 64.
// The product is formed in double and limited to the float range.
void TiledMapInfo::startObjectGroup(const Attributes& attrs) {
    TiledObjectGroup* group = appendNew(objectGroups);
    group->groupName = attrs.text("name");
    group->positionOffset = frost::Vec2(finiteFloat(attrs.value("x").toDouble() * tileSize.width),
                                        finiteFloat(attrs.value("y").toDouble() * tileSize.height));
    parentElement = ParentObjectGroup;
}

void TiledMapInfo::startImage(const Attributes& attrs) {
    TiledSetInfo* set = tilesets.back();
    if (!set) {
        frost::log("TiledMapInfo: image outside a tile set ignored");
        return;
    }
    const std::string source = attrs.text("source");
    if (source.empty()) {
        set->sourceImage.clear();
        return;
    }
    // Only the path is recorded; the image is not opened here. A refused source leaves it empty.
    set->sourceImage = pathForSource(source);
}

void TiledMapInfo::startData(const Attributes& attrs) {
    TiledLayerInfo* layer = layers.back();
    // Cleared before any early return, so that endData does nothing for an element that was not
    // accepted.
    dataAttribs_ = 0;
    xmlTileIndex = 0;
    if (!layer) {
        frost::log("TiledMapInfo: layer data outside a layer ignored");
        return;
    }
    const std::string encoding = attrs.text("encoding");
    const std::string compression = attrs.text("compression");
    const std::size_t count = layer->tileCount();
    if (count == 0) frost::log("TiledMapInfo: layer %s has no usable size", layer->name.c_str());
    // Must come before the branches below, which would otherwise take base64 data with an
    // unsupported compression for uncompressed data.
    if (startOtherData(*layer, encoding, compression)) return;

    if (encoding.empty()) {
        dataAttribs_ = LayerAttribXml;
        // Cells start at 0, so those without a tile element stay empty; startTile fills them in
        // order from `xmlTileIndex`.
        layer->tiles.assign(count, 0);
    } else if (encoding == "base64") {
        dataAttribs_ = LayerAttribBase64;
        if (compression == "gzip") dataAttribs_ |= LayerAttribGzip;
        else if (compression == "zlib") dataAttribs_ |= LayerAttribZlib;
        storingCharacters = true;
        // Drops text left from an earlier layer, for instance one whose decoding was abandoned.
        currentString.clear();
    } else {
        frost::log("TiledMapInfo: layer %s: encoding %s is not read", layer->name.c_str(), encoding.c_str());
    }
    // `layerAttribs` gathers the bits of all layers read so far, so endData decodes by
    // `dataAttribs_`, which describes this element alone.
    layerAttribs |= dataAttribs_;
}

void TiledMapInfo::startObject(const Attributes& attrs) {
    TiledObjectGroup* group = objectGroups.back();
    if (!group) {
        frost::log("TiledMapInfo: object outside an object group ignored");
        // Its properties are then dropped instead of being added to whichever owner came before,
        // such as the map.
        parentElement = ParentNone;
        return;
    }
    // Every key null first, in the fixed order, then the attributes the
    // element has: one look-up per attribute instead of a scan per key.
    static const ValueMap kAllKeysNull = [] {
        ValueMap keys;
        for (const char* key : kObjectKeys) keys[key] = Value();
        return keys;
    }();
    ValueMap object = kAllKeysNull;
    for (int i = 0; attrs.pairs && attrs.pairs[i] && attrs.pairs[i + 1]; i += 2) {
        // find instead of [] keeps unlisted attributes from adding keys, and the null test lets
        // the first of two equal names win.
        const auto slot = object.find(attrs.pairs[i]);
        if (slot != object.end() && slot->second.isNull()) slot->second = Value(attrs.pairs[i + 1]);
    }

    const float scale = contentScale();
    const int x = attrs.value("x").toInt();
    const int y = attrs.value("y").toInt();
    const int width = attrs.value("width").toInt();
    const int height = attrs.value("height").toInt();
    // Double arithmetic: the ints may be anything a file says.
    const double mapHeight = static_cast<double>(mapSize.height) * tileSize.height;
    object["x"] = Value(finiteFloat((x + static_cast<double>(group->positionOffset.x)) / scale));
    // TMX counts y downwards from the top; the result is the object's bottom edge counted upwards
    // from the bottom of the map. With 20 rows of 32 pixels, y = 100, height = 40 and no group
    // offset, that is 640 - 100 - 40 = 500, or 250 at scale 2.
    object["y"] = Value(finiteFloat((mapHeight - y - group->positionOffset.y - height) / scale));
    // Replaces the attribute text copied above with the scaled number.
    object["width"] = Value(finiteFloat(width / static_cast<double>(scale)));
    object["height"] = Value(finiteFloat(height / static_cast<double>(scale)));

    // Stored at the start tag, because child properties and points reach the object through
    // lastObject.
    group->objects.push_back(std::move(object));
    parentElement = ParentObject;
}

// The pointer leads into the group's list, so use it before another object is appended.
frost::ValueMap* TiledMapInfo::lastObject() {
    TiledObjectGroup* group = objectGroups.back();
    if (!group || group->objects.empty()) return nullptr;
    return &group->objects.back();
}

void TiledMapInfo::startProperty(const Attributes& attrs) {
    const std::string key = attrs.text("name");
    const Value value(attrs.text("value"));
    switch (parentElement) {
        case ParentMap:
            // insert keeps the first value of a repeated key, here and for layers and groups.
            // Objects and tiles assign, so there the last value wins.
            properties.insert({key, value});
            break;
        case ParentLayer:
            if (TiledLayerInfo* layer = layers.back()) layer->properties.insert({key, value});
            break;
        case ParentObjectGroup:
            if (TiledObjectGroup* group = objectGroups.back()) group->properties.insert({key, value});
            break;
        case ParentObject:
            // A property may also replace a key filled from the attributes, including the
            // converted x and y.
            if (ValueMap* object = lastObject()) (*object)[key] = value;
            break;
        case ParentTile: {
            Value& tile = tileProperties[parentGID];
            if (tile.type() != Value::Type::MAP) tile = Value(ValueMap());
            tile.map()[key] = value;
            break;
        }
        default:
            break;
    }
}

// Turns "0,0 32,16" into a list of x/y maps. With a group offset of (64, 0) that gives (64, 0) and
// (96, 16). Neither the content scale nor the y flip of startObject is applied to them.
void TiledMapInfo::startPoints(const Attributes& attrs, const char* key) {
    ValueMap* object = lastObject();
    if (!object) {
        frost::log("TiledMapInfo: %s outside an object ignored", key);
        return;
    }
    const std::string text = attrs.text("points");
    if (text.empty()) return;
    const TiledObjectGroup* group = objectGroups.back();
    const int offsetX = saturatedInt(group->positionOffset.x);
    const int offsetY = saturatedInt(group->positionOffset.y);

    frost::ValueList points;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        // Doubled spaces produce empty pieces, which are skipped rather than stored as points.
        if (pair.empty()) continue;
        const auto comma = pair.find(',');
        const std::string xText = pair.substr(0, comma);
        const std::string yText = comma == std::string::npos ? std::string() : pair.substr(comma + 1);
        // A coordinate without text leaves its key out: "5" yields a point that has x but no y.
        ValueMap point;
        // Unsigned sums wrap instead of overflowing on absurd coordinates.
        if (!xText.empty()) point["x"] = Value(static_cast<int>(static_cast<unsigned>(Value(xText).toInt()) + static_cast<unsigned>(offsetX)));
        if (!yText.empty()) point["y"] = Value(static_cast<int>(static_cast<unsigned>(Value(yText).toInt()) + static_cast<unsigned>(offsetY)));
        points.push_back(Value(std::move(point)));
    }
    if (points.empty()) return;
    (*object)[key] = Value(std::move(points));
}

// ---------------------------------------------------------------- end

void TiledMapInfo::onEndElement(void*, const char* name) {
    if (!name) return;
    if (std::strcmp(name, "data") == 0) return endData();
    if (std::strcmp(name, "map") == 0 || std::strcmp(name, "layer") == 0 || std::strcmp(name, "objectgroup") == 0 ||
        std::strcmp(name, "object") == 0) {
        // There is no stack of parents: the state falls back to none, not to the enclosing
        // element. A property that follows a closed object is therefore ignored, not given to the
        // group.
        parentElement = ParentNone;
        return;
    }
    if (std::strcmp(name, "tileset") == 0) recordFirstGID = true;
}

void TiledMapInfo::endData() {
    // Taken and cleared at once, so the early returns below leave nothing behind for the next data
    // element.
    const int attribs = dataAttribs_;
    dataAttribs_ = 0;
    if (attribs == kCsvData) return endCsvData();
    if (!(attribs & LayerAttribBase64)) {
        // XML cells were stored by startTile as they came, so just the cursor is rewound.
        if (attribs & LayerAttribXml) xmlTileIndex = 0;
        return;
    }
    storingCharacters = false;
    TiledLayerInfo* layer = layers.back();
    if (!layer) return;
    const std::size_t count = layer->tileCount();
    if (count == 0) return;   // logged at the start of the data

    unsigned char* decoded = nullptr;
    const int decodedLength = frost::base64Decode(reinterpret_cast<const unsigned char*>(currentString.data()),
                                                  static_cast<unsigned>(currentString.size()), &decoded);
    // `bytes` names the one buffer this method still has to free, on every path below. The decoded
    // buffer can be freed once inflating has read it; `inflated` then takes its place.
    unsigned char* bytes = decoded;
    std::size_t length = decodedLength > 0 ? static_cast<std::size_t>(decodedLength) : 0;
    if (bytes && (attribs & (LayerAttribGzip | LayerAttribZlib))) {
        unsigned char* inflated = nullptr;
        length = frost::inflateWithHint(decoded, length, &inflated, count * 4);
        std::free(decoded);
        bytes = inflated;
    }
    if (!bytes || length == 0) {
        std::free(bytes);
        frost::log("TiledMapInfo: layer %s: its data cannot be decoded", layer->name.c_str());
        return;
    }
    // Four bytes per cell: 100 x 100 tiles need 40000. Short data is refused whole, since tileIds
    // would read past its end; surplus bytes are ignored.
    if (length < count * 4) {
        std::free(bytes);
        frost::log("TiledMapInfo: layer %s: %zu data bytes do not hold %zu tiles", layer->name.c_str(), length, count);
        return;
    }
    layer->tiles = tileIds(bytes, count);
    std::free(bytes);
    currentString.clear();
}

// True means the encoding was settled here and startData must stop. For an unsupported compression
// `dataAttribs_` stays 0 and no text is collected, so the layer keeps no tiles.
bool TiledMapInfo::startOtherData(const TiledLayerInfo& layer, const std::string& encoding,
                                  const std::string& compression) {
    if (encoding == "csv") {
        dataAttribs_ = kCsvData;
        storingCharacters = true;
        currentString.clear();
        return true;
    }
    if (encoding == "base64" && !compression.empty() && compression != "gzip" && compression != "zlib") {
        frost::log("TiledMapInfo: layer %s: compression %s is not supported (zlib, gzip, none or CSV are)",
                   layer.name.c_str(), compression.c_str());
        return true;
    }
    return false;
}

void TiledMapInfo::endCsvData() {
    storingCharacters = false;
    TiledLayerInfo* layer = layers.back();
    if (!layer) return;
    const std::size_t count = layer->tileCount();
    if (count == 0) return;   // logged at the start of the data
    std::vector<uint32_t> ids;
    const bool read = csvTileIds(currentString, ids);
    currentString.clear();
    if (!read) {
        frost::log("TiledMapInfo: layer %s: its data cannot be decoded (CSV values must be tile ids)",
                   layer->name.c_str());
        return;
    }
    // Too few values leave the layer without tiles instead of partly filled.
    if (ids.size() < count) {
        frost::log("TiledMapInfo: layer %s: %zu CSV values do not hold %zu tiles", layer->name.c_str(), ids.size(),
                   count);
        return;
    }
    // Surplus values are cut off: a 2 x 2 layer given five keeps the first four.
    ids.resize(count);
    layer->tiles = std::move(ids);
}

// A SAX parser may deliver one text in several pieces, hence the append. Text outside encoded
// layer data, such as indentation between elements, is dropped by the flag.
void TiledMapInfo::onText(void*, const char* text, int length) {
    if (!storingCharacters || !text || length <= 0) return;
    currentString.append(text, static_cast<std::size_t>(length));
}
