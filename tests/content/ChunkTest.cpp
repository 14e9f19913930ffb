// Map chunks: every file the catalogue loads is there, reads with Frost's XML,
// Base64 and inflate code, and holds only objects the run knows how to place,
// inside the chunk, drawn the size of what they place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "content/ContentFiles.h"
#include "content/TmxDocument.h"

namespace content_test {
namespace {

constexpr int kColumn = 24;       // points of run per map column
constexpr int kScreenHeight = 480;
constexpr int kBaseSurfaceY = 336;  // file y of ground whose top is the base surface 144

struct PlacedSize {
    int width, height;
};

// What each placement code puts into the run, and so the size of its object.
const std::map<int, PlacedSize>& placedSizes() {
    static const std::map<int, PlacedSize> sizes = [] {
        std::map<int, PlacedSize> s;
        for (int c : {1, 2, 3}) s[c] = {48, 168};          // ground tiles
        for (int c : {4, 5, 6, 7, 8, 9}) s[c] = {48, 48};  // platforms, hidden bridges
        s[10] = {60, 34};                                   // spring
        for (int c : {11, 12, 13, 14}) s[c] = {24, 24};     // coins (20 x 20 nodes in a 24 cell)
        for (int c : {15, 16, 17, 18, 19, 20}) s[c] = {48, 48};  // snow coin, power-ups
        s[21] = {60, 50};   // oak
        s[22] = {30, 30};   // thorn
        s[23] = {70, 110};  // tower
        s[24] = {48, 48};   // ghost warning
        s[25] = {100, 48};  // cloud
        s[26] = {60, 40};   // fly
        return s;
    }();
    return sizes;
}

TmxDocument loadChunk(const std::string& name) {
    return parseTmx(readFile(contentDir() + "tiled/" + name + ".tmx"));
}

bool isGround(int code) { return code >= 1 && code <= 3; }

TEST(ChunkCatalogue, EveryChunkFileIsThereAndNothingElse) {
    ASSERT_FALSE(sourceDir().empty()) << "FLURRIO_SOURCE_DIR is not set";
    std::set<std::string> expected(chunkNames().begin(), chunkNames().end());
    ASSERT_EQ(expected.size(), 64u);
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir() + "tiled"))
        if (entry.path().extension() == ".tmx") found.insert(entry.path().stem().string());
    EXPECT_EQ(found, expected);
}

class Chunk : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        doc_ = loadChunk(GetParam());
        ASSERT_TRUE(doc_.parsed) << GetParam() << " is not well-formed XML";
    }
    TmxDocument doc_;
};

TEST_P(Chunk, IsAnOrthogonalMapOf24PointColumnsAndScreenHeight) {
    EXPECT_EQ(doc_.map["orientation"], "orthogonal");
    EXPECT_EQ(doc_.tileWidth(), kColumn) << "objects are filed by x / tile width";
    EXPECT_EQ(doc_.tileHeight() * doc_.height(), kScreenHeight) << "file y must line up with the screen";
    EXPECT_GT(doc_.width(), 0);
    EXPECT_EQ(doc_.width() % 2, 0) << "ground tiles are two columns wide";
    ASSERT_FALSE(doc_.tilesets.empty());
    for (auto& ts : doc_.tilesets) EXPECT_EQ(ts.count("source"), 0u) << "tile set must be embedded";
}

TEST_P(Chunk, GuideLayerIsBase64ZlibOfTheMapSize) {
    ASSERT_EQ(doc_.layers.size(), 1u);
    TmxLayer& layer = doc_.layers.front();
    EXPECT_EQ(layer.encoding, "base64");
    EXPECT_EQ(layer.compression, "zlib");
    EXPECT_EQ(layer.text.find_first_of(" \t\r\n"), std::string::npos) << "no whitespace inside Base64 data";
    EXPECT_EQ(std::atoi(layer.attributes["width"].c_str()), doc_.width());
    EXPECT_EQ(std::atoi(layer.attributes["height"].c_str()), doc_.height());
    ASSERT_TRUE(layer.decoded) << "Base64 or zlib data does not decode";
    EXPECT_EQ(layer.tiles.size(), static_cast<size_t>(doc_.width() * doc_.height() * 4));
}

TEST_P(Chunk, ObjectsUseKnownCodesInsideTheChunkAtTheirSize) {
    const int widthPoints = doc_.width() * doc_.tileWidth();
    const std::map<std::string, std::pair<int, int>> groupCodes{
        {"ground", {1, 10}}, {"items", {11, 20}}, {"enemies", {21, 26}}};
    for (auto& g : doc_.groups) {
        EXPECT_TRUE(g.attributes["x"].empty() && g.attributes["y"].empty() && g.attributes["offsetx"].empty() &&
                    g.attributes["offsety"].empty())
            << "group " << g.attributes["name"] << " has an offset";
    }
    ASSERT_FALSE(doc_.objects.empty());
    for (const TmxObject& o : doc_.objects) {
        SCOPED_TRACE("object at x " + std::to_string(o.x) + " code " + std::to_string(o.special));
        auto size = placedSizes().find(o.special);
        ASSERT_NE(size, placedSizes().end()) << "placement code places nothing";
        EXPECT_GE(o.x, 0);
        EXPECT_LT(o.x, widthPoints) << "the run drops objects outside the chunk's columns";
        EXPECT_LT(o.x / doc_.tileWidth(), doc_.width());
        EXPECT_TRUE(o.wholeNumbers) << "the reader truncates geometry to whole points";
        EXPECT_FALSE(o.hasGid) << "tile objects keep y at their bottom";
        EXPECT_EQ(o.width, size->second.width);
        EXPECT_EQ(o.height, size->second.height);
        auto range = groupCodes.find(o.group);
        ASSERT_NE(range, groupCodes.end()) << "unknown group " << o.group;
        EXPECT_GE(o.special, range->second.first);
        EXPECT_LE(o.special, range->second.second);
        if (o.special >= 11 && o.special <= 20) {
            EXPECT_GE(o.y, 0) << "item above the screen";
            EXPECT_LE(o.y + o.height, kScreenHeight) << "item below the screen";
        }
    }
}

TEST_P(Chunk, GroundSitsOnTheTileGridWithStackedColumnsLowerFirst) {
    std::map<int, int> topOf;  // x -> surface (points above the screen bottom)
    for (const TmxObject& o : doc_.objects) {
        if (!isGround(o.special)) continue;
        EXPECT_EQ(o.x % 48, 0) << "ground tile at x " << o.x;
        const int top = kScreenHeight - o.y;
        auto it = topOf.find(o.x);
        if (it != topOf.end()) {
            EXPECT_EQ(top - it->second, 168) << "stacked column at x " << o.x << " must have its lower tile first";
        }
        topOf[o.x] = top;
    }
    for (auto [x, top] : topOf) {
        EXPECT_EQ(top % 24, 0) << "surface at x " << x;
        EXPECT_GE(top, 72) << "surface at x " << x << " is too low to land on";
    }
}

// Any chunk may follow any other of its set, and a fever can cut a chunk
// anywhere: both ends are flat base ground, free of hazards.
TEST_P(Chunk, SeamsAreFlatBaseGroundWithoutHazards) {
    const int widthPoints = doc_.width() * doc_.tileWidth();
    const int seam = 8 * kColumn;
    std::map<int, const TmxObject*> topTile;
    for (const TmxObject& o : doc_.objects)
        if (isGround(o.special)) topTile[o.x] = &o;
    for (int x : {0, 48, 96, 144, widthPoints - 192, widthPoints - 144, widthPoints - 96, widthPoints - 48}) {
        auto it = topTile.find(x);
        ASSERT_NE(it, topTile.end()) << "no ground at x " << x;
        EXPECT_EQ(it->second->y, kBaseSurfaceY) << "ground at x " << x << " is not at the base surface";
    }
    EXPECT_EQ(topTile[0]->special, 2) << "the ground goes on across the seam";
    EXPECT_EQ(topTile[widthPoints - 48]->special, 2) << "the ground goes on across the seam";
    for (const TmxObject& o : doc_.objects) {
        const bool hazard = (o.special >= 7 && o.special <= 10) || o.special >= 21;
        if (!hazard) continue;
        EXPECT_GE(o.x, seam) << "code " << o.special << " in the first 8 columns";
        EXPECT_LE(o.x + o.width, widthPoints - seam) << "code " << o.special << " in the last 8 columns";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Chunk, ::testing::ValuesIn(chunkNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The start map is run at once after the four start tiles, and its ground must
// stay continuous: a stray start tile can become the fever's closing edge.
TEST(ChunkRoles, StartMapIsFlatGroundInEveryColumnPairWithoutEnemies) {
    TmxDocument doc = loadChunk("startmap");
    ASSERT_TRUE(doc.parsed);
    EXPECT_EQ(doc.width(), 64);
    std::set<int> ground;
    for (const TmxObject& o : doc.objects) {
        if (isGround(o.special) && o.y == kBaseSurfaceY) ground.insert(o.x);
        EXPECT_FALSE(o.special >= 21) << "enemy in the start map";
    }
    for (int x = 0; x < 64 * kColumn; x += 48) EXPECT_TRUE(ground.count(x)) << "no ground at x " << x;
}

// Fever chunks are the reward phase: nothing there may kill, and the lead-ins
// and the exit have no gaps (the player lands somewhere unknown after the
// fever flight, and the exit is run at the normal speed again).
TEST(ChunkRoles, FeverChunksHaveNoEnemiesAndSafeGround) {
    for (const std::string& name : chunkNames()) {
        if (name.rfind("fever", 0) != 0) continue;
        SCOPED_TRACE(name);
        TmxDocument doc = loadChunk(name);
        ASSERT_TRUE(doc.parsed);
        std::set<int> ground;
        int coins = 0;
        for (const TmxObject& o : doc.objects) {
            EXPECT_LT(o.special, 21) << "enemy at x " << o.x;
            if (isGround(o.special)) ground.insert(o.x);
            if (o.special >= 11 && o.special <= 15) ++coins;
        }
        EXPECT_GE(coins, doc.width()) << "fever chunks are rich in coins";
        const bool noGaps = name == "fever_snow" || name == "fever_fever" || name == "fever_run" || name == "fever_back";
        if (!noGaps) continue;
        for (int x = 0; x < doc.width() * kColumn; x += 48) EXPECT_TRUE(ground.count(x)) << "gap at x " << x;
    }
}

// The reader takes a property over an attribute of the same name and reads a
// missing code as 0; the test reader must agree, or the checks above prove
// nothing.
TEST(TmxReader, PropertyOverridesAttributeAndMissingCodeIsZero) {
    const std::string xml =
        "<map width='2' height='20' tilewidth='24' tileheight='24'><objectgroup name='items'>"
        "<object x='1' y='2' width='24' height='24' special='11'><properties>"
        "<property name='special' value='13'/></properties></object>"
        "<object x='3.5' y='2' width='24' height='24'/></objectgroup></map>";
    TmxDocument doc = parseTmx(xml);
    ASSERT_TRUE(doc.parsed);
    ASSERT_EQ(doc.objects.size(), 2u);
    EXPECT_EQ(doc.objects[0].special, 13);
    EXPECT_EQ(doc.objects[1].special, 0);
    EXPECT_FALSE(doc.objects[1].wholeNumbers);
    EXPECT_FALSE(parseTmx("<map><objectgroup></map>").parsed);
}

}  // namespace
}  // namespace content_test
