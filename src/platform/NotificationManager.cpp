/*
 * Moves gifts from an opened notification to the player in three stages: counted in memory, added
 * to the pending fields of the player record, then paid through UserData::questReward. Each
 * arrival tries the second stage at once, and a scheduled retry repeats it while the progress is
 * not loaded. The payment runs straight away when the lobby is the current scene; otherwise the
 * gifts stay pending until showRewardPopup is called.
 */
#include "platform/NotificationManager.h"

#include <memory>

#include "data/LanguageTable.h"
#include "data/StorageManager.h"
#include "data/UserData.h"
#include "engine/Logger.h"
#include "frost/core/Scheduler.h"
#include "frost/core/SceneRunner.h"
#include "platform/OneSignalHelper.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/SceneIds.h"
#include "shell/SceneManager.h"
#include "ui/MessageBoxData.h"

namespace {

constexpr const char* TAG = "NotificationManager";

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }
frost::Scheduler* scheduler() { return frost::SceneRunner::instance()->scheduler(); }

bool lobbyIsShown() {
    return SceneManager::hasInstance() && SceneManager::getInstance()->getCurrentSceneId() == nsSceneId::Lobby;
}

}  // namespace

NotificationManager::NotificationManager() : retryTarget(new frost::Object()) {}

NotificationManager::~NotificationManager() {
    // The retry's callable captures this, so it has to be unscheduled before the object goes away.
    cancelStoreRetry();
    retryTarget->release();
    if (!listener) return;
    if (OneSignalHelper* helper = OneSignalHelper::existingInstance())
        helper->getEventDispatcher()->removeListener(listener);
    listener->release();
}

void NotificationManager::init() {
    resetReward();
    initNotificationListener();
}

void NotificationManager::resetReward() { waiting = stGifts{}; }

void NotificationManager::initNotificationListener() {
    // Makes a repeated init() harmless: a second listener would add the gifts of each notification
    // twice.
    if (listener) return;
    listener = OneSignalEventDispatcher::Listener::create();
    listener->retain();
    listener->setForever(true);
    // Looks the manager up on each report instead of capturing it, so a report arriving when there
    // is no instance is dropped.
    listener->onNotificationOpened = [](std::string json) {
        if (NotificationManager::hasInstance()) NotificationManager::getInstance()->onNotificationOpened(json);
    };
    OneSignalHelper::getInstance()->getEventDispatcher()->addListener(listener);
}

void NotificationManager::onNotificationOpened(const std::string& json) {
    stGifts gifts;
    if (!nsGift::readNotificationGifts(json, gifts)) return;
    receiveGifts(gifts);
}

void NotificationManager::receiveGifts(const stGifts& gifts) {
    if (gifts.empty()) return;
    waiting.add(gifts);
    // Storing comes before the lobby check because outside the lobby nothing else here would move
    // the gifts into the record.
    storePendingGifts();
    if (lobbyIsShown()) showRewardPopup();
}

UserData* NotificationManager::loadedUserData() {
    if (!StorageManager::hasInstance() || !StorageManager::getInstance()->isUserLoaded()) return nullptr;
    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    UserData* user = data ? data->getUserData() : nullptr;
    return user && user->getUserRecord() ? user : nullptr;
}

bool NotificationManager::storePendingGifts() {
    if (waiting.empty()) {
        cancelStoreRetry();
        return true;
    }
    UserData* user = loadedUserData();
    if (!user) {
        scheduleStoreRetry();
        return false;
    }
    stUserRecord* record = user->getUserRecord();
    stGifts pending = nsGift::giftsOf(*record);
    // Adds to what is already pending rather than replacing it: 300 gold in the record and 200
    // waiting become 500, with each kind capped at nsGift::MAX_PENDING.
    pending.add(waiting);
    nsGift::setGifts(*record, pending);
    // The counts now live in the record; left here as well, they would be added again by the next
    // call.
    resetReward();
    cancelStoreRetry();
    user->save();
    return true;
}

void NotificationManager::scheduleStoreRetry() {
    // One retry serves all waiting gifts, since they share the same counts; it runs until
    // storePendingGifts() succeeds or finds nothing waiting.
    if (scheduler()->isScheduled(STORE_SCHEDULER, retryTarget)) return;
    logger()->i(TAG, "gifts wait for the player's progress to be loaded");
    scheduler()->schedule([this](float) { storePendingGifts(); }, retryTarget, STORE_RETRY_INTERVAL, false,
                          STORE_SCHEDULER);
}

void NotificationManager::cancelStoreRetry() {
    scheduler()->unschedule(STORE_SCHEDULER, retryTarget);
}

void NotificationManager::showRewardPopup() {
    if (!storePendingGifts()) return;
    UserData* user = loadedUserData();
    stUserRecord* record = user->getUserRecord();
    // A copy, because the record's fields are cleared below while the log line and the message
    // still need the counts.
    const stGifts due = nsGift::giftsOf(*record);
    if (due.empty()) return;
    {
        // The payments and the cleared fields reach the disk in one save: a
        // restart finds either the gifts pending or paid, never both.
        UserData::SaveBatch batch(*user);
        for (const nsGift::stGiftKind& kind : nsGift::kinds())
            if (due.*kind.count > 0) user->questReward(kind.rewardCode, due.*kind.count);
        nsGift::setGifts(*record, stGifts{});
        user->save();
    }
    logger()->i(TAG, "notification gifts paid: sd %d ls %d sh %d gd %d gm %d", due.startDash, due.lastSpurt,
                due.shield, due.gold, due.gem);
    auto box = std::make_unique<stMessageBoxData>(rewardMessage(due));
    box->addButton(MessageButtonOk);
    openMessageBox(std::move(box));
}

std::string NotificationManager::rewardMessage(const stGifts& paid) {
    std::string message;
    for (const nsGift::stGiftKind& kind : nsGift::kinds()) {
        const int count = paid.*kind.count;
        if (count <= 0) continue;
        // A gold count of 300 adds one line: the language string for the gold reward code, then "
        // : 300".
        message += LanguageTable::getInstance()->getLanguageString(kind.rewardCode, "KR") + " : " +
                   std::to_string(count) + "\n";
    }
    return message;
}
