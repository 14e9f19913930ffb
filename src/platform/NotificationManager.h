#pragma once
// The game's one push-notification listener and the hand-out of the gifts
// notifications bring (boosters, gold, gems).
//
// A gift is kept from the moment it arrives until it is paid, exactly once:
// it goes into the pending gift fields of the player record and is saved at
// once, so closing the game before the lobby loses nothing. Gifts that
// arrive before the player's progress is loaded wait here (the counts
// below) and move to the record as soon as it is. The lobby's reward pop-up
// (showRewardPopup) pays what is pending and clears it in one save, so a
// restart can neither lose nor repeat a payment, then lists what was given
// in the message window.
//
// Main thread only.
#include <string>

#include "engine/Singleton.h"
#include "platform/NotificationGifts.h"
#include "platform/OneSignalEventDispatcher.h"

class UserData;
namespace frost {
class Object;
}

class NotificationManager : public nsKWEngine::Singleton<NotificationManager> {
public:
    // How often gifts waiting for the player's progress try again (seconds).
    static constexpr float STORE_RETRY_INTERVAL = 0.25f;
    static constexpr const char* STORE_SCHEDULER = "STORE_PENDING_GIFTS";

    NotificationManager();
    ~NotificationManager();

    // resetReward(), then initNotificationListener().
    void init();
    // The counts waiting for the player's progress go back to 0.
    void resetReward();
    // Registers the listener (forever) whose opened-notification callable
    // is the gift handler, with OneSignalHelper's dispatcher.
    void initNotificationListener();

    // The gift handler: adds the gifts of an opened notification (the push
    // service's JSON) and, in the lobby, hands them out at once.
    void onNotificationOpened(const std::string& json);
    // Gifts from any other source (the host's push of counts): checked
    // already; kept like those of a notification.
    void receiveGifts(const stGifts& gifts);
    // Pays every pending gift and shows what was given; nothing when none is
    // pending or the player's progress is not loaded yet.
    void showRewardPopup();

    // Moves the counts waiting here into the player record and saves; false
    // while the player's progress is not loaded (they stay here and it is
    // tried again every STORE_RETRY_INTERVAL).
    bool storePendingGifts();

    // Counts that arrived before the player's progress was loaded; once it
    // is, pending gifts are in the player record.
    int getRewardStartDash() const { return waiting.startDash; }
    void setRewardStartDash(int n) { waiting.startDash = n; }
    int getRewardLastSpurt() const { return waiting.lastSpurt; }
    void setRewardLastSpurt(int n) { waiting.lastSpurt = n; }
    int getRewardShield() const { return waiting.shield; }
    void setRewardShield(int n) { waiting.shield = n; }
    int getRewardGold() const { return waiting.gold; }
    void setRewardGold(int n) { waiting.gold = n; }
    int getRewardGem() const { return waiting.gem; }
    void setRewardGem(int n) { waiting.gem = n; }

    OneSignalEventDispatcher::Listener* getListener() const { return listener; }

private:
    // The user data once the save files are loaded into it, else null.
    static UserData* loadedUserData();
    void scheduleStoreRetry();
    void cancelStoreRetry();
    static std::string rewardMessage(const stGifts& paid);

    stGifts waiting;
    OneSignalEventDispatcher::Listener* listener = nullptr;  // retained
    frost::Object* retryTarget = nullptr;                    // owned; the scheduler's key holder
};
