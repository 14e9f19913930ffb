// A chunk that a designer saves from the Tiled editor, in any of its tile
// layer formats and with its line breaks, reads as the same tiles and places
// the same objects as the chunk the tool wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/base/Log.h"
#include "frost/io/Codec.h"
#include "map/MapInfo.h"
#include "map/TiledManager.h"
#include "map/TiledMapInfo.h"

namespace {

constexpr const char* kChunk = "01_003";

// Falls back to the working directory when the environment variable is not set. A missing file
// yields an empty string, which SetUp turns into a clear failure.
std::string committedChunk(const std::string& name) {
    const char* source = std::getenv("FLURRIO_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/content/tiled/" + name + ".tmx", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a designer might paint on the guide layer: every guide tile, one with
// Tiled's horizontal flip flag, empty cells between.
std::vector<uint32_t> paintedTiles(std::size_t count) {
    // count must not be zero, because of both the remainder and back(). With more than 183 cells
    // the codes land at 7, 14 and so on up to 182 without wrapping. The last cell is set
    // afterwards, so the flipped tile replaces whatever the loop put there.
    std::vector<uint32_t> ids(count, 0);
    for (uint32_t code = 1; code <= 26; ++code) ids[code * 7 % count] = code;
    ids.back() = 0x80000000u | 3u;
    return ids;
}

// Four bytes for each id, lowest first: 0x80000003 gives 03 00 00 80.
std::vector<unsigned char> littleEndian(const std::vector<uint32_t>& ids) {
    std::vector<unsigned char> bytes;
    for (uint32_t id : ids) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(id >> shift));
    }
    return bytes;
}

// Matters for the Base64 formats only; the csv and xml branches return before the layout is looked
// at.
enum class Layout { Compact, TiledLines };

// The <data> element in one of Tiled's layer formats. Tiled puts Base64 on a
// line of its own between the tags and CSV rows one per line.
std::string layerData(const std::string& format, const std::vector<uint32_t>& ids, std::size_t width, Layout layout) {
    if (format == "csv") {
        std::string text = "<data encoding=\"csv\">\n";
        for (std::size_t i = 0; i < ids.size(); ++i) {
            text += std::to_string(ids[i]);
            // The comma stays at the end of a row, and the last value has none. With a width of 3,
            // six ids give "1,2,3," and then "4,5,6".
            if (i + 1 < ids.size()) text += (i + 1) % width == 0 ? ",\n" : ",";
        }
        return text + "\n</data>";
    }
    if (format == "xml") {
        std::string text = "<data>\n";
        // An empty cell is written as a tile element without a gid. It still has to take up a
        // position, or the tiles after it would move forward.
        for (uint32_t id : ids) text += id ? "   <tile gid=\"" + std::to_string(id) + "\"/>\n" : "   <tile/>\n";
        return text + "  </data>";
    }
    const std::vector<unsigned char> raw = littleEndian(ids);
    std::string compression;
    std::string payload;
    if (format == "zlib") {
        compression = " compression=\"zlib\"";
        payload = frost::base64Encode(frost::deflateZlib(raw.data(), raw.size()));
    } else if (format == "gzip") {
        compression = " compression=\"gzip\"";
        payload = frost::base64Encode(frost::deflateGzip(raw.data(), raw.size()));
    } else {
        // Any format name not handled above ends up here as uncompressed Base64.
        payload = frost::base64Encode(raw);
    }
    if (layout == Layout::TiledLines) payload = "\n   " + payload + "\n  ";
    return "<data encoding=\"base64\"" + compression + ">" + payload + "</data>";
}

// Matches a data element whose content has no nested tags, so a layer stored as tile elements
// would come back unchanged. Only the first match is replaced. The replacement is a regex format
// string in which a dollar sign is special; the layer texts used here contain none.
std::string withLayerData(const std::string& xml, const std::string& data) {
    static const std::regex element("<data[^>]*>[^<]*</data>");
    return std::regex_replace(xml, element, data, std::regex_constants::format_first_only);
}

// The chunk as the game takes it: the first layer's tiles and the compact
// form the run places objects from.
struct ReadChunk {
    bool parsed = false;
    std::size_t layers = 0;
    std::vector<uint32_t> tiles;
    std::unique_ptr<stMapInfo> placed;
};

// Text that does not parse returns the defaults, with parsed false and placed null. Otherwise the
// tiles are copied and the chunk converted, so the result does not refer back to the parsed model.
ReadChunk readChunk(const std::string& xml) {
    ReadChunk read;
    TiledMapInfo* info = TiledMapInfo::createWithXML(xml, "");
    if (!info) return read;
    read.parsed = true;
    read.layers = info->layers.size();
    if (!info->layers.empty()) read.tiles = info->layers.front()->tiles;
    read.placed = TiledManager::convert(*info);
    return read;
}

class TiledRoundTrip : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use the reference
    // without checking it again. A single layer is required because withLayerData replaces one
    // data element and readChunk reads the front layer.
    void SetUp() override {
        original_ = committedChunk(kChunk);
        ASSERT_FALSE(original_.empty()) << "content/tiled/" << kChunk << ".tmx not found";
        reference_ = readChunk(original_);
        ASSERT_TRUE(reference_.parsed && reference_.placed);
        ASSERT_EQ(reference_.layers, 1u);
        // Used as the CSV row length in layerData, where a width of zero would break the
        // remainder.
        width_ = static_cast<std::size_t>(reference_.placed->width);
        painted_ = paintedTiles(reference_.tiles.size());
    }
    // Empties the current pool after each test, so models autoreleased while reading chunks do not
    // pile up across tests.
    void TearDown() override { frost::AutoreleasePool::current().drain(); }

    std::string original_;
    ReadChunk reference_;
    std::size_t width_ = 0;
    std::vector<uint32_t> painted_;
};

TEST_F(TiledRoundTrip, EveryLayerFormatReadsTheSameTilesAndPlacesTheSameObjects) {
    struct Case {
        const char* format;
        Layout layout;
    };
    const Case cases[] = {
        {"base64", Layout::Compact}, {"base64", Layout::TiledLines}, {"zlib", Layout::Compact},
        {"zlib", Layout::TiledLines}, {"gzip", Layout::TiledLines}, {"xml", Layout::TiledLines},
        {"csv", Layout::TiledLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.layout == Layout::TiledLines ? " with Tiled's line breaks" : ""));
        frost::LogCapture log;
        const ReadChunk read = readChunk(withLayerData(original_, layerData(c.format, painted_, width_, c.layout)));
        ASSERT_TRUE(read.parsed);
        EXPECT_EQ(read.tiles, painted_);
        ASSERT_TRUE(read.placed);
        // Compares the contents, not the pointers. The painted tiles stand in for the chunk's own
        // layer, so equality also shows that object placement does not depend on the tiles.
        EXPECT_EQ(*read.placed, *reference_.placed);
        // The message is evaluated only when the check fails, and then there is at least one line,
        // so front() has something to return.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

TEST_F(TiledRoundTrip, EditorExtrasLeaveWhatTheGamePlacesUnchanged) {
    // The chunk as it was before it carried object types, group colours and
    // a guide tile set image for the editor.
    std::string bare = std::regex_replace(original_, std::regex(" (type|color)=\"[^\"]*\""), "");
    // Runs on the result of the first replacement and swaps a tile set holding just an image for
    // one without it. The set keeps a first id of 1.
    bare = std::regex_replace(bare, std::regex(R"(<tileset[^>]*>\s*<image[^>]*/>\s*</tileset>)"),
                              "<tileset firstgid=\"1\" name=\"guide\" tilewidth=\"24\" tileheight=\"24\"/>");
    // These two checks prove that the replacements took effect. If a pattern stopped matching, the
    // test would compare the chunk with itself and pass without testing anything.
    ASSERT_EQ(bare.find("guide.png"), std::string::npos);
    ASSERT_EQ(bare.find(" type=\"coin\""), std::string::npos);
    const ReadChunk read = readChunk(bare);
    ASSERT_TRUE(read.parsed && read.placed);
    EXPECT_EQ(*read.placed, *reference_.placed);
}

TEST_F(TiledRoundTrip, LayerDataTheGameCannotReadIsDroppedWithALineSayingWhy) {
    struct Case {
        const char* label;
        std::string data;
        const char* logged;
    };
    // Each entry fails at a different point: an unsupported compression, a value that is not a
    // number, and valid numbers that are too few for the layer. The last column is a fragment of
    // the expected log line, so rewording those messages means changing it here.
    const std::vector<Case> cases = {
        {"zstd", "<data encoding=\"base64\" compression=\"zstd\">\n   KLUv/QBYAQAA\n  </data>", "zstd"},
        {"CSV with a word", "<data encoding=\"csv\">0,zero,0</data>", "cannot be decoded"},
        {"short CSV", "<data encoding=\"csv\">1,2,3</data>", "do not hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        frost::LogCapture log;
        const ReadChunk read = readChunk(withLayerData(original_, c.data));
        ASSERT_TRUE(read.parsed);
        EXPECT_TRUE(read.tiles.empty());
        // The check can fail with an empty log, so the message tests for that before it calls
        // front().
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "nothing logged" : log.lines().front());
        ASSERT_TRUE(read.placed);
        EXPECT_EQ(*read.placed, *reference_.placed) << "the objects do not depend on the layer";
    }
}

}  // namespace
