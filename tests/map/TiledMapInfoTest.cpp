/*
 * Checks the map reader with small documents built in memory or written to a scratch directory.
 * mapXml wraps a body in a map element, Parsed hands the text to the reader and holds the
 * resulting model, and the tests then inspect its public fields. One shared chunk carries
 * duplicate properties, missing attributes and odd point lists on purpose, so two tests can read
 * different parts of it. The tests that load external tile sets by path go through the file
 * fixture near the end. Many expected numbers rest on the default header of 10 by 5 cells at 48
 * pixels, which makes a map 240 pixels high.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "frost/base/Log.h"
#include "frost/base/Object.h"
#include "frost/io/Codec.h"
#include "map/TiledMapInfo.h"

using frost::Value;
using frost::ValueMap;
using frost::valueAt;

namespace {

// Layer data as Tiled stores it: little-endian 32-bit ids.
std::vector<unsigned char> idBytes(const std::vector<uint32_t>& ids) {
    // Shifting instead of copying memory gives the same byte order on any host. 0x80000004 becomes
    // 04 00 00 80, so the flip flag sits in the last byte of its group of four.
    std::vector<unsigned char> bytes;
    for (uint32_t id : ids) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(id >> shift));
    }
    return bytes;
}

std::string base64Of(const std::vector<unsigned char>& bytes) { return frost::base64Encode(bytes); }

// The default header fixes the pixel height that object y values are flipped against: 5 rows of 48
// pixels give 240. Changing it shifts the expected coordinates in the object test.
std::string mapXml(const std::string& body, const std::string& header = "width=\"10\" height=\"5\" tilewidth=\"48\" tileheight=\"48\"") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"orthogonal\" " + header +
           ">\n" + body + "\n</map>\n";
}

// Parses text into a model that the test owns; null when parsing fails.
struct Parsed {
    // The model is created before parsing and kept whatever the outcome, so info is set even after
    // a failed parse. Check ok before trusting the fields.
    explicit Parsed(const std::string& xml, const std::string& resources = "") {
        info = new TiledMapInfo();
        ok = info->initWithXML(xml, resources);
    }
    // Pairs with the new in the constructor. Copying is deleted because two copies would release
    // the same model twice.
    ~Parsed() { info->release(); }
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;
    TiledMapInfo* operator->() const { return info; }
    TiledMapInfo* info;
    bool ok;
};

// Repeated property names carry different values so that tests can tell whether the first or the
// last one wins. The layer declares 50 cells but lists two tiles, the coin has a fractional x and
// a special value both as attribute and as property, and each point list has one incomplete pair.
// Several tests depend on these details, so edit them together.
const std::string kChunk = mapXml(R"(
 <properties><property name="theme" value="snow"/><property name="theme" value="ice"/></properties>
 <tileset firstgid="1" name="ground" tilewidth="48" tileheight="48" spacing="2" margin="1">
  <image source="ground.png" width="200" height="100"/>
  <tile id="3"><properties><property name="solid" value="1"/><property name="solid" value="2"/></properties></tile>
 </tileset>
 <layer name="guide" width="10" height="5">
  <properties><property name="kind" value="first"/><property name="kind" value="second"/></properties>
  <data><tile gid="7"/><tile gid="2147483656"/></data>
 </layer>
 <objectgroup name="ground">
  <object name="g" x="96" y="0" width="48" height="48" prob="0.5"/>
  <object name="coin" x="12.7" y="24" width="24" height="24" special="11">
   <properties><property name="special" value="13"/></properties>
   <polygon points="0,0 10,5 20"/>
  </object>
 </objectgroup>
 <objectgroup name="items" x="1" y="1">
  <properties><property name="lane" value="low"/><property name="lane" value="high"/></properties>
  <object name="path" x="0" y="0" width="0" height="0"><polyline points="1,2 ,4"/></object>
 </objectgroup>)");

}  // namespace

TEST(TiledMapInfoTest, ReadsTheMapHeaderTileSetsAndLayers) {
    Parsed map(kChunk, "");
    ASSERT_TRUE(map.ok);
    EXPECT_EQ(map->orientation, TiledMapInfo::OrientationOrthogonal);
    EXPECT_EQ(map->mapSize, frost::Size(10, 5));
    EXPECT_EQ(map->tileSize, frost::Size(48, 48));
    EXPECT_EQ(valueAt(map->properties, "theme").toString(), "snow");   // the first value stays

    ASSERT_EQ(map->tilesets.size(), 1u);
    const TiledSetInfo* set = map->tilesets.at(0);
    EXPECT_EQ(set->name, "ground");
    EXPECT_EQ(set->firstGid, 1u);
    EXPECT_EQ(set->spacing, 2);
    EXPECT_EQ(set->margin, 1);
    EXPECT_EQ(set->sourceImage, "ground.png");
    // The image element declares 200 by 100, yet the reader leaves the size at zero. getRectForGID
    // depends on this field, so whoever uses the set has to fill it in first.
    EXPECT_EQ(set->imageSize, frost::Size(0, 0));
    // The key is the global id: local tile id 3 plus firstgid 1 gives 4. Here the later of the two
    // values wins, unlike map, layer and group properties.
    EXPECT_EQ(valueAt(map->tileProperties[4].map(), "solid").toString(), "2");  // tile properties overwrite

    ASSERT_EQ(map->layers.size(), 1u);
    const TiledLayerInfo* layer = map->layers.at(0);
    EXPECT_EQ(layer->name, "guide");
    // The layer has no visible attribute, and a missing one reads as false, while a missing
    // opacity reads as 255.
    EXPECT_FALSE(layer->visible);
    EXPECT_EQ(layer->opacity, 255);
    EXPECT_EQ(valueAt(layer->getProperties(), "kind").toString(), "first");
    // The size comes from the layer's 10 by 5 cells, not from the two tile elements. Cells without
    // an element hold 0.
    ASSERT_EQ(layer->tiles.size(), 50u);
    EXPECT_EQ(layer->tiles[0], 7u);
    EXPECT_EQ(layer->tiles[1], 2147483656u);  // flip flag kept
    EXPECT_EQ(layer->tiles[2], 0u);
}

TEST(TiledMapInfoTest, ConvertsObjectsToPointsAndKeepsGroupsInDocumentOrder) {
    Parsed map(kChunk, "");
    ASSERT_TRUE(map.ok);
    ASSERT_EQ(map->objectGroups.size(), 2u);
    const TiledObjectGroup* ground = map->objectGroups.at(0);
    const TiledObjectGroup* items = map->objectGroups.at(1);
    EXPECT_EQ(ground->groupName, "ground");
    EXPECT_EQ(items->groupName, "items");
    // Group offsets are given in tiles and stored in pixels: 1 tile times 48 is 48 on both axes.
    EXPECT_EQ(items->positionOffset, frost::Vec2(48, 48));
    EXPECT_EQ(items->getProperty("lane").toString(), "low");
    EXPECT_TRUE(items->getProperty("missing").isNull());

    ASSERT_EQ(ground->objects.size(), 2u);
    const ValueMap& block = ground->objects[0];
    EXPECT_EQ(valueAt(block, "x").toFloat(), 96.0f);
    EXPECT_EQ(valueAt(block, "y").toFloat(), 192.0f);  // 5 x 48 - 0 - 48
    EXPECT_EQ(valueAt(block, "width").toFloat(), 48.0f);
    // An object without a special attribute still gets the key, so the next check tests its
    // presence apart from its null value.
    EXPECT_TRUE(valueAt(block, "special").isNull());
    ASSERT_TRUE(block.count("special"));                 // present, but null
    EXPECT_EQ(valueAt(block, "prob").type(), Value::Type::STRING);
    EXPECT_EQ(valueAt(block, "prob").toString(), "0.5");

    const ValueMap& coin = ground->objects[1];
    EXPECT_EQ(valueAt(coin, "x").toFloat(), 12.0f);      // read as an int
    EXPECT_EQ(valueAt(coin, "special").toInt(), 13);     // the property replaces the attribute
    const auto& points = valueAt(coin, "points").list();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(valueAt(points[1].map(), "x").toInt(), 10);
    EXPECT_EQ(valueAt(points[1].map(), "y").toInt(), 5);
    EXPECT_EQ(points[2].map().count("x"), 1u);
    EXPECT_EQ(points[2].map().count("y"), 0u);            // a pair without a comma

    // Compares sizes only, which is enough to tell the coin's map from the empty one that an
    // unknown name gives.
    EXPECT_EQ(ground->getObject("coin").size(), coin.size());
    EXPECT_TRUE(ground->getObject("nobody").empty());

    // Offsets move objects and their point lists.
    const ValueMap& path = items->objects[0];
    // The group offset of 48 is added to the object's x of 0.
    EXPECT_EQ(valueAt(path, "x").toFloat(), 48.0f);
    // The offset goes in before the flip: 240 minus (0 + 48) minus a height of 0 gives 192. Added
    // after the flip it would give 288.
    EXPECT_EQ(valueAt(path, "y").toFloat(), 240.0f - 48.0f);
    const auto& line = valueAt(path, "polylinePoints").list();
    ASSERT_EQ(line.size(), 2u);
    // Points get the same offset but no flip: 1,2 becomes 49,50. In the pair ",4" the x is missing
    // and stays out of the map, while y becomes 4 + 48 = 52.
    EXPECT_EQ(valueAt(line[0].map(), "x").toInt(), 49);
    EXPECT_EQ(valueAt(line[0].map(), "y").toInt(), 50);
    EXPECT_EQ(line[1].map().count("x"), 0u);
    EXPECT_EQ(valueAt(line[1].map(), "y").toInt(), 52);
}

TEST(TiledMapInfoTest, DecodesEveryLayerEncodingItReads) {
    // Six ids fill the 3 by 2 layer below, and one has the top bit set to show that flip flags
    // survive each encoding. The xml case writes the same id in decimal, 2147483652.
    const std::vector<uint32_t> ids = {0, 1, 2, 3, 0x80000004u, 5};
    const std::vector<unsigned char> raw = idBytes(ids);
    const std::vector<unsigned char> zlib = frost::deflateZlib(raw.data(), raw.size());
    const std::vector<unsigned char> gzip = frost::deflateGzip(raw.data(), raw.size());
    std::string spaced = base64Of(zlib);
    // Breaks the Base64 text after its first four characters, so the decoder has to skip white
    // space inside the data and not just around it.
    spaced.insert(4, "\n   ");
    struct Case {
        const char* label;
        std::string data;
    };
    const Case cases[] = {
        {"xml", "<data><tile gid=\"0\"/><tile gid=\"1\"/><tile gid=\"2\"/><tile gid=\"3\"/><tile gid=\"2147483652\"/><tile gid=\"5\"/></data>"},
        {"base64", "<data encoding=\"base64\">" + base64Of(raw) + "</data>"},
        {"zlib", "<data encoding=\"base64\" compression=\"zlib\">" + base64Of(zlib) + "</data>"},
        {"gzip", "<data encoding=\"base64\" compression=\"gzip\">" + base64Of(gzip) + "</data>"},
        {"zlib with line breaks", "<data encoding=\"base64\" compression=\"zlib\">\n  " + spaced + "\n</data>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Parsed map(mapXml("<layer name=\"l\" width=\"3\" height=\"2\">" + c.data + "</layer>"));
        ASSERT_TRUE(map.ok);
        ASSERT_EQ(map->layers.size(), 1u);
        EXPECT_EQ(map->layers.at(0)->tiles, ids);
    }
}

TEST(TiledMapInfoTest, EachLayerIsDecodedWithItsOwnEncoding) {
    // Encoding bits add up over the document; a plain layer after a
    // compressed one must still be read as plain.
    const std::vector<unsigned char> raw = idBytes({9, 8});
    const std::vector<unsigned char> zlib = frost::deflateZlib(raw.data(), raw.size());
    Parsed map(mapXml("<layer name=\"a\" width=\"2\" height=\"1\"><data encoding=\"base64\" compression=\"zlib\">" +
                      base64Of(zlib) + "</data></layer>" + "<layer name=\"b\" width=\"2\" height=\"1\"><data encoding=\"base64\">" +
                      base64Of(raw) + "</data></layer>" +
                      "<layer name=\"c\" width=\"2\" height=\"1\"><data><tile gid=\"4\"/></data></layer>"));
    ASSERT_TRUE(map.ok);
    ASSERT_EQ(map->layers.size(), 3u);
    // The document-wide field is the union of the three encodings, so it cannot tell how a single
    // layer was stored. The tile checks below show that the reader does not decode by it.
    EXPECT_EQ(map->layerAttribs, TiledMapInfo::LayerAttribXml | TiledMapInfo::LayerAttribBase64 | TiledMapInfo::LayerAttribZlib);
    EXPECT_EQ(map->layers.at(0)->tiles, (std::vector<uint32_t>{9, 8}));
    EXPECT_EQ(map->layers.at(1)->tiles, (std::vector<uint32_t>{9, 8}));
    // One tile element for two cells leaves the second at 0.
    EXPECT_EQ(map->layers.at(2)->tiles, (std::vector<uint32_t>{4, 0}));
}

TEST(TiledMapInfoTest, LayerAttributesAreClampedAndDefaulted) {
    struct Case {
        const char* attributes;
        bool visible;
        int opacity;
    };
    // Opacity is scaled to 0..255 and cut to a whole number: 0.5 times 255 is 127.5, which gives
    // 127. Values beyond either end are clamped, so 3.5 gives 255 and -2 gives 0. The word true
    // counts as visible just as 1 does.
    const Case cases[] = {
        {"", false, 255},
        {"visible=\"1\" opacity=\"0.5\"", true, 127},
        {"visible=\"0\" opacity=\"3.5\"", false, 255},
        {"visible=\"true\" opacity=\"-2\"", true, 0},
        {"opacity=\"nan\"", false, 0},   // no number reads as 0
        {"opacity=\"1e40\"", false, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        Parsed map(mapXml(std::string("<layer name=\"l\" width=\"1\" height=\"1\" ") + c.attributes + "/>"));
        ASSERT_TRUE(map.ok);
        ASSERT_EQ(map->layers.size(), 1u);
        EXPECT_EQ(map->layers.at(0)->visible, c.visible);
        EXPECT_EQ(map->layers.at(0)->opacity, c.opacity);
    }
}

TEST(TiledMapInfoTest, BrokenDocumentsNeverCrashTheReader) {
    const std::vector<unsigned char> shortData = idBytes({1, 2, 3});
    const std::vector<unsigned char> notZlib = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* label;
        std::string body;
        // Zero means that the layer's data was dropped as a whole, or that the layer had none.
        // Cases without a layer carry 0 as a filler.
        std::size_t tiles;   // of the last layer
    };
    // The sizes decide the outcomes. Four tile elements for two cells leave two tiles, with the
    // surplus ignored. The Base64 text of twelve characters holds 8 bytes, exactly two ids, so the
    // stray tile element beside it does no harm. Three ids are 12 bytes where a 2 by 2 layer needs
    // 16, and that layer ends up empty instead of partly filled.
    const Case cases[] = {
        {"data outside a layer", "<data encoding=\"base64\">AAAA</data><data><tile gid=\"3\"/></data>", 0},
        {"more tile elements than cells", "<layer width=\"2\" height=\"1\"><data><tile gid=\"1\"/><tile gid=\"2\"/><tile gid=\"3\"/><tile gid=\"4\"/></data></layer>", 2},
        {"tile elements in a Base64 layer", "<layer width=\"2\" height=\"1\"><data encoding=\"base64\"><tile gid=\"3\"/>AAAAAAAAAAA=</data></layer>", 2},
        {"tile elements without data", "<layer width=\"2\" height=\"1\"><tile gid=\"1\"/></layer>", 0},
        {"Base64 data too short for the layer", "<layer width=\"2\" height=\"2\"><data encoding=\"base64\">" + base64Of(shortData) + "</data></layer>", 0},
        {"garbage Base64", "<layer width=\"2\" height=\"2\"><data encoding=\"base64\">!!!!</data></layer>", 0},
        {"zlib flag on plain data", "<layer width=\"2\" height=\"1\"><data encoding=\"base64\" compression=\"zlib\">" + base64Of(notZlib) + "</data></layer>", 0},
        {"CSV value that is no tile id", "<layer width=\"2\" height=\"1\"><data encoding=\"csv\">1,x</data></layer>", 0},
        {"negative layer size", "<layer width=\"-3\" height=\"4\"><data><tile gid=\"1\"/></data></layer>", 0},
        {"absurd layer size", "<layer width=\"1e30\" height=\"1e30\"><data><tile gid=\"1\"/></data></layer>", 0},
        {"object outside a group", "<object x=\"1\" y=\"2\"><properties><property name=\"special\" value=\"3\"/></properties><polygon points=\"1,1\"/></object>", 0},
        {"property and points of a group without objects", "<objectgroup><property name=\"a\" value=\"1\"/><polyline points=\"1,1\"/></objectgroup>", 0},
        {"tile and image outside a tile set", "<tile id=\"3\"><property name=\"p\" value=\"1\"/></tile><image source=\"x.png\"/>", 0},
        {"absurd object numbers", "<objectgroup x=\"1e39\"><object x=\"99999999999\" y=\"-99999999999\" width=\"1e40\" height=\"nan\"><polygon points=\"99999999999,-99999999999\"/></object></objectgroup>", 0},
        {"attributes without values", "<layer/><objectgroup/><object/><tileset/><image/>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        frost::LogCapture quiet;
        Parsed map(mapXml(c.body));
        // The XML is well formed in these cases, so parsing still succeeds; bad content costs the
        // affected data and not the whole map.
        EXPECT_TRUE(map.ok);
        // Several cases create no layer, and back() on an empty list would be undefined.
        if (!map->layers.empty()) {
            EXPECT_EQ(map->layers.back()->tiles.size(), c.tiles);
        }
    }
}

TEST(TiledMapInfoTest, MalformedXmlFailsAndReleasesEverything) {
    // Baseline for the leak check. It is compared after the inner scope has closed, so the log
    // capture is already gone by then.
    const long before = frost::Object::liveObjects();
    {
        frost::LogCapture quiet;
        EXPECT_EQ(TiledMapInfo::createWithXML("", ""), nullptr);
        EXPECT_EQ(TiledMapInfo::createWithXML("<map><layer></map>", ""), nullptr);
        // Sixty characters end inside the start tag of the map element, which covers text that
        // breaks off in the middle of a tag.
        EXPECT_EQ(TiledMapInfo::createWithXML(mapXml("<layer>").substr(0, 60), ""), nullptr);
        EXPECT_EQ(TiledMapInfo::create("tiled/no_such_chunk.tmx"), nullptr);
    }
    EXPECT_EQ(frost::Object::liveObjects(), before);
}

TEST(TiledMapInfoTest, TileRectanglesFollowTheTileSetImage) {
    TiledSetInfo set;
    set.firstGid = 1;
    set.tileSize = frost::Size(32, 16);
    set.spacing = 2;
    set.margin = 1;
    // Before an image size is known the tiles form one column.
    EXPECT_EQ(set.getRectForGID(3), frost::Rect(1, 1 + 2 * 18, 32, 16));
    set.imageSize = frost::Size(104, 100);   // (104 - 2 + 2) / 34 = 3 columns
    EXPECT_EQ(set.getRectForGID(1), frost::Rect(1, 1, 32, 16));
    // Index 4 with three columns is column 1, row 1. One step right is 32 + 2 = 34 and one step
    // down is 16 + 2 = 18, both counted from the margin of 1.
    EXPECT_EQ(set.getRectForGID(5), frost::Rect(1 + 34, 1 + 18, 32, 16));
    EXPECT_EQ(set.getRectForGID(5u | 0x80000000u), set.getRectForGID(5));   // flip flags ignored
    EXPECT_EQ(set.getRectForGID(0), set.getRectForGID(1));                  // below the first id
}

class TiledMapInfoFileTest : public maptest::ScratchFiles {};

// The map supplies the first id and the external file the rest of the set, so its local tile 2
// becomes 5 + 2 = 7. The image path resolves against the directory of the tile set file, not that
// of the map.
TEST_F(TiledMapInfoFileTest, ReadsAnExternalTileSetBesideTheMap) {
    put(assets(), "tiled/sets/ground.tsx",
        "<?xml version=\"1.0\"?><tileset name=\"outer\" tilewidth=\"24\" tileheight=\"24\">"
        "<image source=\"ground.png\"/><tile id=\"2\"><properties><property name=\"p\" value=\"q\"/></properties></tile></tileset>");
    put(assets(), "tiled/chunk.tmx", mapXml("<tileset firstgid=\"5\" source=\"sets/ground.tsx\"/><tileset firstgid=\"40\" name=\"inner\"/>"));
    TiledMapInfo* map = TiledMapInfo::create("tiled/chunk.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->tmxFileName, (assets() / "tiled/chunk.tmx").string());
    ASSERT_EQ(map->tilesets.size(), 2u);
    EXPECT_EQ(map->tilesets.at(0)->name, "outer");
    EXPECT_EQ(map->tilesets.at(0)->firstGid, 5u);
    EXPECT_EQ(map->tilesets.at(0)->sourceImage, (assets() / "tiled/sets/ground.png").string());
    EXPECT_EQ(valueAt(map->tileProperties[7].map(), "p").toString(), "q");
    EXPECT_EQ(map->tilesets.at(1)->firstGid, 40u);   // back to the map's own ids
}

TEST_F(TiledMapInfoFileTest, RefusesTileSetsOutsideTheAssetsOrIncludingThemselves) {
    // The file really exists outside the assets, so a reader that followed the path would load a
    // set named secret and fail the check below.
    put(root_, "secret.tsx", "<tileset name=\"secret\"/>");
    put(assets(), "tiled/loop.tsx", "<tileset name=\"loop\" source=\"loop.tsx\"/>");
    put(assets(), "tiled/a.tsx", "<tileset source=\"b.tsx\"/>");
    put(assets(), "tiled/b.tsx", "<tileset source=\"a.tsx\"/>");
    // The first three reach that file by climbing, by absolute path and by climbing after a
    // harmless looking directory. The next two form a loop of one file and a loop of two, and the
    // last names a file that does not exist.
    const std::string sources[] = {"../../secret.tsx", (root_ / "secret.tsx").string(), "sets/../../../secret.tsx",
                                   "loop.tsx", "a.tsx", "missing.tsx"};
    for (const auto& source : sources) {
        SCOPED_TRACE(source);
        put(assets(), "tiled/chunk.tmx", mapXml("<tileset firstgid=\"1\" source=\"" + source + "\"/>"));
        frost::LogCapture log;
        TiledMapInfo* map = TiledMapInfo::create("tiled/chunk.tmx");
        // A refused tile set does not fail the map. Loading has to come to an end and still return
        // a model, with at most one set in it.
        ASSERT_NE(map, nullptr);
        for (const TiledSetInfo* set : map->tilesets) EXPECT_NE(set->name, "secret");
        EXPECT_LE(map->tilesets.size(), 1u);
        EXPECT_TRUE(log.contains("refusing") || log.contains("not found")) << source;
    }
}

TEST_F(TiledMapInfoFileTest, XmlTextFindsExternalFilesUnderItsResourcePath) {
    put(assets(), "tiled/sets/ground.tsx", "<tileset name=\"outer\"><image source=\"g.png\"/></tileset>");
    // Text has no location of its own, so the second argument names the directory, relative to the
    // assets, where external tile sets are looked up.
    Parsed map(mapXml("<tileset firstgid=\"3\" source=\"ground.tsx\"/>"), "tiled/sets");
    ASSERT_TRUE(map.ok);
    ASSERT_EQ(map->tilesets.size(), 1u);
    EXPECT_EQ(map->tilesets.at(0)->firstGid, 3u);
    EXPECT_EQ(map->tilesets.at(0)->sourceImage, (assets() / "tiled/sets/g.png").string());
}
