#pragma once
// The run fixture: a headless GameLogic on the fixed 1/60 s clock.
//
// RunTest (a PlayerTest, so the asset pack's sheets and the character table
// are loaded) builds what the game layer gives a run: a layer node with the
// twelve drawing layers (tag = z-order = nsGameDrawLayer), the application
// data with fresh user data whose selected character is Tavo (useCharacter
// picks another before the run is readied), and a map cache holding
// hand-made chunks built in code: every catalogue path holds a flat chunk
// until a test installs its own (installChunk, installNormalChunks).
// Chunks go through the real cache: they are written as binary map files
// into a scratch folder and read with TiledManager::readMAP.
//
//   readyRun()   "onGameReady": the run is readied, the start chunk placed,
//                the player spawned at (-100, 380); nothing moves yet.
//   startRun()   readyRun(), then frames until the player has walked in and
//                "onGameStart" set `started` (false if it never does).
//   step(n)      n frames: GameLogic::updateLogic(1/60) as the game layer
//                calls it, then one engine frame (actions, the flight).
//   tap()        a touch began and ended, through the run.
//   heard        names (and pick-up tags, tile flags) of the run's events.
//
// Chunk coordinates are points with the chunk origin at the bottom-left,
// 24-point columns, 48 x 168 ground tiles whose top is the surface (144 for
// the base surface). The start chunk's origin is screen x 0 when a run is
// readied, so chunk x is screen x until the world scrolls.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "PlayerTestSupport.h"
#include "data/UniqueCode.h"
#include "data/UserData.h"
#include "data/UserRecords.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "frost/core/Node.h"
#include "frost/io/FileSystem.h"
#include "game/EffectNode.h"
#include "game/EnemyNode.h"
#include "game/GameLogic.h"
#include "game/ItemNode.h"
#include "game/MoveSprite.h"
#include "game/PlayerNode.h"
#include "game/TileNode.h"
#include "map/MapData.h"
#include "map/MapFile.h"
#include "map/MapInfo.h"
#include "map/TiledManager.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"

namespace runtest {

using worldtest::FRAME;

inline constexpr float BASE_SURFACE = 144;   // top of the base ground (points)
inline constexpr float COLUMN = 24;          // points per map column
inline constexpr const char* START_MAP = "tiled/startmap.tmx";

// A chunk built object by object.
class ChunkBuilder {
public:
    explicit ChunkBuilder(int columns) { info.reset(columns, 20, COLUMN, COLUMN); }

    // An object of placement code `code` with its bottom-left corner at (x, y).
    ChunkBuilder& object(int code, float x, float y, float width, float height) {
        info.addObject({x, y, width, height, code});
        return *this;
    }
    // Middle ground tiles (code 2) with their top at `surface`, one per two
    // columns from column `first` up to (not including) column `end`.
    ChunkBuilder& ground(int first, int end, float surface = BASE_SURFACE) {
        for (int column = first; column < end; column += 2)
            object(2, column * COLUMN, surface - 168, 48, 168);
        return *this;
    }
    // A 24 x 24 object (coin codes 11-14) at a column, its bottom at `bottom`.
    ChunkBuilder& cell(int code, int column, float bottom) { return object(code, column * COLUMN, bottom, 24, 24); }
    // A 48 x 48 object (snow coin, power-ups, platforms, bridges) at a column.
    ChunkBuilder& block(int code, int column, float bottom) { return object(code, column * COLUMN, bottom, 48, 48); }

    stMapInfo build() const { return info; }

    stMapInfo info;
};

// Flat base ground over every column.
inline stMapInfo flatChunk(int columns = 64) { return ChunkBuilder(columns).ground(0, columns).build(); }

// Flat ground with no ground in columns [gapFirst, gapEnd).
inline stMapInfo gapChunk(int columns, int gapFirst, int gapEnd) {
    return ChunkBuilder(columns).ground(0, gapFirst).ground(gapEnd, columns).build();
}

// Flat ground with one object of `code` drawn as the level guide draws it
// (standing on the base surface, or at running height for coins).
inline stMapInfo flatChunkWith(int code, int column, int columns = 64) {
    ChunkBuilder chunk(columns);
    chunk.ground(0, columns);
    const float x = column * COLUMN;
    switch (code) {
        case 10: chunk.object(code, x, BASE_SURFACE + 30, 60, 34); break;          // spring
        case 11: case 12: case 13: case 14: chunk.cell(code, column, BASE_SURFACE + 24); break;
        case 21: chunk.object(code, x, BASE_SURFACE + 24, 60, 50); break;          // oak
        case 22: chunk.object(code, x, BASE_SURFACE + 24, 30, 30); break;          // thorn
        case 23: chunk.object(code, x, BASE_SURFACE + 18, 70, 110); break;         // tower
        case 25: chunk.object(code, x, BASE_SURFACE + 170, 100, 48); break;        // cloud, high up
        case 26: chunk.object(code, x, BASE_SURFACE + 120, 60, 40); break;         // fly, head height
        default: chunk.block(code, column, BASE_SURFACE); break;                   // 15-20, 24, tiles
    }
    return chunk.build();
}

// Remembers the run's events by name, with the pick-up tags and the
// hidden-bridge flags. It reads no byte-array payload, so it never takes a
// value from a listener after it.
class RunRecorder : public frost::Object {
public:
    static constexpr const char* const NAMES[] = {
        nsKWEngine::nsEvent::onGameStart,       nsKWEngine::nsEvent::onGamePlayerDie,
        nsKWEngine::nsEvent::onGameOver,        nsKWEngine::nsEvent::onGamePickUpItem,
        nsKWEngine::nsEvent::onTransTileVisible, nsKWEngine::nsEvent::onGameFlyStart,
        nsKWEngine::nsEvent::onGameFlyEnd,      nsKWEngine::nsEvent::onGameShieldEffect,
        nsKWEngine::nsEvent::onGameFeverStart,  nsKWEngine::nsEvent::onGameFeverEnd,
        nsKWEngine::nsEvent::onGameUIUpdateScore};

    void listen() {
        for (const char* name : NAMES)
            nsKWEngine::GameEventDispatcher::getInstance()->addEventListener(name, this, &RunRecorder::onEvent);
    }
    void stop() {
        if (nsKWEngine::GameEventDispatcher::hasInstance())
            nsKWEngine::GameEventDispatcher::getInstance()->removeEventListener(this);
    }
    void onEvent(nsKWEngine::KWEvent* event) {
        names.push_back(event->getName());
        if (event->getName() == nsKWEngine::nsEvent::onGamePickUpItem && event->getData())
            pickedUp.push_back(*static_cast<int32_t*>(event->getData()));
        if (event->getName() == nsKWEngine::nsEvent::onTransTileVisible)
            tileFlags.push_back(static_cast<int>(event->getFlag()));
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& seen : names) n += seen == name;
        return n;
    }
    void clear() {
        names.clear();
        pickedUp.clear();
        tileFlags.clear();
    }

    std::vector<std::string> names;
    std::vector<int> pickedUp;
    std::vector<int> tileFlags;
};

class RunTest : public worldtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The player fixture's recorder frees spawn records and reads speed
        // payloads, which the run's own handlers need: it stays out.
        recorder->stop();
        if (!havePack()) return;

        scratch = std::filesystem::temp_directory_path() /
                  ("flurrio-run-" + std::to_string(::getpid()) + "-" + std::to_string(++scratchSerial()));
        std::filesystem::create_directories(scratch / "map");
        frost::FileSystem* files = frost::FileSystem::instance();
        savedWritablePath = files->writablePath();
        files->setSearchPaths({scratch.string(), packRoot});
        files->setWritablePath(scratch.string() + "/");

        auto* app = new AppData();
        AppManager::getInstance()->setAppData(app);
        useCharacter(nsUniqueCode::CharacterTavo);

        TiledManager::getInstance()->removeAllMapInfo();
        installChunk(START_MAP, flatChunk(64));
        installNormalChunks(flatChunk(48));

        gameLayer = frost::Node::create();
        scene->addChild(gameLayer);
        logic = new GameLogic();
        for (int index = 0; index < nsGameDrawLayer::Count; ++index) {
            frost::Node* layer = frost::Node::create();
            gameLayer->addChild(layer, index, index);
            logic->setDrawLayer(index, layer);
        }
        logic->init();
        heard = new RunRecorder();
        heard->listen();
    }

    void TearDown() override {
        if (heard) {
            heard->stop();
            heard->release();
            heard = nullptr;
        }
        if (logic) {
            logic->release();
            logic = nullptr;
        }
        if (havePack()) {
            TiledManager::getInstance()->removeAllMapInfo();
            AppManager::destroyInstance();
            frost::FileSystem::instance()->setWritablePath(savedWritablePath);
            std::error_code ignored;
            std::filesystem::remove_all(scratch, ignored);
        }
        PlayerTest::TearDown();
    }

    // ---- the world ----
    // Puts the chunk into the map cache under the TMX path, replacing what
    // was there (not the chunk a run is streaming: its entry would go).
    void installChunk(const std::string& tmxPath, const stMapInfo& chunk) {
        nsKWEngine::KWByteArray bytes;
        MapFile::write(chunk, bytes);
        std::string raw(bytes.readableBytes(), '\0');
        bytes.readBytes(raw.data(), static_cast<uint32_t>(raw.size()));
        std::ofstream(scratch / MapFile::nameFor(tmxPath), std::ios::binary) << raw;
        TiledManager::getInstance()->removeMapInfo(tmxPath);
        TiledManager::getInstance()->readMAP(tmxPath);
    }
    // The same chunk under every catalogue path but the start map's.
    void installNormalChunks(const stMapInfo& chunk) {
        for (int index = 1; index < MapData::MAP_COUNT; ++index) installChunk(MapData::getMapPath(index), chunk);
    }
    void removeChunk(const std::string& tmxPath) { TiledManager::getInstance()->removeMapInfo(tmxPath); }

    // ---- the user ----
    static UserData* user() {
        auto* app = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
        return app ? app->getUserData() : nullptr;
    }
    // The character of the next run (owned at level 1 when it was not owned).
    static void useCharacter(int characterId) {
        UserData* data = user();
        data->getUserStatus()->selectedCharacter = characterId;
        if (!data->getUserPossession()->findCharacter(characterId))
            data->getUserPossession()->addCharacter(characterId, 1);
    }
    // n boosters of a possession code (5003 shield, 5004 last spurt, 5006 start dash).
    static void giveBooster(int code, int n) { user()->addItem(code, n); }

    // ---- running ----
    void readyRun() { nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onGameReady); }
    bool startRun(int limit = 600) {
        readyRun();
        for (int i = 0; i < limit && !logic->started; ++i) step();
        return logic->started;
    }
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            logic->updateLogic(FRAME);
            runner()->runFrame(FRAME);
        }
    }
    // Frames until `done` holds (at most `limit`); the number run, or -1.
    template <typename Done>
    int stepUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            step();
        }
        return done() ? limit : -1;
    }
    void tap() {
        logic->touchBegan();
        logic->touchEnded();
    }

    // ---- reading ----
    PlayerNode* player() const { return logic->player; }
    // Nodes of a list whose node tag (spawn tag or tile type) is `tag`.
    template <typename Node>
    static int countTag(const std::vector<Node*>& list, int tag) {
        int n = 0;
        for (const Node* node : list) n += node->tag() == tag;
        return n;
    }
    int itemCount(int itemTag) const { return logic->itemCounts[static_cast<std::size_t>(itemTag - 12)]; }
    int killCount(int enemyTag) const {
        return logic->enemyKillsByKind[static_cast<std::size_t>(enemyTag - 6)];
    }
    // The player's feet (bottom of its collision rectangle).
    float playerBottom() const { return player()->getCollsionRect().origin.y; }
    // Holds the player still in the air at (x, y): gravity off, no speed.
    void holdPlayer(frost::Vec2 at) const {
        player()->setPosition(at);
        player()->setPrevPosition(at);
        player()->setGravityEnabled(false);
        player()->setVelocity({0, 0});
    }

    GameLogic* logic = nullptr;      // owned here, as the game layer owns it
    frost::Node* gameLayer = nullptr;  // on the running scene
    RunRecorder* heard = nullptr;
    std::filesystem::path scratch;
    std::string savedWritablePath;

private:
    static int& scratchSerial() {
        static int serial = 0;
        return serial;
    }
};

}  // namespace runtest
