// Push notifications: the dispatcher's delivery rules, the push service's
// start, the gifts read from a notification, and their hand-out: kept and
// saved from arrival, paid exactly once, listed in the message window.
#include <thread>

#include "NotificationTestSupport.h"
#include "data/SaveFileFormat.h"
#include "data/SaveFileReader.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/KWEvent.h"
#include "engine/KWFileUtils.h"
#include "frost/base/Log.h"
#include "frost/core/Node.h"
#include "platform/HostActivityNatives.h"
#include "platform/NotificationGifts.h"
#include "platform/PushNatives.h"

using namespace platformtest;
using Listener = OneSignalEventDispatcher::Listener;
using Lines = std::vector<std::string>;

namespace {

// Makes a listener that writes its name and the report to the journal. The journal is held by
// reference and must outlive the listener, while the name is copied. Unless forever is set, one
// delivery uses the listener up.
Listener* opener(Lines& journal, const std::string& name, bool forever = false) {
    Listener* listener = Listener::create();
    listener->setForever(forever);
    listener->onNotificationOpened = [&journal, name](std::string json) { journal.push_back(name + " " + json); };
    return listener;
}

// Gold and pending gold as they stand in the saved user file.
struct SavedGold {
    uint32_t gold = 0;
    int pending = 0;
    bool operator==(const SavedGold&) const = default;
};
// Reads the user file afresh instead of asking the storage manager, so the result shows what a
// restarted game would find and not what is in memory. A file that can't be read gives zeros.
SavedGold savedGold() {
    std::unique_ptr<nsKWEngine::KWByteArray> bytes(
        nsKWEngine::KWFileUtils::readByteArrayFile(StorageManager::USER_FILE, true));
    if (!bytes) return {};
    stUserRecord record;
    stUserStatus status;
    stUserPossession possession;
    SaveFileReader in(*bytes, StorageManager::USER_FILE);
    nsSaveFile::readUserFile(in, record, status, possession);
    // The two numbers come from different parts of the file: the balance from the status, the
    // unpaid gift from the record.
    return {status.gold, record.giftGold};
}

// Notes what the disk holds whenever new gold is announced.
struct GoldWatcher : nsKWEngine::KWObject {
    // The file is read during the event itself, so each entry shows the disk at the moment of the
    // announcement, before anything that is saved afterwards.
    void heard(nsKWEngine::KWEvent*) { seen.push_back(savedGold()); }
    std::vector<SavedGold> seen;
};

int boosterCount(UserData* user, int id) {
    // An item the user has no entry for counts as 0.
    const stItemPossession* item = user->getUserPossession()->findItem(id);
    return item ? item->count : 0;
}

}  // namespace

// ---- the dispatcher ----

TEST_F(NotificationTest, ReportsReachTheirListenersInOrderAndOnlyForeverOnesStay) {
    OneSignalEventDispatcher dispatcher;
    Lines journal;
    Listener* first = opener(journal, "first");
    Listener* kept = opener(journal, "kept", true);
    // This listener has no callable for opened notifications, so such a report passes it by
    // without using it up.
    Listener* idsOnly = Listener::create();
    idsOnly->onIdsAvailable = [&journal](std::string user, std::string token) {
        journal.push_back("ids " + user + " " + token);
    };
    // The last one takes the first out mid-delivery and adds a newcomer:
    // the report still reaches everyone who had it when it began, and only them.
    Listener* meddler = Listener::create();
    meddler->onNotificationOpened = [&](std::string) {
        journal.push_back("meddler");
        dispatcher.removeListener(first);
        dispatcher.addListener(opener(journal, "late"));
    };
    // The list holds "first" twice and a null at the end. The null needs its cast because the
    // elements of a braced list must share one type.
    for (Listener* l : {first, kept, idsOnly, meddler, first, static_cast<Listener*>(nullptr)}) dispatcher.addListener(l);
    ASSERT_EQ(dispatcher.getListeners().size(), 4u) << "null and repeats are ignored";

    dispatcher.onNotificationOpened("{}");
    // "first" had its report before the meddler removed it, and "late" joined too late for this
    // one.
    EXPECT_EQ(journal, (Lines{"first {}", "kept {}", "meddler"}));
    // Delivered listeners that are not forever are gone; the others stay.
    ASSERT_EQ(dispatcher.getListeners().size(), 3u);
    // Left are "kept", which is forever, "idsOnly", which had nothing delivered yet, and "late",
    // which was added during the delivery.
    EXPECT_EQ(dispatcher.getListeners().at(0), kept);
    EXPECT_EQ(dispatcher.getListeners().at(1), idsOnly);

    journal.clear();
    dispatcher.onIdsAvailable("user", "token");
    dispatcher.onNotificationOpened("{2}");
    EXPECT_EQ(journal, (Lines{"ids user token", "kept {2}", "late {2}"}));
    // "idsOnly" and "late" have now had their one delivery, so only "kept" is left.
    EXPECT_EQ(dispatcher.getListeners().size(), 1u);
}

TEST_F(NotificationTest, AScreenTakesAllOfItsListenersAwayAtOnce) {
    OneSignalEventDispatcher dispatcher;
    Lines journal;
    frost::Node* screen = frost::Node::create();
    Listener* a = opener(journal, "a", true);
    Listener* b = opener(journal, "b", true);
    Listener* other = opener(journal, "other", true);
    a->setTarget(screen);
    b->setTarget(screen);
    for (Listener* l : {a, b, other}) dispatcher.addListener(l);
    // Removing by target takes both listeners of the screen although they are forever ones;
    // "other" has no target set and stays.
    dispatcher.removeListener(screen);
    ASSERT_EQ(dispatcher.getListeners().size(), 1u);
    EXPECT_EQ(dispatcher.getListeners().at(0), other);

    frost::RefVector<Listener*> both{a, other};
    // Adding a again puts both listeners of the vector on the dispatcher, so the flag in the next
    // two calls is what decides.
    dispatcher.addListener(a);
    dispatcher.removeListeners(both, true);
    EXPECT_EQ(dispatcher.getListeners().size(), 2u) << "forever listeners are kept when asked";
    dispatcher.removeListeners(both, false);
    EXPECT_TRUE(dispatcher.getListeners().empty());
}

TEST_F(NotificationTest, ThePushServiceStartsOnceAndItsReportsArriveOnTheMainThreadInOrder) {
    OneSignalHelper* helper = OneSignalHelper::getInstance();
    helper->init();
    helper->init();
    // Four calls after two init calls show that the second init did nothing.
    EXPECT_EQ(push.calls, (Lines{"init", "setSubscription on", "idsAvailable", "enableInAppAlertNotification on"}));

    Lines journal;
    std::thread::id deliveredOn;
    Listener* listener = opener(journal, "got", true);
    listener->onGetTags = [&](std::string json) {
        journal.push_back("tags " + json);
        deliveredOn = std::this_thread::get_id();
    };
    helper->getEventDispatcher()->addListener(listener);
    // The reports are made on a second thread and carry the dispatcher work as callables. The
    // number is captured by value because the callable runs in a later frame, when the loop has
    // ended.
    std::thread host([] {
        for (int i = 0; i < 3; ++i)
            OneSignalHelper::report([i](OneSignalEventDispatcher* d) { d->onNotificationOpened(std::to_string(i)); });
        OneSignalHelper::report([](OneSignalEventDispatcher* d) { d->onGetTags("[]"); });
    });
    // After the join all four reports have been made, so an empty journal shows that they are
    // waiting and not merely late. It also means that the two threads never touch the journal at
    // the same time.
    host.join();
    EXPECT_TRUE(journal.empty()) << "nothing runs on the host's thread";
    frames(1);
    EXPECT_EQ(journal, (Lines{"got 0", "got 1", "got 2", "tags []"}));
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());

    // The natives go the same way; a report for a helper that is gone is dropped.
    Java_org_flurrio_runner_PushBridge_nativeOnGetTags(nullptr, nullptr, nullptr);
    // The helper goes after the native has reported and before the frame that would deliver it.
    // The listener is a forever one, so a delivery would have added a fifth line to the journal.
    OneSignalHelper::destroyInstance();
    frames(1);
    EXPECT_EQ(journal.size(), 4u);
}

// ---- reading the gifts ----

TEST(NotificationGifts, EveryPayloadGivesOnlySaneWholeNumbers) {
    // Wraps the given members in the nesting a notification arrives with, so the table rows show
    // just the part that differs.
    const auto data = [](const std::string& members) {
        return R"({"notification": {"payload": {"additionalData": {)" + members + "}}}}";
    };
    const std::string all = data(R"("start_dash": 1, "last_spurt": "2", "shield": 3, "gold": "300", "gem": 5)");
    // The payload and a log line that says why something added nothing.
    const std::string table[][2] = {
        {all, ""},
        {data(R"("gold": "300", "gem": 5)"), ""},
        {data(R"("shield": "abc", "gem": 2)"), "holds no number"},
        {data(R"("gold": "250 coins")"), ""},
        {data(R"("gold": -5, "gem": "-5")"), "negative"},
        {data(R"("gold": 100001, "gem": 100000)"), "more than 100000"},
        {data(R"("gold": 18446744073709551615, "gem": 1e300)"), "more than 100000"},
        {data(R"("gold": "99999999999999999999999999")"), "more than 100000"},
        {data(R"("gold": 5.5, "gem": 7.0)"), "not a whole number"},
        {data(R"("gold": true, "gem": null, "shield": {}, "last_spurt": [1], "start_dash": 4)"), "not a whole number"},
        {data(R"("unknown": 7)"), ""},
        {R"(/* from the console */ {"notification": {"payload": {"additionalData": {"gem": 1}}}})", ""},
    };
    // Rows match the payloads above by index, so a new payload needs its result at the same place.
    // The five numbers are start dash, last spurt, shield, gold and gems. A string counts by its
    // leading number, 100000 is still accepted and 100001 is not, and 7.0 passes as whole while
    // 5.5 does not. A number too large for 64 bits is refused instead of wrapping round to a small
    // or negative one.
    const stGifts expected[] = {
        {1, 2, 3, 300, 5}, {0, 0, 0, 300, 5}, {0, 0, 0, 0, 2}, {0, 0, 0, 250, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 100000},
        {}, {}, {0, 0, 0, 0, 7}, {4, 0, 0, 0, 0}, {}, {0, 0, 0, 0, 1},
    };
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i][0]);
        frost::LogCapture log;
        stGifts gifts;
        // True says that a set of gift data was found, not that it gave anything: a payload with
        // just an unknown member also returns true.
        EXPECT_TRUE(nsGift::readNotificationGifts(table[i][0], gifts));
        EXPECT_EQ(gifts, expected[i]);
        // An empty second column makes no claim about the log.
        if (!table[i][1].empty()) {
            EXPECT_TRUE(log.contains(table[i][1]));
        }
    }

    // Nothing to read: no crash, nothing added, whatever the shape.
    const char* nothing[] = {
        "", "{\"notification\":", "[1, 2]", "\"text\"", "{}", R"({"notification": []})",
        R"({"notification": {"payload": "text"}})", R"({"notification": {"payload": {}}})",
        R"({"notification": {"payload": {"additionalData": 5}}})",
        R"({"notification": {"payload": {"additionalData": [{"gold": 5}]}}})",
    };
    for (const char* json : nothing) {
        SCOPED_TRACE(json);
        // Starting from ones shows that a failed read neither adds to the gifts nor resets them to
        // zero.
        stGifts gifts{1, 1, 1, 1, 1};
        EXPECT_FALSE(nsGift::readNotificationGifts(json, gifts));
        EXPECT_EQ(gifts, (stGifts{1, 1, 1, 1, 1}));
    }
}

TEST(NotificationGifts, WaitingGiftsAddUpWithinTheirCap) {
    // Gold stands one below the cap, so adding 5 stops at the cap instead of passing it, while
    // start dash adds up normally from 1 to 2.
    stGifts gifts{1, 0, 0, nsGift::MAX_PENDING - 1, 0};
    gifts.add(stGifts{1, 0, 0, 5, 0});
    EXPECT_EQ(gifts, (stGifts{2, 0, 0, nsGift::MAX_PENDING, 0}));
}

// ---- the hand-out ----

TEST_F(NotificationTest, GiftsAreSavedOnArrivalAndPaidOnceWithOneLinePerKind) {
    startGame();
    NotificationManager::getInstance()->init();
    // Balances are compared with this starting value, so the test does not depend on how much gold
    // a new player gets.
    const uint32_t goldBefore = user()->getUserGold();
    openNotification(goldGift(100));
    openNotification(goldGift(100));
    EXPECT_EQ(recordGifts(), (stGifts{0, 0, 0, 200, 0})) << "two notifications add up";
    EXPECT_EQ(savedGold().pending, 200) << "saved as they arrive";
    EXPECT_EQ(user()->getUserGold(), goldBefore) << "nothing is paid outside the lobby";
    EXPECT_TRUE(shown.empty());

    // The pop-up pays the 200 waiting in the record, shows them in one line and clears the record,
    // which is why the second call below finds nothing to do.
    NotificationManager::getInstance()->showRewardPopup();
    EXPECT_EQ(user()->getUserGold(), goldBefore + 200);
    EXPECT_EQ(shown, (Lines{"Gold : 200\n"}));
    EXPECT_EQ(recordGifts(), stGifts{});
    NotificationManager::getInstance()->showRewardPopup();
    EXPECT_EQ(shown.size(), 1u) << "nothing pending, no pop-up";
    EXPECT_EQ(user()->getUserGold(), goldBefore + 200);
}

TEST_F(NotificationTest, AGiftIsPaidExactlyOnceAcrossRestarts) {
    startGame();
    NotificationManager::getInstance()->init();
    const uint32_t goldBefore = user()->getUserGold();
    openNotification(goldGift(300));

    // Restarting saves nothing, so the 300 found afterwards can only have come from the file
    // written when the gift arrived.
    restart();  // closed before the lobby showed it
    EXPECT_EQ(recordGifts().gold, 300);
    // The restart destroyed the manager, so the new one has to be started before it can hand
    // anything out.
    NotificationManager::getInstance()->init();
    // The payment and the cleared gift reach the disk together: whenever the
    // new balance is announced, the disk still shows the gift pending and
    // the gold unpaid, and afterwards both changed.
    GoldWatcher watcher;
    auto* events = nsKWEngine::UserEventDispatcher::getInstance();
    events->addEventListener(nsKWEngine::nsEvent::onUserGoldUpdate, &watcher, &GoldWatcher::heard);
    NotificationManager::getInstance()->showRewardPopup();
    // The watcher is a local object, so it is taken off the dispatcher before it goes out of
    // scope.
    events->removeEventListener(&watcher);
    // One entry means one announcement. At that moment the disk held the old balance with 300
    // pending, so a game that stopped there would still owe the gift on its next start.
    EXPECT_EQ(watcher.seen, (std::vector<SavedGold>{{goldBefore, 300}}));
    EXPECT_EQ(savedGold(), (SavedGold{goldBefore + 300, 0}));
    EXPECT_EQ(user()->getUserGold(), goldBefore + 300);
    EXPECT_EQ(shown, (Lines{"Gold : 300\n"}));

    // This restart loads the state saved after the payment, and a gift left pending there would be
    // paid a second time below.
    restart();
    EXPECT_EQ(user()->getUserGold(), goldBefore + 300);
    EXPECT_EQ(recordGifts(), stGifts{});
    NotificationManager::getInstance()->showRewardPopup();
    EXPECT_EQ(user()->getUserGold(), goldBefore + 300);
    // The list of shown texts belongs to the fixture and outlives the restarts, so the count
    // covers the whole test.
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(NotificationTest, InTheLobbyAGiftIsHandedOutAtOnceInTheTableOrder) {
    startGame();
    NotificationManager::getInstance()->init();
    // With the lobby as the current scene, opening the notification pays at once, without a call
    // to showRewardPopup.
    showLobby();
    const uint32_t gems = user()->getUserDiamond();
    // The members stand in the reverse of the expected order, so the order of the lines can't have
    // come from the payload.
    openNotification(R"({"notification": {"payload": {"additionalData":
        {"gem": 5, "gold": "100", "shield": 3, "last_spurt": 2, "start_dash": 1}}}})");
    EXPECT_EQ(shown, (Lines{"Start Dash : 1\nLast Spurt : 2\nShield : 3\nGold : 100\nGems : 5\n"}));
    // The item ids are those of the gift texts: 5006 is Start Dash, 5004 Last Spurt and 5003
    // Shield. Gold and gems go to the balances instead of the possessions.
    EXPECT_EQ(boosterCount(user(), 5006), 1);
    EXPECT_EQ(boosterCount(user(), 5004), 2);
    EXPECT_EQ(boosterCount(user(), 5003), 3);
    EXPECT_EQ(user()->getUserDiamond(), gems + 5);
    EXPECT_EQ(recordGifts(), stGifts{});

    openNotification(R"({"notification": {"payload": {"additionalData": {"shield": "none"}}}})");
    EXPECT_EQ(shown.size(), 1u) << "a gift of nothing shows nothing";
}

TEST_F(NotificationTest, GiftsBeforeTheSavesAreLoadedWaitAndAreKeptOnceTheyAre) {
    startGame(false);
    NotificationManager::getInstance()->init();
    openNotification(goldGift(40));
    // The gift waits in the manager itself, since writing it into the record now would put it into
    // data that the load replaces.
    EXPECT_EQ(NotificationManager::getInstance()->getRewardGold(), 40);
    EXPECT_EQ(recordGifts(), stGifts{}) << "the record is a placeholder until the saves are loaded";
    NotificationManager::getInstance()->showRewardPopup();
    EXPECT_TRUE(shown.empty());

    StorageManager::getInstance()->loadAllData();
    // Thirty frames are half a second of game time, in which the manager notices that the saves
    // are loaded.
    frames(30);  // a moment later, not only once the lobby is reached
    // The gold has moved from the manager to the record and not been copied, so it can't be paid
    // twice.
    EXPECT_EQ(NotificationManager::getInstance()->getRewardGold(), 0);
    EXPECT_EQ(recordGifts().gold, 40);
    EXPECT_EQ(savedGold().pending, 40);
}

TEST_F(NotificationTest, TheHostsPushedCountsAreCheckedAndHandedToTheMainThread) {
    frost::LogCapture log;
    // Before the application data exists: kept, not dropped.
    Java_org_flurrio_runner_GameActivity_nativePushItem(nullptr, nullptr, 1, 2, 3, 100, 5);
    // Asking hasInstance avoids creating the manager, which getInstance would do and so spoil the
    // check.
    EXPECT_FALSE(NotificationManager::hasInstance()) << "nothing happens off the main thread";
    EXPECT_TRUE(log.contains("nativePushItem : sd[1] ls[2] sh[3] gd[100]"));
    frames(1);
    // The frame created the manager and handed it the counts. Without application data they stay
    // there.
    EXPECT_EQ(NotificationManager::getInstance()->getRewardGold(), 100);

    // Starting the game leaves the notification manager alone, so the waiting counts live on and
    // move into the record during the frames below.
    startGame();
    frames(30);
    EXPECT_EQ(recordGifts(), (stGifts{1, 2, 3, 100, 5}));

    // Malformed counts add nothing; the sane ones of the same push still count.
    Java_org_flurrio_runner_GameActivity_nativePushItem(nullptr, nullptr, -1, 2000000, 0, 7, 0);
    frames(1);
    // The gold grows from 100 to 107, while the refused -1 and 2000000 leave start dash and last
    // spurt at 1 and 2.
    EXPECT_EQ(recordGifts(), (stGifts{1, 2, 3, 107, 5}));
    EXPECT_TRUE(log.contains("gift \"start_dash\" of -1 is negative"));
    EXPECT_TRUE(log.contains("gift \"last_spurt\" of 2000000 is more than 100000"));
}
