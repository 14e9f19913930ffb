/*
 * Checks the binary chunk format from both sides: the exact bytes written, and what the reader
 * accepts, corrects or refuses. The helpers move between a stMapInfo, a KWByteArray and a raw
 * string, so that tests can cut or garble the bytes and feed them back to MapFile::read. A result
 * is either null or a chunk whose objects sit in the column their x names, whatever column the
 * bytes stored them in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "engine/KWByteArray.h"
#include "frost/base/Log.h"
#include "map/MapFile.h"

using nsKWEngine::KWByteArray;

namespace {

// Covers the filing cases with 24 point columns: x 0 goes to column 0, 30 and 40 share column 1,
// column 2 stays empty, and 95.5 / 24 = 3.98 truncates to the last column, 3. Written out it takes
// 112 bytes: a 16 byte header, four counts of 4 and four objects of 20.
stMapInfo sampleChunk() {
    stMapInfo info;
    info.reset(4, 20, 24, 24);
    info.addObject({0, -24, 48, 168, 2});
    info.addObject({30, 144, 24, 24, 11});
    info.addObject({40, 144, 24, 24, 0});
    info.addObject({95.5f, 300, 48, 48, 16});
    return info;
}

KWByteArray bytesOf(const stMapInfo& info) {
    KWByteArray bytes;
    MapFile::write(info, bytes);
    return bytes;
}

KWByteArray arrayOf(const std::string& raw) {
    KWByteArray bytes;
    bytes.writeBytes(raw.data(), static_cast<uint32_t>(raw.size()));
    return bytes;
}

// The length comes from the writer index because the data is full of zero bytes, which would end a
// C string early.
std::string rawOf(const KWByteArray& bytes) { return std::string(bytes.getBuffer2(), bytes.getWriterIndex()); }

// Every object sits in the column its x names.
void expectFiledByColumn(const stMapInfo& info) {
    // A fatal assertion returns only from this helper, not from the test that called it; here it
    // keeps the loop from running over a wrong number of columns.
    ASSERT_EQ(info.lines.size(), static_cast<std::size_t>(info.width));
    for (std::size_t column = 0; column < info.lines.size(); ++column) {
        for (const auto& object : info.lines[column]) {
            EXPECT_EQ(static_cast<int>(object.x / info.tileWidth), static_cast<int>(column));
        }
    }
}

}  // namespace

// The name is what stands between the last slash and the first dot after it, so "c.d.tmx" gives
// "c". With nothing left there the result is empty rather than "map/.map".
TEST(MapFileTest, NamesTheBinaryFileAfterTheTmxBaseName) {
    EXPECT_EQ(MapFile::nameFor("tiled/fever_run.tmx"), "map/fever_run.map");
    EXPECT_EQ(MapFile::nameFor("tiled/01_003.tmx"), "map/01_003.map");
    EXPECT_EQ(MapFile::nameFor("a/b/c.d.tmx"), "map/c.map");
    EXPECT_EQ(MapFile::nameFor("startmap"), "map/startmap.map");
    EXPECT_EQ(MapFile::nameFor("tiled/"), "");
    EXPECT_EQ(MapFile::nameFor(""), "");
}

TEST(MapFileTest, WritesTheDocumentedBigEndianLayout) {
    stMapInfo info;
    info.reset(2, 20, 24, 24);
    info.addObject({30, 144, 24, 24, 11});
    // The explicit length is needed because the literal starts with a zero byte. It adds up as 16
    // for the header, 4 for each of the two column counts and 20 for the one object, 44 in all.
    const std::string expected(
        "\x00\x00\x00\x02"  "\x00\x00\x00\x14"  "\x41\xc0\x00\x00"  "\x41\xc0\x00\x00"   // 2, 20, 24.0f, 24.0f
        "\x00\x00\x00\x00"                                                                // column 0: none
        "\x00\x00\x00\x01"                                                                // column 1: one object
        "\x41\xf0\x00\x00"  "\x43\x10\x00\x00"  "\x41\xc0\x00\x00"  "\x41\xc0\x00\x00"   // 30, 144, 24, 24
        "\x00\x00\x00\x0b",                                                               // special 11
        44);
    EXPECT_EQ(rawOf(bytesOf(info)), expected);
}

TEST(MapFileTest, ReadsBackWhatItWrote) {
    const stMapInfo info = sampleChunk();
    KWByteArray bytes = bytesOf(info);
    const std::unique_ptr<stMapInfo> read = MapFile::read(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, info);
    EXPECT_EQ(read->objectCount(), 4);
    EXPECT_EQ(read->lines[1].size(), 2u);   // 30 and 40 share column 1, in order
    EXPECT_EQ(read->lines[1][0].special, 11);
    EXPECT_EQ(read->lines[3][0].special, 16);
}

TEST(MapFileTest, RefilesObjectsByTheirXAndDropsThoseOutsideTheChunk) {
    // Hand-made blocks: everything stored in column 0, in the wrong place.
    KWByteArray bytes;
    bytes.writeInt(3);
    bytes.writeInt(20);
    bytes.writeFloat(24);
    bytes.writeFloat(24);
    // Three columns of 24 end at 72. 50 belongs in column 2 and 24 in column 1; 72 gives column 3
    // and -30 gives -1, both outside. NaN and 1e30 have no int value at all, so they have to be
    // caught before any cast.
    const float xs[] = {50, 24, 72, -30, std::numeric_limits<float>::quiet_NaN(), 1e30f, -10};
    bytes.writeInt(static_cast<int32_t>(std::size(xs)));
    for (float x : xs) {
        bytes.writeFloat(x);
        bytes.writeFloat(0);
        bytes.writeFloat(10);
        bytes.writeFloat(10);
        bytes.writeInt(1);
    }
    // The counts of columns 1 and 2, both empty in the stored data; the reader fills these columns
    // itself from x.
    bytes.writeInt(0);
    bytes.writeInt(0);
    frost::LogCapture log;
    const std::unique_ptr<stMapInfo> read = MapFile::read(bytes);
    ASSERT_NE(read, nullptr);
    expectFiledByColumn(*read);
    ASSERT_EQ(read->lines[0].size(), 1u);   // -10 truncates to column 0
    ASSERT_EQ(read->lines[1].size(), 1u);
    ASSERT_EQ(read->lines[2].size(), 1u);
    EXPECT_EQ(read->lines[2][0].x, 50);
    EXPECT_EQ(read->lines[1][0].x, 24);
    EXPECT_EQ(read->objectCount(), 3);      // 72 = width x tile width, -30, NaN and 1e30 dropped
    EXPECT_TRUE(log.contains("!!!!! TiledMap"));
}

TEST(MapFileTest, ColumnsComeFromTheSingleQuotientOfXAndTileWidth) {
    // In single precision 0.9 / 0.1 is 9 and 1.0 / 0.1 is 10, though the
    // exact quotients of those floats lie just below: objects are filed by
    // the column int(x / tileWidth) names, as stored files were.
    stMapInfo info;
    info.reset(10, 1, 0.1f, 1);
    // Confirms that this platform divides in single precision; with wider intermediates the
    // quotient would truncate to 8 and the expectations below would mean nothing.
    ASSERT_EQ(static_cast<int>(0.9f / info.tileWidth), 9);
    EXPECT_EQ(info.columnFor(0.9f), 9);
    // The float just below 1 gives the float just below 10, so it still truncates to 9.
    EXPECT_EQ(info.columnFor(std::nextafter(1.0f, 0.0f)), 9);
    EXPECT_EQ(info.columnFor(1.0f), -1);   // past the last column
}

TEST(MapFileTest, RefusesFilesThatAreNotAUsableChunk) {
    auto header = [](int32_t width, int32_t height, float tileWidth, float tileHeight) {
        KWByteArray bytes;
        bytes.writeInt(width);
        bytes.writeInt(height);
        bytes.writeFloat(tileWidth);
        bytes.writeFloat(tileHeight);
        return bytes;
    };
    struct Case {
        const char* label;
        KWByteArray bytes;
    };
    Case cases[] = {
        {"empty", KWByteArray()},
        {"shorter than a header", arrayOf(std::string("\0\0\0\1\0\0", 6))},
        {"no columns", header(0, 20, 24, 24)},
        {"negative width", header(-5, 20, 24, 24)},
        {"absurd width", header(1 << 30, 20, 24, 24)},
        {"more columns than bytes", header(100, 20, 24, 24)},
        {"zero tile width", header(1, 20, 0, 24)},
        {"negative tile width", header(1, 20, -24, 24)},
        {"NaN tile width", header(1, 20, std::nanf(""), 24)},
        {"infinite tile width", header(1, 20, INFINITY, 24)},
        {"negative height", header(1, -1, 24, 24)},
        {"NaN tile height", header(1, 20, 24, std::nanf(""))},
    };
    // One column that announces count objects but is followed by only 4 bytes, while an object
    // takes 20. Even a count of 1 is too many, and 0x7fffffff times 20 does not fit in 32 bits, so
    // a wrapped size must not pass as small.
    auto withCount = [&](int32_t count) {
        KWByteArray bytes = header(1, 20, 24, 24);
        bytes.writeInt(count);
        bytes.writeFloat(1);
        return bytes;
    };
    Case counts[] = {{"negative count", withCount(-1)}, {"count beyond the bytes", withCount(1)}, {"huge count", withCount(0x7fffffff)}};
    frost::LogCapture quiet;
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(MapFile::read(c.bytes), nullptr);
    }
    for (auto& c : counts) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(MapFile::read(c.bytes), nullptr);
    }
}

TEST(MapFileTest, EveryTruncationIsRefusedWithoutACrash) {
    const std::string whole = rawOf(bytesOf(sampleChunk()));
    frost::LogCapture quiet;
    // Stops one short of the full length, which is the valid file. The last column holds an
    // object, so there are no spare bytes at the end and each cut removes something the reader
    // needs.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        KWByteArray bytes = arrayOf(whole.substr(0, length));
        EXPECT_EQ(MapFile::read(bytes), nullptr) << "cut at " << length;
    }
}

TEST(MapFileTest, GarbledBytesGiveNothingOrAWellFiledChunk) {
    const std::string whole = rawOf(bytesOf(sampleChunk()));
    // The fixed seed repeats the same garbling on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<std::size_t> position(0, whole.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    frost::LogCapture quiet;
    for (int round = 0; round < 2000; ++round) {
        std::string garbled = whole;
        const int flips = 1 + round % 4;
        // Changes one to four bytes. A position may come up twice or receive the value it had, and
        // a changed special is still a readable file, so the result may be null or a chunk and
        // both are accepted.
        for (int i = 0; i < flips; ++i) garbled[position(random)] = static_cast<char>(byte(random));
        KWByteArray bytes = arrayOf(garbled);
        const std::unique_ptr<stMapInfo> read = MapFile::read(bytes);
        if (read) expectFiledByColumn(*read);
    }
}
