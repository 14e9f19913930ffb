#pragma once
// Reminders the system shows while the game is closed (local
// notifications), through the host (HostServices::localNotifications():
// JNI on Android; on the desktop, what would be scheduled is logged).
//
// An id names one reminder: scheduling the same id again replaces it, so a
// reminder is never shown twice. Main thread only.
#include <cstdint>
#include <string>

#include "engine/Singleton.h"

class UserData;

class LocalNotificationManager : public nsKWEngine::Singleton<LocalNotificationManager> {
public:
    // The reminders of the game.
    static constexpr int POTIONS_FULL_ID = 1;
    static constexpr const char* POTIONS_FULL_TEXT = "your potions are full again";

    // The player is here: reminders about coming back are withdrawn.
    void init();

    // Shows `text` at atSecond (seconds since the epoch). False, with a log
    // line, for a negative id, an empty text or a time not after nowSecond.
    bool schedule(int id, int64_t atSecond, const std::string& text, int64_t nowSecond);
    void cancel(int id);
    void cancelAll();

    // When the player leaves: with fewer than the full count of potions, a
    // reminder at the moment the recharge fills them up; otherwise none.
    void onLeaveGame(const UserData& user);
    // When the player is back: the reminder is not needed.
    void onReturnToGame();

    // The second the potions of `user` are full again (they recharge one per
    // whole UserData::CHARGE_SECONDS of the clock passed since their last
    // count), or 0 when they are full already.
    static int64_t potionsFullAt(const UserData& user);
};
