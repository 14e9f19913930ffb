#pragma once
// Every event name of the game, in one place. Listeners and senders use
// these constants, never spelled-out strings. The comment before each group
// names the dispatcher that carries it; after each name, the payload.
//
// Two names begin with "op", not "on": opGameInQuestUpdate and
// opGameInQuestComplete. They are spelled that way on purpose.

namespace nsKWEngine::nsEvent {

// ---- AppEventDispatcher: application lifecycle and scene flow ----
inline constexpr const char* onAppEnterBackground = "onAppEnterBackground";  // none
inline constexpr const char* onAppEnterForeground = "onAppEnterForeground";  // none
inline constexpr const char* onPause = "onPause";                            // none
inline constexpr const char* onResume = "onResume";                          // none
inline constexpr const char* onAppBackButton = "onAppBackButton";            // none
inline constexpr const char* onAppSceneLoadingComplete = "onAppSceneLoadingComplete";  // none

// ---- UserEventDispatcher: the player's possessions and lobby actions ----
inline constexpr const char* onOpenPotionChargingWindow = "onOpenPotionChargingWindow";  // none
inline constexpr const char* onUserGoldUpdate = "onUserGoldUpdate";        // byte array: uint32 gold total
inline constexpr const char* onUserDiamondUpdate = "onUserDiamondUpdate";  // byte array: uint32 gem total
inline constexpr const char* onUserPotionUpdate = "onUserPotionUpdate";    // byte array: int32 potion count
inline constexpr const char* onUserLevelUpdate = "onUserLevelUpdate";      // no sender
inline constexpr const char* onUserCharacterSelect = "onUserCharacterSelect";    // value: 32-bit character id
inline constexpr const char* onUserCharacterLevelUp = "onUserCharacterLevelUp";  // none
inline constexpr const char* onUserQuestUpdate = "onUserQuestUpdate";            // none

// ---- GameEventDispatcher: everything inside a run ----
inline constexpr const char* onGameReady = "onGameReady";          // none
inline constexpr const char* onGameStart = "onGameStart";          // none
inline constexpr const char* onGameOver = "onGameOver";            // none
inline constexpr const char* onGamePlayerDie = "onGamePlayerDie";  // flag: 0 from the run, 1 from giving up
inline constexpr const char* onGameFeverStart = "onGameFeverStart";  // none
inline constexpr const char* onGameFeverEnd = "onGameFeverEnd";      // none
inline constexpr const char* onGameFlyStart = "onGameFlyStart";  // byte array: bool, bool
inline constexpr const char* onGameFlyEnd = "onGameFlyEnd";      // none
inline constexpr const char* onGameShieldEffect = "onGameShieldEffect";            // byte array: bool
inline constexpr const char* onGameChangePlayerSpeed = "onGameChangePlayerSpeed";  // byte array: int32 step change
inline constexpr const char* onGamePickUpItem = "onGamePickUpItem";                // value: int32 item tag
inline constexpr const char* onTransTileVisible = "onTransTileVisible";  // flag: non-zero shows the tiles
// handed-over record: float x, float y, int32 effect tag (the listener deletes it)
inline constexpr const char* onGameEventSpawnEffect = "onGameEventSpawnEffect";
inline constexpr const char* onGameUseItemVisible = "onGameUseItemVisible";      // byte array: int32 slot, bool visible
inline constexpr const char* onGameUIUpdateMeter = "onGameUIUpdateMeter";        // byte array: uint32 distance
inline constexpr const char* onGameUIUpdatePlayTime = "onGameUIUpdatePlayTime";  // byte array: float64 play time
inline constexpr const char* onGameUIUpdateScore = "onGameUIUpdateScore";        // byte array: uint32 score
inline constexpr const char* onGameUIUpdateSpeed = "onGameUIUpdateSpeed";        // byte array: float32 speed
// borrowed record: the stQuestData* of the new in-run quest (read, not kept, not freed)
inline constexpr const char* onGameInQuestReset = "onGameInQuestReset";
inline constexpr const char* opGameInQuestUpdate = "opGameInQuestUpdate";      // none
inline constexpr const char* opGameInQuestComplete = "opGameInQuestComplete";  // none

// Every name above, for checks that walk the catalogue.
inline constexpr const char* const ALL[] = {
    onAppEnterBackground, onAppEnterForeground, onPause, onResume, onAppBackButton, onAppSceneLoadingComplete,
    onOpenPotionChargingWindow, onUserGoldUpdate, onUserDiamondUpdate, onUserPotionUpdate, onUserLevelUpdate,
    onUserCharacterSelect, onUserCharacterLevelUp, onUserQuestUpdate,
    onGameReady, onGameStart, onGameOver, onGamePlayerDie, onGameFeverStart, onGameFeverEnd, onGameFlyStart,
    onGameFlyEnd, onGameShieldEffect, onGameChangePlayerSpeed, onGamePickUpItem, onTransTileVisible,
    onGameEventSpawnEffect, onGameUseItemVisible, onGameUIUpdateMeter, onGameUIUpdatePlayTime,
    onGameUIUpdateScore, onGameUIUpdateSpeed, onGameInQuestReset, opGameInQuestUpdate, opGameInQuestComplete,
};

}  // namespace nsKWEngine::nsEvent
