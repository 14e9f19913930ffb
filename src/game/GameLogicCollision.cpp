#include "game/GameLogic.h"

// Collisions and pick-ups: the player against items, enemies and tiles,
// the pick-up score and the removal of items and enemies with their counts.

void GameLogic::updateCollsion(float) {}
void GameLogic::gamePickUpItemHandler(nsKWEngine::KWEvent*) {}
void GameLogic::itemDestory(ItemNode*, bool, bool) {}
void GameLogic::itemAllDestory(bool, bool) {}
void GameLogic::enemyDestory(EnemyNode*, bool, bool) {}
void GameLogic::enemyAllDestory(bool, bool) {}
