// Sprite sheets: well-formed lists and atlases, every frame where the game
// looks for it, at the sizes the game's nodes and layouts expect, and
// pictures that show something and animate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "PackReader.h"

namespace assets_test {
namespace {

// atlas stays at its defaults, with ok false, when the property list could not be read, since the
// picture's name comes from that list.
struct LoadedSheet {
    std::string plist;
    Sheet sheet;
    Png atlas;
};

// Reads and decodes the sheets once and shares them between the tests. The vector isn't changed
// after that, so pointers to its sheets and frames stay valid; FrameLocation relies on this.
const std::vector<LoadedSheet>& sheets() {
    static const std::vector<LoadedSheet> all = [] {
        std::vector<LoadedSheet> list;
        for (const ManifestRow* row : rowsOfKind("sheet")) {
            LoadedSheet loaded{row->name, readSheet(row->name), {}};
            if (loaded.sheet.ok)
                loaded.atlas = readPng(packRoot() / fs::path(row->name).parent_path() / loaded.sheet.textureFileName);
            list.push_back(std::move(loaded));
        }
        return list;
    }();
    return all;
}

struct FrameLocation {
    const LoadedSheet* sheet;
    const PlistFrame* frame;
};

// A multimap keeps a frame name that occurs in two sheets twice, where a map would hide the second
// one. The returned container is a copy, but the locations in it point into sheets().
std::multimap<std::string, FrameLocation> framesByName() {
    std::multimap<std::string, FrameLocation> found;
    for (const LoadedSheet& s : sheets())
        for (const PlistFrame& f : s.sheet.frames) found.insert({f.name, {&s, &f}});
    return found;
}

// Compares pixels relative to each region's own corner, so where the frames sit in their atlases
// doesn't matter. Frames of unequal size count as different straight away. The whole RGBA value is
// compared, so a change of alpha alone is a difference too.
bool regionsDiffer(const FrameLocation& a, const FrameLocation& b) {
    if (a.frame->w != b.frame->w || a.frame->h != b.frame->h) return true;
    for (int y = 0; y < a.frame->h; ++y)
        for (int x = 0; x < a.frame->w; ++x)
            if (a.sheet->atlas.at(a.frame->x + x, a.frame->y + y) != b.sheet->atlas.at(b.frame->x + x, b.frame->y + y))
                return true;
    return false;
}

// Alpha of 32 or less counts as empty, which keeps faint edge pixels from making a blank frame
// look filled.
int opaquePixels(const FrameLocation& at) {
    int count = 0;
    for (int y = 0; y < at.frame->h; ++y)
        for (int x = 0; x < at.frame->w; ++x) count += at.sheet->atlas.alpha(at.frame->x + x, at.frame->y + y) > 32;
    return count;
}

// A power of two has one bit set, and v - 1 clears it: 64 & 63 is 0, but 96 & 95 is 64. The v > 0
// test rules out zero, which would pass the bit test.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

TEST(Sheets, ListsAndAtlasesAreWellFormed) {
    ASSERT_EQ(sheets().size(), 30u);
    for (const LoadedSheet& s : sheets()) {
        SCOPED_TRACE(s.plist);
        // The ASSERTs on the list and the atlas end the whole test at the first sheet that doesn't
        // load, because the checks after them would compare default values.
        ASSERT_TRUE(s.sheet.ok) << "the property list does not parse";
        EXPECT_EQ(s.sheet.format, 2);
        ASSERT_TRUE(s.atlas.ok) << s.atlas.error;
        EXPECT_EQ(s.sheet.width, s.atlas.width);
        EXPECT_EQ(s.sheet.height, s.atlas.height);
        EXPECT_TRUE(isPowerOfTwo(s.atlas.width) && isPowerOfTwo(s.atlas.height));
        EXPECT_LE(std::max(s.atlas.width, s.atlas.height), 2048);
        EXPECT_FALSE(s.sheet.frames.empty());
        for (size_t i = 0; i < s.sheet.frames.size(); ++i) {
            const PlistFrame& f = s.sheet.frames[i];
            SCOPED_TRACE(f.name);
            EXPECT_FALSE(f.rotated);
            // A zero offset together with a source size equal to the frame size means the frame
            // was packed untrimmed. The offset is compared as text, so "{0, 0}" with a space would
            // fail.
            EXPECT_EQ(f.offset, "{0,0}");
            EXPECT_EQ(f.sourceW, f.w);
            EXPECT_EQ(f.sourceH, f.h);
            EXPECT_TRUE(f.w > 0 && f.h > 0 && f.x >= 0 && f.y >= 0 && f.x + f.w <= s.atlas.width &&
                        f.y + f.h <= s.atlas.height)
                << "frame outside the atlas";
            // Checking each frame against the earlier ones covers every pair once.
            for (size_t j = 0; j < i; ++j) {
                const PlistFrame& g = s.sheet.frames[j];
                // The comparisons are strict, so frames that only touch are fine: one at x 0 with
                // width 54 and one at x 54 don't overlap, as 54 < 54 is false.
                const bool overlap = f.x < g.x + g.w && g.x < f.x + f.w && f.y < g.y + g.h && g.y < f.y + f.h;
                EXPECT_FALSE(overlap) << "overlaps " << g.name;
            }
        }
    }
}

TEST(Sheets, EveryFrameIsWhereTheGameLooksForIt) {
    const auto found = framesByName();
    for (const auto& [name, at] : found) EXPECT_EQ(found.count(name), 1u) << name << " is in more than one sheet";
    std::map<std::string, std::set<std::string>> animationSheets;  // sheet -> frames the descriptions name
    for (const ManifestRow* row : rowsOfKind("frame")) {
        const auto hit = found.find(row->name);
        EXPECT_NE(hit, found.end()) << row->name << " is in no sheet";
        // Only notes that begin with "sheet " bind a frame to one sheet. The other rows just need
        // their frame to be in some sheet.
        if (row->notes.rfind("sheet ", 0) != 0) continue;
        animationSheets[sheetNamedBy(*row)].insert(row->name);
        // The failed lookup above doesn't stop the loop, so hit has to be tested again before it
        // is dereferenced.
        if (hit != found.end()) {
            EXPECT_EQ(hit->second.sheet->plist, sheetNamedBy(*row)) << row->name;
        }
    }
    // The sheets with animation descriptions hold exactly the frames they describe.
    EXPECT_EQ(animationSheets.size(), 15u);
    for (const LoadedSheet& s : sheets()) {
        const auto described = animationSheets.find(s.plist);
        if (described == animationSheets.end()) continue;
        std::set<std::string> held;
        for (const PlistFrame& f : s.sheet.frames) held.insert(f.name);
        // Comparing whole sets works both ways: it catches a described frame that the sheet lacks
        // and a frame in the sheet that no description names.
        EXPECT_EQ(held, described->second) << s.plist;
    }
}

TEST(Sheets, OpenSheetsCarryFramesOfTheirOwn) {
    for (const LoadedSheet& s : sheets())
        if (s.plist == "plist/u_num.plist" || s.plist == "plist/ui/u_icon.plist") {
            // Four is a lower bound, so more frames can be added to these sheets without touching
            // the test.
            EXPECT_GE(s.sheet.frames.size(), 4u) << s.plist;
        }
}

// Node content sizes of the world objects: the pictures are drawn to them.
TEST(Sheets, WorldFramesHaveTheirNodeSizes) {
    struct Expected {
        const char* pattern;
        int w, h;
    };
    const Expected table[] = {
        {"c_(tavo|keffa|wendo|ulgar)_normal_.*", 54, 74}, {"c_(tavo|keffa|wendo|ulgar)_strong_.*", 100, 150},
        {"c_oak_.*", 60, 50},    {"c_thorn_.*", 30, 30},   {"c_tower_.*", 70, 110},       {"c_ghost_.*", 60, 48},
        {"c_cloud_.*", 100, 48}, {"c_fly_.*", 60, 40},     {"o_tile_ice_a_.*", 48, 168},  {"o_tile_star_a_.*", 48, 48},
        {"o_tile_spring_.*", 60, 34}, {"o_item_coin_(bronze|silver|gold|zem)_.*", 20, 20},
        {"o_item_(coin_snow|fly|magnet|giant|cloud)_.*", 48, 48},
    };
    // The expressions are compiled once, outside the frame loop, and share their index with table,
    // so patterns[i] belongs to table[i].
    std::vector<std::regex> patterns;
    for (const Expected& e : table) patterns.emplace_back(e.pattern);
    int checked = 0;
    for (const auto& [name, at] : framesByName())
        for (size_t i = 0; i < patterns.size(); ++i)
            if (const Expected& e = table[i]; std::regex_match(name, patterns[i])) {
                EXPECT_EQ(at.frame->w, e.w) << name;
                EXPECT_EQ(at.frame->h, e.h) << name;
                ++checked;
            }
    // The exact total of 176 guards the patterns themselves: a renamed frame that no longer fits
    // any of them would otherwise go unchecked in silence. Adding a frame that fits a pattern
    // means raising the number here.
    EXPECT_EQ(checked, 127 + 26 + 9 + 14);  // runners, enemies, tiles, items
}

// Nine-slice pictures must be at least as large as their cap-inset rectangle
// reaches, with something left for the right and bottom caps.
TEST(Sheets, NineSlicePicturesHoldTheirCapInsets) {
    const auto found = framesByName();
    const std::regex caps(R"(cap-inset rect \((\d+), (\d+), (\d+), (\d+)\))");
    int checked = 0;
    for (const ManifestRow* row : rowsOfKind("frame")) {
        std::smatch m;
        // Rows whose notes give no cap-inset rectangle are passed over.
        if (!std::regex_search(row->notes, m, caps)) continue;
        const auto hit = found.find(row->name);
        ASSERT_NE(hit, found.end()) << row->name;
        // The groups are x, y, width and height, so a rectangle of (10, 12, 4, 6) asks for a
        // picture of at least 14 by 18.
        const int x = std::stoi(m[1]), y = std::stoi(m[2]), w = std::stoi(m[3]), h = std::stoi(m[4]);
        EXPECT_GE(hit->second.frame->w, x + w) << row->name;
        EXPECT_GE(hit->second.frame->h, y + h) << row->name;
        ++checked;
    }
    // Keeps the test from passing on nothing if the wording of the notes changes and the
    // expression stops matching.
    EXPECT_GE(checked, 12);
}

TEST(Sheets, LayoutPicturesMeetTheirSizes) {
    // Width has only a lower bound. Equal minH and maxH pin the height, as with 14 and 14 for the
    // gray line, while a maxH of 1000 leaves it nearly free.
    struct Expected {
        const char* name;
        int minW, minH, maxH;
    };
    const Expected table[] = {
        {"u_result_img_pattern.png", 598, 94, 1000},     {"u_img_grayline.png", 372, 14, 14},
        {"u_main_img_qwestbox_nomal.png", 334, 50, 50},  {"u_main_img_qwestbox_disalble.png", 334, 50, 50},
        {"u_main_img_qwestbox_event.png", 334, 50, 50},  {"u_chaselect_img_box_normal.png", 182, 242, 242},
        {"u_shop_img_box_gold_normal.png", 182, 242, 242}, {"u_ready_img_infobox.png", 1, 94, 1000},
    };
    const auto found = framesByName();
    for (const Expected& e : table) {
        const auto hit = found.find(e.name);
        ASSERT_NE(hit, found.end()) << e.name;
        EXPECT_GE(hit->second.frame->w, e.minW) << e.name;
        EXPECT_GE(hit->second.frame->h, e.minH) << e.name;
        EXPECT_LE(hit->second.frame->h, e.maxH) << e.name;
    }
    // Give-up sits where the resume button's size says: both are one size.
    const auto resume = found.find("u_pause_btn_resume_normal.png"), giveup = found.find("u_pause_btn_giveup_normal.png");
    // Both lookups must succeed before the iterators are dereferenced below.
    ASSERT_TRUE(resume != found.end() && giveup != found.end());
    EXPECT_EQ(resume->second.frame->w, giveup->second.frame->w);
    EXPECT_EQ(resume->second.frame->h, giveup->second.frame->h);
}

TEST(Sheets, EveryFrameShowsSomething) {
    for (const auto& [name, at] : framesByName()) {
        if (name == "u_img_alpha.png") continue;  // the transparent touch area
        // More than a fiftieth of the area must be visible. For a 54 by 74 frame that is 3996 / 50
        // = 79 after integer division, so at least 80 pixels.
        EXPECT_GT(opaquePixels(at), at.frame->w * at.frame->h / 50) << name << " is (nearly) empty";
    }
}

// Each motion's frames differ from one to the next, so the animation reads.
TEST(Sheets, MotionFramesDifferFromOneToTheNext) {
    // The inner map sorts a motion's frames by number, so neighbours in it are neighbours in the
    // animation.
    std::map<std::string, std::map<int, FrameLocation>> motions;
    for (const auto& [name, at] : framesByName()) {
        const NameParts parts = splitFrameName(name);
        // Names without a two-digit ending have index -1 and belong to no motion.
        if (parts.index >= 0) motions[parts.stem][parts.index] = at;
    }
    int compared = 0;
    for (const auto& [stem, frames] : motions) {
        if (frames.size() < 2) continue;
        // Starts at the second frame and looks back at the one before it. The last frame isn't
        // compared with the first, and a gap in the numbers just pairs the frames on either side.
        for (auto it = std::next(frames.begin()); it != frames.end(); ++it) {
            EXPECT_TRUE(regionsDiffer(std::prev(it)->second, it->second)) << stem << " frames " << std::prev(it)->first
                                                                          << " and " << it->first << " are the same";
            ++compared;
        }
    }
    EXPECT_GT(compared, 150);
}

// Buttons and tabs: the faces of one control are one size and look different.
TEST(Sheets, ButtonFacesShareASizeAndDiffer) {
    // The misspelt endings match the spelling used in the frame names, so correcting them here
    // would drop those faces from the check. The first group is the control's stem, which gathers
    // its faces under one key.
    const std::regex face("(.*)_(normal|nomal|selected|disalble)\\.png");
    std::map<std::string, std::vector<std::pair<std::string, FrameLocation>>> controls;
    for (const auto& [name, at] : framesByName()) {
        std::smatch m;
        if (std::regex_match(name, m, face)) controls[m[1]].push_back({name, at});
    }
    int checked = 0;
    for (const auto& [stem, faces] : controls) {
        // A control with a single face has nothing to be compared with and isn't counted.
        if (faces.size() < 2) continue;
        if (stem.find("_img_box") != std::string::npos) continue;  // card backgrounds, one face each
        ++checked;
        // Sizes are compared with the first face only, which is enough for all to be equal.
        // Pictures are compared with each earlier face, so three faces make three comparisons.
        for (size_t i = 1; i < faces.size(); ++i) {
            EXPECT_EQ(faces[i].second.frame->w, faces[0].second.frame->w) << faces[i].first;
            EXPECT_EQ(faces[i].second.frame->h, faces[0].second.frame->h) << faces[i].first;
            for (size_t j = 0; j < i; ++j)
                EXPECT_TRUE(regionsDiffer(faces[i].second, faces[j].second)) << faces[i].first << " = " << faces[j].first;
        }
    }
    EXPECT_GE(checked, 40);
}

// Hue of a colour in twelve bins, or -1 for greys, near-blacks and outlines.
int hueBin(uint32_t rgba) {
    const double r = (rgba >> 24) / 255.0, g = ((rgba >> 16) & 0xff) / 255.0, b = ((rgba >> 8) & 0xff) / 255.0;
    const double maxC = std::max({r, g, b}), minC = std::min({r, g, b}), chroma = maxC - minC;
    // The brightness test comes first and keeps the division by maxC away from zero. A colour that
    // gets past both tests has a chroma above zero, which the hue formula divides by.
    if (maxC < 0.3 || chroma / maxC < 0.35) return -1;
    // The strongest channel picks the base of the hue: 0 for red, 2 for green and 4 for blue, on a
    // circle of length 6.
    double hue = maxC == r ? std::fmod((g - b) / chroma, 6.0) : (maxC == g ? (b - r) / chroma + 2 : (r - g) / chroma + 4);
    // Reds that lean to blue come out negative: red 1, green 0, blue 0.5 gives -0.5, which wraps
    // to 5.5 and lands in bin 11.
    if (hue < 0) hue += 6;
    // Each bin is half a unit wide, or 30 degrees. Full yellow has hue 1 and goes to bin 2, and
    // the remainder keeps the result within 0 to 11.
    return static_cast<int>(hue * 2) % 12;
}

// The four runners differ in colour (their hue mix) and in outline.
TEST(Sheets, RunnersAreDistinctInColourAndSilhouette) {
    const auto found = framesByName();
    struct Look {
        // Written with parentheses because braces would make a list of the two values 12 and 0.0
        // instead of twelve zeros.
        std::vector<double> hues = std::vector<double>(12, 0.0);
        std::vector<bool> mask;
    };
    std::map<std::string, Look> looks;
    for (const char* who : {"tavo", "keffa", "wendo", "ulgar"}) {
        const auto hit = found.find(std::string("c_") + who + "_normal_run_00.png");
        ASSERT_NE(hit, found.end()) << who;
        const FrameLocation& at = hit->second;
        Look look;
        int coloured = 0;
        for (int y = 0; y < at.frame->h; ++y)
            for (int x = 0; x < at.frame->w; ++x) {
                const uint32_t p = at.sheet->atlas.at(at.frame->x + x, at.frame->y + y);
                const bool solid = (p & 0xff) > 128;
                look.mask.push_back(solid);
                const int bin = solid ? hueBin(p) : -1;
                // Greys and dark outlines still count in the mask above, but not in the hue mix.
                if (bin < 0) continue;
                look.hues[bin] += 1;
                ++coloured;
            }
        // Also guards the division below, which turns the counts into shares that add up to 1
        // whatever the number of coloured pixels.
        ASSERT_GT(coloured, 0) << who;
        for (double& h : look.hues) h /= coloured;
        looks[who] = look;
    }
    for (auto a = looks.begin(); a != looks.end(); ++a)
        for (auto b = std::next(a); b != looks.end(); ++b) {
            double hueDistance = 0;  // 0 = the same mix of hues, 2 = no hue in common
            // A runner wholly in one bin against one split evenly between that bin and another
            // gives 0.5 + 0.5 = 1, which is over the limit.
            for (int i = 0; i < 12; ++i) hueDistance += std::fabs(a->second.hues[i] - b->second.hues[i]);
            EXPECT_GT(hueDistance, 0.5) << a->first << " and " << b->first << " look alike in colour";
            int differing = 0;
            // The masks are compared index by index, so the runners' frames must share one size;
            // WorldFramesHaveTheirNodeSizes asks 54 by 74 of them.
            for (size_t i = 0; i < a->second.mask.size(); ++i) differing += a->second.mask[i] != b->second.mask[i];
            // More than a twentieth of the pixels must differ: 3996 / 20 = 199, so at least 200
            // for a 54 by 74 frame.
            EXPECT_GT(differing, static_cast<int>(a->second.mask.size() / 20))
                << a->first << " and " << b->first << " have nearly one silhouette";
        }
}

}  // namespace
}  // namespace assets_test
