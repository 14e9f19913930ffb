/*
 * Keeps two fixed tables, the chunk files by index and the patterns by number, and draws patterns
 * at random. init fills the pattern table, getPatternRange turns a mode and speed level into a
 * span of it, and getMapPattern picks one entry of that span. The numbers inside a pattern are
 * positions in the catalogue that getMapPath reads. Both tables go by position, so the order in
 * which entries are added must agree with the numbers used elsewhere.
 */
#include "map/MapData.h"

#include <cstdio>

#include "engine/RandomUtils.h"
#include "frost/base/Log.h"

namespace {

// Chunk files of one difficulty set: "tiled/<set>_000.tmx" ... in order.
std::string setChunk(const char* set, int number) {
    char name[48];
    // Set "01" with number 7 gives "tiled/01_007.tmx".
    std::snprintf(name, sizeof name, "tiled/%s_%03d.tmx", set, number);
    return name;
}

std::vector<std::string> buildCatalogue() {
    std::vector<std::string> paths;
    paths.reserve(MapData::MAP_COUNT);
    // Indexes follow the push order: 0 is the start map, 1-5 set 00, 6-24 set 01, 25-39 set 02,
    // 40-53 set 03, 54-59 the single fever files and 60-64 the numbered fever chunks, 65 in all.
    paths.push_back("tiled/startmap.tmx");
    for (int n = 0; n <= 4; ++n) paths.push_back(setChunk("00", n));
    for (int n = 0; n <= 18; ++n) paths.push_back(setChunk("01", n));
    for (int n = 0; n <= 14; ++n) paths.push_back(setChunk("02", n));
    for (int n = 0; n <= 13; ++n) paths.push_back(setChunk("03", n));
    paths.push_back("tiled/fever_snow.tmx");
    paths.push_back("tiled/fever_fever.tmx");
    paths.push_back("tiled/fever_snow.tmx");   // the same lead-in twice
    paths.push_back("tiled/fever_run.tmx");
    paths.push_back("tiled/fever_front.tmx");
    paths.push_back("tiled/fever_back.tmx");
    for (int n = 0; n <= 4; ++n) paths.push_back(setChunk("fever", n));
    return paths;
}

const std::vector<std::string>& catalogue() {
    // Built once, on the first call, and independent of init.
    static const std::vector<std::string> paths = buildCatalogue();
    return paths;
}

}  // namespace

std::string MapData::getMapPath(int index) {
    if (index < 0 || index >= MAP_COUNT) return "";
    return catalogue()[static_cast<std::size_t>(index)];
}

MapData::PatternRange MapData::getPatternRange(int mode, int type) {
    switch (mode) {
        case MapModeStart:
            return {0, 0};
        case MapModeNormal:
            // The spans mirror the order of the add calls in init: 1 + 7 + 8 + 11 + 11 + 5 = 43
            // patterns. A pattern inserted in the middle shifts every range after it.
            if (type == 0) return {1, 7};
            if (type == 1) return {8, 15};
            if (type == 2) return {16, 26};
            // Takes level 3 and up, and a negative level as well.
            return {27, 37};
        case MapModeFever:
            return {38, 42};
        default:
            return {0, 0};
    }
}

MapData::MapData() = default;
MapData::~MapData() = default;

void MapData::init() {
    // Clearing destroys the old patterns, so pointers handed out before a second init must no
    // longer be used.
    patterns_.clear();
    // Supplies the -1 that ends the constructor's list, so add(5, 4, 2) stores three indexes.
    auto add = [this](auto... indexes) { patterns_.push_back(std::make_unique<stMapPattern>(indexes..., -1)); };
    // Start.
    add(0);
    // Set 00, speed level 0 (chunk 12 is an easy set 01 chunk).
    add(1, 2, 3, 4);
    add(1, 2, 1, 3, 5);
    add(5, 4, 2);
    add(2, 3, 4);
    add(3, 5, 2);
    add(2, 12, 4, 1);
    add(4, 3, 12, 4);
    // Set 01, speed level 1.
    add(6, 7, 8, 9, 10, 11, 12);
    add(13, 14, 15, 16, 17, 18, 19);
    add(20, 21, 22, 23, 24);
    add(12, 11, 8, 16, 18);
    add(12, 14, 16, 15, 10, 11, 19, 15);
    add(14, 16, 8, 19, 23, 24, 11);
    add(17, 24, 11, 17, 19, 10);
    add(24, 16, 11, 15, 12, 10);
    // Set 02, speed level 2.
    add(25, 26, 27, 28, 29);
    add(30, 31, 32, 33, 34);
    add(35, 36, 37);
    add(25, 32, 28, 35, 37);
    add(37, 28, 30, 35, 31, 35);
    add(38, 27, 26, 35, 29, 34);
    add(39, 30, 27, 32, 28, 36);
    add(38, 39, 36, 34, 31, 35);
    add(38, 39, 26, 27, 28);
    add(39, 38, 30);
    add(33, 31, 29);
    // Set 03, speed level 3 and up.
    add(40, 41, 42, 41, 43, 45, 46);
    add(47, 48, 49, 50, 51);
    add(40, 45, 49, 46, 51);
    add(41, 47, 43, 42);
    add(48, 50, 41, 43, 46);
    add(40, 50, 41, 43, 46);
    add(40, 50, 41, 52, 53);
    add(41, 50, 48, 51, 53);
    add(40, 47, 46, 48, 42, 53);
    add(47, 45, 48, 49, 52, 50);
    add(51, 46, 49, 43, 53, 45);
    // Fever: a lead-in, the front, fever chunks, and always the back last.
    add(57, 58, 60, 59);
    add(54, 58, 61, 60, 59);
    add(55, 58, 62, 63, 59);
    add(56, 58, 60, 62, 59);
    add(57, 58, 62, 63, 60, 59);
}

stMapPattern* MapData::getMapPattern(int mode, int type) {
    const PatternRange range = getPatternRange(mode, type);
    // Testing the high end covers the whole span. Before init even the start range {0, 0} stops
    // here, since 0 >= 0.
    if (range.high >= getPatternCount()) {
        frost::log("MapData: no pattern %d yet (%d patterns)", range.high, getPatternCount());
        return nullptr;
    }
    const int index = nsKWEngine::RandomUtils::randINT(range.low, range.high);
    frost::log("@@start %d, end %d, index %d", range.low, range.high, index);
    frost::log("@@ size : %d", getPatternCount());
    if (index < range.low || index > range.high) return nullptr;
    return patterns_[static_cast<std::size_t>(index)].get();
}

int MapData::getMapLinePatternIndex() const { return patterns_.empty() ? 0 : 1; }

const stMapPattern* MapData::getPattern(int index) const {
    if (index < 0 || index >= getPatternCount()) return nullptr;
    return patterns_[static_cast<std::size_t>(index)].get();
}
