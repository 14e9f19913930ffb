// The frame update of a run, the speed levels, the power modes (flight,
// fever), the death and the end of the run with its bookkeeping.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "data/CharacterData.h"
#include "data/LanguageTable.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/KWUtils.h"
#include "engine/Logger.h"
#include "frost/core/Node.h"
#include "frost/core/action/Call.h"
#include "frost/core/action/Delay.h"
#include "frost/core/action/Sequence.h"
#include "frost/render/Sprite.h"
#include "game/EffectNode.h"
#include "game/EnemyNode.h"
#include "game/GameLogic.h"
#include "game/GameNodeUtils.h"
#include "game/ItemNode.h"
#include "game/MoveSprite.h"
#include "game/PlayerNode.h"
#include "game/RunJournal.h"
#include "game/SpawnTags.h"
#include "game/TileNode.h"
#include "platform/AdsManager.h"
#include "resource/SoundManager.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "shell/SceneIds.h"
#include "shell/SceneManager.h"
#include "ui/MessageBoxData.h"

using nsKWEngine::GameEventDispatcher;
using nsKWEngine::KWByteArray;
using nsKWEngine::KWEvent;
namespace nsEvent = nsKWEngine::nsEvent;

namespace {

constexpr const char* TAG = "GameLogic";
constexpr float FAR_MOUNTAIN_PARALLAX = 100.0f;  // far mountains move 1/100 of the scroll
constexpr float NEAR_PARALLAX = 10.0f;           // near mountains and clouds 1/10
constexpr float MOUNTAIN_WRAP = 1536.0f;
constexpr float MAGNET_PULL_SPEED = 2200.0f;  // points per second
const frost::Vec2 GHOST_FROM_WARNING(160, -24);
constexpr int EFFECT_DEATH = 28;
constexpr int EFFECT_GHOST_WARNING_END = 35;
constexpr int ITEM_TAG_FLY = 18;
constexpr double INTERSTITIAL_PLAY_SECONDS = 20.0;
constexpr int LEVEL_UP_TEXT = 100200;
constexpr int LAST_LEVEL_FOR_EXP = 29;  // from level 30 on, the result shows 1 of 1

float xOf(const frost::Node* node) { return node->position().x; }
void setX(frost::Node* node, float x) { node->setPosition(x, node->position().y); }

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }


// The payload lives on this stack frame, so a listener may read it only while the dispatch runs.
void dispatchFloat(const char* name, float value) {
    KWByteArray payload;
    payload.writeFloat(value);
    GameEventDispatcher::getInstance()->dispatch(name, &payload);
}

// Moves every node of the list left by `dx`; those at or beyond the removal
// line leave the list and their layer.
template <typename NodeType>
void scrollAndRemove(std::vector<NodeType*>& list, float dx, float removeX) {
    // The move sits inside the erase predicate, which runs exactly once per node, so no node is
    // shifted twice however many others leave in the same pass.
    std::erase_if(list, [&](NodeType* node) {
        setX(node, xOf(node) - dx);
        if (xOf(node) > removeX) return false;
        node->removeFromParent(true);
        return true;
    });
}

// Updates the effects of a list and takes out those whose animation ended;
// `finished` sees each before it goes.
template <typename Finished>
void updateAndDrop(std::vector<EffectNode*>& list, float dt, Finished finished) {
    // The update may spawn effects into the list: walk a copy.
    const std::vector<EffectNode*> current = list;
    // Ended effects are gathered first and removed in a second pass, once the whole copy has had
    // its update.
    std::vector<EffectNode*> ended;
    for (EffectNode* effect : current) {
        effect->updateNode(dt);
        SpriteAnimationNode* animation = effect->getAnimation();
        // An effect without an animation counts as ended; otherwise nothing here would ever take
        // it out of the list.
        if (!animation || !animation->isPlaying()) ended.push_back(effect);
    }
    for (EffectNode* effect : ended) {
        // The callback comes before the removal because it may read the effect's tag and position,
        // and removeFromParent can release the node.
        finished(effect);
        std::erase(list, effect);
        effect->removeFromParent(true);
    }
}

}  // namespace

// --------------------------------------------------------------- the frame

void GameLogic::updateLogic(float dt) {
    // The order matters: a living player's velocity sets scrollSpeed, the stop then brakes it, and
    // only after both is the frame's step `s` taken. Collisions come after the scroll, so they are
    // tested on the positions this frame ends with. At 600 points per second and a dt of 1/60, `s`
    // is 10 points.
    updatePlayerStep(dt);
    updateStopping(dt);
    updateWorldNodes(dt);
    updateEffects(dt);
    updateGhostEffects(dt);
    const float s = scrollSpeed * dt;
    if (started) scrollWorld(dt, s);
    else updateWalkIn();
    if (player) updateCollsion(dt);
    // Fever starts here, after the lists have been walked, because its handler clears the enemies.
    // The flag drops before the dispatch, so a request raised by a listener is kept for the next
    // frame.
    if (feverPending) {
        feverPending = false;
        GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameFeverStart);
    }
    // Runs once fewer than columnsAhead + 4 placed columns remain beyond the distance covered.
    // With 100 columns placed and a columnsAhead of 20, that is past column 76.
    if (distance > placedColumns * columnWidth - (columnsAhead + 4) * columnWidth) disposeMap();
}

void GameLogic::updatePlayerStep(float dt) {
    if (!player) return;
    player->updateNode(dt);
    if (started) {
        // Only a living player drives the scroll. After death scrollSpeed keeps its last value,
        // which updateStopping then brings down to zero.
        if (player->getLife() > 0) scrollSpeed = player->getVelocity().x - SCROLL_SLACK;
        // The flag is set before the death is raised, so a player who stays off the screen raises
        // it once and not on each frame.
        if (!screenOutHandled && player->checkScreenOut()) {
            screenOutHandled = true;
            playerDieEvent(true);
        }
    }
    // The death above may have taken the player away in a test's listener.
    if (player) dispatchFloat(nsEvent::onGameUIUpdateSpeed, player->getVelocity().x);
}

void GameLogic::updateStopping(float dt) {
    // Works only between the death and the standstill; a scroll already at zero is left alone.
    if (!gameOverPending || scrollSpeed <= 0) return;
    // Above MIN_STOP_DECELERATION the braking is proportional to the speed, so the world slows
    // softly. Proportional braking alone would only creep towards zero; the minimum makes the last
    // part linear, so the stop is reached and onGameOver can go out.
    scrollSpeed -= std::max(MIN_STOP_DECELERATION, scrollSpeed) * dt;
    if (scrollSpeed > 0) return;
    scrollSpeed = 0;
    if (gameOverReported) return;
    // Set ahead of the dispatch, so nothing a listener does can report the end of the run a second
    // time.
    gameOverReported = true;
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameOver);
}

void GameLogic::updateWorldNodes(float dt) {
    for (TileNode* tile : groundTiles) tile->updateNode(dt);
    for (TileNode* tile : objectTiles) tile->updateNode(dt);
    // Enemies are walked over a copy of the list, so an enemy's update may add to or remove from
    // `enemies`. Tiles and items are walked in place: their updates must leave their own lists
    // unchanged.
    for (EnemyNode* enemy : std::vector<EnemyNode*>(enemies)) enemy->updateNode(dt);
    for (ItemNode* item : items) item->updateNode(dt);
}

void GameLogic::updateEffects(float dt) {
    updateAndDrop(effects, dt, [](EffectNode*) {});
}

void GameLogic::updateGhostEffects(float dt) {
    updateAndDrop(ghostEffects, dt, [this](EffectNode* effect) {
        // Only the warning effect with this tag turns into a ghost, at the moment its animation
        // ends. A warning that ends at (1000, 300) puts the ghost at (1160, 276).
        if (effect->tag() != EFFECT_GHOST_WARNING_END) return;
        spawnEnemy(effect->position() + GHOST_FROM_WARNING, nsSpawnTag::nsEnemyTag::EnemyGhost);
    });
}

void GameLogic::scrollWorld(float dt, float s) {
    // Kept as a double because small steps are added to an ever larger sum; a float would
    // gradually lose them on a long run.
    distance += static_cast<double>(s);
    // Both countdowns run at a tenth of the scroll, the far clouds' included. One that stays at or
    // below zero spawns a cloud on every frame.
    cloudCountdown -= s / NEAR_PARALLAX;
    nearCloudCountdown -= s / NEAR_PARALLAX;
    if (cloudCountdown <= 0) spawnFarCloud({0, 0});
    if (nearCloudCountdown <= 0) spawnNearCloud({0, 0});
    // Play time freezes at the death, while the distance goes on growing until the world has
    // stopped.
    if (!gameOverPending) playTime += dt;
    // The scroll carries the player left like everything else, and the cap keeps it from passing
    // the start column. It can fall behind that column and come back up to it, but not run ahead.
    if (player) setX(player, std::min(xOf(player) - s, startColumn * columnWidth));

    scrollScenery(dt, s);
    scrollAndRemove(enemies, s, removeX);
    scrollAndRemove(groundTiles, s, removeX);
    scrollAndRemove(skyTiles, s, removeX);
    scrollAndRemove(objectTiles, s, removeX);
    if (player) {
        // Taken after the player's own shift above, so magnetized items head for where the player
        // stands in this frame.
        const frost::Vec2 target = player->position();
        for (ItemNode* item : items) {
            if (!item->isMagnetized()) continue;
            const frost::Vec2 at = item->position();
            // An item exactly on the player is no special case: atan2(0, 0) gives 0, and there is
            // no division by the distance.
            const float angle = std::atan2(target.y - at.y, target.x - at.x);
            // At a dt of 1/60 the pull is about 36.7 points per frame, far more than the 12.2 that
            // the top level speed of 730 scrolls.
            const float step = MAGNET_PULL_SPEED * dt;
            item->setPosition(at.x + std::cos(angle) * step, at.y + std::sin(angle) * step);
        }
    }
    // Items scroll after the pull, so the removal test judges their final position for the frame.
    scrollAndRemove(items, s, removeX);
    // Not done by scrollAndRemove, because effects that don't follow the world keep their place.
    // The removal line still applies to them.
    std::erase_if(effects, [&](EffectNode* effect) {
        if (effect->isFollowWorld()) setX(effect, xOf(effect) - s);
        if (xOf(effect) > removeX) return false;
        effect->removeFromParent(true);
        return true;
    });
    for (auto* clouds : {&farClouds, &nearClouds}) {
        const bool far = clouds == &farClouds;
        std::erase_if(*clouds, [&](const stSceneryCloud& cloud) {
            // Far clouds add their own drift to the scroll, so they keep moving while the world
            // brakes. With an `s` of 10, a far cloud moves 0.1 points plus its drift and a near
            // one 1 point.
            const float dx = far ? s / FAR_MOUNTAIN_PARALLAX + cloud.driftSpeed * dt : s / NEAR_PARALLAX;
            setX(cloud.sprite, xOf(cloud.sprite) - dx);
            if (xOf(cloud.sprite) > removeX) return false;
            cloud.sprite->removeFromParent(true);
            return true;
        });
    }

    KWByteArray time;
    time.writeDouble(playTime);
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameUIUpdatePlayTime, &time);

    // Cut down to whole meters, so the steps below run only on frames that reach a new meter, and
    // not after the death: the meters of the result are those at the moment of dying.
    const auto m = static_cast<uint32_t>(distance / POINTS_PER_METER);
    if (m == meters || gameOverPending) return;
    // Reports the difference, not 1, since a long frame can cross several meters: going from 41 to
    // 43 counts 2. It has to run before `meters` is overwritten.
    if (UserData* user = userData()) user->processInGameQuest(1, 0, 6000, static_cast<int>(m - meters));
    meters = m;
    KWByteArray meterPayload;
    meterPayload.writeUnsignedInt(meters);
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameUIUpdateMeter, &meterPayload);
    checkSpeedUp(meters);
}

void GameLogic::scrollScenery(float /*dt*/, float s) {
    const frost::Rect visible = nsKWEngine::KWUtils::getVisibleRect();
    // A sprite wraps once it is half a wrap length left of the visible centre. With a visible area
    // from 0 to 1280 the line is at -128, and a sprite at -130 moves to 1406. Adding the length
    // instead of setting a fixed x keeps the overshoot, so the spacing between sprites holds.
    const float wrapAt = visible.origin.x + visible.size.width / 2 - MOUNTAIN_WRAP / 2;
    auto move = [&](std::vector<frost::Sprite*>& sprites, float dx) {
        for (frost::Sprite* sprite : sprites) {
            setX(sprite, xOf(sprite) - dx);
            if (xOf(sprite) <= wrapAt) setX(sprite, xOf(sprite) + MOUNTAIN_WRAP);
        }
    };
    move(farMountains, s / FAR_MOUNTAIN_PARALLAX);
    move(nearMountains, s / NEAR_PARALLAX);
}

void GameLogic::updateWalkIn() {
    if (!player) return;
    // Run speeds are set once the lower edge of the player's collision box has come down to
    // START_GROUND_Y. The start itself waits until the player reaches the start column; until
    // `started` is set, both tests repeat on each frame.
    if (player->getCollsionRect().minY() <= START_GROUND_Y) setRunSpeeds();
    if (xOf(player) >= startColumn * columnWidth)
        GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameStart);
}

// ------------------------------------------------------------ speed levels

float GameLogic::currentModeSpeed() const {
    // Flight outranks fever, and fever outranks the speed level. Fever also starts a flight, so
    // the character's own flySpeed applies while that lasts.
    if (player && player->isFlying() && player->getCharacterData()) return player->getCharacterData()->flySpeed;
    if (mapMode == MapModeFever) return GameNodeUtils::stepToSpeed(FEVER_SPEED_LEVEL);
    return GameNodeUtils::stepToSpeed(speedLevel);
}

void GameLogic::checkSpeedUp(unsigned atMeters) {
    if (!player) return;
    // Whole steps of METERS_PER_SPEED_LEVEL on top of the run's base level. If a step were 300
    // meters, 650 meters with base 1 would give level 3.
    const int level = static_cast<int>(atMeters / METERS_PER_SPEED_LEVEL) + baseSpeedLevel;
    // The upper bound is exclusive: distance alone doesn't raise the level to maxSpeedLevel. The
    // change goes through the event, so gameChangePlayerSpeedHandler stays the place where
    // speedLevel is written.
    if (level < maxSpeedLevel && level != speedLevel) GameEventDispatcher::callEventGameChangePlayerSpeed(level);
}

void GameLogic::gameChangePlayerSpeedHandler(KWEvent* event) {
    if (!player) return;
    KWByteArray* payload = event ? event->getByteArray() : nullptr;
    if (!payload) return;
    const int level = payload->readInt();
    // A level of -1 keeps the current one and only applies the speed again. In fever or flight a
    // new level is still recorded here, though currentModeSpeed goes on returning the mode's
    // speed.
    if (level != -1) {
        speedLevel = level;
        highestSpeedLevel = std::max(highestSpeedLevel, level);
    }
    // A dead player drifts at its own speed; the world is already stopping.
    if (player->getLife() <= 0) return;
    applyPlayerSpeed(currentModeSpeed());
}

// ------------------------------------------------------------ power modes

void GameLogic::gameFlyStartHandler(KWEvent* /*event*/) {
    enemyAllDestory(true, true);
    // A warning left in the list would still become a ghost in mid-flight when its animation
    // ended.
    ghostEffectDestory();
    setTransTileVisible(true);
}

void GameLogic::gameFlyEndHandler(KWEvent* /*event*/) {
    enemyAllDestory(true, true);
    dispatchUseItemVisible(SLOT_START_DASH, startDash);
}

// Only notes the wish; updateLogic starts the fever at the end of its frame. Quest progress is
// also fed from the middle of scrollWorld, where clearing the enemies at once would change lists
// the frame is still working on.
void GameLogic::gameInQuestCompleteHandler(KWEvent* /*event*/) { feverPending = true; }

void GameLogic::gameFeverStartHandler(KWEvent* /*event*/) {
    enemyAllDestory(true, true);
    ghostEffectDestory();
    // The mode must change before the speed event, since currentModeSpeed reads it. The event
    // repeats the current level, so only the speed changes.
    mapMode = MapModeFever;
    GameEventDispatcher::callEventGameChangePlayerSpeed(speedLevel);
    // Drops the pattern in progress, so that the normal map's half-placed chunk isn't continued in
    // fever.
    pattern = nullptr;
    patternPosition = -1;
    chunkColumnsLeft = 0;
    KWByteArray payload;
    payload.writeBoolean(false);
    payload.writeBoolean(true);
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameFlyStart, &payload);
}

void GameLogic::gameFeverEndHandler(KWEvent* /*event*/) {
    // Back to normal before the event, for the same reason as at the start. speedLevel may have
    // risen during the fever, and the player now gets the speed of that level.
    mapMode = MapModeNormal;
    GameEventDispatcher::callEventGameChangePlayerSpeed(speedLevel);
    if (UserData* user = userData()) user->resetInGameQuest();
}

// ------------------------------------------------------------------ death

void GameLogic::playerDieEvent(bool fellOff) {
    GameEventDispatcher* game = GameEventDispatcher::getInstance();
    // A fall bypasses both the zombie state and the shield; these protect against hits only.
    if (fellOff) {
        // A dead player drifting off the screen is no second cause.
        if (!gameOverPending) lastDeathCause = "fall";
        game->dispatch(nsEvent::onGamePlayerDie);
        return;
    }
    if (!player || player->isZombie()) return;
    // The shield absorbs one hit: it is cleared, the listeners and the item slot are told, and no
    // death is raised.
    if (shield) {
        shield = false;
        KWByteArray payload;
        payload.writeBoolean(false);
        game->dispatch(nsEvent::onGameShieldEffect, &payload);
        dispatchUseItemVisible(SLOT_SHIELD, false);
        SoundManager::getInstance()->playEffect(nsSoundFile::shield_00);
        return;
    }
    lastDeathCause = "enemy";
    game->dispatch(nsEvent::onGamePlayerDie);
}

void GameLogic::gamePlayerDieHandler(KWEvent* event) {
    if (!player) return;
    const bool gaveUp = event && event->getFlag() != 0;
    // The item turns the first death into a last spurt and is used up, without setting
    // gameOverPending, so the run goes on. Giving up skips it.
    if (lastSpurtItem && !gaveUp) {
        started = true;
        lastSpurtItem = false;
        spawnEffect(player->position(), EFFECT_DEATH);
        player->lastSpurt();
        return;
    }
    // A later death event for a player already dead ends here, such as the one raised when the
    // body drifts off the screen.
    if (player->getLife() <= 0) return;
    if (gaveUp) lastDeathCause = "giveup";
    else if (lastDeathCause.empty()) lastDeathCause = "lastspurt";
    // A death during the walk-in counts as started too; otherwise updateLogic would stay in
    // updateWalkIn and not scroll the world.
    started = true;
    player->setGravity(0);
    player->setLife(0);
    player->die();
    spawnEffect(player->position(), EFFECT_DEATH);
    gameOverPending = true;
    // The item can still be unused here only if the player gave up; any other death would have
    // spent it above.
    dispatchUseItemVisible(SLOT_LAST_SPURT, lastSpurtItem);
    SoundManager::getInstance()->playEffect(nsSoundFile::death_01);
}

// ---------------------------------------------------------- end of the run

uint32_t GameLogic::finalScore() const {
    // The casts widen before the products are formed, so these can't overflow 32 bits. A total of
    // 5000000000 is then cut to 4294967295 instead of wrapping to a small score.
    const uint64_t total = uint64_t(enemyKills) * POINTS_PER_ENEMY + uint64_t(meters) * POINTS_PER_METER_SCORE + score;
    return static_cast<uint32_t>(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
}

void GameLogic::gameOverBookkeeping(KWByteArray& result) {
    UserData* user = userData();
    lastGoldEarned = 0;
    lastExpGained = 0;
    // Without user data the payload stays empty and the run earns nothing; the two fields cleared
    // above keep an earlier run's earnings out of the summary.
    if (!user) return;
    stUserRecord* record = user->getUserRecord();
    stUserStatus* status = user->getUserStatus();
    // Gold, experience, records and quests reach the disk in one save.
    UserData::SaveBatch batch(*user);

    user->processQuest(1, 0, 6003, static_cast<int>(playTime));
    user->processQuest(1, 0, 6004, 1);
    user->resetOneTrialQuest();

    // The payload has no field names, so the order of the writes is the format its reader must
    // follow. Both bests are written before they are updated further down and therefore show the
    // values from before this run.
    result.writeUnsignedInt(record->bestMeter);
    result.writeUnsignedInt(meters);
    result.writeInt(POINTS_PER_METER_SCORE);
    result.writeUnsignedInt(record->bestScore);
    result.writeUnsignedInt(score);
    result.writeUnsignedInt(static_cast<uint32_t>(enemyKills));
    result.writeInt(POINTS_PER_ENEMY);

    // Records. The stored statistics list the power-ups as fly, magnet,
    // giant, cloud, while the item tags run magnet, fly, giant, cloud.
    record->statistics[stUserRecord::STAT_ENEMY_TOTAL] += static_cast<uint32_t>(enemyKills);
    record->playCount += 1;
    record->playTime += playTime;
    // Only entries 5 and 6 trade places: itemCounts[5] is added at STAT_FIRST_ITEM + 6. Each
    // target must occur once, or two counts would land in one statistic. The quests below use the
    // item order without this mapping.
    constexpr int STAT_OF_ITEM[ITEM_COUNT_KINDS] = {0, 1, 2, 3, 4, 6, 5, 7, 8};
    for (int k = 0; k < ITEM_COUNT_KINDS; ++k)
        record->statistics[std::size_t(stUserRecord::STAT_FIRST_ITEM + STAT_OF_ITEM[k])] +=
            static_cast<uint32_t>(itemCounts[std::size_t(k)]);
    for (int k = 0; k < ENEMY_KILL_KINDS; ++k)
        record->statistics[std::size_t(stUserRecord::STAT_FIRST_ENEMY + k)] +=
            static_cast<uint32_t>(enemyKillsByKind[std::size_t(k)]);

    int kills = 0;
    for (int count : enemyKillsByKind) kills += count;
    user->processQuest(2, 0, 3000, kills);
    for (int k = 0; k < ENEMY_KILL_KINDS; ++k) user->processQuest(2, 0, 3001 + k, enemyKillsByKind[std::size_t(k)]);
    // The first COIN_KINDS entries of itemCounts are the coins. This is a number of pieces, which
    // also feeds the gold and the experience below.
    int coins = 0;
    for (int k = 0; k < COIN_KINDS; ++k) coins += itemCounts[std::size_t(k)];
    user->processQuest(3, 0, 2000, coins);
    for (int k = 0; k < ITEM_COUNT_KINDS; ++k) user->processQuest(3, 0, 2001 + k, itemCounts[std::size_t(k)]);
    user->processQuest(1, 0, 6000, static_cast<int>(meters));

    record->bestMeter = std::max(record->bestMeter, meters);
    const uint32_t total = finalScore();
    // Only a higher total is a new best; equalling the old one is not.
    const bool newBest = total > record->bestScore;
    if (newBest) record->bestScore = total;
    result.writeBoolean(newBest);
    result.writeUnsignedInt(total);

    const double a = std::min(coins / 5000.0, 1.0);
    const double b = std::min(meters / 100000.0, 1.0);
    const double c = std::min(total / 100000.0, 1.0);
    const double d = std::min(enemyKills / 1000.0, 1.0);
    // Each share is capped at 1, so a run pays at most 2200. 500 coins, 10000 meters, a total of
    // 50000 and 100 kills give 40 + 80 + 250 + 50 = 420. The sum is cut to an integer after each
    // term, so leftover fractions don't add up to an extra piece.
    const int gold = int(int(int(int(400 * a) + 800 * b) + 500 * c) + 500 * d);
    result.writeInt(gold);
    user->addGold(gold);
    lastGoldEarned = gold;

    // Experience: at most one level-up per run, never past the level cap;
    // at the cap the experience is kept and nothing wraps.
    const int level = status->level;
    const stExpData* current = user->getExpData(level - 1);
    const int need = current ? current->exp : 1;
    // Integer divisions drop the remainders: level 15 with 1234 meters, 50 kills and 80 coins
    // gains 15 + 123 + 16 + 8 = 162.
    const int gain = level + int(meters / 10) + enemyKills / 3 + coins / 10;
    // The cap is 30 percent of the level's need up to level 10, then one point less per level down
    // to 10 percent from level 30. At level 15 with a need of 1000 it is 250 + 10 = 260, so a gain
    // of 162 passes whole.
    const int percent = std::max(30 - std::max(level - 10, 0), 10);
    const int cap = static_cast<int>(percent * need / 100.0 + 10);
    const int earned = std::min(cap, gain);
    lastExpGained = earned;
    // Added in 64 bits, and a negative gain counts as 0, so the unsigned sum can't wrap.
    uint64_t exp = uint64_t(status->exp) + uint64_t(std::max(earned, 0));
    bool levelUp = false;
    int needAfter = need;
    if (user->hasNextLevel()) {
        // Reaching the need exactly is enough, and the surplus carries over: 950 + 162 against
        // 1000 leaves 112 on the new level.
        if (exp >= uint64_t(need)) {
            exp -= uint64_t(need);
            status->level = level + 1;
            levelUp = true;
            // The table starts at index 0 for level 1, so the old `level` is the index of the
            // level just reached.
            const stExpData* next = user->getExpData(level);
            needAfter = next ? next->exp : 1;
        }
    }
    status->exp = static_cast<uint32_t>(std::min<uint64_t>(exp, std::numeric_limits<uint32_t>::max()));
    result.writeBoolean(levelUp);
    result.writeInt(status->level);
    const bool top = status->level > LAST_LEVEL_FOR_EXP;
    result.writeInt(top ? 1 : static_cast<int>(status->exp));
    result.writeInt(top ? 1 : needAfter);

    if (levelUp) grantLevelUpRewards(user, level);
    user->save();
}

void GameLogic::grantLevelUpRewards(UserData* user, int leftLevel) {
    // Cleared before the lookup, so a level without a reward leaves no text and gameOverHandler
    // opens no box.
    levelUpText.clear();
    stLevelUpReward* reward = user->getLevelUpReward(leftLevel - 1);
    if (!reward) return;
    user->chargingFullPotion();
    std::string text = LanguageTable::getInstance()->getLanguageString(LEVEL_UP_TEXT, "KR");
    for (const auto& entry : reward->rewards) {
        user->questReward(entry->rewardCode, entry->count);
        text += "\n" + LanguageTable::getInstance()->getLanguageString(entry->rewardCode, "KR") + " X " +
                std::to_string(entry->count);
    }
    levelUpText = text;
}

void GameLogic::gameOverHandler(KWEvent* /*event*/) {
    KWByteArray result;
    // Must precede recordRunSummary, which reads the gold and experience set here.
    gameOverBookkeeping(result);
    recordRunSummary();

    const frost::Rect visible = nsKWEngine::KWUtils::getVisibleRect();
    BaseLayer* window = LayerManager::getInstance()->addWindowLayer(nullptr, nsLayerId::ResultWindowLayer, true, false,
                                                                    true, visible, &result, 0, -1);
    if (!window) showRunOver();
    if (!levelUpText.empty()) {
        auto box = std::make_unique<stMessageBoxData>(levelUpText);
        box->addButton(MessageButtonOk);
        openMessageBox(std::move(box));
    }

    if (UserData* user = userData()) {
        stUserRecord* record = user->getUserRecord();
        record->adPlayTime += playTime;
        // The time adds up over several runs and restarts at zero: runs of 12 and 9 seconds make
        // 21 and show the ad after the second, and the extra second is not carried over.
        if (record->adPlayTime > INTERSTITIAL_PLAY_SECONDS) {
            record->adPlayTime = 0;
            AdsManager::getInstance()->showInterstitial();
        }
    }
}

void GameLogic::showRunOver() {
    // Without a result window the run still has to lead somewhere: the
    // next run in the same scene for a direct run, else the lobby.
    frost::Node* anchor = getDrawLayer(nsGameDrawLayer::Sky);
    if (!anchor) return;
    const bool again = AppData::isDirectRun();
    logger()->i(TAG, "no result window; %s in %.0f s", again ? "the next run starts" : "back to the lobby",
                RUN_OVER_FALLBACK_DELAY);
    // The call captures only `again`, by value, so it doesn't touch this object when the delay is
    // over.
    anchor->runAction(frost::Sequence::create(
        {frost::Delay::create(RUN_OVER_FALLBACK_DELAY), frost::Call::create([again] {
             if (again) GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameReady);
             else SceneManager::getInstance()->changeScene(nsSceneId::Lobby, nullptr);
         })}));
}

void GameLogic::recordRunSummary() {
    RunSummary summary;
    summary.meters = meters;
    summary.score = finalScore();
    // Holds the gold paid out for the run, not the number of coins picked up.
    summary.coins = lastGoldEarned;
    summary.exp = lastExpGained;
    summary.playTime = playTime;
    summary.cause = lastDeathCause.empty() ? "enemy" : lastDeathCause;
    summary.speedLevel = highestSpeedLevel;
    summary.patterns = placedPatterns;
    RunJournal::getInstance()->record(std::move(summary));
}
