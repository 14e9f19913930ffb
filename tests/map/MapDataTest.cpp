/*
 * Pins down the chunk catalogue, the pattern range that each map mode and speed level draws from,
 * and the makeup of the patterns themselves. A pattern holds catalogue indexes, which getMapPath
 * turns into file paths. MapData hands out pointers into its own pattern list, so the fixture
 * turns a drawn pointer back into its number and the range test compares numbers. Patterns exist
 * only after init, which the fixture calls for its tests; the lifecycle test looks at the state
 * before it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frost/base/Log.h"
#include "map/MapData.h"

namespace {

class MapDataTest : public ::testing::Test {
protected:
    void SetUp() override { data.init(); }
    // The pattern number of a pattern handed out by getMapPattern.
    int numberOf(const stMapPattern* pattern) const {
        // Matches by address, not by content, so two patterns with equal chunks stay apart. A null
        // or foreign pointer gives -1, which the range test reports as a wrong lowest number.
        for (int i = 0; i < data.getPatternCount(); ++i) {
            if (data.getPattern(i) == pattern) return i;
        }
        return -1;
    }
    MapData data;
};

}  // namespace

TEST(MapCatalogueTest, ListsTheSixtyFiveChunkPathsInLoadingOrder) {
    // Mostly the ends of each name group, so a path added or dropped in the middle shifts a later
    // entry and fails here. 65 and -1 lie just outside the catalogue and must give an empty path.
    const std::pair<int, const char*> entries[] = {
        {0, "tiled/startmap.tmx"},    {1, "tiled/00_000.tmx"},    {5, "tiled/00_004.tmx"},
        {6, "tiled/01_000.tmx"},      {12, "tiled/01_006.tmx"},   {24, "tiled/01_018.tmx"},
        {25, "tiled/02_000.tmx"},     {39, "tiled/02_014.tmx"},   {40, "tiled/03_000.tmx"},
        {44, "tiled/03_004.tmx"},     {53, "tiled/03_013.tmx"},   {54, "tiled/fever_snow.tmx"},
        {55, "tiled/fever_fever.tmx"}, {56, "tiled/fever_snow.tmx"}, {57, "tiled/fever_run.tmx"},
        {58, "tiled/fever_front.tmx"}, {59, "tiled/fever_back.tmx"}, {60, "tiled/fever_000.tmx"},
        {64, "tiled/fever_004.tmx"},  {65, ""},                   {-1, ""},
    };
    for (const auto& [index, path] : entries) EXPECT_EQ(MapData::getMapPath(index), path) << index;
    std::set<std::string> distinct;
    for (int i = 0; i < MapData::MAP_COUNT; ++i) distinct.insert(MapData::getMapPath(i));
    EXPECT_EQ(distinct.size(), 64u);   // fever_snow is listed twice
}

TEST_F(MapDataTest, RangesFollowTheMapModeAndSpeedLevel) {
    struct Case {
        int mode;
        int type;
        int low;
        int high;
    };
    // Start and fever ignore the speed level. In normal mode levels 0, 1 and 2 have their own
    // ranges, while 3, 7 and -1 share 27 to 37. MapModeNone and mode 9 fall back to pattern 0
    // alone.
    const Case cases[] = {
        {MapModeStart, 0, 0, 0},   {MapModeStart, 5, 0, 0},    {MapModeNormal, 0, 1, 7},
        {MapModeNormal, 1, 8, 15}, {MapModeNormal, 2, 16, 26}, {MapModeNormal, 3, 27, 37},
        {MapModeNormal, 7, 27, 37}, {MapModeNormal, -1, 27, 37}, {MapModeFever, 0, 38, 42},
        {MapModeFever, 9, 38, 42}, {MapModeNone, 2, 0, 0},     {9, 1, 0, 0},
    };
    frost::LogCapture quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.type);
        const MapData::PatternRange range = MapData::getPatternRange(c.mode, c.type);
        EXPECT_EQ(range.low, c.low);
        EXPECT_EQ(range.high, c.high);
        // Every pattern of the range turns up, and nothing else.
        std::set<int> drawn;
        // The widest ranges hold 11 patterns, so with an even draw the chance that 400 draws miss
        // one of them is negligible.
        for (int i = 0; i < 400; ++i) drawn.insert(numberOf(data.getMapPattern(c.mode, c.type)));
        EXPECT_EQ(*drawn.begin(), c.low);
        EXPECT_EQ(*drawn.rbegin(), c.high);
        // Distinct whole numbers with the right ends and the right count leave no gap: 16 to 26
        // needs 11 of them.
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(c.high - c.low + 1));
    }
}

TEST_F(MapDataTest, PatternsUseTheChunksOfTheirSet) {
    ASSERT_EQ(data.getPatternCount(), MapData::PATTERN_COUNT);
    EXPECT_EQ(data.getPattern(0)->indexes, std::vector<int>{0});
    EXPECT_EQ(data.getPattern(6)->indexes, (std::vector<int>{2, 12, 4, 1}));
    EXPECT_EQ(data.getPattern(12)->indexes, (std::vector<int>{12, 14, 16, 15, 10, 11, 19, 15}));
    EXPECT_EQ(data.getPattern(42)->indexes, (std::vector<int>{57, 58, 62, 63, 60, 59}));
    // Each row pairs a range of pattern numbers with the range of chunk indexes those patterns may
    // use.
    const std::pair<int, int> chunksOfRange[][2] = {
        {{1, 7}, {1, 5}}, {{8, 15}, {6, 24}}, {{16, 26}, {25, 39}}, {{27, 37}, {40, 53}}};
    std::set<int> used;
    for (const auto& [patterns, chunks] : chunksOfRange) {
        for (int p = patterns.first; p <= patterns.second; ++p) {
            for (int chunk : data.getPattern(p)->indexes) {
                used.insert(chunk);
                const bool easyGuest = chunk == 12 && patterns.first == 1;   // 01_006 among the 00 chunks
                EXPECT_TRUE(easyGuest || (chunk >= chunks.first && chunk <= chunks.second)) << "pattern " << p;
            }
        }
    }
    EXPECT_EQ(used.count(44), 0u);   // loaded, but in no pattern
}

TEST_F(MapDataTest, AFeverPatternRunsLeadInFrontFeverChunksAndEndsWithTheBack) {
    frost::LogCapture log;
    for (int i = 0; i < 50; ++i) {
        const stMapPattern* pattern = data.getMapPattern(MapModeFever, 0);
        ASSERT_NE(pattern, nullptr);
        ASSERT_GE(pattern->size(), 4);
        EXPECT_GE(pattern->at(0), 54);
        EXPECT_LE(pattern->at(0), 57);
        EXPECT_EQ(pattern->at(1), 58);
        // Skips the lead-in, the front and the closing back. At the minimum size of 4 that still
        // checks one chunk, at position 2.
        for (int position = 2; position < pattern->size() - 1; ++position) {
            EXPECT_GE(pattern->at(position), 60);
            EXPECT_LE(pattern->at(position), 63);
        }
        EXPECT_EQ(pattern->at(pattern->size() - 1), 59);
        EXPECT_EQ(MapData::getMapPath(pattern->at(pattern->size() - 1)), "tiled/fever_back.tmx");
    }
    EXPECT_TRUE(log.contains("@@start 38, end 42, index "));
    EXPECT_TRUE(log.contains("@@ size : 43"));
}

TEST_F(MapDataTest, TheStartModeAlwaysGivesTheStartMap) {
    frost::LogCapture quiet;
    const stMapPattern* pattern = data.getMapPattern(MapModeStart, 3);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->indexes, std::vector<int>{0});
    EXPECT_EQ(MapData::getMapPath(pattern->at(0)), "tiled/startmap.tmx");
    // Reading past the last chunk gives -1, the same value that ends the constructor's list.
    EXPECT_EQ(pattern->at(1), -1);
}

TEST(MapPatternTest, StopsAtTheTerminator) {
    EXPECT_EQ(stMapPattern(3, 4, -1).indexes, (std::vector<int>{3, 4}));
    EXPECT_EQ(stMapPattern(3, -1, 4).indexes, std::vector<int>{3});
    EXPECT_TRUE(stMapPattern(-1).indexes.empty());
}

TEST(MapDataLifecycleTest, NoPatternsBeforeInit) {
    MapData data;
    frost::LogCapture quiet;
    EXPECT_EQ(data.getMapPattern(MapModeNormal, 0), nullptr);
    EXPECT_EQ(data.getMapLinePatternIndex(), 0);
    data.init();
    // A second init must not append the patterns again or move the line index beyond 1.
    data.init();
    EXPECT_EQ(data.getPatternCount(), MapData::PATTERN_COUNT);
    EXPECT_EQ(data.getMapLinePatternIndex(), 1);
}
