/*
 * Lays the world ahead of the player column by column and creates the nodes in it. disposeMap
 * takes columns from the current chunk; when that is used up, moveToNextChunk steps the map mode,
 * draws a new pattern if needed and picks the next chunk. placeMapObject then turns an object's
 * code into a spawn call. placedColumns, chunkStartColumn and chunkColumnsLeft describe one
 * position and have to change together. The spawn methods put a node into a draw layer and keep a
 * raw pointer to it in a member, and the removal methods clear that member before detaching the
 * node.
 */
#include "game/GameLogic.h"

// Map streaming and spawning: the columns of the chunks, the world objects
// they place, the scenery clouds and the bulk removals.

#include <algorithm>
#include <cmath>

#include "data/CharacterData.h"
#include "data/CharacterTable.h"
#include "data/UniqueCode.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/Logger.h"
#include "engine/ProbSelector.h"
#include "engine/RandomUtils.h"
#include "frost/core/Node.h"
#include "frost/core/action/ScaleTo.h"
#include "game/EffectNode.h"
#include "game/EnemyNode.h"
#include "game/GameNodeUtils.h"
#include "game/ItemNode.h"
#include "game/MoveSprite.h"
#include "game/PlayerKindNodes.h"
#include "game/SpawnEffectData.h"
#include "game/SpawnTags.h"
#include "game/TileKindNodes.h"
#include "game/WorldObjectKinds.h"
#include "map/MapInfo.h"
#include "map/TiledManager.h"
#include "resource/SoundManager.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"

using nsKWEngine::KWEvent;
namespace nsEvent = nsKWEngine::nsEvent;
namespace nsKinds = nsWorldObjectKinds;
using namespace nsSpawnTag;

namespace {

constexpr const char* TAG = "GameLogicMap";

// Placement codes of the chunk objects.
constexpr int CODE_TILE_LAST = 10;
constexpr int CODE_COIN_FIRST = 11;        // 11-15: coins 12-16
constexpr int CODE_COIN_LAST = 15;
constexpr int CODE_RANDOM_POWER_UP = 16;   // one of 17-20, a quarter each
constexpr int CODE_POWER_UP_FIRST = 17;    // 17-20: the same item tags
constexpr int CODE_POWER_UP_LAST = 20;
constexpr int CODE_GROUND_ENEMY_FIRST = 21;  // 21-23: oak, thorn, tower
constexpr int CODE_GROUND_ENEMY_LAST = 23;
constexpr int CODE_GHOST_WARNING = 24;
constexpr int CODE_CLOUD_ENEMY = 25;       // 25, 26: cloud, fly
constexpr int CODE_FLY_ENEMY = 26;
constexpr int CODE_TO_ENEMY_TAG = 15;      // code - 15 = enemy tag

// The ground the player runs in on: four middle tiles left of the start chunk.
constexpr float RUN_IN_GROUND_XS[] = {-168, -120, -72, -24};
// The xs above are one tile span apart, and the last lies half a span left of 0, so the run-in
// meets the start chunk's left edge.
constexpr float RUN_IN_GROUND_Y = 60;

// Ground tiles are two columns wide; the closing tiles of a fever edge go
// one tile apart, hidden-bridge ones this much higher.
constexpr float TILE_SPAN = 48;
constexpr float BRIDGE_EDGE_RISE = 60;
// Centre height of a ground tile on the low surface (96).
constexpr float LOW_GROUND_CENTRE_Y = 12;

// Effects that drift slowly left by themselves (dust and stars).
constexpr float DRIFT_EFFECT_SPEED = -60;
constexpr uint8_t GHOST_LINE_OPACITY = 150;
// The warning lasts while the world scrolls one screen; below this speed
// (the world stopping) it lasts as long as at this one.
constexpr float MIN_WARNING_SCROLL_SPEED = 10;

// Scenery clouds enter at this screen x (plus the offset).
constexpr float CLOUD_ENTRY_X = 860;

// Chunk lookups one disposeMap may make: a pattern whose chunks are all
// missing from the cache is passed over, but an empty cache does not spin.
constexpr int MAX_CHUNK_LOOKUPS = 16;

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }

bool isDriftEffect(int tag) {
    using namespace nsEffectTag;
    return (tag >= EffectDustA && tag <= EffectDustC) || (tag >= EffectStarB && tag <= EffectStarC);
}

bool isGhostWarningEffect(int tag) {
    return tag == nsEffectTag::EffectGhostLine || tag == nsEffectTag::EffectGhostSymbol;
}

// The tiles that close off the ground before a fever pattern, after the last
// ground tile of type `type` (on the low surface or not).
std::vector<int> feverEdgeTypes(bool lowGround, int type) {
    // Each list is the rest of the tile run that follows `type`. On the low surface the run goes
    // on past the right-hand ground tile with the Trans tiles; elsewhere it stops at the
    // right-hand tile. An empty list means nothing is added.
    if (!lowGround) {
        switch (type) {
            case MapTileGroundLeft: return {MapTileGroundMiddle, MapTileGroundRight};
            case MapTileGroundMiddle: return {MapTileGroundRight};
            case MapTileTransLeft: return {MapTileTransMiddle, MapTileTransRight};
            case MapTileTransMiddle: return {MapTileTransRight};
            default: return {};
        }
    }
    switch (type) {
        case MapTileGroundMiddle: return {MapTileGroundRight, MapTileTransLeft, MapTileTransMiddle, MapTileTransRight};
        case MapTileGroundRight: return {MapTileTransLeft, MapTileTransMiddle, MapTileTransRight};
        case MapTileTransLeft: return {MapTileTransMiddle, MapTileTransRight};
        case MapTileTransMiddle: return {MapTileTransRight};
        default: return {};
    }
}

// Swaps the list out first, so the member is already empty while the nodes are being detached.
// Works for any list whose pointers convert to frost::Node.
template <typename List>
void removeAllNodes(List& list) {
    List taken;
    taken.swap(list);
    for (frost::Node* node : taken) node->removeFromParent(true);
}

// Same order as removeAllNodes, but the entries are records that hold the sprite, not node
// pointers.
void removeAllClouds(std::vector<stSceneryCloud>& clouds) {
    std::vector<stSceneryCloud> taken;
    taken.swap(clouds);
    for (const stSceneryCloud& cloud : taken) cloud.sprite->removeFromParent(true);
}

}  // namespace

// ------------------------------------------------------------- streaming

void GameLogic::disposeMap() {
    // A new chunk is fetched when there is none or its columns are used up. If none can be had,
    // nothing changes here and the next call tries again.
    if ((!chunk || chunkColumnsLeft <= 0) && !moveToNextChunk()) return;

    // The first call fills the columns ahead; later ones go up to the next even column, so 18
    // placed gives 2 and 17 gives 1. Pairs suit ground tiles, which are two columns wide.
    int count = placedColumns == 0 ? columnsAhead : 2 - (placedColumns % 2);
    // Never past the chunk's end: a chunk of width 10 that starts at column 20 has one column left
    // when 29 are placed. Even the first call therefore lays one chunk at most.
    count = std::min(count, chunk->width + chunkStartColumn - placedColumns);
    if (count <= 0) return;

    // Where the chunk's left edge is now: start column 40 at 24 points a column, with 900
    // scrolled, gives 60. The difference is taken in double, since both terms keep growing during
    // a run while the result stays small.
    const auto originX = static_cast<float>(static_cast<double>(chunkStartColumn) * columnWidth - distance);
    // The run-in ground is laid once, with the first columns of the run
    // (also when the start chunk was missing and a normal one came first).
    if (placedColumns == 0)
        for (float x : RUN_IN_GROUND_XS) spawnTile({x, RUN_IN_GROUND_Y}, MapTileGroundMiddle);

    // Turns the world column into an index into the chunk: 42 placed in a chunk that starts at 40
    // gives column 2.
    const int first = placedColumns - chunkStartColumn;
    for (int column = first; column < first + count; ++column)
        for (const stMapObjectInfo& object : chunk->lines[static_cast<std::size_t>(column)])
            placeMapObject(object, originX);
    // Both counters move by the same amount; otherwise the chunk would end too early or be read
    // past its last column.
    placedColumns += count;
    chunkColumnsLeft -= count;
}

void GameLogic::undisposeMap() {}

void GameLogic::disposeFeverMap() {}

// Returns true with chunk, its start column and its column count set. False means no pattern could
// be drawn or the lookups ran out.
bool GameLogic::moveToNextChunk() {
    for (int lookup = 0; lookup < MAX_CHUNK_LOOKUPS; ++lookup) {
        ++patternPosition;
        // Comes before the draw, because drawPattern chooses by mapMode.
        stepMapMode();
        if ((!pattern || patternPosition >= patternLength) && !drawPattern()) return false;

        const std::string path = MapData::getMapPath(pattern->at(patternPosition));
        stMapInfo* info = TiledManager::getInstance()->getMapInfo(path);
        // disposeMap indexes lines up to width - 1 without a check of its own, so a chunk with
        // fewer lines than its width is refused here.
        if (!info || info->width <= 0 || static_cast<int>(info->lines.size()) < info->width) {
            // A chunk that did not load would stop the world here; the
            // pattern goes on with its next chunk instead.
            logger()->w(TAG, "chunk \"%s\" (pattern position %d) is not in the map cache; skipped", path.c_str(),
                        patternPosition);
            // The finished chunk must not stay current, or giving up after the last lookup would
            // leave it in place.
            chunk = nullptr;
            chunkColumnsLeft = 0;
            continue;
        }
        chunk = info;
        // Read only now, because a fever pattern drawn above may have added edge tiles and
        // advanced placedColumns. The chunk then starts behind them.
        chunkStartColumn = placedColumns;
        chunkColumnsLeft = info->width;
        placedPatterns.push_back(path);
        return true;
    }
    logger()->e(TAG, "no chunk of the map cache could be placed after %d lookups", MAX_CHUNK_LOOKUPS);
    return false;
}

// Runs once per chunk lookup, so the start mode covers a single lookup. Going to normal does not
// cut the current pattern short: the mode matters only when the next one is drawn.
void GameLogic::stepMapMode() {
    if (mapMode == MapModeNone) {
        mapMode = MapModeStart;
    } else if (mapMode == MapModeStart) {
        mapMode = MapModeNormal;
    } else if (mapMode == MapModeFever && pattern && patternPosition >= patternLength) {
        // The fever pattern is used up (right after the fever start there is
        // no pattern yet: that is its beginning, not its end).
        nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameFeverEnd);
    }
}

bool GameLogic::drawPattern() {
    logger()->__Log__("@@ map dispose start");
    MapData* catalogue = mapCatalogue();
    stMapPattern* drawn = catalogue ? catalogue->getMapPattern(mapMode, speedLevel) : nullptr;
    if (!drawn) {
        logger()->e(TAG, "no map pattern for map mode %d, speed level %d", static_cast<int>(mapMode), speedLevel);
        return false;
    }
    // Assigned only after a successful draw. After a failed one the position is still past the
    // end, or there is still no pattern, so the next lookup draws again.
    pattern = drawn;
    patternLength = drawn->size();
    patternPosition = 0;
    logger()->__Log__("@@ map dispose max %d", patternLength);
    // Has to happen before moveToNextChunk sets the chunk's start column, since it moves
    // placedColumns on.
    if (mapMode == MapModeFever) closeGroundForFever();
    return true;
}

// Gives null when there is no AppManager or its app data is not an AppData; drawPattern treats
// that like a missing pattern.
MapData* GameLogic::mapCatalogue() {
    if (!AppManager::hasInstance()) return nullptr;
    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    return data ? data->getMapData() : nullptr;
}

void GameLogic::closeGroundForFever() {
    if (groundTiles.empty()) return;
    // Tiles are appended as they are laid, so the back of the list is the most recent one, hidden
    // bridges included.
    const TileNode* last = groundTiles.back();
    const frost::Vec2 at = last->position();
    // Compared with a small tolerance, as the height is the result of float sums.
    const bool lowGround = std::fabs(at.y - LOW_GROUND_CENTRE_Y) < 0.01f;
    const std::vector<int> types = feverEdgeTypes(lowGround, last->getTileType());
    // k starts at 1 because the first closing tile goes one span right of the last tile. After a
    // low middle tile at x 600 the four tiles are asked for at 648, 696, 744 and 792.
    for (std::size_t k = 1; k <= types.size(); ++k) {
        const int type = types[k - 1];
        const float rise = nsKinds::isHiddenBridgeTile(type) ? BRIDGE_EDGE_RISE : 0;
        spawnTile({at.x + TILE_SPAN * static_cast<float>(k), at.y + rise}, type);
    }
    // Two columns per tile: four closing tiles move the next chunk 8 columns on, so it does not
    // overlap them.
    placedColumns += 2 * static_cast<int>(types.size());
}

// Objects give their lower left corner within the chunk, while the spawn methods take a centre. A
// code that fits no branch places nothing.
void GameLogic::placeMapObject(const stMapObjectInfo& object, float originX) {
    const frost::Vec2 centre(originX + object.x + object.width / 2, object.y + object.height / 2);
    const int code = object.special;
    if (code >= MapTileGroundLeft && code <= CODE_TILE_LAST) {
        spawnTile(centre, code);
    } else if (code >= CODE_COIN_FIRST && code <= CODE_COIN_LAST) {
        // Coin codes lie one below the item tags: code 13 spawns item 14.
        spawnItem(centre, code + 1);
    } else if (code == CODE_RANDOM_POWER_UP) {
        const int drawn = nsKWEngine::ProbSelector::sel(0.25, 0.25, 0.25, 0.25, 0.0);
        // A draw of 0 to 3 gives one of four consecutive tags; a negative result means nothing was
        // drawn and leaves the place empty.
        if (drawn >= 0) spawnItem(centre, nsItemTag::ItemMagnet + drawn);
    } else if (code >= CODE_POWER_UP_FIRST && code <= CODE_POWER_UP_LAST) {
        spawnItem(centre, code);
    } else if ((code >= CODE_GROUND_ENEMY_FIRST && code <= CODE_GROUND_ENEMY_LAST) || code == CODE_CLOUD_ENEMY ||
               code == CODE_FLY_ENEMY) {
        // Code 22 becomes enemy tag 7. Code 24 lies inside the range but has its own branch, as it
        // only shows a warning.
        spawnEnemy(centre, code - CODE_TO_ENEMY_TAG);
    } else if (code == CODE_GHOST_WARNING) {
        spawnGhostWarning(centre.y);
    }
}

void GameLogic::spawnGhostWarning(float centreY) {
    // The width covered by the columns ahead: the line is centred on it and the symbol stands at
    // its right edge. Both are placed in fixed coordinates, not at the object's own x.
    const float screen = static_cast<float>(columnsAhead) * columnWidth;
    spawnEffect({screen * 0.5f, centreY}, nsEffectTag::EffectGhostLine);
    spawnEffect({screen, centreY}, nsEffectTag::EffectGhostSymbol);
    SoundManager::getInstance()->playEffect(nsSoundFile::ghost_01);
}

// ------------------------------------------------------------- spawning

TileNode* GameLogic::spawnTile(const frost::Vec2& pos, int type) {
    const stTileKind* kind = nsKinds::tileKind(type);
    frost::Node* layer = getDrawLayer(nsGameDrawLayer::Tile);
    // An unknown type or a missing layer creates nothing, and the caller gets null.
    if (!kind || !layer) return nullptr;

    TileNode* tile = nullptr;
    // groundTiles is the default list; the branches below change it for sky and spring tiles.
    std::vector<TileNode*>* list = &groundTiles;
    if (nsKinds::isGroundTile(type)) {
        tile = TileNode::create(type);
    } else if (nsKinds::isCloudTile(type)) {
        tile = TileCloudNode::create(type);
        // A hidden bridge stays in groundTiles, where collideTiles and setTransTileVisible look
        // for it. It starts visible only if the player is flying or a cloud at this moment.
        if (tile && nsKinds::isHiddenBridgeTile(type))
            tile->setVisible(player && (player->isFlying() || player->isCloud()));
        else list = &skyTiles;
    } else {
        tile = TileSpringNode::create(type);
        list = &objectTiles;
    }
    if (!tile) return nullptr;
    tile->setContentSize(kind->contentSize);
    layer->addChild(tile, 0, type);
    tile->setPosition(pos + kind->spawnOffset);
    // The list gets the pointer only once the node is in its layer, so a failed create leaves no
    // entry behind.
    list->push_back(tile);
    return tile;
}

ItemNode* GameLogic::spawnItem(const frost::Vec2& pos, int tag) {
    const stItemKind* kind = nsKinds::itemKind(tag);
    frost::Node* layer = getDrawLayer(nsGameDrawLayer::Item);
    // Both the kind's data and the layer are needed; without either no item is made and null is
    // returned.
    if (!kind || !layer) return nullptr;
    ItemNode* item = GameNodeUtils::createItem(tag);
    if (!item) return nullptr;
    item->setScale(kind->scale);
    item->setContentSize(kind->contentSize);
    layer->addChild(item, 0, tag);
    item->setPosition(pos);
    items.push_back(item);
    return item;
}

EnemyNode* GameLogic::spawnEnemy(const frost::Vec2& pos, int tag) {
    const stEnemyKind* kind = nsKinds::enemyKind(tag);
    frost::Node* layer = getDrawLayer(nsGameDrawLayer::Enemy);
    if (!kind || !layer) return nullptr;
    EnemyNode* enemy = GameNodeUtils::createEnemy(tag);
    if (!enemy) return nullptr;
    enemy->setContentSize(kind->contentSize);
    // A ghost moves by its own horizontal speed, and gravity is off so that it keeps its height.
    if (tag == nsEnemyTag::EnemyGhost) {
        enemy->setPhysicsEnabled(true);
        enemy->setGravityEnabled(false);
        enemy->setVelocity({nsKinds::GHOST_SPEED_X, 0});
    }
    layer->addChild(enemy, 0, tag);
    enemy->setPosition(pos + kind->spawnOffset);
    enemies.push_back(enemy);
    return enemy;
}

EffectNode* GameLogic::spawnEffect(const frost::Vec2& pos, int tag) {
    const bool ghostWarning = isGhostWarningEffect(tag);
    // Ghost warnings have their own layer and their own list, so ghostEffectDestory can clear them
    // without touching other effects.
    frost::Node* layer = getDrawLayer(ghostWarning ? nsGameDrawLayer::GhostEffect : nsGameDrawLayer::Effect);
    if (!layer) return nullptr;
    EffectNode* effect = GameNodeUtils::createEffect(tag);
    if (!effect) return nullptr;
    effect->setTag(tag);
    if (isDriftEffect(tag)) {
        effect->setPhysicsEnabled(true);
        effect->setGravityEnabled(false);
        effect->setVelocity({DRIFT_EFFECT_SPEED, 0});
    }
    if (ghostWarning) {
        // The warning stays in place on the screen while the world scrolls beneath it.
        effect->setFollowWorld(false);
        // The warning holds its one frame while the world scrolls a screen.
        const float speed = std::max(scrollSpeed, MIN_WARNING_SCROLL_SPEED);
        // Time to scroll one screen: 32 columns of 24 points at speed 256 take 3 seconds. The
        // lower bound on the speed also prevents a division by zero.
        const float duration = columnWidth * static_cast<float>(columnsAhead) / speed;
        holdFirstFrame(effect, duration);
        if (tag == nsEffectTag::EffectGhostLine) {
            effect->setOpacity(GHOST_LINE_OPACITY);
            // The line narrows to zero height over the same time its frame is held, so both end
            // together.
            effect->runAction(frost::ScaleTo::create(duration, 1.0f, 0.0f));
        }
    }
    layer->addChild(effect, 0, tag);
    effect->setPosition(pos);
    (ghostWarning ? ghostEffects : effects).push_back(effect);
    return effect;
}

void GameLogic::holdFirstFrame(EffectNode* effect, float seconds) {
    SpriteAnimationNode* animation = effect->getAnimation();
    stSpriteAnimationInfo* info = animation ? animation->getSpriteAnimationInfo() : nullptr;
    stAnimationMotionEntry* entry = info ? info->findEntry(nsKinds::EFFECT_FIRST_MOTION) : nullptr;
    // With no animation, entry or frame the effect keeps its normal timing.
    if (!entry || entry->frames.empty()) return;
    // The node plays its own copy of the description; no other effect changes.
    entry->frames.front()->delay = seconds;
}

PlayerNode* GameLogic::spawnPlayer(const frost::Vec2& pos, stCharacterData* data, stCharAbility* ability) {
    // There is one player at a time: while it exists, a second spawn returns null and leaves it
    // untouched.
    if (player) return nullptr;
    frost::Node* layer = getDrawLayer(nsGameDrawLayer::Player);
    if (!layer) return nullptr;
    PlayerNode* created = GameNodeUtils::createPlayer(data, ability);
    if (!created) return nullptr;
    created->setLife(1);
    layer->addChild(created);
    created->setPosition(pos);
    // Set last, after the node has its life, layer and position, so a failed spawn leaves player
    // null.
    player = created;
    return created;
}

PlayerNode* GameLogic::spawnPlayer(const frost::Vec2& pos, int playerTag) {
    if (player) return nullptr;
    frost::Node* layer = getDrawLayer(nsGameDrawLayer::Player);
    if (!layer) return nullptr;
    CharacterTable* table = CharacterTable::getInstance();
    PlayerNode* created = nullptr;
    if (playerTag == nsPlayerTag::PlayerTavo) {
        stCharacterData* data = table->getCharacterData(nsUniqueCode::CharacterTavo);
        // Missing character data is passed on as null, together with a null ability; the ability
        // is read only when there is data.
        created = PlayerTavoNode::create(data, data ? data->getCharAbility(0) : nullptr);
    } else if (playerTag == nsPlayerTag::PlayerKeffa) {
        stCharacterData* data = table->getCharacterData(nsUniqueCode::CharacterKeffa);
        created = PlayerKeffaNode::create(data, data ? data->getCharAbility(0) : nullptr);
    }
    // Also reached with a tag that matches neither character, in which case nothing was created.
    if (!created) return nullptr;
    // This overload sets physics, animation key and first motion itself, which the one above does
    // not.
    created->setPhysicsEnabled(true);
    created->setAnimationKey(nsKinds::playerAnimationKey(playerTag));
    created->setAction(nsKinds::PLAYER_FIRST_MOTION, false);
    created->setLife(1);
    layer->addChild(created);
    created->setPosition(pos);
    player = created;
    return created;
}

// ---------------------------------------------------------------- scenery

void GameLogic::spawnFarCloud(const frost::Vec2& offset) {
    using nsKWEngine::RandomUtils;
    frost::Node* layer = getDrawLayer(nsGameDrawLayer::FarCloud);
    MoveSprite* cloud = layer ? MoveSprite::create(nsKinds::SCENERY_CLOUD_IMAGE) : nullptr;
    if (cloud) {
        cloud->setPosition(offset.x + CLOUD_ENTRY_X, offset.y + RandomUtils::randFLOAT(360, 480));
        cloud->setScale(RandomUtils::randFLOAT(0.4f, 0.7f));
        layer->addChild(cloud);
        // The speed is cut to a whole number, so 37.8 becomes 37.
        farClouds.push_back({cloud, std::trunc(RandomUtils::randFLOAT(10, 50))});
    }
    // The countdown restarts even when no cloud could be made, so the next attempt also waits.
    resetSpawnFarCloud();
}

void GameLogic::spawnNearCloud(const frost::Vec2& offset) {
    using nsKWEngine::RandomUtils;
    frost::Node* layer = getDrawLayer(nsGameDrawLayer::NearCloud);
    MoveSprite* cloud = layer ? MoveSprite::create(nsKinds::SCENERY_CLOUD_IMAGE) : nullptr;
    if (cloud) {
        cloud->setPosition(offset.x + CLOUD_ENTRY_X, offset.y + RandomUtils::randFLOAT(260, 480));
        cloud->setScale(RandomUtils::randFLOAT(0.6f, 0.8f));
        layer->addChild(cloud);
        // Near clouds carry 0 where far clouds carry their random speed.
        nearClouds.push_back({cloud, 0});
    }
    resetpSpawnNearCloud();
}

void GameLogic::resetSpawnFarCloud() {
    cloudCountdown = static_cast<float>(nsKWEngine::RandomUtils::randINT(300, 768));
}

void GameLogic::resetpSpawnNearCloud() {
    nearCloudCountdown = static_cast<float>(nsKWEngine::RandomUtils::randINT(200, 768));
}

// ------------------------------------------------------- hidden bridges

void GameLogic::setTransTileVisible(bool show) {
    // Reaches only bridges already laid; those laid later get their visibility in spawnTile.
    for (TileNode* tile : groundTiles)
        if (nsKinds::isHiddenBridgeTile(tile->getTileType())) tile->setVisible(show);
}

void GameLogic::gameInTransTileVisibleHandler(KWEvent* event) {
    // A missing event counts as flag 0 and hides the bridges.
    setTransTileVisible(event && event->getFlag() != 0);
}

void GameLogic::gameSpawnEffectHandler(KWEvent* event) {
    auto* record = event ? static_cast<stSpawnEffectData*>(event->getData()) : nullptr;
    if (!record) return;
    spawnEffect({record->x, record->y}, record->tag);
    // The record must come from new, and the sender must not use it after dispatching. A second
    // handler deleting the same record would free it twice.
    delete record;  // handed over by the sender
}

// --------------------------------------------------------------- removal

void GameLogic::farCloudDestory() { removeAllClouds(farClouds); }
void GameLogic::nearCloudDestory() { removeAllClouds(nearClouds); }
void GameLogic::skyTileDestory() { removeAllNodes(skyTiles); }
void GameLogic::groundTileDestory() { removeAllNodes(groundTiles); }
void GameLogic::objectTileDestory() { removeAllNodes(objectTiles); }
void GameLogic::effectDestory() { removeAllNodes(effects); }
void GameLogic::ghostEffectDestory() { removeAllNodes(ghostEffects); }

void GameLogic::playerDestory() {
    if (!player) return;
    PlayerNode* leaving = player;
    // Cleared before the node is detached, so code that runs during the removal finds no player,
    // and spawnPlayer can create the next one.
    player = nullptr;
    leaving->removeFromParent(true);
}
