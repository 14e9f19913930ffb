#pragma once
// The chunk catalogue and the patterns a run's world is built from.
//
// A pattern is a short fixed sequence of chunks authored to follow each
// other. The run plays a pattern chunk after chunk, then draws the next
// one for its map mode and, in normal mode, its current speed level, so the
// world gets harder as the run speeds up.
#include <memory>
#include <string>
#include <vector>

// The map mode of a run; the map streaming of the run drives it.
enum _enMapMode {
    MapModeNone = 0,     // before the first chunk
    MapModeStart = 1,
    MapModeNormal = 2,
    MapModeFever = 3,
};

// An ordered list of chunk indexes into the catalogue.
struct stMapPattern {
    // Built from its indexes ended by -1, which is not stored:
    // stMapPattern(1, 2, 3, 4, -1).
    template <typename... Ints>
    explicit stMapPattern(int first, Ints... rest) {
        for (const int index : {first, static_cast<int>(rest)...}) {
            if (index == -1) break;
            indexes.push_back(index);
        }
    }

    int size() const { return static_cast<int>(indexes.size()); }
    // The chunk index at `position`, or -1 outside the pattern.
    int at(int position) const {
        return position >= 0 && position < size() ? indexes[static_cast<std::size_t>(position)] : -1;
    }

    std::vector<int> indexes;
};

class MapData {
public:
    static constexpr int MAP_COUNT = 65;       // chunk files in the catalogue
    static constexpr int PATTERN_COUNT = 43;

    // The TMX path of catalogue entry `index`; "" for an index outside
    // 0 ... MAP_COUNT - 1.
    static std::string getMapPath(int index);

    // The inclusive range of pattern numbers eligible for a map mode and
    // speed level.
    struct PatternRange {
        int low;
        int high;
    };
    static PatternRange getPatternRange(int mode, int type);

    MapData();
    virtual ~MapData();

    // Builds the patterns (again, if called twice).
    void init();
    // One pattern drawn uniformly from the range for the map mode and speed
    // level `type`; it stays owned by MapData. Null (logged) before init.
    stMapPattern* getMapPattern(int mode, int type);
    // 1 while there are patterns, else 0.
    int getMapLinePatternIndex() const;

    int getPatternCount() const { return static_cast<int>(patterns_.size()); }
    // Pattern number `index`, or null.
    const stMapPattern* getPattern(int index) const;

private:
    std::vector<std::unique_ptr<stMapPattern>> patterns_;
};
