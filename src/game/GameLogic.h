#pragma once
// The run controller: the one object that runs a run. It keeps the run's
// settings and state, builds the world from the map chunks column by column
// (GameLogicMap.cpp), tests the player against the world (GameLogicCollision.cpp),
// advances everything once per frame and ends the run (GameLogicUpdate.cpp),
// and readies, starts and wires the run to its events (GameLogic.cpp).
//
// The game layer creates it, hands it the twelve drawing layers and calls
// init() once; each "onGameReady" readies a new run in the same object.
// Everything runs on the main thread; the frame update is driven by the game
// layer with dt capped at 0.1 s, so headless runs on the fixed 1/60 s clock
// are reproducible frame by frame.
//
// Units: points of the 768 x 480 design space (y up), seconds, points per
// second. One meter of run distance is 48 points.
//
// Object lists hold plain pointers to nodes that their drawing layer owns
// (the node is a child of the layer). A list entry is valid while its node is
// on its layer, so every removal takes the node out of its list and off its
// layer together, with cleanup.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/KWEvent.h"
#include "engine/KWObject.h"
#include "frost/base/Geometry.h"
#include "map/MapData.h"

namespace frost {
class Node;
class Sprite;
}  // namespace frost
namespace nsKWEngine {
class KWByteArray;
}
struct stCharacterData;
struct stCharAbility;
struct stMapInfo;
struct stMapObjectInfo;
class UserData;
class PlayerNode;
class EnemyNode;
class ItemNode;
class EffectNode;
class TileNode;
class MoveSprite;

// The drawing layers of the run world, back to front: index = node tag =
// z-order inside the game layer.
namespace nsGameDrawLayer {
enum _enDrawLayer {
    Sky = 0,
    FarCloud = 1,
    FarMountain = 2,
    NearCloud = 3,
    NearMountain = 4,
    Tree = 5,  // nothing is placed on it
    Tile = 6,
    Enemy = 7,
    Player = 8,
    Item = 9,
    Effect = 10,
    GhostEffect = 11,
    Count = 12,
};
}  // namespace nsGameDrawLayer

// A scenery cloud and how fast it drifts on its own (points per second).
struct stSceneryCloud {
    MoveSprite* sprite = nullptr;  // owned by its cloud layer
    float driftSpeed = 0;
};

class GameLogic : public nsKWEngine::KWObject {
public:
    // ---- fixed figures of a run ----
    static constexpr float POINTS_PER_METER = 48.0f;
    static constexpr int METERS_PER_SPEED_LEVEL = 300;
    static constexpr int MAX_SPEED_LEVEL = 5;      // levels stay below it
    static constexpr int FEVER_SPEED_LEVEL = 10;   // stepToSpeed(10) = 730
    static constexpr float SCROLL_SLACK = 30.0f;   // the world scrolls this much slower than the player runs
    static constexpr float START_GROUND_Y = 144.0f;  // the walk-in speeds up once the feet are this low
    static constexpr float MAX_FRAME_TIME = 0.1f;  // seconds; longer frames are cut to this
    static constexpr float MIN_STOP_DECELERATION = 300.0f;  // points per second squared, after a death
    static constexpr int POINTS_PER_METER_SCORE = 10;
    static constexpr int POINTS_PER_ENEMY = 15;
    static constexpr int ITEM_COUNT_KINDS = 9;    // item tags 12-20
    static constexpr int ENEMY_KILL_KINDS = 6;    // enemy tags 6-11
    static constexpr int FIRST_ITEM_TAG = 12;
    static constexpr int FIRST_ENEMY_TAG = 6;
    static constexpr int COIN_KINDS = 5;          // item tags 12-16
    static constexpr int FALLBACK_CHARACTER = 1000;
    static constexpr int SLOT_START_DASH = 0;
    static constexpr int SLOT_LAST_SPURT = 1;
    static constexpr int SLOT_SHIELD = 2;
    // Possession codes of the pre-run boosters.
    static constexpr int ITEM_CODE_START_DASH = 5006;
    static constexpr int ITEM_CODE_LAST_SPURT = 5004;
    static constexpr int ITEM_CODE_SHIELD = 5003;
    // Where the player enters the world (points).
    static constexpr float PLAYER_SPAWN_X = -100.0f;
    static constexpr float PLAYER_SPAWN_Y = 380.0f;
    // What a run-over screen waits before the next step when the result
    // window cannot be shown (seconds).
    static constexpr float RUN_OVER_FALLBACK_DELAY = 2.0f;

    // Settings and lists empty; no layers yet.
    GameLogic();
    // Unregisters every handler, removes everything, stops the music.
    ~GameLogic() override;
    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    // ---- set-up by the game layer (or a test) ----
    // The node of drawing layer `index` (nsGameDrawLayer); null clears it.
    void setDrawLayer(int index, frost::Node* layer);
    frost::Node* getDrawLayer(int index) const;
    // The fixed background, then the event handlers. Call once, after the
    // drawing layers are set.
    void init();
    void registerEventListener();
    void removeEventListener();

    // ---- run operations ----
    // Spends the potion and the boosters, resets the run state, builds the
    // start chunk, spawns the player and the scenery. False (logged) when no
    // run can be readied (no user data or no character).
    bool ready();
    // The player runs at the speed of its character's level.
    void start();
    void stop();
    // Touches reach the player only while the run moves and it is alive;
    // touchBegan also not while the application is paused.
    void touchBegan();
    void touchEnded();
    void touchCancelled();
    bool getFlyMode() const;
    bool getGiantMode() const;
    bool getZombieMode() const;
    bool getMagnetMode() const;
    // Removes every world object (no counting, no effects).
    void allDestory();

    // ---- frame update, speed and power modes (GameLogicUpdate.cpp) ----
    // One frame of the run; dt in seconds (the caller caps it at 0.1).
    void updateLogic(float dt);
    // Asks for the speed level that `meters` earns, below the cap.
    void checkSpeedUp(unsigned meters);
    // A hit (fellOff false) or a fall off the screen (true).
    void playerDieEvent(bool fellOff);
    // Final score = enemyKills * 15 + meters * 10 + score.
    uint32_t finalScore() const;
    // The end of the run: records, quests, gold, experience, saves; fills
    // the result record (14 values, see the result window).
    void gameOverBookkeeping(nsKWEngine::KWByteArray& result);

    // ---- event handlers ----
    void AppEnterBackgroundHandler(nsKWEngine::KWEvent* event);
    void gameReadyHandler(nsKWEngine::KWEvent* event);
    void gameStartHandler(nsKWEngine::KWEvent* event);
    void gameInQuestCompleteHandler(nsKWEngine::KWEvent* event);
    void gamePlayerDieHandler(nsKWEngine::KWEvent* event);
    void gameOverHandler(nsKWEngine::KWEvent* event);
    void gameFlyStartHandler(nsKWEngine::KWEvent* event);
    void gameFlyEndHandler(nsKWEngine::KWEvent* event);
    void gameFeverStartHandler(nsKWEngine::KWEvent* event);
    void gameFeverEndHandler(nsKWEngine::KWEvent* event);
    void gameChangePlayerSpeedHandler(nsKWEngine::KWEvent* event);

    // ---- map streaming and spawning (GameLogicMap.cpp) ----
    // Places the next columns of the current chunk (32 on the first call of
    // a run, then 1 or 2), moving on through the pattern and map modes.
    void disposeMap();
    void undisposeMap();
    void disposeFeverMap();
    // Create, configure, add to the drawing layer and register in the list;
    // null when nothing is placed.
    TileNode* spawnTile(const frost::Vec2& pos, int type);
    ItemNode* spawnItem(const frost::Vec2& pos, int tag);
    EnemyNode* spawnEnemy(const frost::Vec2& pos, int tag);
    EffectNode* spawnEffect(const frost::Vec2& pos, int tag);
    // Nothing (null) when a player exists already.
    PlayerNode* spawnPlayer(const frost::Vec2& pos, stCharacterData* data, stCharAbility* ability);
    PlayerNode* spawnPlayer(const frost::Vec2& pos, int playerTag);
    // Scenery clouds at `offset` + (860, random height).
    void spawnFarCloud(const frost::Vec2& offset);
    void spawnNearCloud(const frost::Vec2& offset);
    void resetSpawnFarCloud();
    void resetpSpawnNearCloud();
    // Shows or hides the hidden bridges (ground tiles of types 7-9).
    void setTransTileVisible(bool show);
    void gameInTransTileVisibleHandler(nsKWEngine::KWEvent* event);
    // Spawns the handed-over stSpawnEffectData, then frees it.
    void gameSpawnEffectHandler(nsKWEngine::KWEvent* event);
    void farCloudDestory();
    void nearCloudDestory();
    void skyTileDestory();
    void groundTileDestory();
    void objectTileDestory();
    void effectDestory();
    void ghostEffectDestory();
    void playerDestory();

private:
    // The next chunk of the pattern (drawing patterns as needed); chunks
    // missing from the map cache are skipped. False when none can be had.
    bool moveToNextChunk();
    void stepMapMode();
    bool drawPattern();
    static MapData* mapCatalogue();
    // The tiles that finish the ground before a fever pattern starts.
    void closeGroundForFever();
    void placeMapObject(const stMapObjectInfo& object, float originX);
    void spawnGhostWarning(float centreY);
    static void holdFirstFrame(EffectNode* effect, float seconds);

public:

    // ---- collisions and pick-ups (GameLogicCollision.cpp) ----
    // The player against items, enemies and tiles, after the world moved.
    void updateCollsion(float dt);
    // Pick-up points for coins; "onGameUIUpdateScore".
    void gamePickUpItemHandler(nsKWEngine::KWEvent* event);
    // Removes an item / an enemy (not from its list: callers erase first).
    void itemDestory(ItemNode* item, bool collected, bool withEffect);
    void itemAllDestory(bool collected, bool withEffect);
    void enemyDestory(EnemyNode* enemy, bool counted, bool withEffect);
    void enemyAllDestory(bool counted, bool withEffect);

private:
    enum class EnemyContact { None, Stomp, Bump, Hit };
    void collideItems();
    void collideEnemies();
    void collideTiles();
    void collideGround(TileNode* tile);
    EnemyContact contactWith(EnemyNode* enemy, const frost::Rect& body, const frost::Rect& hit);
    EnemyContact contactWithFly(const frost::Rect& body, const frost::Rect& hit);
    void stompEnemyAt(std::size_t index, const frost::Rect& hit);
    void bumpEnemyAt(std::size_t index, const frost::Rect& hit);
    void removeEnemyAt(std::size_t index);
    // The player's bottom corners went through the surface's top edge
    // between its previous and its current place.
    bool crossesTopEdge(const frost::Rect& surface) const;
    void landOn(const frost::Rect& surface);

public:

    // ---- settings (the game layer's values) ----
    float columnWidth = 24.0f;  // points per map column
    int columnsAhead = 32;      // columns kept built ahead of the scroll
    float scrollSpeed = 10.0f;  // points per second the world moves left
    float removeX = -200.0f;    // objects at or left of this x are removed
    int startColumn = 6;        // the player stays at x <= startColumn * columnWidth

    // ---- run state (reset by ready) ----
    int speedLevel = 0;
    int baseSpeedLevel = 0;
    int maxSpeedLevel = MAX_SPEED_LEVEL;
    uint32_t score = 0;  // pick-up points
    double playTime = 0;  // seconds
    int enemyKills = 0;
    std::array<int, ITEM_COUNT_KINDS> itemCounts{};        // by item tag 12-20
    std::array<int, ENEMY_KILL_KINDS> enemyKillsByKind{};  // by enemy tag 6-11
    double distance = 0;  // points scrolled
    uint32_t meters = 0;  // distance / 48, truncated
    int placedColumns = 0;
    int chunkStartColumn = 0;
    int chunkColumnsLeft = 0;
    int patternPosition = -1;
    int patternLength = 0;
    stMapPattern* pattern = nullptr;  // owned by the map catalogue
    stMapInfo* chunk = nullptr;       // owned by the map cache
    _enMapMode mapMode = MapModeNone;
    bool started = false;
    bool screenOutHandled = false;
    bool startDash = false;
    bool lastSpurtItem = false;
    bool shield = false;
    bool feverPending = false;
    bool gameOverPending = false;
    bool gameOverReported = false;  // "onGameOver" went out for this run
    float cloudCountdown = 0;      // scroll until the next far cloud
    float nearCloudCountdown = 0;  // and the next near cloud
    // Chunk paths placed in this run, in order (for the run summary).
    std::vector<std::string> placedPatterns;
    // The character records of this run (owned by the character table).
    stCharacterData* characterData = nullptr;
    stCharAbility* characterAbility = nullptr;
    // The figures of the last finished run (for the run-over fallbacks).
    int lastGoldEarned = 0;
    int lastExpGained = 0;
    std::string lastDeathCause;
    int highestSpeedLevel = 0;  // reached in this run
    std::string levelUpText;    // the level-up message of the last run, or ""

    // ---- object lists ----
    std::vector<TileNode*> skyTiles;     // types 4-6
    std::vector<TileNode*> groundTiles;  // types 1-3 and 7-9
    std::vector<TileNode*> objectTiles;  // springs (type 10)
    std::vector<stSceneryCloud> farClouds;
    std::vector<stSceneryCloud> nearClouds;
    std::vector<EnemyNode*> enemies;
    std::vector<ItemNode*> items;
    std::vector<EffectNode*> effects;
    std::vector<EffectNode*> ghostEffects;
    PlayerNode* player = nullptr;  // owned by the player layer
    // The background's mountain sprites (scrolled slowly, wrapped).
    std::vector<frost::Sprite*> farMountains;
    std::vector<frost::Sprite*> nearMountains;

private:
    // The user's progress, or null (a bare run in a tool).
    static UserData* userData();
    // "onGameUseItemVisible" for a booster slot.
    static void dispatchUseItemVisible(int slot, bool visible);
    // Picks the character of the run (falling back to 1000); false when
    // there is none at all.
    bool pickCharacter(UserData* user);
    void takePreRunItems(UserData* user);
    void resetRunState();
    void placeBackground();
    // The speed of the run's current mode (flying, fever or the level).
    float currentModeSpeed() const;
    void applyPlayerSpeed(float velocityX);
    // Per-frame pieces of updateLogic.
    void updatePlayerStep(float dt);
    void updateStopping(float dt);
    void updateWorldNodes(float dt);
    void updateEffects(float dt);
    void updateGhostEffects(float dt);
    void scrollWorld(float dt, float s);
    void scrollScenery(float dt, float s);
    void updateWalkIn();
    // Level, velocity and scroll speed of the character's base level.
    void setRunSpeeds();
    // Refills the potions, pays the rewards of leaving `leftLevel` and
    // writes the text of the level-up message.
    void grantLevelUpRewards(UserData* user, int leftLevel);
    // What happens when the result window cannot be shown.
    void showRunOver();
    void recordRunSummary();

    std::array<frost::Node*, nsGameDrawLayer::Count> drawLayers{};
    bool listening = false;
};
