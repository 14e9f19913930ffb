#include "game/GameLogic.h"

// Map streaming and spawning: the columns of the chunks, the world objects
// they place, the scenery clouds and the bulk removals.

void GameLogic::disposeMap() {}
void GameLogic::undisposeMap() {}
void GameLogic::disposeFeverMap() {}
TileNode* GameLogic::spawnTile(const frost::Vec2&, int) { return nullptr; }
ItemNode* GameLogic::spawnItem(const frost::Vec2&, int) { return nullptr; }
EnemyNode* GameLogic::spawnEnemy(const frost::Vec2&, int) { return nullptr; }
EffectNode* GameLogic::spawnEffect(const frost::Vec2&, int) { return nullptr; }
PlayerNode* GameLogic::spawnPlayer(const frost::Vec2&, stCharacterData*, stCharAbility*) { return nullptr; }
PlayerNode* GameLogic::spawnPlayer(const frost::Vec2&, int) { return nullptr; }
void GameLogic::spawnFarCloud(const frost::Vec2&) {}
void GameLogic::spawnNearCloud(const frost::Vec2&) {}
void GameLogic::resetSpawnFarCloud() {}
void GameLogic::resetpSpawnNearCloud() {}
void GameLogic::setTransTileVisible(bool) {}
void GameLogic::gameInTransTileVisibleHandler(nsKWEngine::KWEvent*) {}
void GameLogic::gameSpawnEffectHandler(nsKWEngine::KWEvent*) {}
void GameLogic::farCloudDestory() {}
void GameLogic::nearCloudDestory() {}
void GameLogic::skyTileDestory() {}
void GameLogic::groundTileDestory() {}
void GameLogic::objectTileDestory() {}
void GameLogic::effectDestory() {}
void GameLogic::ghostEffectDestory() {}
void GameLogic::playerDestory() {}
