// Animation descriptions, the cache and the built-in descriptions of the
// fifteen animated sheets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "frost/io/FileSystem.h"
#include "frost/render/SpriteFrameCache.h"
#include "resource/KWAnimationCache.h"
#include "resource/ResourceHelper.h"
#include "resource/SpriteAnimationInfo.h"

namespace animtest {
namespace {

// Checks the animation descriptions and the one shared cache that holds them, then plays some of
// them through sprites. Descriptions enter the cache by hand or through
// ResourceHelper::parseResource and are read back with animationForKeyCache, which hands out a new
// copy that the caller must dispose of. Because the cache is shared, both fixtures destroy it
// around each test, and a pointer from getInstance must not be kept across destroyInstance. The
// last tests also load sprite sheets, so that the frame names in the descriptions can be found as
// pictures and stepped in time.
KWAnimationCache* cache() { return KWAnimationCache::getInstance(); }

// Keeps play order and repeats, so comparing the result with a list checks the sequence as well as
// the set of names.
std::vector<std::string> frameNamesOf(const stAnimationMotionEntry& entry) {
    std::vector<std::string> names;
    for (const auto& frame : entry.frames) names.push_back(frame->name);
    return names;
}

// Every frame name of every cached description, with repeats.
std::vector<std::string> allCachedFrameNames() {
    std::vector<std::string> names;
    for (const std::string& key : cache()->keys()) {
        // The unique_ptr deletes the copy at the end of each round, so the names are copied out as
        // strings and no frame pointer leaves the loop.
        std::unique_ptr<stSpriteAnimationInfo> info(cache()->animationForKeyCache(key));
        for (const auto& [motion, entry] : info->entries)
            for (const auto& frame : entry->frames) names.push_back(frame->name);
    }
    return names;
}

class AnimationCacheTest : public ::testing::Test {
protected:
    // The next call of cache() starts with an empty instance, which lets the tests below expect
    // exact counts such as 0 or 9.
    void SetUp() override { KWAnimationCache::destroyInstance(); }
    void TearDown() override { KWAnimationCache::destroyInstance(); }
};

TEST_F(AnimationCacheTest, MotionsAndDescriptionsOwnWhatTheyAreGivenAndKeepTheFirstOfAName) {
    stAnimationMotionEntry entry(0, 1, "");
    entry.addAnimationMotionFrame(new stAnimationMotionFrame(2, "a.png", 0.1f));
    entry.addAnimationMotionFrame(new stAnimationMotionFrame(1, "b.png", 1.5f));
    // A null frame is ignored: the count stays at 2 and lastDelay stays at the 1.5 of the frame
    // before it.
    entry.addAnimationMotionFrame(nullptr);
    EXPECT_EQ(entry.frameCount(), 2);
    EXPECT_FLOAT_EQ(entry.lastDelay, 1.5f);
    EXPECT_EQ(entry.frameAt(1)->name, "b.png");
    // With two frames the valid indexes are 0 and 1. The first index past the end and a negative
    // one both give null instead of reading outside the list.
    EXPECT_EQ(entry.frameAt(2), nullptr);
    EXPECT_EQ(entry.frameAt(-1), nullptr);

    stSpriteAnimationInfo info;
    EXPECT_TRUE(info.addAnimationMotionEntry("run", motion("first", {0.1f}, -1)));
    // The second entry under the name is not stored (and is deleted).
    EXPECT_FALSE(info.addAnimationMotionEntry("run", motion("second", {0.1f, 0.1f}, 1)));
    // False here means that nothing was stored, just as for a repeated name; findEntry("jump") and
    // the count of 1 confirm it below.
    EXPECT_FALSE(info.addAnimationMotionEntry("jump", nullptr));
    ASSERT_NE(info.findEntry("run"), nullptr);
    // motion() numbers its frames from 0 after the prefix, so "first0" shows that the first entry
    // survived; a replacement would give "second0".
    EXPECT_EQ(info.findEntry("run")->frameAt(0)->name, "first0");
    EXPECT_EQ(info.entryCount(), 1);
    EXPECT_EQ(info.findEntry("jump"), nullptr);
}

TEST_F(AnimationCacheTest, CopiesAreDeepAndIndependent) {
    auto* entry = motion("f", {0.1f, 0.2f}, 3, "next");
    // Built-in motions have a start count of 0, so a copy that forgot this field could pass
    // unnoticed with that value. With 2 it cannot.
    entry->startCount = 2;
    ASSERT_TRUE(cache()->addSpriteAnimationInfo("KEY", description({{"m", entry}})));
    // An unknown key gives null and adds nothing, so callers must test the result before using it.
    EXPECT_EQ(cache()->animationForKeyCache("missing"), nullptr);
    EXPECT_EQ(KWAnimationCache::clone(nullptr), nullptr);

    std::unique_ptr<stSpriteAnimationInfo> first(cache()->animationForKeyCache("KEY"));
    std::unique_ptr<stSpriteAnimationInfo> second(cache()->animationForKeyCache("KEY"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    const stAnimationMotionEntry* copy = first->findEntry("m");
    ASSERT_NE(copy, nullptr);
    // Comparing the entries as well as the descriptions catches a shallow copy, where two separate
    // descriptions would share one motion.
    EXPECT_NE(copy, second->findEntry("m"));
    EXPECT_EQ(copy->startCount, 2);
    EXPECT_EQ(copy->playLimit, 3);
    EXPECT_EQ(copy->nextEntryName, "next");
    EXPECT_FLOAT_EQ(copy->lastDelay, 0.2f);
    EXPECT_EQ(frameNamesOf(*copy), (std::vector<std::string>{"f0", "f1"}));

    // Changing and destroying one copy leaves the other and the cache alone.
    first->findEntry("m")->frames[0]->name = "changed";
    first->addAnimationMotionEntry("extra", motion("x", {0.1f}, 1));
    // The first copy is destroyed before the second is read. If they shared frames, the read below
    // would touch deleted memory or see "changed".
    first.reset();
    EXPECT_EQ(second->findEntry("m")->frameAt(0)->name, "f0");
    std::unique_ptr<stSpriteAnimationInfo> third(cache()->animationForKeyCache("KEY"));
    // A third copy, taken after the changes, shows what the cache itself holds. The count would be
    // 2 if "extra" had reached it.
    EXPECT_EQ(third->entryCount(), 1);
    EXPECT_EQ(third->findEntry("m")->frameAt(0)->name, "f0");
}

TEST_F(AnimationCacheTest, AKeyKeepsItsFirstDescription) {
    // COIN_GOLD is taken on purpose: it is also one of the nine keys that the item sheet
    // registers, so the parse further down meets a key already in use.
    EXPECT_TRUE(cache()->addSpriteAnimationInfo("COIN_GOLD", description({{"mine", motion("m", {0.5f}, 1)}})));
    EXPECT_FALSE(cache()->addSpriteAnimationInfo("COIN_GOLD", description({{"other", motion("o", {0.5f}, 1)}})));
    EXPECT_FALSE(cache()->addSpriteAnimationInfo("NULL", nullptr));
    EXPECT_FALSE(cache()->hasKey("NULL"));

    // The built-in set cannot replace it either, nor can a second parse.
    ASSERT_TRUE(ResourceHelper::parseResource("plist/o_item.plist"));
    // The result stays true although this second parse adds no description, so true means that the
    // sheet name is known and not that something new was stored.
    ASSERT_TRUE(ResourceHelper::parseResource("plist/o_item.plist"));
    std::unique_ptr<stSpriteAnimationInfo> gold(cache()->animationForKeyCache("COIN_GOLD"));
    EXPECT_NE(gold->findEntry("mine"), nullptr);
    EXPECT_EQ(gold->findEntry("o_idle"), nullptr);
    // The hand-made COIN_GOLD plus the eight other item keys make 9. Neither the clash nor the
    // second parse changes the total.
    EXPECT_EQ(cache()->descriptionCount(), 9);
}

// The counts each sheet yields: descriptions, motions, frame entries and
// distinct frame names.
struct SheetCounts {
    const char* sheet;
    int descriptions;
    int motions;
    // Counts a name again each time a motion uses it. ILLUST_KEFFA alone has 12 entries but only 5
    // different names.
    int frames;
    int distinctFrames;
};

// The columns add up to 48 descriptions, 96 motions and 294 frames, the totals that later tests
// expect, so a change in one row must be carried over to them. Where the last two numbers differ,
// names are used more than once: in u_illust, KEFFA repeats 7, ULGAR 5, and DRAGON and PRINCESS
// share 2, which takes 48 down to 34.
const SheetCounts SHEET_COUNTS[] = {
    {"plist/c_tavo.plist", 1, 12, 29, 29},     {"plist/c_keffa.plist", 1, 12, 32, 32},
    {"plist/c_wendo.plist", 1, 12, 27, 27},    {"plist/c_ulgar.plist", 1, 14, 45, 39},
    {"plist/c_oak.plist", 1, 2, 5, 5},         {"plist/c_tower.plist", 1, 1, 4, 4},
    {"plist/c_ghost.plist", 1, 1, 4, 4},       {"plist/c_thorn.plist", 1, 1, 1, 1},
    {"plist/c_cloud.plist", 1, 1, 9, 9},       {"plist/c_fly.plist", 1, 1, 3, 3},
    {"plist/o_tile.plist", 7, 8, 9, 9},        {"plist/o_item.plist", 9, 9, 14, 14},
    {"plist/e_effect.plist", 15, 15, 58, 57},  {"plist/ui/u_lock.plist", 1, 1, 6, 6},
    {"plist/ui/u_illust.plist", 6, 6, 48, 34},
};

TEST_F(AnimationCacheTest, EachSheetRegistersItsDescriptions) {
    for (const SheetCounts& expected : SHEET_COUNTS) {
        SCOPED_TRACE(expected.sheet);
        // Each sheet needs an empty cache, because the counts below cover everything in the cache
        // and would otherwise include the sheets before it.
        KWAnimationCache::destroyInstance();
        ASSERT_TRUE(ResourceHelper::parseResource(expected.sheet));
        EXPECT_EQ(cache()->descriptionCount(), expected.descriptions);
        EXPECT_EQ(cache()->motionCount(), expected.motions);
        EXPECT_EQ(cache()->frameCount(), expected.frames);
        const auto names = allCachedFrameNames();
        // The set drops the repeats. For e_effect, 58 entries become 57 because LIGHT_B shows its
        // picture 06 twice in a row.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(),
                  static_cast<size_t>(expected.distinctFrames));
        // Character and enemy sheets use the sheet name as their key.
        if (expected.descriptions == 1 && std::string(expected.sheet).find("/c_") != std::string::npos) {
            // The "/c_" test is needed besides the count of 1: u_lock also has a single
            // description, but its key is ILLUST_LOCK.
            EXPECT_TRUE(cache()->hasKey(expected.sheet));
        }
        // Every built-in frame is a sprite frame with a positive delay.
        for (const std::string& key : cache()->keys()) {
            // The copy has to outlive the loop below, since the motion names and entries there are
            // references into it.
            std::unique_ptr<stSpriteAnimationInfo> info(cache()->animationForKeyCache(key));
            for (const auto& [motion, entry] : info->entries) {
                EXPECT_EQ(entry->startCount, 0) << key << " " << motion;
                EXPECT_EQ(entry->nextEntryName, "") << key << " " << motion;
                for (const auto& frame : entry->frames) {
                    EXPECT_EQ(frame->type, stAnimationMotionFrame::TYPE_SPRITE_FRAME);
                    // A delay of zero would give the frame no time on screen and add nothing to
                    // the length of a pass.
                    EXPECT_GT(frame->delay, 0.0f);
                    EXPECT_NE(frame->name.find(".png"), std::string::npos);
                }
            }
        }
    }
}

TEST_F(AnimationCacheTest, AllFifteenSheetsMakeFortyEightDescriptions) {
    ASSERT_EQ(ResourceHelper::animatedSheetNames().size(), 15u);
    // The results are not checked here; a sheet that failed to register would leave the totals
    // below too small.
    for (const std::string& sheet : ResourceHelper::animatedSheetNames()) ResourceHelper::parseResource(sheet);
    EXPECT_EQ(cache()->descriptionCount(), 48);
    EXPECT_EQ(cache()->motionCount(), 96);
    EXPECT_EQ(cache()->frameCount(), 294);
    const auto names = allCachedFrameNames();
    // The distinct counts of the single sheets also add up to 273, so no frame name is used by two
    // sheets.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 273u);
}

// Names must match exactly. Another letter case, a missing folder, a trailing space and the names
// of sheets without animations are all refused.
TEST_F(AnimationCacheTest, OtherNamesRegisterNothing) {
    for (const char* name : {"plist/O_ITEM.plist", "plist/o_item.PLIST", "o_item.plist", "plist/u_lobby.plist",
                             "plist/ui/u_lobby.plist", "sound/coin_01.wav", "", "plist/o_item.plist "}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ResourceHelper::parseResource(name));
    }
    // The cache is not cleared between the names, so this one check covers all of them.
    EXPECT_EQ(cache()->descriptionCount(), 0);
}

TEST_F(AnimationCacheTest, ItemSheetMakesTheNineItemKeys) {
    ResourceHelper::parseResource("plist/o_item.plist");
    // Comparing with a vector also fixes the order: keys() returns the names alphabetically,
    // whatever order they were added in.
    EXPECT_EQ(cache()->keys(), (std::vector<std::string>{"CLOUD", "COIN_BRONZE", "COIN_GOLD", "COIN_SILVER",
                                                         "COIN_SNOW", "COIN_ZEM", "FLY", "GIANT", "MAGNET"}));
    std::unique_ptr<stSpriteAnimationInfo> zem(cache()->animationForKeyCache("COIN_ZEM"));
    ASSERT_EQ(zem->entryCount(), 1);
    const stAnimationMotionEntry* idle = zem->findEntry("o_idle");
    ASSERT_NE(idle, nullptr);
    // numberedFrameNames appends two-digit numbers from 00 and ".png", so a count of 6 ends at
    // "05.png".
    EXPECT_EQ(frameNamesOf(*idle), ResourceHelper::numberedFrameNames("o_item_coin_zem_", 6));
    for (const auto& frame : idle->frames) EXPECT_FLOAT_EQ(frame->delay, 0.2f);
    // A limit of -1 plays without end. The asset pack test below treats every limit of 0 or less
    // that way.
    EXPECT_EQ(idle->playLimit, -1);
}

TEST_F(AnimationCacheTest, MotionsWithTheirOwnFrameOrderOrTiming) {
    // All sheets go into one cache, since the tables below mix keys from many of them.
    for (const std::string& sheet : ResourceHelper::animatedSheetNames()) ResourceHelper::parseResource(sheet);
    struct Case {
        const char* key;
        const char* motion;
        // Both -1 and 0 occur in the table and are compared exactly, although neither lets a
        // motion finish.
        int playLimit;
        std::vector<std::string> frames;
    };
    // The prefixes keep the long sequences readable. ILLUST_KEFFA runs through a 00 to 02, then b
    // 00 and 01 three times, then back from a 02 to 00: 3 + 6 + 3 = 12 frames.
    const std::string keffaA = "u_main_img_cha_keffa_a_", keffaB = "u_main_img_cha_keffa_b_";
    const std::string ulgar = "u_main_img_cha_ulgar_", light = "e_light_b_";
    const Case cases[] = {
        {"ILLUST_KEFFA", "i_idle", -1,
         {keffaA + "00.png", keffaA + "01.png", keffaA + "02.png", keffaB + "00.png", keffaB + "01.png",
          keffaB + "00.png", keffaB + "01.png", keffaB + "00.png", keffaB + "01.png", keffaA + "02.png",
          keffaA + "01.png", keffaA + "00.png"}},
        {"ILLUST_ULGAR", "i_idle", -1,
         {ulgar + "00.png", ulgar + "01.png", ulgar + "02.png", ulgar + "03.png", ulgar + "04.png", ulgar + "04.png",
          ulgar + "03.png", ulgar + "02.png", ulgar + "01.png", ulgar + "00.png"}},
        {"ILLUST_DRAGON", "i_idle", -1, {"u_main_img_cha_dra.png", "u_main_img_cha_princess.png"}},
        {"ILLUST_PRINCESS", "i_idle", -1, {"u_main_img_cha_princess.png", "u_main_img_cha_dra.png"}},
        {"LIGHT_B", "e_idle", 0,
         {light + "00.png", light + "01.png", light + "02.png", light + "03.png", light + "04.png", light + "05.png",
          light + "06.png", light + "06.png", light + "07.png"}},
        {"GHOST_SYMBOL", "e_idle", 1, {"e_ghost_symbol_00.png"}},
        {"plist/c_ulgar.plist", "n_float", -1,
         {"c_ulgar_normal_fall_02.png", "c_ulgar_normal_fall_03.png", "c_ulgar_normal_fall_04.png"}},
        {"plist/c_ulgar.plist", "s_float", -1,
         {"c_ulgar_strong_fall_00.png", "c_ulgar_strong_fall_01.png", "c_ulgar_strong_fall_02.png"}},
        {"plist/c_keffa.plist", "n_doublejump", -1,
         ResourceHelper::numberedFrameNames("c_keffa_normal_doublejump_", 3)},
        {"plist/c_wendo.plist", "s_a_fly", -1, ResourceHelper::numberedFrameNames("c_wendo_strong_fly_a_", 2)},
        {"plist/c_tavo.plist", "n_r_fly", 1, ResourceHelper::numberedFrameNames("c_tavo_normal_fly_r_", 2)},
        {"plist/c_oak.plist", "n_scare", -1, ResourceHelper::numberedFrameNames("c_oak_scare_", 4)},
        {"o_tile_spring", "t_action", 1, {"o_tile_spring_action_00.png", "o_tile_spring_action_01.png"}},
        {"o_tile_star_a_middle_00.png", "t_idle", 0, {"o_tile_star_a_middle_00.png"}},
        {"ILLUST_LOCK", "i_idle", -1, ResourceHelper::numberedFrameNames("u_chaselect_img_box_lock_", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.motion);
        std::unique_ptr<stSpriteAnimationInfo> info(cache()->animationForKeyCache(c.key));
        // A missing key ends the whole test here, before the null pointer is used, so the
        // remaining rows are not tried.
        ASSERT_NE(info, nullptr);
        const stAnimationMotionEntry* entry = info->findEntry(c.motion);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->playLimit, c.playLimit);
        EXPECT_EQ(frameNamesOf(*entry), c.frames);
    }

    struct Timing {
        const char* key;
        const char* motion;
        std::vector<float> delays;
    };
    // ILLUST_LOCK holds its first picture for 1.5 s and then runs through five more at 0.1 s each,
    // which makes a pass of 2 s.
    const Timing timings[] = {
        {"ILLUST_LOCK", "i_idle", {1.5f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
        {"LIGHT_A", "e_idle", {0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f}},
        {"plist/c_ulgar.plist", "n_doublejump", {0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f}},
        {"COIN_SNOW", "o_idle", {0.2f}},
    };
    for (const Timing& t : timings) {
        SCOPED_TRACE(std::string(t.key) + " " + t.motion);
        std::unique_ptr<stSpriteAnimationInfo> info(cache()->animationForKeyCache(t.key));
        const stAnimationMotionEntry* entry = info->findEntry(t.motion);
        ASSERT_NE(entry, nullptr);
        std::vector<float> delays;
        for (const auto& frame : entry->frames) delays.push_back(frame->delay);
        // Vectors of floats are compared exactly, without the tolerance of EXPECT_FLOAT_EQ, so the
        // table must hold the very same float values as the descriptions.
        EXPECT_EQ(delays, t.delays);
        // Calling back() on an empty vector is undefined, so each row of the table needs at least
        // one delay.
        EXPECT_FLOAT_EQ(entry->lastDelay, t.delays.back());
    }
}

// ---- frames in the sprite-frame cache ----

class AnimationFramesTest : public AnimationTest {};

TEST_F(AnimationFramesTest, ItemFramesResolveFromASheetAndPlayInOrder) {
    ResourceHelper::parseResource("plist/o_item.plist");
    const auto names = allCachedFrameNames();
    frost::SpriteFrameCache* frameCache = frost::SpriteFrameCache::instance();
    // The sheet is a row of 14 cells of 8 points, one for each name. The counts can be equal only
    // because no item frame name repeats.
    ASSERT_EQ(frameCache->addSheet(writeSheet("anim_items", names)), static_cast<int>(names.size()));
    for (const std::string& name : names) EXPECT_TRUE(frameCache->contains(name)) << name;

    // The copy goes straight to the sprite without a unique_ptr, because it has to last as long as
    // the sprite plays from it.
    AnimationOwner* owner = addOwner(cache()->animationForKeyCache("COIN_ZEM"));
    owner->sprite->setMotionEntryName("o_idle", false);
    std::vector<std::string> shown;
    // Finds the name by comparing the sprite's frame with the pointers that the frame cache
    // returns, so it works only while those frames stay in the cache. A frame that matches none
    // gives "?".
    auto nameShown = [&] {
        for (const std::string& name : names)
            if (frameCache->find(name) == owner->sprite->frame()) return name;
        return std::string("?");
    };
    // Taken before any update: choosing the motion already shows its first picture.
    shown.push_back(nameShown());
    // 0.2 s frames stepped by 0.13 s: 0.13, 0.26, ... 1.17; 1.30 ends the pass.
    for (int i = 0; i < 9; ++i) {
        // Called directly instead of through frames(), so the scene clock stands still and these
        // steps are the only time that passes.
        owner->sprite->updateNode(0.13f);
        shown.push_back(nameShown());
    }
    const std::string zem = "o_item_coin_zem_";
    // Time left over from a frame carries into the next. At 0.26 s picture 01 is already 0.06 s
    // old, so 0.65 s reaches 03; if the rest were dropped at each change, that step would still
    // show 02.
    EXPECT_EQ(shown, (std::vector<std::string>{zem + "00.png", zem + "00.png", zem + "01.png", zem + "01.png",
                                               zem + "02.png", zem + "03.png", zem + "03.png", zem + "04.png",
                                               zem + "05.png", zem + "05.png"}));
    // The tenth step reaches 1.30 s, past the six frames of 0.2 s that make 1.2 s. The endless
    // motion wraps to picture 00 and reports one pass end, with the index of the last frame, 5.
    owner->sprite->updateNode(0.13f);
    EXPECT_EQ(nameShown(), zem + "00.png");
    ASSERT_EQ(owner->eventsOf(ANIMATION_EVENT_PASS_END).size(), 1u);
    EXPECT_EQ(owner->eventsOf(ANIMATION_EVENT_PASS_END)[0].frameIndex, 5);
}

// The generated asset pack, when this build has made it.
std::string assetPackRoot() {
    // getenv returns null when the variable is not set, and building a path from null is
    // undefined, so that case leaves first.
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    if (!build) return "";
    const std::filesystem::path root = std::filesystem::path(build) / "assets";
    // One known sheet stands for the whole pack; without it the result is empty, which makes the
    // test below skip instead of fail.
    return std::filesystem::exists(root / "plist" / "c_tavo.plist") ? root.string() : "";
}

TEST_F(AnimationFramesTest, EveryFrameOfTheAssetPackSheetsResolves) {
    const std::string root = assetPackRoot();
    if (root.empty()) GTEST_SKIP() << "no asset pack in this build (build the asset_pack target)";
    frost::FileSystem* files = frost::FileSystem::instance();
    // The file system is shared with the other tests, so its search paths are kept here and put
    // back on the last line.
    const auto savedPaths = files->searchPaths();
    // The pack becomes the only search path, so names such as "plist/c_tavo.plist" are looked up
    // there and nowhere else.
    files->setSearchPaths({root});

    frost::SpriteFrameCache* frameCache = frost::SpriteFrameCache::instance();
    // Each sheet alone provides the frames its own descriptions name.
    for (const std::string& sheet : ResourceHelper::animatedSheetNames()) {
        SCOPED_TRACE(sheet);
        KWAnimationCache::destroyInstance();
        // Both caches are emptied for each sheet. A frame left over from an earlier sheet could
        // otherwise hide one that this sheet lacks.
        frameCache->removeAll();
        ASSERT_TRUE(ResourceHelper::parseResource(sheet));
        EXPECT_GT(frameCache->addSheet(sheet), 0);
        for (const std::string& name : allCachedFrameNames()) EXPECT_TRUE(frameCache->contains(name)) << name;
    }
    // All of them, as the loading screen does: the descriptions first, then the sheet.
    KWAnimationCache::destroyInstance();
    // The frames of the last sheet are still loaded from the loop above and would hide a failure
    // to load them again.
    frameCache->removeAll();
    for (const std::string& sheet : ResourceHelper::animatedSheetNames()) {
        ResourceHelper::parseResource(sheet);
        frameCache->addSheet(sheet);
    }
    EXPECT_EQ(cache()->descriptionCount(), 48);
    EXPECT_EQ(cache()->motionCount(), 96);
    EXPECT_EQ(cache()->frameCount(), 294);
    for (const std::string& name : allCachedFrameNames()) EXPECT_TRUE(frameCache->contains(name)) << name;

    // Every description plays its first motion on the fixed clock: a
    // motion played once and shorter than 40 frames finishes once, on its
    // last picture; an endless one never finishes.
    struct Played {
        std::string key;
        AnimationOwner* owner;
        // Points into the description given to the owner's sprite, so it can be read only as long
        // as that description lives.
        const stAnimationMotionEntry* motion;
    };
    std::vector<Played> played;
    for (const std::string& key : cache()->keys()) {
        SCOPED_TRACE(key);
        // Kept as a raw pointer, unlike the copies above: a unique_ptr would delete it at the end
        // of the round, while the sprite and the stored motion pointer are used after the loop.
        stSpriteAnimationInfo* info = cache()->animationForKeyCache(key);
        const auto& [name, motion] = *info->entries.begin();
        AnimationOwner* owner = addOwner(info);
        owner->sprite->setMotionEntryName(name, false);
        // Checked before the clock moves, so it tests the picture set by setMotionEntryName and
        // not one reached by an update.
        EXPECT_EQ(owner->sprite->frame(), frameCache->find(motion->frames[0]->name));
        EXPECT_GT(owner->sprite->contentSize().width, 0.0f);
        played.push_back({key, owner, motion.get()});
    }
    // 40 frames of 1/60 s are about 0.67 s. Each owner advances its sprite from its own update.
    frames(40);
    for (const Played& p : played) {
        SCOPED_TRACE(p.key);
        float length = 0;
        // Adds up a single pass, so the comparison below suits motions with a play limit of 1.
        for (const auto& frame : p.motion->frames) length += frame->delay;
        const size_t finishes = p.owner->eventsOf(ANIMATION_EVENT_FINISH).size();
        if (p.motion->playLimit <= 0) {
            EXPECT_EQ(finishes, 0u);
        } else if (length < 39 * FRAME) {
            // The bound is 39 frames, 0.65 s, and not 40, which leaves one frame for rounding.
            // Longer counted motions are not checked, as they may still be running.
            EXPECT_EQ(finishes, 1u);
            EXPECT_EQ(p.owner->sprite->frame(), frameCache->find(p.motion->frames.back()->name));
        }
    }
    files->setSearchPaths(savedPaths);
}

}  // namespace
}  // namespace animtest
