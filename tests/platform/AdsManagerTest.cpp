// The ads manager: host requests and their conditions, auto-loading, and
// the host's reports reaching the right listeners on the main thread.
#include <thread>

#include "PlatformTestSupport.h"
#include "frost/core/Node.h"
#include "frost/core/Scheduler.h"
#include "platform/AdsEventDispatcher.h"
#include "platform/AdsNatives.h"

using namespace platformtest;

namespace {

// Notes every call of the listener it builds, with the listener's name.
struct Journal {
    // The callbacks capture a raw pointer to this journal, so it must outlive every delivery to
    // the listener. The caller gets no reference of its own to keep: once the autorelease pool
    // drains, only a dispatcher or a guard holds the listener.
    AdListener* make(AdType type, const std::string& name, bool forever = false) {
        AdListener* listener = AdListener::create(type);
        // Without the flag a registration ends with the first failed load or close of its kind.
        listener->setForever(forever);
        listener->onLoaded = [this, name] { lines.push_back(name + ":loaded"); };
        listener->onFailedToLoad = [this, name](int code) { lines.push_back(name + ":failed" + std::to_string(code)); };
        listener->onOpened = [this, name] { lines.push_back(name + ":opened"); };
        listener->onClosed = [this, name] { lines.push_back(name + ":closed"); };
        listener->onRewarded = [this, name](std::string type, int amount) {
            lines.push_back(name + ":rewarded " + type + " " + std::to_string(amount));
        };
        return listener;
    }
    // One line per callback in the order of delivery, for example "once:failed3", so a single
    // comparison checks listener, event, argument and order.
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

}  // namespace

class AdsManagerTest : public PlatformTest {};

TEST_F(AdsManagerTest, InitAsksTheHostOnceAndTheAdapterIdsPassThrough) {
    AdsManager* ads = AdsManager::getInstance();
    // Before init there is neither a dispatcher nor an internal listener, so early callers must be
    // ready for null from both getters.
    EXPECT_EQ(ads->getEventDispatcher(), nullptr);
    EXPECT_EQ(ads->getInternalListener(AD_TYPE_BANNER), nullptr);
    ads->init("app", "u1", "u2", "u3");
    // A second init is ignored even with different ids: the expected calls hold one initAd line,
    // with the first set.
    ads->init("other", "x", "y", "z");
    ads->initVungleAdapter("rewarded", "interstitial");
    EXPECT_EQ(host.calls, (Lines{"initAd app u1 u2 u3", "initVungleAdapter rewarded interstitial"}));
    ASSERT_NE(ads->getEventDispatcher(), nullptr);
    EXPECT_TRUE(ads->getEventDispatcher()->getListeners().empty());
    const AdSlot slots[] = {ads->getBanner(), ads->getInterstitial(), ads->getRewardedVideo()};
    // Relies on the numbering of AdType: banner is 1, interstitial 2 and rewarded video 3, so slot
    // i carries type i + 1. Reordering the enum would break this loop and the numbered names used
    // further down.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slots[i].type, AdType(i + 1));
        ASSERT_NE(slots[i].listener, nullptr);
        EXPECT_EQ(slots[i].listener->getType(), AdType(i + 1));
        EXPECT_TRUE(slots[i].active);
    }
}

TEST_F(AdsManagerTest, RequestsOfAnInactiveKindAreIgnoredAndShowRegistersUnderItsKind) {
    AdsManager* ads = initialisedManager();
    // Switching a kind off blocks show, hide and load alike, and the listener handed to the
    // blocked show is not registered either.
    ads->setActiveBanner(false);
    // Created with the wrong kind: a show that goes through sets the listener's type to the kind
    // being shown, or reports of that kind would pass it by. The video listener below starts as a
    // banner one in the same way.
    AdListener* banner = AdListener::create(AD_TYPE_REWARDED_VIDEO);
    ads->showBanner(banner);
    ads->hideBanner();
    ads->loadBanner();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(ads->getEventDispatcher()->getListeners().empty());

    ads->setActiveBanner(true);
    ads->showBanner(banner);
    // The host is asked again, which gives the second "showBanner" line, but the dispatcher keeps
    // a single entry for the same listener.
    ads->showBanner(banner);  // registered once
    AdListener* video = AdListener::create(AD_TYPE_BANNER);
    ads->showRewardedVideo(video);
    // Showing without a listener is allowed: the request still goes to the host and nothing is
    // registered.
    ads->showInterstitial(nullptr);
    ads->hideBanner();
    // Sends nothing to the host, so the expected calls end with "hideBanner".
    ads->showNative();
    EXPECT_EQ(host.calls, (Lines{"showBanner", "showBanner", "showRewardedVideo", "showInterstitial", "hideBanner"}));
    EXPECT_EQ(banner->getType(), AD_TYPE_BANNER);
    EXPECT_EQ(video->getType(), AD_TYPE_REWARDED_VIDEO);
    // Two entries are left from four shows: the banner listener counted once, and the video
    // listener.
    EXPECT_EQ(ads->getEventDispatcher()->getListeners().size(), 2u);
}

TEST_F(AdsManagerTest, QueriesAnswerWhatTheHostSays) {
    AdsManager* ads = initialisedManager();
    EXPECT_FALSE(ads->isBannerVisible());
    // The flags change after the first query, so a manager that remembered its earlier answer
    // would fail the next line.
    host.bannerVisible = host.bannerLoaded = host.interstitialLoaded = host.rewardedLoaded = true;
    EXPECT_TRUE(ads->isBannerVisible());
    EXPECT_TRUE(ads->isBannerLoaded());
    EXPECT_TRUE(ads->isInterstitialLoaded());
    EXPECT_TRUE(ads->isRewardedVideoLoaded());
}

TEST_F(AdsManagerTest, AutoLoadRunsOneTaskThatLoadsWhatIsMissingUntilStopped) {
    AdsManager* ads = initialisedManager();
    ads->setAutoLoad(10);
    // Repeating the call must not leave a second task running, which would show as two
    // "loadBanner" lines at the first tick.
    ads->setAutoLoad(10);
    EXPECT_TRUE(runner()->scheduler()->isScheduled(AdsManager::AUTO_LOAD_SCHEDULER, ads));
    // The interstitial is already loaded and the rewarded video is switched off below, so the
    // banner is the only kind the first tick has to load.
    host.interstitialLoaded = true;
    ads->setActiveRewardedVideo(false);
    // At 60 frames a second, 599 frames are about 9.98 s. The two frames that follow bring it to
    // 601, past the 10 s mark, with a frame to spare for rounding.
    frames(599);  // just short of 10 s
    EXPECT_TRUE(host.calls.empty());
    frames(2);
    EXPECT_EQ(host.calls, (Lines{"loadBanner"}));

    host.calls.clear();
    host.interstitialLoaded = false;
    ads->setActiveRewardedVideo(true);
    // Another 600 frames reach the second tick at about 20 s. All three kinds are now active and
    // not loaded, so each is requested once, in the order banner, interstitial, rewarded video.
    frames(600);
    EXPECT_EQ(host.calls, (Lines{"loadBanner", "loadInterstitial", "loadRewardedVideo"}));

    host.calls.clear();
    // An interval of zero unschedules the task and reads back as zero. The 1300 frames that follow
    // span more than two of the old intervals, so a task left behind would show up.
    ads->setAutoLoad(0);
    EXPECT_FALSE(runner()->scheduler()->isScheduled(AdsManager::AUTO_LOAD_SCHEDULER, ads));
    frames(1300);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(ads->getAutoLoadInterval(), 0.0f);
}

TEST_F(AdsManagerTest, AutoLoadWaitsForInit) {
    AdsManager* ads = AdsManager::getInstance();
    ads->setAutoLoad(1);
    // 70 frames pass the first one-second tick. Before init that tick asks the host for nothing,
    // yet the task stays scheduled, so auto-loading may be set up before init.
    frames(70);
    EXPECT_TRUE(host.calls.empty());
    ads->init("app", "u1", "u2", "u3");
    // Drops the record of initAd itself, leaving only what the task requests to be counted.
    host.calls.clear();
    // Frames 71 to 131 contain the tick at about 2 s and not the one at 3 s, so three calls mean
    // one load for each kind.
    frames(61);
    EXPECT_EQ(host.calls.size(), 3u);
}

TEST_F(AdsManagerTest, AFailedLoadReachesOnlyItsKindAndEndsRegistrationsThatAreNotForever) {
    AdsManager* ads = initialisedManager();
    AdsEventDispatcher* dispatcher = ads->getEventDispatcher();
    Journal journal;
    // Registered without the forever flag, so the failure below is both delivered to this listener
    // and the end of its registration.
    dispatcher->addListener(journal.make(AD_TYPE_INTERSTITIAL, "once"));
    dispatcher->addListener(journal.make(AD_TYPE_BANNER, "banner"));
    AdListener* kept = journal.make(AD_TYPE_INTERSTITIAL, "kept", true);
    dispatcher->addListener(kept);
    // Missing callbacks have to be skipped during delivery, and the failure ends this registration
    // like any other.
    AdListener* silent = AdListener::create(AD_TYPE_INTERSTITIAL);  // no callbacks at all
    dispatcher->addListener(silent);

    Java_org_flurrio_runner_AdsBridge_nativeInterstitialOnAdFailedToLoad(nullptr, nullptr, 3);
    EXPECT_TRUE(journal.lines.empty());  // only on the next main-thread pass
    frames(1);
    // Both interstitial listeners hear code 3 in the order they were added, and the banner
    // listener hears nothing.
    EXPECT_EQ(journal.lines, (Lines{"once:failed3", "kept:failed3"}));
    // Of four registrations, "once" and the silent one are gone. The banner listener stays because
    // the failure was of another kind, and the kept one because it is forever.
    ASSERT_EQ(dispatcher->getListeners().size(), 2u);
    EXPECT_EQ(dispatcher->getListeners()[0]->getType(), AD_TYPE_BANNER);
    EXPECT_EQ(dispatcher->getListeners()[1], kept);
}

TEST_F(AdsManagerTest, EachReportReachesTheListenersOfItsKindInOrder) {
    AdsManager* ads = initialisedManager();
    AdsEventDispatcher* dispatcher = ads->getEventDispatcher();
    Journal journal;
    // The listeners must be forever ones, since failures and closes are mixed in with later
    // reports. Otherwise the interstitial's close would end its registration and "2:loaded" would
    // never arrive.
    for (AdType type : {AD_TYPE_BANNER, AD_TYPE_INTERSTITIAL, AD_TYPE_REWARDED_VIDEO})
        dispatcher->addListener(journal.make(type, std::to_string(type), true));
    Java_org_flurrio_runner_AdsBridge_nativeBannerOnAdLoaded(nullptr, nullptr);
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdLoaded(nullptr, nullptr);
    Java_org_flurrio_runner_AdsBridge_nativeInterstitialOnAdOpened(nullptr, nullptr);
    Java_org_flurrio_runner_AdsBridge_nativeBannerOnAdFailedToLoad(nullptr, nullptr, 7);
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdFailedToLoad(nullptr, nullptr, 8);
    Java_org_flurrio_runner_AdsBridge_nativeInterstitialOnAdClosed(nullptr, nullptr);
    Java_org_flurrio_runner_AdsBridge_nativeInterstitialOnAdLoaded(nullptr, nullptr);
    Java_org_flurrio_runner_AdsBridge_nativeBannerOnAdOpened(nullptr, nullptr);
    Java_org_flurrio_runner_AdsBridge_nativeBannerOnAdClosed(nullptr, nullptr);
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdOpened(nullptr, nullptr);
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdClosed(nullptr, nullptr);
    Java_org_flurrio_runner_AdsBridge_nativeInterstitialOnAdFailedToLoad(nullptr, nullptr, 9);
    // A single frame delivers all twelve queued reports.
    frames(1);
    // The order is that of arrival across all kinds, not grouped by kind, so the kinds cannot be
    // queued separately without changing this result.
    EXPECT_EQ(journal.lines, (Lines{"1:loaded", "3:loaded", "2:opened", "1:failed7", "3:failed8", "2:closed",
                                    "2:loaded", "1:opened", "1:closed", "3:opened", "3:closed", "2:failed9"}));
}

TEST_F(AdsManagerTest, ARewardReachesOnlyRewardedListenersWithACallback) {
    AdsManager* ads = initialisedManager();
    AdsEventDispatcher* dispatcher = ads->getEventDispatcher();
    Journal journal;
    dispatcher->addListener(journal.make(AD_TYPE_BANNER, "banner"));
    dispatcher->addListener(journal.make(AD_TYPE_REWARDED_VIDEO, "video"));
    AdListener* noReward = journal.make(AD_TYPE_REWARDED_VIDEO, "plain");
    // Clears the callback that make() set, so delivery has to check for an empty onRewarded before
    // calling it.
    noReward->onRewarded = nullptr;
    dispatcher->addListener(noReward);
    // Goes through the manager's own listener, which takes the reward's name as a string. The
    // native call below passes a null Java string instead, which arrives as an empty name: hence
    // the two spaces in "video:rewarded  5".
    ads->getInternalListener(AD_TYPE_REWARDED_VIDEO)->onRewarded("coins", 20);
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnRewarded(nullptr, nullptr, nullptr, 5);
    frames(1);
    EXPECT_EQ(journal.lines, (Lines{"video:rewarded coins 20", "video:rewarded  5"}));
    EXPECT_EQ(dispatcher->getListeners().size(), 3u);  // a reward ends no registration
}

TEST_F(AdsManagerTest, OpenedAndClosedFlagsFollowTheAdvertisement) {
    AdsManager* ads = initialisedManager();
    AdsEventDispatcher* dispatcher = ads->getEventDispatcher();
    Journal journal;
    AdListener* screen = journal.make(AD_TYPE_INTERSTITIAL, "screen");
    AdListener* mute = AdListener::create(AD_TYPE_INTERSTITIAL);  // no onOpened: its flag stays
    // The close ends the registration and with it the dispatcher's reference. The guard keeps the
    // listener alive so its flag can still be read afterwards.
    frost::RetainGuard<AdListener> keepScreen(screen);
    dispatcher->addListener(screen);
    dispatcher->addListener(mute);
    // The manager's own listener gets the report first and changes its flag in the reporting call
    // itself, while registered listeners follow at the next main-thread pass.
    AdListener* own = ads->getInternalListener(AD_TYPE_INTERSTITIAL);

    Java_org_flurrio_runner_AdsBridge_nativeInterstitialOnAdOpened(nullptr, nullptr);
    EXPECT_TRUE(ads->isAdOpened());  // set at once, on the reporting thread
    EXPECT_TRUE(own->isOpened());
    EXPECT_FALSE(screen->isOpened());
    frames(1);
    EXPECT_TRUE(screen->isOpened());
    EXPECT_FALSE(mute->isOpened());

    Java_org_flurrio_runner_AdsBridge_nativeInterstitialOnAdClosed(nullptr, nullptr);
    EXPECT_FALSE(ads->isAdOpened());
    EXPECT_FALSE(own->isOpened());
    frames(1);
    EXPECT_FALSE(screen->isOpened());
    EXPECT_EQ(journal.lines, (Lines{"screen:opened", "screen:closed"}));
    // The close ends both registrations, including that of the listener without callbacks.
    EXPECT_TRUE(dispatcher->getListeners().empty());
}

TEST_F(AdsManagerTest, ACallbackMayRemoveItselfOrOthersDuringDelivery) {
    AdsManager* ads = initialisedManager();
    AdsEventDispatcher* dispatcher = ads->getEventDispatcher();
    Journal journal;
    AdListener* first = journal.make(AD_TYPE_BANNER, "first");
    AdListener* second = journal.make(AD_TYPE_BANNER, "second");
    AdListener* third = journal.make(AD_TYPE_BANNER, "third");
    for (AdListener* listener : {first, second, third}) dispatcher->addListener(listener);
    // Replaces the callback from make(). It removes the listener it is running in and one whose
    // turn is still to come, and adds another, all while the dispatcher is going through its
    // listeners.
    first->onLoaded = [&] {
        journal.lines.push_back("first:loaded");
        dispatcher->removeListener(first);
        dispatcher->removeListener(second);
        dispatcher->addListener(journal.make(AD_TYPE_BANNER, "late"));
    };
    // With the pool's references gone, removal alone would destroy first and second. The delivery
    // must therefore hold its own references until it ends, or it would call into freed listeners.
    frost::AutoreleasePool::current().drain();  // the dispatcher holds the only references now
    ads->getInternalListener(AD_TYPE_BANNER)->onLoaded();
    frames(1);
    // The delivery runs over the listeners it started with.
    EXPECT_EQ(journal.lines, (Lines{"first:loaded", "second:loaded", "third:loaded"}));
    journal.lines.clear();
    ads->getInternalListener(AD_TYPE_BANNER)->onLoaded();
    frames(1);
    // The next report sees the changed list: both removed listeners are silent, and the one added
    // during the last delivery now takes part, after the older entry.
    EXPECT_EQ(journal.lines, (Lines{"third:loaded", "late:loaded"}));
}

TEST_F(AdsManagerTest, AScreenDropsAllOfItsListenersAndReleasesItsNode) {
    AdsManager* ads = initialisedManager();
    AdsEventDispatcher* dispatcher = ads->getEventDispatcher();
    frost::Node* window = frost::Node::create();
    frost::RetainGuard<frost::Node> keepWindow(window);
    // Settles pending releases before the count is taken, so later differences come from the
    // listeners alone.
    frost::AutoreleasePool::current().drain();
    const unsigned before = window->referenceCount();
    Journal journal;
    AdListener* other = journal.make(AD_TYPE_REWARDED_VIDEO, "other");
    for (AdType type : {AD_TYPE_BANNER, AD_TYPE_REWARDED_VIDEO}) {
        // Forever listeners of two kinds: removal by target must take them whatever their kind or
        // flag.
        AdListener* listener = journal.make(type, "window", true);
        listener->setTarget(window);
        dispatcher->addListener(listener);
    }
    dispatcher->addListener(other);
    // Each listener retains its target, so two listeners add two references.
    EXPECT_EQ(window->referenceCount(), before + 2);
    // Releases the pool's hold on the listeners. Only then does removing them from the dispatcher
    // destroy them and give back their references to the window.
    frost::AutoreleasePool::current().drain();
    dispatcher->removeListener(window);
    ASSERT_EQ(dispatcher->getListeners().size(), 1u);
    EXPECT_EQ(dispatcher->getListeners()[0], other);
    EXPECT_EQ(window->referenceCount(), before);

    // The second listener was never registered, and asking for its removal must be harmless.
    frost::RefVector<AdListener*> some{other, journal.make(AD_TYPE_BANNER, "never added")};
    other->setForever(true);
    // With true the forever listeners are spared, so "other" stays. With false, two lines down, it
    // goes as well.
    dispatcher->removeListeners(some, true);
    EXPECT_EQ(dispatcher->getListeners().size(), 1u);
    dispatcher->removeListeners(some, false);
    EXPECT_TRUE(dispatcher->getListeners().empty());
}

TEST_F(AdsManagerTest, ReportsFromAHostThreadAreDeliveredOnTheMainThreadInArrivalOrder) {
    AdsManager* ads = initialisedManager();
    Journal journal;
    std::vector<std::thread::id> threads;
    const std::thread::id mainThread = std::this_thread::get_id();
    AdListener* listener = journal.make(AD_TYPE_REWARDED_VIDEO, "video", true);
    // Replaces the journal's callback to note the thread too. It is the only callback that does,
    // so one recorded id is expected below.
    listener->onLoaded = [&] {
        threads.push_back(std::this_thread::get_id());
        journal.lines.push_back("loaded");
    };
    ads->showRewardedVideo(listener);
    // Mixes native entry points with a direct call on the internal listener: both routes must
    // share one queue, or the reward could arrive out of its place between opened and closed.
    std::thread hostThread([] {
        Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdLoaded(nullptr, nullptr);
        Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdOpened(nullptr, nullptr);
        AdsManager::existingInstance()->getInternalListener(AD_TYPE_REWARDED_VIDEO)->onRewarded("gold", 50);
        Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdClosed(nullptr, nullptr);
    });
    // Joining first means all four reports have been made before the main thread looks, so an
    // empty journal proves they were queued and not delivered directly.
    hostThread.join();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(ads->isAdOpened());  // opened, then closed, on the host thread
    frames(1);
    EXPECT_EQ(journal.lines, (Lines{"loaded", "video:opened", "video:rewarded gold 50", "video:closed"}));
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], mainThread);
}

TEST_F(AdsManagerTest, ReportsWithoutAManagerOrAfterItIsGoneAreDropped) {
    // No manager, then a manager before init: nothing to call, nothing queued.
    Java_org_flurrio_runner_AdsBridge_nativeBannerOnAdLoaded(nullptr, nullptr);
    // Creates the manager without init, so it has no internal listeners and the native calls below
    // must cope with their absence.
    AdsManager::getInstance();
    Java_org_flurrio_runner_AdsBridge_nativeBannerOnAdClosed(nullptr, nullptr);
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnRewarded(nullptr, nullptr, nullptr, 1);
    frames(1);

    AdsManager* ads = initialisedManager();
    Journal journal;
    ads->showBanner(journal.make(AD_TYPE_BANNER, "banner"));
    Java_org_flurrio_runner_AdsBridge_nativeBannerOnAdLoaded(nullptr, nullptr);
    // The queued report must not reach the destroyed manager or its listeners when the next frame
    // runs.
    AdsManager::destroyInstance();  // with the report still queued
    frames(1);
    EXPECT_TRUE(journal.lines.empty());
    // Also shows that existingInstance() does not create a manager, unlike getInstance(), so late
    // reports cannot bring one back.
    EXPECT_EQ(AdsManager::existingInstance(), nullptr);
}
