/*
 * Follows a chunk from its TMX text to the cached stMapInfo and the binary file that replaces the
 * TMX on the next start. readMAP looks for the binary file first, converts the TMX when that is
 * absent or unusable, writes the result under the current directory and caches it by its TMX path;
 * getMapInfo then serves the cache. TiledManager is one shared instance, so fixtures destroy it
 * around each test, and restart stands for a new run of the game. Log lines show which route a
 * read took.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "engine/KWByteArray.h"
#include "frost/base/Log.h"
#include "map/MapData.h"
#include "map/MapFile.h"
#include "map/TiledManager.h"

using nsKWEngine::KWByteArray;
namespace fs = std::filesystem;

namespace {

// A small chunk: 4 columns of 24 points, two groups, one object past the
// right edge and one placed by a child property.
const char* const kChunk = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="4" height="20" tilewidth="24" tileheight="24">
 <layer name="guide" width="4" height="20"><data encoding="base64" compression="zlib">eNpjYBgFlAAAAUAAAQ==</data></layer>
 <objectgroup name="ground">
  <object name="g" x="0" y="336" width="48" height="168"><properties><property name="special" value="2"/></properties></object>
  <object name="g" x="48" y="336" width="48" height="168" special="3"/>
 </objectgroup>
 <objectgroup name="items">
  <object name="coin" x="30" y="288" width="24" height="24" prob="0.3"/>
  <object name="late" x="96" y="288" width="24" height="24" special="11"/>
 </objectgroup>
</map>)";

// The bytes MapFile would write for this chunk, used both to plant files and to compare with what
// the manager wrote.
std::string binaryOf(const stMapInfo& info) {
    KWByteArray bytes;
    MapFile::write(info, bytes);
    return std::string(bytes.getBuffer2(), bytes.getWriterIndex());
}

// Gives each test an empty manager, one small TMX chunk and a map folder to write to. The base
// SetUp must come first, since assets() is built from the scratch root it creates.
class TiledManagerTest : public maptest::ScratchFiles {
protected:
    void SetUp() override {
        ScratchFiles::SetUp();
        TiledManager::destroyInstance();
        put(assets(), "tiled/sample.tmx", kChunk);
        fs::create_directories(assets() / "map");   // where converted chunks are written
    }
    void TearDown() override {
        // Dropped before the base class restores the search paths and deletes the files, so that
        // no cached chunk reaches the next test.
        TiledManager::destroyInstance();
        ScratchFiles::TearDown();
    }
    // A fresh cache, as on the next start of the game.
    TiledManager* restart() {
        // Invalidates each TiledManager and stMapInfo pointer taken before; a test that needs a
        // chunk across a restart has to copy it.
        TiledManager::destroyInstance();
        return TiledManager::getInstance();
    }
    // The TMX y is flipped to measure from the other edge: the map is 20 x 24 = 480 high, so the
    // ground gives 480 - 336 - 168 = -24 and the coin 480 - 288 - 24 = 168. Special comes from a
    // child property (2) or an attribute (3), and is 0 when absent. The object at x 96 is missing
    // because 96 / 24 = 4 is past column 3.
    stMapInfo expectedSample() const {
        stMapInfo info;
        info.reset(4, 20, 24, 24);
        info.addObject({0, -24, 48, 168, 2});
        info.addObject({48, -24, 48, 168, 3});
        info.addObject({30, 168, 24, 24, 0});
        return info;
    }
};

}  // namespace

TEST_F(TiledManagerTest, ConvertsTheTmxFileAndWritesItsBinaryFile) {
    frost::LogCapture log;
    TiledManager* maps = TiledManager::getInstance();
    maps->readMAP("tiled/sample.tmx");
    EXPECT_TRUE(log.contains("[readMAP_216:TMX] not find map/sample.map"));
    EXPECT_TRUE(log.contains("!!!!! TiledMap"));            // the object at x 96
    EXPECT_TRUE(log.contains("write file success: map/sample.map"));

    const stMapInfo* info = maps->getMapInfo("tiled/sample.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(log.contains("@@ map getMapInfo tiled/sample.tmx"));
    EXPECT_EQ(*info, expectedSample());
    // The binary path is relative, so it lands in the current directory, which the scratch fixture
    // has set to the asset root.
    EXPECT_EQ(bytesOf(assets() / "map/sample.map"), binaryOf(expectedSample()));
    EXPECT_FALSE(fs::exists(writable() / "map"));
}

TEST_F(TiledManagerTest, WithoutAMapFolderTheConvertedChunkIsStillCached) {
    // With the folder gone the output file cannot be opened; the manager is expected to go on
    // without it and not to create the folder.
    fs::remove_all(assets() / "map");
    frost::LogCapture log;
    TiledManager* maps = TiledManager::getInstance();
    maps->readMAP("tiled/sample.tmx");
    EXPECT_TRUE(log.contains("can not create file map/sample.map"));
    // One quiet line, not an error from every layer it would go through.
    int failedWrites = 0;
    // The comparison adds 0 or 1 for each line, which counts the failed writes.
    for (const std::string& line : log.lines()) failedWrites += line.find("can not create file") != std::string::npos;
    EXPECT_EQ(failedWrites, 1);
    EXPECT_FALSE(log.contains("FileSystem:"));
    EXPECT_FALSE(fs::exists(assets() / "map"));
    const stMapInfo* info = maps->getMapInfo("tiled/sample.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(*info, expectedSample());
}

TEST_F(TiledManagerTest, ACopyOnlyInTheWritableDirectoryIsNotLookedFor) {
    // Two columns instead of the sample's four, so reading this copy by mistake would show in the
    // comparison below.
    stMapInfo saved;
    saved.reset(2, 20, 24, 24);
    put(writable(), "map/sample.map", binaryOf(saved));
    frost::LogCapture log;
    TiledManager::getInstance()->readMAP("tiled/sample.tmx");
    EXPECT_TRUE(log.contains("[readMAP_216:TMX] not find map/sample.map"));
    EXPECT_EQ(*TiledManager::getInstance()->getMapInfo("tiled/sample.tmx"), expectedSample());
}

TEST_F(TiledManagerTest, TheNextStartReadsTheBinaryFileInstead) {
    TiledManager::getInstance()->readMAP("tiled/sample.tmx");
    // Copied by value because restart destroys the entry this pointer leads to.
    const stMapInfo converted = *TiledManager::getInstance()->getMapInfo("tiled/sample.tmx");
    // Were the TMX file read again, this would fail to parse.
    put(assets(), "tiled/sample.tmx", "<map");

    frost::LogCapture log;
    TiledManager* maps = restart();
    maps->readMAP("tiled/sample.tmx");
    EXPECT_TRUE(log.contains("[readMAP_221:TMX] find map/sample.map"));
    EXPECT_TRUE(log.contains("!!!!! Save TiledMap : tiled/sample.tmx"));
    const stMapInfo* info = maps->getMapInfo("tiled/sample.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(*info, converted);
}

TEST_F(TiledManagerTest, TheWritableCopyComesBeforeThePackagedOne) {
    // The two files differ in width, 1 against 2, so the cached chunk tells which of them was
    // read. The packaged file has to exist as well: without it the writable copy is not looked
    // for.
    stMapInfo packaged;
    packaged.reset(1, 20, 24, 24);
    stMapInfo saved;
    saved.reset(2, 20, 24, 24);
    saved.addObject({25, 0, 1, 1, 7});
    put(assets(), "map/sample.map", binaryOf(packaged));
    put(writable(), "map/sample.map", binaryOf(saved));
    TiledManager::getInstance()->readMAP("tiled/sample.tmx");
    EXPECT_EQ(*TiledManager::getInstance()->getMapInfo("tiled/sample.tmx"), saved);

    // With the writable copy gone, the same start falls back to the packaged file and logs the
    // path it missed.
    fs::remove(writable() / "map/sample.map");
    frost::LogCapture log;
    restart()->readMAP("tiled/sample.tmx");
    EXPECT_TRUE(log.contains("!!!!! Save null : " + (writable() / "map/sample.map").string()));
    EXPECT_EQ(*TiledManager::getInstance()->getMapInfo("tiled/sample.tmx"), packaged);
}

TEST_F(TiledManagerTest, AnUnusableBinaryFileFallsBackToTheTmxFile) {
    const std::string good = binaryOf(expectedSample());
    stMapInfo other;
    other.reset(1, 20, 24, 24);
    const std::string usable = binaryOf(other);
    struct Case {
        const char* label;
        std::string packaged;
        const char* writableCopy;   // null: none
    };
    // Cuts into the last object, so the header and the counts before it still read well.
    const std::string truncated = good.substr(0, good.size() - 3);
    // Bytes 0 to 3 hold the width and 4 to 7 the height; 8 to 11 are the tile width, here replaced
    // by zeros.
    const std::string zeroTileWidth = good.substr(0, 8) + std::string(4, '\0') + good.substr(12);
    const Case cases[] = {
        {"empty", "", nullptr},
        {"truncated", truncated, nullptr},
        {"zero tile width", zeroTileWidth, nullptr},
        {"text", "not a map file at all", nullptr},
        // The writable copy is read instead of the packaged one, so a broken
        // copy sends the reader to the TMX file, not to the packaged bytes.
        {"broken writable copy", usable, "garbage"},
        {"empty writable copy", usable, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Set up anew in each round, because the round before left a mended packaged file and
        // perhaps a writable copy. Removing a copy that is not there is no error.
        put(assets(), "map/sample.map", c.packaged);
        fs::remove(writable() / "map/sample.map");
        // An empty string still creates a file of no bytes; only null means that there is no
        // writable copy.
        if (c.writableCopy) put(writable(), "map/sample.map", c.writableCopy);
        frost::LogCapture log;
        TiledManager* maps = restart();
        maps->readMAP("tiled/sample.tmx");
        EXPECT_TRUE(log.contains("unusable map/sample.map"));
        const stMapInfo* info = maps->getMapInfo("tiled/sample.tmx");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(*info, expectedSample());
        // In the last two cases the packaged file was usable, yet it is replaced too, since the
        // conversion writes to that path whichever file was unusable.
        EXPECT_EQ(bytesOf(assets() / "map/sample.map"), good);   // mended on the way
    }
}

TEST_F(TiledManagerTest, ABrokenTmxFileCachesNothing) {
    // The first two texts fail as XML; the others parse but give no usable grid, such as a width
    // of 1e12 that no int can hold.
    const std::pair<const char*, std::string> cases[] = {
        {"malformed", "<map width=\"4\"><objectgroup>"},
        {"empty", ""},
        {"no tile width", "<map width=\"4\" height=\"20\" tileheight=\"24\"><objectgroup><object x=\"5\"/></objectgroup></map>"},
        {"no columns", "<map width=\"0\" height=\"20\" tilewidth=\"24\" tileheight=\"24\"/>"},
        {"absurd width", "<map width=\"1e12\" height=\"20\" tilewidth=\"24\" tileheight=\"24\"/>"},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        put(assets(), "tiled/broken.tmx", text);
        frost::LogCapture log;
        TiledManager* maps = restart();
        maps->readMAP("tiled/broken.tmx");
        EXPECT_FALSE(maps->hasMapInfo("tiled/broken.tmx"));
        // Either message will do, as the cases stop at different stages: parsing the text or
        // checking the map.
        EXPECT_TRUE(log.contains("can not parse tiled/broken.tmx") || log.contains("tiled/broken.tmx is not a usable map"));
        EXPECT_FALSE(fs::exists(assets() / "map/broken.map"));
        EXPECT_EQ(maps->getMapInfo("tiled/broken.tmx"), nullptr);
        EXPECT_TRUE(log.contains("@@ map getMapInfo error"));
    }
    frost::LogCapture log;
    // A file that does not exist is reported like one that does not parse, and leaves the cache
    // empty.
    restart()->readMAP("tiled/missing.tmx");
    EXPECT_EQ(TiledManager::getInstance()->getMapInfoCount(), 0u);
    EXPECT_TRUE(log.contains("can not parse tiled/missing.tmx"));
}

TEST_F(TiledManagerTest, EntriesAreNeverReplacedAndCanBeRemoved) {
    TiledManager* maps = TiledManager::getInstance();
    maps->readMAP("tiled/sample.tmx");
    // Kept to compare addresses later: the same pointer proves the entry was left alone and not
    // replaced by an equal one.
    const stMapInfo* first = maps->getMapInfo("tiled/sample.tmx");
    {
        // A path listed twice is read again, from the binary file written by
        // the first read, and the first entry stays.
        frost::LogCapture log;
        maps->readMAP("tiled/sample.tmx");
        EXPECT_TRUE(log.contains("[readMAP_221:TMX] find map/sample.map"));
    }
    // Converts the TMX directly, without looking for the binary file, and must respect the
    // existing entry as well.
    maps->readTMX("tiled/sample.tmx");
    EXPECT_EQ(maps->getMapInfo("tiled/sample.tmx"), first);
    EXPECT_EQ(maps->getMapInfoCount(), 1u);

    // Removing an unknown path must do nothing, so the sample entry is still there for the next
    // call to remove.
    maps->removeMapInfo("tiled/unknown.tmx");
    maps->removeMapInfo("tiled/sample.tmx");
    EXPECT_FALSE(maps->hasMapInfo("tiled/sample.tmx"));
    maps->readMAP("tiled/sample.tmx");
    maps->removeAllMapInfo();
    EXPECT_EQ(maps->getMapInfoCount(), 0u);
}

// Runs the real chunks of the content folder through the manager while all output goes to the
// scratch directory. The content folder has to be reachable, through FLURRIO_SOURCE_DIR or from
// the directory the test starts in.
class CatalogueChunksTest : public maptest::ScratchFiles {
protected:
    void SetUp() override {
        ScratchFiles::SetUp();
        TiledManager::destroyInstance();
        // The chunks come from the content folder; the binary files written
        // to the current directory are found by the next start.
        frost::FileSystem::instance()->setSearchPaths({maptest::contentDirectory().string(), assets().string()});
        // Needed for the second load: without this folder the chunks would be cached but no binary
        // files written.
        fs::create_directories(assets() / "map");
    }
    void TearDown() override {
        TiledManager::destroyInstance();
        ScratchFiles::TearDown();
    }
    // What the loading screen does: every catalogue path, in order.
    static std::map<std::string, stMapInfo> loadCatalogue() {
        // Starts from an empty cache, so a second call has to go back to the files.
        TiledManager::destroyInstance();
        TiledManager* maps = TiledManager::getInstance();
        for (int index = 0; index < MapData::MAP_COUNT; ++index) maps->readMAP(MapData::getMapPath(index));
        std::map<std::string, stMapInfo> loaded;
        for (int index = 0; index < MapData::MAP_COUNT; ++index) {
            const std::string path = MapData::getMapPath(index);
            // Stores copies, which outlive the manager's next destruction. The path listed twice
            // is emplaced once, so 65 indexes give 64 entries.
            if (const stMapInfo* info = maps->getMapInfo(path)) loaded.emplace(path, *info);
        }
        return loaded;
    }
};

TEST_F(CatalogueChunksTest, EveryChunkLoadsFromTmxThenFromItsBinaryFile) {
    std::map<std::string, stMapInfo> converted;
    {
        frost::LogCapture log;
        converted = loadCatalogue();
        // Only the lead-in listed twice finds the binary file its first
        // listing wrote.
        std::vector<std::string> found;
        for (const auto& line : log.lines()) {
            if (line.find("[readMAP_221:TMX] find") != std::string::npos) found.push_back(line);
        }
        // fever_snow stands at 54 and 56: the first converts the TMX and writes the file, the
        // second finds it.
        EXPECT_EQ(found, std::vector<std::string>{"[readMAP_221:TMX] find map/fever_snow.map"});
    }
    std::set<std::string> files;
    for (int index = 0; index < MapData::MAP_COUNT; ++index) files.insert(MapData::getMapPath(index));
    ASSERT_EQ(files.size(), 64u);
    EXPECT_EQ(converted.size(), 64u);
    EXPECT_EQ(TiledManager::getInstance()->getMapInfoCount(), 64u);
    for (const auto& [path, info] : converted) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(fs::exists(assets() / MapFile::nameFor(path)));
        EXPECT_GT(info.objectCount(), 0);
        EXPECT_EQ(info.lines.size(), static_cast<std::size_t>(info.width));
    }

    std::map<std::string, stMapInfo> reread;
    {
        frost::LogCapture log;
        // Now all 65 reads must take the binary route, and the equality below shows that real
        // chunks survive writing and reading without loss.
        reread = loadCatalogue();
        EXPECT_FALSE(log.contains("not find"));
        EXPECT_FALSE(log.contains("unusable"));
    }
    EXPECT_EQ(reread, converted);
}

TEST_F(TiledManagerTest, TheBuildsBakedFileIsTheFileTheGameWrites) {
    TiledManager::getInstance()->readMAP("tiled/sample.tmx");
    const std::string written = bytesOf(assets() / "map" / "sample.map");
    ASSERT_FALSE(written.empty());

    // Outside the asset folder, so baking cannot overwrite the file it is compared with.
    const fs::path baked = writable() / "baked.map";
    ASSERT_TRUE(TiledManager::bake("tiled/sample.tmx", baked.string()));
    EXPECT_EQ(bytesOf(baked), written);
    // The one entry comes from readMAP above.
    EXPECT_EQ(TiledManager::getInstance()->getMapInfoCount(), 1u);  // baking caches nothing

    // A baked file is read in place of the TMX on the next start.
    fs::remove(assets() / "tiled" / "sample.tmx");
    // Replaces the file the game wrote. With the TMX removed as well, only the baked bytes can
    // supply the chunk after the restart.
    fs::rename(baked, assets() / "map" / "sample.map");
    frost::LogCapture log;
    TiledManager* maps = restart();
    maps->readMAP("tiled/sample.tmx");
    EXPECT_TRUE(log.contains("[readMAP_221:TMX] find map/sample.map"));
    ASSERT_NE(maps->getMapInfo("tiled/sample.tmx"), nullptr);
    EXPECT_EQ(*maps->getMapInfo("tiled/sample.tmx"), expectedSample());

    frost::LogCapture failures;
    // A failed bake must return false and leave no empty or partial file, which a later start
    // might otherwise pick up.
    EXPECT_FALSE(TiledManager::bake("tiled/missing.tmx", (writable() / "missing.map").string()));
    EXPECT_FALSE(fs::exists(writable() / "missing.map"));
}
