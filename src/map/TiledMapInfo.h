#pragma once
// The TMX reader: a SAX delegate that turns one TMX document (the XML map
// format of the Tiled editor) into its map header, tile layers, tile sets
// and object groups.
//
// Object coordinates are converted on the way in from TMX pixels (origin
// top-left, y down) to points (origin bottom-left, y up), so an object's
// "x"/"y" are its left and bottom edges in points. Broken input never
// crashes the reader: elements that have nothing to attach to, tile ids
// beyond the layer, short layer data and tile set sources that would leave
// the asset directories are dropped with a log line.
#include <cstdint>
#include <string>
#include <vector>

#include "frost/base/Geometry.h"
#include "frost/base/Object.h"
#include "frost/base/RefVector.h"
#include "frost/base/Value.h"
#include "frost/io/SaxParser.h"
#include "map/TiledLayerInfo.h"
#include "map/TiledObjectGroup.h"
#include "map/TiledSetInfo.h"

class TiledMapInfo : public frost::Object, public frost::SaxDelegate {
public:
    // What a "property" element attaches to (`parentElement`).
    enum ParentElement { ParentNone = 0, ParentMap = 1, ParentLayer = 2, ParentObjectGroup = 3, ParentObject = 4, ParentTile = 5 };
    // How layer data is stored (bits of `layerAttribs`).
    enum LayerAttrib { LayerAttribXml = 1, LayerAttribBase64 = 2, LayerAttribGzip = 4, LayerAttribZlib = 8 };
    enum Orientation { OrientationOrthogonal = 0, OrientationHexagonal = 1, OrientationIsometric = 2 };

    // A parsed model (autoreleased), or null when the file cannot be parsed.
    static TiledMapInfo* create(const std::string& tmxFile);
    // The same over XML text; external files are looked up under `resourcePath`.
    static TiledMapInfo* createWithXML(const std::string& xmlText, const std::string& resourcePath);

    TiledMapInfo();
    ~TiledMapInfo() override;

    bool initWithTMXFile(const std::string& tmxFile);
    bool initWithXML(const std::string& xmlText, const std::string& resourcePath);
    // Parses a file (a name in the resource directories or an absolute
    // path) into this model. False when it is missing or malformed.
    bool parseXMLFile(const std::string& file);
    bool parseXMLString(const std::string& text);

    void onStartElement(void* ctx, const char* name, const char** attributes) override;
    void onEndElement(void* ctx, const char* name) override;
    void onText(void* ctx, const char* text, int length) override;

    int orientation = OrientationOrthogonal;
    frost::Size mapSize;        // tiles
    frost::Size tileSize;       // pixels
    frost::RefVector<TiledLayerInfo*> layers;
    frost::RefVector<TiledSetInfo*> tilesets;
    frost::RefVector<TiledObjectGroup*> objectGroups;
    int parentElement = ParentNone;
    int parentGID = 0;
    // Every encoding met so far in the document (bits only ever added).
    int layerAttribs = LayerAttribXml;
    bool storingCharacters = false;
    frost::ValueMap properties;
    std::string tmxFileName;     // full path of the file being read
    std::string resources;       // directory for external files of XML text
    std::string currentString;   // collected character data
    frost::IntValueMap tileProperties;
    int xmlTileIndex = 0;
    int currentFirstGID = -1;
    bool recordFirstGID = true;

    // The attributes of one element as the parser hands them over, looked
    // up in place (an element has a handful); defined with the reader.
    struct Attributes;

private:

    void internalInit(const std::string& tmxFile, const std::string& resourcePath);

    void startMap(const Attributes& attributes);
    void startTileset(const Attributes& attributes);
    void startTile(const Attributes& attributes);
    void startLayer(const Attributes& attributes);
    void startObjectGroup(const Attributes& attributes);
    void startImage(const Attributes& attributes);
    void startData(const Attributes& attributes);
    void startObject(const Attributes& attributes);
    void startProperty(const Attributes& attributes);
    void startPoints(const Attributes& attributes, const char* key);
    void endData();
    // Layer data besides Base64 and XML tiles: CSV is read like them, and a
    // Base64 compression the engine cannot inflate (zstd) is refused with a
    // line of its own instead of being read as raw ids. True when the "data"
    // element is taken care of here.
    bool startOtherData(const TiledLayerInfo& layer, const std::string& encoding, const std::string& compression);
    void endCsvData();

    void readExternalTileset(const std::string& source, int firstGid);
    // Where a "source" points: beside the file being read (the map or an
    // external tile set), or under `resources` for XML text. "" (logged) for a source that is
    // absolute or climbs with "..".
    std::string pathForSource(const std::string& source) const;
    // The last object of the last group, or null.
    frost::ValueMap* lastObject();

    // The encoding of the "data" element being read (LayerAttrib bits).
    int dataAttribs_ = 0;
    // Files being parsed, outermost first, to refuse a tile set that pulls
    // itself in again.
    std::vector<std::string> openFiles_;
};
