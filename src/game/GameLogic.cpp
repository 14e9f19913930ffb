/*
 * Sets up a run and wires it to events. init() places the background and registers the handlers;
 * from then on onGameReady stops the old run, clears the world and calls ready(), which picks a
 * character, spends the consumables, resets the state and builds map, player and clouds in that
 * order. onGameStart sets the started flag and hands out the boosters, while start() sets the flag
 * and the speeds. That flag and the player's life decide whether touches get through. The
 * background sprites are outside allDestory() and last from run to run.
 */
#include "game/GameLogic.h"

#include <algorithm>

#include "data/CharacterData.h"
#include "data/CharacterTable.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/KWUtils.h"
#include "engine/Logger.h"
#include "engine/RandomUtils.h"
#include "frost/core/Node.h"
#include "frost/render/Sprite.h"
#include "game/GameNodeUtils.h"
#include "game/PlayerNode.h"
#include "platform/PlatformHelper.h"
#include "resource/SoundManager.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"

using nsKWEngine::AppEventDispatcher;
using nsKWEngine::GameEventDispatcher;
using nsKWEngine::KWByteArray;
using nsKWEngine::KWEvent;
namespace nsEvent = nsKWEngine::nsEvent;

namespace {

constexpr const char* TAG = "GameLogic";
constexpr float BACKGROUND_SCALE = 2.0f;
// Distance between the two pictures of a mountain layer. With a visible width of 768 from x 0 they
// are centred at 384 and 1152.
constexpr float MOUNTAIN_SPAN = 768.0f;
constexpr float NEAR_MOUNTAIN_DROP = -44.0f;
constexpr const char* ANALYTICS_NAMES[] = {"tavo", "keffa", "wendo", "ulgar"};
// Must match the length of ANALYTICS_NAMES: ready() indexes that array with a characterIndex that
// hasPlayerClass() has checked against this limit.
constexpr int PLAYER_CLASSES = 4;  // character indexes with a player class

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }

bool hasPlayerClass(const stCharacterData* data) {
    return data && data->characterIndex >= 0 && data->characterIndex < PLAYER_CLASSES;
}

}  // namespace

GameLogic::GameLogic() = default;

GameLogic::~GameLogic() {
    // The handlers go first, so that no event raised during the clean-up can reach a controller
    // that is being taken apart.
    removeEventListener();
    allDestory();
    if (SoundManager::hasInstance()) SoundManager::getInstance()->stopBGM();
}

// ------------------------------------------------------------------ set-up

void GameLogic::setDrawLayer(int index, frost::Node* layer) {
    if (index < 0 || index >= nsGameDrawLayer::Count) return;
    drawLayers[static_cast<std::size_t>(index)] = layer;
}

frost::Node* GameLogic::getDrawLayer(int index) const {
    if (index < 0 || index >= nsGameDrawLayer::Count) return nullptr;
    return drawLayers[static_cast<std::size_t>(index)];
}

void GameLogic::init() {
    placeBackground();
    registerEventListener();
}

void GameLogic::placeBackground() {
    const frost::Rect visible = nsKWEngine::KWUtils::getVisibleRect();
    const frost::Vec2 centre(visible.origin.x + visible.size.width / 2, visible.origin.y + visible.size.height / 2);
    // Gives null for an unset layer or a missing picture. The run then goes on without that
    // picture, and the loops below store only real sprites, so the mountain lists hold no null.
    auto place = [&](int layerIndex, const char* file, frost::Vec2 offset) -> frost::Sprite* {
        frost::Node* layer = getDrawLayer(layerIndex);
        if (!layer) return nullptr;
        frost::Sprite* sprite = frost::Sprite::create(file);
        if (!sprite) {
            logger()->w(TAG, "background picture \"%s\" is missing", file);
            return nullptr;
        }
        sprite->setScale(BACKGROUND_SCALE);
        sprite->setPosition(centre.x + offset.x, centre.y + offset.y);
        layer->addChild(sprite);
        return sprite;
    };
    place(nsGameDrawLayer::Sky, "images/b_ice_sky_00.png", {0, 0});
    for (auto [file, x] : {std::pair{"images/b_ice_mountain_b_00.png", 0.0f},
                           std::pair{"images/b_ice_mountain_b_01.png", MOUNTAIN_SPAN}})
        if (frost::Sprite* sprite = place(nsGameDrawLayer::FarMountain, file, {x, 0})) farMountains.push_back(sprite);
    for (float x : {0.0f, MOUNTAIN_SPAN})
        if (frost::Sprite* sprite =
                place(nsGameDrawLayer::NearMountain, "images/b_ice_mountain_a_00.png", {x, NEAR_MOUNTAIN_DROP}))
            nearMountains.push_back(sprite);
}

void GameLogic::registerEventListener() {
    if (listening) return;
    AppEventDispatcher::getInstance()->addEventListener(nsEvent::onAppEnterBackground, this,
                                                        &GameLogic::AppEnterBackgroundHandler);
    GameEventDispatcher* game = GameEventDispatcher::getInstance();
    game->addEventListener(nsEvent::onGameReady, this, &GameLogic::gameReadyHandler);
    game->addEventListener(nsEvent::onGameStart, this, &GameLogic::gameStartHandler);
    game->addEventListener(nsEvent::opGameInQuestComplete, this, &GameLogic::gameInQuestCompleteHandler);
    game->addEventListener(nsEvent::onTransTileVisible, this, &GameLogic::gameInTransTileVisibleHandler);
    game->addEventListener(nsEvent::onGamePlayerDie, this, &GameLogic::gamePlayerDieHandler);
    game->addEventListener(nsEvent::onGameOver, this, &GameLogic::gameOverHandler);
    game->addEventListener(nsEvent::onGameEventSpawnEffect, this, &GameLogic::gameSpawnEffectHandler);
    game->addEventListener(nsEvent::onGameFlyStart, this, &GameLogic::gameFlyStartHandler);
    game->addEventListener(nsEvent::onGameFlyEnd, this, &GameLogic::gameFlyEndHandler);
    game->addEventListener(nsEvent::onGameFeverStart, this, &GameLogic::gameFeverStartHandler);
    game->addEventListener(nsEvent::onGameFeverEnd, this, &GameLogic::gameFeverEndHandler);
    game->addEventListener(nsEvent::onGameChangePlayerSpeed, this, &GameLogic::gameChangePlayerSpeedHandler);
    game->addEventListener(nsEvent::onGamePickUpItem, this, &GameLogic::gamePickUpItemHandler);
    listening = true;
}

void GameLogic::removeEventListener() {
    if (!listening) return;
    listening = false;
    // Only this object's registrations go: another listener of the same
    // name (a HUD, a test recorder) keeps its own. The dispatchers may
    // already be gone at shut-down; no new ones are made for this.
    if (AppEventDispatcher::hasInstance())
        AppEventDispatcher::getInstance()->removeEventListener(nsEvent::onAppEnterBackground, this);
    if (GameEventDispatcher::hasInstance()) GameEventDispatcher::getInstance()->removeEventListener(this);
}

// -------------------------------------------------------------- the run

UserData* GameLogic::userData() {
    // Asking hasInstance() first lets a run without an application get null here. The cast also
    // gives null when the application data is of another type.
    if (!AppManager::hasInstance()) return nullptr;
    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    return data ? data->getUserData() : nullptr;
}

void GameLogic::dispatchUseItemVisible(int slot, bool visible) {
    KWByteArray payload;
    payload.writeInt(slot);
    payload.writeBoolean(visible);
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameUseItemVisible, &payload);
}

// Sets characterData and characterAbility, on which the state reset, the player spawn and the
// speeds rely. On false both keep their earlier values, as nothing is assigned before the checks
// pass.
bool GameLogic::pickCharacter(UserData* user) {
    CharacterTable* table = CharacterTable::getInstance();
    const int selected = user->getUserStatus()->selectedCharacter;
    stCharacterData* data = table->getCharacterData(selected);
    if (!hasPlayerClass(data)) {
        // A character the run cannot play (no record, or one with no
        // runner of its own) would leave the run without a player.
        logger()->w(TAG, "character %d cannot run; character %d runs instead", selected, FALLBACK_CHARACTER);
        data = table->getCharacterData(FALLBACK_CHARACTER);
        if (!hasPlayerClass(data)) {
            logger()->e(TAG, "no character can run; the run is not readied");
            return false;
        }
    }
    characterData = data;
    // The ability index is one below the level: a character owned at level 3 uses ability 2. One
    // that is not owned, as the fallback may be, counts as MIN_LEVEL.
    int level = stCharPossession::MIN_LEVEL;
    if (stCharPossession* owned = user->getUserPossession()->findCharacter(data->id)) level = owned->level;
    else logger()->w(TAG, "character %d is not owned; its first ability level is used", data->id);
    characterAbility = data->getCharAbility(level - 1);
    return true;
}

void GameLogic::takePreRunItems(UserData* user) {
    // Flags of the run before are cleared first, so a booster no longer held is reported as not
    // visible instead of being carried over.
    screenOutHandled = false;
    startDash = false;
    lastSpurtItem = false;
    shield = false;
    struct PreRunItem {
        int code;
        int slot;
        bool* flag;
    };
    // One of each held booster is used up per run. The event goes out for slots without a booster
    // too, so listeners hear about all three.
    for (const PreRunItem& item : {PreRunItem{ITEM_CODE_START_DASH, SLOT_START_DASH, &startDash},
                                   PreRunItem{ITEM_CODE_LAST_SPURT, SLOT_LAST_SPURT, &lastSpurtItem},
                                   PreRunItem{ITEM_CODE_SHIELD, SLOT_SHIELD, &shield}}) {
        stItemPossession* held = user->getUserPossession()->findItem(item.code);
        if (held && held->count > 0) {
            user->addItem(item.code, -1);
            *item.flag = true;
        }
        dispatchUseItemVisible(item.slot, *item.flag);
    }
}

// Needs characterData to be picked already, since the base speed level comes from it. The booster
// flags are left alone because takePreRunItems() has set them just before, and started belongs to
// the start and stop calls. highestSpeedLevel begins at the base level, so it is set after it.
void GameLogic::resetRunState() {
    feverPending = false;
    score = 0;
    playTime = 0;
    enemyKills = 0;
    itemCounts.fill(0);
    enemyKillsByKind.fill(0);
    distance = 0;
    meters = 0;
    placedColumns = 0;
    chunkStartColumn = 0;
    chunkColumnsLeft = 0;
    startColumn = 6;
    patternPosition = -1;
    patternLength = 0;
    pattern = nullptr;
    chunk = nullptr;
    gameOverPending = false;
    gameOverReported = false;
    mapMode = MapModeNone;
    speedLevel = 0;
    baseSpeedLevel = characterData ? characterData->speedStep : 0;
    maxSpeedLevel = MAX_SPEED_LEVEL;
    placedPatterns.clear();
    lastDeathCause.clear();
    highestSpeedLevel = baseSpeedLevel;
    levelUpText.clear();
}

bool GameLogic::ready() {
    UserData* user = userData();
    if (!user || !user->getUserStatus() || !user->getUserPossession()) {
        logger()->e(TAG, "no user data; the run is not readied");
        return false;
    }
    // Decided before anything is spent: a run that cannot be played costs
    // nothing.
    if (!pickCharacter(user)) return false;
    {
        // The potion and the boosters reach the disk in one save.
        UserData::SaveBatch batch(*user);
        user->addPotion(-1, false);
        takePreRunItems(user);
        user->save();
    }

    // The reset must come before disposeMap(), which places columns from the counters and pointers
    // cleared here; its first call of a run then builds the 32 columns of the start.
    resetRunState();
    disposeMap();
    SoundManager::getInstance()->playBGM(nsSoundFile::bgm_000, true);
    const int index = characterData->characterIndex;
    platformHelper::GA_TrackEvent("GameEvent", "start", ANALYTICS_NAMES[index], 0);

    // Touches are passed on only while life is above 0, so the player needs its life before it can
    // be steered. A failed spawn is logged, yet ready() still returns true.
    if (PlayerNode* spawned = spawnPlayer({PLAYER_SPAWN_X, PLAYER_SPAWN_Y}, characterData, characterAbility))
        spawned->setLife(1);
    else logger()->e(TAG, "the player of character %d could not be made", characterData->id);
    // updateLayer() does nothing while the application is paused, so a pause left over from the
    // last run has to end here.
    AppManager::getInstance()->Pause(false);

    resetSpawnFarCloud();
    resetpSpawnNearCloud();
    // Clouds spawn at the offset plus 860, so offsets from -768 to -100 put them at x 92 to 760:
    // the sky is filled across the screen at once, without waiting for clouds to drift in.
    const int farCount = nsKWEngine::RandomUtils::randINT(3, 6);
    for (int n = 0; n < farCount; ++n) spawnFarCloud({nsKWEngine::RandomUtils::randFLOAT(-768, -100), 0});
    const int nearCount = nsKWEngine::RandomUtils::randINT(2, 6);
    for (int n = 0; n < nearCount; ++n) spawnNearCloud({nsKWEngine::RandomUtils::randFLOAT(-768, -100), 0});
    return true;
}

void GameLogic::start() {
    started = true;
    setRunSpeeds();
}

void GameLogic::setRunSpeeds() {
    speedLevel = baseSpeedLevel = characterData ? characterData->speedStep : 0;
    // Only ever raised here, so going back to a lower base level does not lose the highest level
    // reached.
    highestSpeedLevel = std::max(highestSpeedLevel, speedLevel);
    maxSpeedLevel = MAX_SPEED_LEVEL;
    applyPlayerSpeed(GameNodeUtils::stepToSpeed(speedLevel));
}

void GameLogic::stop() { started = false; }

void GameLogic::applyPlayerSpeed(float velocityX) {
    // At step 10 the player gets 730 and the scroll 700. Without a player the early return leaves
    // the scroll speed as it was.
    if (!player) return;
    player->setVelocityX(velocityX);
    scrollSpeed = velocityX - SCROLL_SLACK;
}

void GameLogic::touchBegan() {
    if (AppManager::getInstance()->isPaused()) return;
    if (player && player->getLife() > 0 && started) player->touchBegan();
}

void GameLogic::touchEnded() {
    // There is no pause check here, so a finger lifted during a pause is still reported and the
    // player is not left with the touch held.
    if (player && player->getLife() > 0 && started) player->touchEnded();
}

void GameLogic::touchCancelled() {
    if (player && player->getLife() > 0 && started) player->touchCancelled();
}

// These four report false while there is no player, so callers need no check of their own.
bool GameLogic::getFlyMode() const { return player && player->isFlying(); }
bool GameLogic::getGiantMode() const { return player && player->isGiant(); }
bool GameLogic::getZombieMode() const { return player && player->isZombie(); }
bool GameLogic::getMagnetMode() const { return player && player->isMagnet(); }

void GameLogic::allDestory() {
    farCloudDestory();
    nearCloudDestory();
    playerDestory();
    groundTileDestory();
    skyTileDestory();
    objectTileDestory();
    enemyAllDestory(false, false);
    itemAllDestory(false, false);
    effectDestory();
    ghostEffectDestory();
}

// ---------------------------------------------------------------- handlers

void GameLogic::AppEnterBackgroundHandler(KWEvent* /*event*/) {
    LayerManager* layers = LayerManager::getInstance();
    // With either window open, the handler neither changes the pause state nor stacks another
    // pause window on top.
    if (layers->getPopupLayer(nsLayerId::ResultWindowLayer) || layers->getPopupLayer(nsLayerId::PauseWindowLayer))
        return;
    AppManager::getInstance()->Pause(true);
    const frost::Rect visible = nsKWEngine::KWUtils::getVisibleRect();
    if (!layers->addWindowLayer(nullptr, nsLayerId::PauseWindowLayer, true, true, true, visible, nullptr, 0, -1)) {
        // Without the pause window nothing could ever resume the run.
        logger()->w(TAG, "no pause window; the run is not left paused");
        AppManager::getInstance()->Pause(false);
    }
}

void GameLogic::gameReadyHandler(KWEvent* /*event*/) {
    stop();
    // The old world must go before ready(), because spawnPlayer() makes nothing while a player
    // still exists.
    allDestory();
    ready();
    // Sent even when ready() fails, so listeners get a meter value of 0 in either case.
    KWByteArray payload;
    payload.writeUnsignedInt(0);
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameUIUpdateMeter, &payload);
}

void GameLogic::gameStartHandler(KWEvent* /*event*/) {
    started = true;
    if (UserData* user = userData()) user->resetInGameQuest();
    if (startDash && player) {
        player->pickUpItem(18);
        // Cleared so that a second onGameStart does not use the dash again; without a player it
        // stays set. The shield flag is not cleared when its event goes out below.
        startDash = false;
    }
    if (shield) {
        KWByteArray payload;
        payload.writeBoolean(true);
        GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameShieldEffect, &payload);
    }
}
