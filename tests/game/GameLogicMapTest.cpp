// Map streaming and spawning of the run: columns ahead of the scroll and
// removed behind it, what each placement code places, the pattern choice by
// map mode and speed level, the fever edge, chunks missing from the cache,
// hidden bridges, handed-over effects and the ghost warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RunTestSupport.h"
#include "engine/ProbSelector.h"
#include "game/EffectNode.h"
#include "game/SpawnEffectData.h"
#include "game/SpawnTags.h"

namespace {

using namespace runtest;
using nsKWEngine::GameEventDispatcher;
namespace nsEvent = nsKWEngine::nsEvent;

class GameLogicMapTest : public RunTest {
protected:
    // The cast is used without a check, so the application data must be an AppData by the time a
    // test asks for the catalogue.
    MapData* catalogue() const { return dynamic_cast<AppData*>(AppManager::getInstance()->getAppData())->getMapData(); }

    // The pattern number of the run's current pattern, or -1.
    int currentPatternNumber() const {
        // Patterns are compared by address: the run points into the catalogue and does not keep a
        // copy. While no pattern is set, nothing matches and the result is -1.
        for (int index = 0; index < catalogue()->getPatternCount(); ++index)
            if (catalogue()->getPattern(index) == logic->pattern) return index;
        return -1;
    }
    // Ends the current chunk so that the next disposeMap moves on.
    void finishChunk() const { logic->chunkColumnsLeft = 0; }
    // The state a fever start leaves the map in.
    void enterFever() const {
        logic->mapMode = MapModeFever;
        logic->pattern = nullptr;
        // The position is one before the first chunk, so that moving on to the next chunk opens
        // the new pattern at 0.
        logic->patternPosition = -1;
        logic->chunkColumnsLeft = 0;
    }
};

TEST_F(GameLogicMapTest, ColumnsArePlacedThirtyTwoFirstThenOneOrTwoUpToTheChunkEnd) {
    SKIP_WITHOUT_PACK();
    // The odd length is deliberate: it makes the chunk end in the middle of a two-column step.
    installChunk(START_MAP, flatChunk(37));
    readyRun();
    ASSERT_EQ(logic->mapMode, MapModeStart);
    std::vector<int> placed{logic->placedColumns};
    for (int call = 0; call < 5; ++call) {
        logic->disposeMap();
        placed.push_back(logic->placedColumns);
    }
    // 2 while even, the 1 left of the chunk, then 1 to make the count even.
    EXPECT_EQ(placed, (std::vector<int>{32, 34, 36, 37, 38, 40}));
    ASSERT_EQ(logic->placedPatterns.size(), 2u);
    EXPECT_EQ(logic->placedPatterns[0], START_MAP);
    // rfind with start 0 matches at the very beginning or nowhere, so comparing with 0 asks
    // whether the path starts with this text.
    EXPECT_EQ(logic->placedPatterns[1].rfind("tiled/00_", 0), 0u) << logic->placedPatterns[1];
    // The second chunk begins right after column 36, although the count was odd at that point:
    // nothing is rounded up to an even column.
    EXPECT_EQ(logic->chunkStartColumn, 37);
    EXPECT_EQ(logic->mapMode, MapModeNormal);
}

TEST_F(GameLogicMapTest, TheWorldStaysBuiltAheadAndIsRemovedBehind) {
    SKIP_WITHOUT_PACK();
    readyRun();
    // The run-in tiles and the ground of the first 32 columns.
    EXPECT_EQ(logic->groundTiles.size(), 4u + 16u);
    ASSERT_GT(stepUntil([&] { return logic->started; }, 300), 0);
    // 420 frames are 7 seconds, which at 500 points a second is about 3500 points, enough for the
    // 3000 checked at the end.
    for (int frame = 0; frame < 420; ++frame) {
        step();
        // The difference is the width already built ahead of the scroll. At least 34 columns of 24
        // points must remain, which is 816 points and so more than the 768 of the screen.
        ASSERT_GE(logic->placedColumns * COLUMN - logic->distance, 36 * COLUMN - 2 * COLUMN) << "frame " << frame;
        for (TileNode* tile : logic->groundTiles) ASSERT_GT(tile->position().x, logic->removeX) << "frame " << frame;
        // A 48-point tile spans two columns, so the first 32 columns need 16 tiles. A list that
        // kept growing past 30 would mean that passed tiles are not being removed.
        ASSERT_LT(logic->groundTiles.size(), 30u);
    }
    // Seven seconds of running went through the start chunk into others.
    EXPECT_GT(logic->distance, 3000);
    EXPECT_GE(logic->placedPatterns.size(), 2u);
    EXPECT_EQ(player()->getLife(), 1);
    EXPECT_EQ(heard->count(nsEvent::onGamePlayerDie), 0);
}

struct Placement {
    int code;
    // Tags are unique within a list but not across them: 6 is a sky tile and also an enemy. The
    // list is therefore part of what is expected.
    const char* list;  // "ground", "sky", "object", "item", "enemy", "ghost"
    int tag;
    // For the larger objects x is 480 plus half the width: code 25 is 100 wide and stands at 530.
    // The 20-point coins are centred in their 24-point column instead, at 492.
    frost::Vec2 at;  // the node's position, for an object at column 20
    frost::Size size;
};

// Column 20 starts at x 480; objects stand as the level guide draws them.
const Placement PLACEMENTS[] = {
    {4, "sky", 4, {504, 168}, {48, 48}},
    {6, "sky", 6, {504, 168}, {48, 48}},
    {8, "ground", 8, {504, 168}, {48, 48}},
    {10, "object", 10, {510, 161}, {60, 34}},
    {11, "item", 12, {492, 180}, {20, 20}},
    {14, "item", 15, {492, 180}, {20, 20}},
    {15, "item", 16, {504, 168}, {48, 48}},
    {17, "item", 17, {504, 168}, {48, 48}},
    {20, "item", 20, {504, 168}, {48, 48}},
    {21, "enemy", 6, {510, 169}, {60, 50}},
    {22, "enemy", 7, {495, 159}, {30, 30}},
    {23, "enemy", 8, {515, 199}, {70, 110}},
    {25, "enemy", 10, {530, 338}, {100, 48}},
    {26, "enemy", 11, {510, 284}, {60, 40}},
};

TEST_F(GameLogicMapTest, EachPlacementCodePlacesItsObjectAtTheObjectCentre) {
    SKIP_WITHOUT_PACK();
    for (const Placement& expected : PLACEMENTS) {
        SCOPED_TRACE("code " + std::to_string(expected.code));
        installChunk(START_MAP, flatChunkWith(expected.code, 20));
        readyRun();
        std::vector<frost::Node*> found;
        // The lists hold different node types, so the lambda is generic and gathers the matches as
        // plain nodes.
        auto collect = [&](const auto& list) {
            for (auto* node : list)
                if (node->tag() == expected.tag) found.push_back(node);
        };
        const std::string list = expected.list;
        if (list == "sky") collect(logic->skyTiles);
        if (list == "ground") collect(logic->groundTiles);
        if (list == "object") collect(logic->objectTiles);
        if (list == "item") collect(logic->items);
        if (list == "enemy") collect(logic->enemies);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_FLOAT_EQ(found[0]->position().x, expected.at.x);
        EXPECT_FLOAT_EQ(found[0]->position().y, expected.at.y);
        EXPECT_EQ(found[0]->contentSize(), expected.size);
        // Ground, sky and object tiles are kept in separate lists but share the one tile layer.
        EXPECT_EQ(found[0]->parent(), logic->getDrawLayer(list == "item"    ? nsGameDrawLayer::Item
                                                           : list == "enemy" ? nsGameDrawLayer::Enemy
                                                                             : nsGameDrawLayer::Tile));
    }
}

TEST_F(GameLogicMapTest, CoinsAreDrawnLargerThanTheyCollideAndOtherCodesPlaceNothing) {
    SKIP_WITHOUT_PACK();
    ChunkBuilder chunk(64);
    // One coin is the control that the chunk was really read. The blocks beside it carry codes 0,
    // 27 and -3, and none of them may leave a node in the lists checked below.
    chunk.ground(0, 64).cell(12, 20, 170).block(0, 22, 150).block(27, 24, 150).block(-3, 26, 150);
    installChunk(START_MAP, chunk.build());
    readyRun();
    ASSERT_EQ(logic->items.size(), 1u);
    EXPECT_FLOAT_EQ(logic->items[0]->scale(), 1.4f);
    // The scale applies to the picture alone: the coin is drawn 28 points wide (20 x 1.4) while
    // its collision rectangle stays at 20.
    EXPECT_EQ(logic->items[0]->getCollsionRect().size, frost::Size(20, 20));
    EXPECT_TRUE(logic->enemies.empty());
    EXPECT_TRUE(logic->skyTiles.empty());
    EXPECT_TRUE(logic->effects.empty());
    EXPECT_TRUE(logic->ghostEffects.empty());
}

TEST_F(GameLogicMapTest, ARandomPowerUpIsEachOfTheFourAboutAQuarterOfTheTime) {
    SKIP_WITHOUT_PACK();
    // A fixed seed makes the draws the same on each run, so the limits below cannot fail by chance
    // now and then.
    nsKWEngine::ProbSelector::seed(20240611);
    ChunkBuilder chunk(64);
    chunk.ground(0, 64);
    for (int n = 0; n < 400; ++n) chunk.block(16, 30, 150);
    installChunk(START_MAP, chunk.build());
    readyRun();
    ASSERT_EQ(logic->items.size(), 400u);
    // The loop relies on the four power-up tags being consecutive, 17 to 20.
    for (int tag = nsSpawnTag::nsItemTag::ItemMagnet; tag <= nsSpawnTag::nsItemTag::ItemCloud; ++tag) {
        const int drawn = countTag(logic->items, tag);
        // A quarter of 400 is 100, with a standard deviation of about 8.7. The limits 65 and 135
        // are thus some four deviations away, wide enough for a fair draw and narrow enough to
        // catch a wrong weight.
        EXPECT_GT(drawn, 65) << "item " << tag;
        EXPECT_LT(drawn, 135) << "item " << tag;
    }
}

TEST_F(GameLogicMapTest, APatternIsDrawnForTheMapModeAndTheSpeedLevel) {
    SKIP_WITHOUT_PACK();
    readyRun();
    EXPECT_EQ(currentPatternNumber(), 0);  // the start map, in start mode
    struct Case {
        int speedLevel;
        int low;
        int high;
        const char* set;
    };
    // The number ranges join without gaps, from 1 to 37. Level 7 expects the same range as level
    // 3, so higher levels stay with the last set.
    for (const Case& c : {Case{0, 1, 7, "tiled/00_"}, Case{1, 8, 15, "tiled/01_"}, Case{2, 16, 26, "tiled/02_"},
                          Case{3, 27, 37, "tiled/03_"}, Case{7, 27, 37, "tiled/03_"}}) {
        // The choice within a range is random, so several draws are made per level to give a wrong
        // one the chance to show.
        for (int draw = 0; draw < 8; ++draw) {
            SCOPED_TRACE("level " + std::to_string(c.speedLevel));
            logic->speedLevel = c.speedLevel;
            // Clearing the pattern and ending the chunk are both needed: with a pattern still set
            // the run would go on to its next chunk, and with columns left it would stay in the
            // current one.
            logic->pattern = nullptr;
            finishChunk();
            logic->disposeMap();
            EXPECT_EQ(logic->mapMode, MapModeNormal);
            const int number = currentPatternNumber();
            EXPECT_GE(number, c.low);
            EXPECT_LE(number, c.high);
            // Patterns 6 and 7 open with a set-00 chunk too; every pattern of
            // a level opens with a chunk of its set.
            EXPECT_EQ(logic->placedPatterns.back().rfind(c.set, 0), 0u) << logic->placedPatterns.back();
        }
    }
}

TEST_F(GameLogicMapTest, APatternIsPlayedChunkAfterChunkBeforeTheNextIsDrawn) {
    SKIP_WITHOUT_PACK();
    // Chunks of 4 columns are used up in a few calls, so a whole pattern goes by quickly.
    installNormalChunks(flatChunk(4));
    readyRun();
    finishChunk();
    logic->disposeMap();
    const stMapPattern* first = logic->pattern;
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(logic->patternPosition, 0);
    // The pattern's first chunk has just been logged, so it is the last entry. With begin 1 and a
    // length of 3, the loop below runs until there are 5 entries: the start chunk, the three of
    // the pattern and the first of the next one.
    const std::size_t begin = logic->placedPatterns.size() - 1;
    const std::size_t length = first->indexes.size();
    // Every chunk of the pattern, in order; then a pattern drawn anew.
    while (logic->placedPatterns.size() < begin + length + 1) logic->disposeMap();
    EXPECT_EQ(logic->patternPosition, 0);
    // The copy stops before the last entry, which already belongs to the newly drawn pattern.
    const std::vector<std::string> placed(logic->placedPatterns.begin() + static_cast<std::ptrdiff_t>(begin),
                                          logic->placedPatterns.begin() + static_cast<std::ptrdiff_t>(begin + length));
    std::vector<std::string> expected;
    for (int index : first->indexes) expected.push_back(MapData::getMapPath(index));
    EXPECT_EQ(placed, expected);
}

TEST_F(GameLogicMapTest, AFeverPatternRunsFromItsLeadInToItsBackAndEndsTheFever) {
    SKIP_WITHOUT_PACK();
    installNormalChunks(flatChunk(4));
    readyRun();
    enterFever();
    logic->disposeMap();
    const int number = currentPatternNumber();
    EXPECT_GE(number, 38);
    EXPECT_LE(number, 42);
    EXPECT_EQ(heard->count(nsEvent::onGameFeverEnd), 0);
    // The number of calls is limited so that a fever that never ends fails the check below and
    // does not hang the test.
    for (int call = 0; call < 60 && heard->count(nsEvent::onGameFeverEnd) == 0; ++call) logic->disposeMap();
    ASSERT_EQ(heard->count(nsEvent::onGameFeverEnd), 1);
    // The run's fever-end handler went back to normal patterns at once.
    EXPECT_EQ(logic->mapMode, MapModeNormal);
    const std::vector<std::string>& placed = logic->placedPatterns;
    const auto back = std::find(placed.begin(), placed.end(), "tiled/fever_back.tmx");
    ASSERT_NE(back, placed.end());
    // The call that ends the fever also opens a normal chunk, so the fever's back is the last
    // entry but one.
    EXPECT_EQ(back + 2, placed.end()) << "one normal chunk follows the fever's back";
    EXPECT_EQ(placed.back().rfind("tiled/00_", 0), 0u) << placed.back();
}

struct FeverEdge {
    int type;
    float y;
    std::vector<std::pair<int, frost::Vec2>> added;  // type, position
};

TEST_F(GameLogicMapTest, EnteringAFeverClosesTheGroundAfterTheLastTile) {
    SKIP_WITHOUT_PACK();
    // An open row is continued to its closing type, 48 points per tile: type 1 at x 300 gets a 2
    // at 348 and a 3 at 396. At y 12 types 2 and 3 also get a bridge of 7, 8 and 9, raised by 60
    // to y 72. Type 3 at y 60 is already closed, and type 1 at y 12 adds nothing.
    const std::vector<FeverEdge> cases = {
        {1, 60, {{2, {348, 60}}, {3, {396, 60}}}},
        {2, 60, {{3, {348, 60}}}},
        {7, 60, {{8, {348, 120}}, {9, {396, 120}}}},
        {2, 12, {{3, {348, 12}}, {7, {396, 72}}, {8, {444, 72}}, {9, {492, 72}}}},
        {3, 12, {{7, {348, 72}}, {8, {396, 72}}, {9, {444, 72}}}},
        {8, 12, {{9, {348, 72}}}},
        {3, 60, {}},
        {1, 12, {}},
    };
    for (const FeverEdge& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " at y " + std::to_string(c.y));
        readyRun();
        // The ground is cleared first so that the tile spawned next is both the first and the last
        // one, whatever the start had built.
        logic->groundTileDestory();
        logic->spawnTile({300, c.y}, c.type);
        const int placedBefore = logic->placedColumns;
        enterFever();
        logic->disposeMap();
        // The closing tiles come right after the last tile, before the lead-in's ground.
        ASSERT_GE(logic->groundTiles.size(), 1 + c.added.size());
        for (std::size_t k = 0; k < c.added.size(); ++k) {
            // Index 0 is the tile the test spawned itself, hence the + 1.
            const TileNode* tile = logic->groundTiles[k + 1];
            EXPECT_EQ(tile->getTileType(), c.added[k].first);
            EXPECT_EQ(tile->position(), c.added[k].second);
        }
        // A closing tile uses up two columns, so four of them move the start of the lead-in chunk
        // on by 8.
        EXPECT_EQ(logic->chunkStartColumn, placedBefore + 2 * static_cast<int>(c.added.size()));
    }
}

TEST_F(GameLogicMapTest, AChunkMissingFromTheCacheIsSkippedWithoutStoppingTheRun) {
    SKIP_WITHOUT_PACK();
    // The chunk has to go before the start, which is when the run first asks for it.
    removeChunk(START_MAP);
    ASSERT_TRUE(startRun());
    ASSERT_FALSE(logic->placedPatterns.empty());
    EXPECT_EQ(logic->placedPatterns[0].rfind("tiled/00_", 0), 0u) << logic->placedPatterns[0];
    EXPECT_GE(logic->placedColumns, 32);
    step(120);
    EXPECT_EQ(heard->count(nsEvent::onGamePlayerDie), 0);
}

TEST_F(GameLogicMapTest, AnEmptyMapCachePlacesNothingAndTheRunStillEnds) {
    SKIP_WITHOUT_PACK();
    TiledManager::getInstance()->removeAllMapInfo();
    readyRun();
    EXPECT_EQ(logic->placedColumns, 0);
    EXPECT_TRUE(logic->placedPatterns.empty());
    ASSERT_NE(player(), nullptr);
    // Without a chunk there is no ground at all: the player falls off the
    // bottom and the fall is reported once.
    step(90);
    EXPECT_EQ(heard->count(nsEvent::onGamePlayerDie), 1);
}

TEST_F(GameLogicMapTest, HiddenBridgesShowWhileThePlayerFliesOrOnTheEvent) {
    SKIP_WITHOUT_PACK();
    ASSERT_TRUE(startRun());
    // Types 7 to 9 are bridges. Placed while the player is on foot, this one starts hidden.
    TileNode* onFoot = logic->spawnTile({600, 300}, 8);
    ASSERT_NE(onFoot, nullptr);
    EXPECT_FALSE(onFoot->isVisible());
    player()->pickUpItem(nsSpawnTag::nsItemTag::ItemFly);
    ASSERT_TRUE(player()->isFlying());
    EXPECT_TRUE(onFoot->isVisible()) << "a flight start shows the bridges already placed";
    TileNode* inFlight = logic->spawnTile({650, 300}, 9);
    EXPECT_TRUE(inFlight->isVisible());

    // The event reaches bridges already placed, and its flag decides alone: 0 hides them even
    // though the player is still flying.
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onTransTileVisible, nsKWEngine::KWEvent::flagData(0));
    EXPECT_FALSE(onFoot->isVisible());
    EXPECT_FALSE(inFlight->isVisible());
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onTransTileVisible, nsKWEngine::KWEvent::flagData(1));
    EXPECT_TRUE(onFoot->isVisible());
}

TEST_F(GameLogicMapTest, AHandedOverEffectIsSpawnedAndItsRecordFreed) {
    SKIP_WITHOUT_PACK();
    readyRun();
    // Effects left from getting ready are removed, so that indexes 0 and 1 below are the two
    // handed over here.
    logic->effectDestory();
    // Ownership of the record goes with the event: the run frees it after spawning, so the test
    // must neither keep the pointer nor delete it.
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameEventSpawnEffect, new stSpawnEffectData{100, 200, 22});
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameEventSpawnEffect, new stSpawnEffectData{50, 60, 26});
    ASSERT_EQ(logic->effects.size(), 2u);
    const EffectNode* dust = logic->effects[0];
    EXPECT_EQ(dust->tag(), 22);
    EXPECT_EQ(dust->position(), frost::Vec2(100, 200));
    EXPECT_TRUE(dust->isPhysicsEnabled());
    EXPECT_FALSE(dust->isGravityEnabled());
    // Effect 22 drifts left at a constant speed, which is why it has physics but no gravity.
    // Effect 26 stays without physics.
    EXPECT_EQ(dust->getVelocity(), frost::Vec2(-60, 0));
    EXPECT_FALSE(logic->effects[1]->isPhysicsEnabled());
    EXPECT_EQ(logic->effects[1]->parent(), logic->getDrawLayer(nsGameDrawLayer::Effect));
}

TEST_F(GameLogicMapTest, AGhostWarningHoldsForOneScreenOfScrollThenTheGhostComes) {
    SKIP_WITHOUT_PACK();
    ASSERT_TRUE(startRun());
    logic->enemyAllDestory(false, false);
    // One warning, at the first column of a chunk longer than the test runs.
    ChunkBuilder warning(200);
    // The object is 48 points square with its lower edge at 144, so its centre is at y 168, the
    // height both warning effects are expected at. 200 columns are 4800 points, far more than the
    // test scrolls.
    warning.ground(0, 200).object(24, 0, 144, 48, 48);
    installNormalChunks(warning.build());
    finishChunk();
    logic->disposeMap();
    ASSERT_EQ(logic->ghostEffects.size(), 2u);
    const EffectNode* line = logic->ghostEffects[0];
    const EffectNode* symbol = logic->ghostEffects[1];
    EXPECT_EQ(line->tag(), 34);
    EXPECT_EQ(line->position(), frost::Vec2(384, 168));
    EXPECT_EQ(line->opacity(), 150);
    EXPECT_EQ(symbol->tag(), 35);
    EXPECT_EQ(symbol->position(), frost::Vec2(768, 168));
    // The symbol is pinned to the right edge of the screen and does not scroll away with the world
    // while the warning lasts.
    EXPECT_FALSE(symbol->isFollowWorld());
    EXPECT_EQ(symbol->parent(), logic->getDrawLayer(nsGameDrawLayer::GhostEffect));

    // 768 points at the level-0 scroll of 500 points per second: 1.536 s.
    const int frames = stepUntil([&] { return logic->ghostEffects.empty(); }, 200);
    // 1.536 seconds at 60 frames a second are 92.16 frames.
    EXPECT_NEAR(frames, 92, 2);
    ASSERT_EQ(countTag(logic->enemies, nsSpawnTag::nsEnemyTag::EnemyGhost), 1);
    const EnemyNode* ghost = logic->enemies.back();
    // The ghost flies at 600 points a second, faster than the scroll of 500.
    EXPECT_EQ(ghost->getVelocity(), frost::Vec2(-600, 0));
    EXPECT_FALSE(ghost->isGravityEnabled());
}

TEST_F(GameLogicMapTest, ReadyPlacesTheSceneryCloudsAndRemovalEmptiesEveryList) {
    SKIP_WITHOUT_PACK();
    readyRun();
    EXPECT_GE(logic->farClouds.size(), 3u);
    EXPECT_LE(logic->farClouds.size(), 6u);
    EXPECT_GE(logic->nearClouds.size(), 2u);
    EXPECT_LE(logic->nearClouds.size(), 6u);
    for (const stSceneryCloud& cloud : logic->farClouds) {
        EXPECT_GE(cloud.sprite->position().x, 860 - 768);
        // The clouds are not at fixed places, so ranges are checked: here x from 92 to 760, which
        // is within the 768-point screen.
        EXPECT_LE(cloud.sprite->position().x, 860 - 100);
        EXPECT_GE(cloud.sprite->position().y, 360);
        EXPECT_GE(cloud.driftSpeed, 10);
        EXPECT_LE(cloud.driftSpeed, 50);
    }
    EXPECT_GE(logic->cloudCountdown, 300);
    EXPECT_LE(logic->cloudCountdown, 768);

    logic->allDestory();
    // The layers are looked at as well as the lists, because a node dropped from its list could
    // still hang in its layer and go on being drawn.
    for (int index : {nsGameDrawLayer::FarCloud, nsGameDrawLayer::NearCloud, nsGameDrawLayer::Tile,
                      nsGameDrawLayer::Item, nsGameDrawLayer::Enemy, nsGameDrawLayer::Player})
        EXPECT_TRUE(logic->getDrawLayer(index)->children().empty()) << "layer " << index;
    EXPECT_EQ(player(), nullptr);
    EXPECT_TRUE(logic->groundTiles.empty());
}

}  // namespace
