/*
 * Keeps one system reminder in step with the player's potions: leaving the game works out when the
 * recharge completes and schedules the reminder, while starting or returning withdraws it. No
 * schedule is remembered here, so cancelling relies on the fixed id alone.
 */
#include "platform/LocalNotificationManager.h"

#include <algorithm>

#include "data/UserData.h"
#include "engine/Logger.h"
#include "platform/HostServices.h"

namespace {
constexpr const char* TAG = "LocalNotifications";
}

void LocalNotificationManager::init() { cancel(POTIONS_FULL_ID); }

bool LocalNotificationManager::schedule(int id, int64_t atSecond, const std::string& text, int64_t nowSecond) {
    if (id < 0 || text.empty() || atSecond <= nowSecond) {
        nsKWEngine::Logger::getInstance()->w(TAG, "reminder %d not scheduled: %s", id,
                                             id < 0 ? "no valid id" : text.empty() ? "no text" : "its time is past");
        return false;
    }
    HostServices::localNotifications()->schedule(id, atSecond, text.c_str());
    return true;
}

void LocalNotificationManager::cancel(int id) { HostServices::localNotifications()->cancel(id); }

void LocalNotificationManager::cancelAll() { HostServices::localNotifications()->cancelAll(); }

int64_t LocalNotificationManager::potionsFullAt(const UserData& user) {
    const stUserStatus* status = user.getUserStatus();
    if (!status || status->potion >= stUserStatus::FULL_POTIONS) return 0;
    constexpr int64_t PERIOD = UserData::CHARGE_SECONDS;
    // Were the period 600 seconds and the full count 5, a player with 3 potions last counted at
    // 1500 would be full at (2 + 2) * 600 = 2400, not 1500 + 1200.
    const int64_t counted = std::max<int64_t>(status->potionTime, 0);
    const int64_t missing = stUserStatus::FULL_POTIONS - std::max(status->potion, 0);
    // The recharge adds one potion at every multiple of the period the clock
    // passes after the last count.
    return (counted / PERIOD + missing) * PERIOD;
}

void LocalNotificationManager::onLeaveGame(const UserData& user) {
    const int64_t fullAt = potionsFullAt(user);
    const int64_t now = user.currentSecond();
    // Full potions give 0 and a recharge already due gives a past second; both end here and
    // withdraw an earlier reminder.
    if (fullAt <= now) {
        cancel(POTIONS_FULL_ID);
        return;
    }
    schedule(POTIONS_FULL_ID, fullAt, POTIONS_FULL_TEXT, now);
}

void LocalNotificationManager::onReturnToGame() { cancel(POTIONS_FULL_ID); }
