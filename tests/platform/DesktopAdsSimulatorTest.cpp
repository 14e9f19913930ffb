// The desktop's simulated advertising host, driven through the ads manager
// as the game drives it (reports from its own thread, delivered on the main
// thread), and the ads manager's care for the free-gold flow: a listener
// that outlives unrelated failures, rewards that are checked, and a waiting
// popup that never stays up for a video that will not show.
#include <string>
#include <thread>
#include <vector>

#include "PlatformTestSupport.h"
#include "frost/base/Log.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/Scene.h"
#include "frost/core/Touch.h"
#include "platform/AdsEventDispatcher.h"
#include "platform/AdsNatives.h"
#include "platform/DesktopAdsSimulator.h"
#include "shell/BaseLayer.h"
#include "shell/BaseLayerController.h"

using platformtest::PlatformTest;
using Lines = std::vector<std::string>;

namespace {

// Counts the waiting popup's comings and goings.
class PopupTable : public BaseLayerController {
public:
    void addWaitngPopupLayer() override { shown = true; }
    void removeWaitngPopupLayer() override {
        shown = false;
        ++removals;
    }
    bool shown = false;
    int removals = 0;
};

// A listener like the result window's free-gold one, recording its calls
// and the thread they came on.
struct Journal {
    AdListener* make(AdType type, const std::string& name) {
        AdListener* listener = AdListener::create(type);
        listener->onLoaded = [this, name] { note(name + ":loaded"); };
        listener->onFailedToLoad = [this, name](int code) { note(name + ":failed" + std::to_string(code)); };
        listener->onOpened = [this, name] { note(name + ":opened"); };
        listener->onClosed = [this, name] { note(name + ":closed"); };
        listener->onRewarded = [this, name](std::string kind, int amount) {
            note(name + ":rewarded " + kind + " " + std::to_string(amount));
        };
        return listener;
    }
    void note(const std::string& line) {
        lines.push_back(line);
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
    }
    Lines lines;
    bool offMainThread = false;
    std::thread::id mainThread = std::this_thread::get_id();
};

class AdsFlowTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        scene = frost::Scene::create();
        runner()->runFirstScene(scene);
        popups = new PopupTable();
        LayerManager::getInstance()->setLayerController(popups);
        ads = initialisedManager();
        dispatcher = ads->getEventDispatcher();
    }
    void showFreeGold(AdListener* listener) {
        LayerManager::getInstance()->addWaitngPopupLayer();
        ads->showRewardedVideo(listener);
    }
    // The host's report is on its way to the main thread: one pass delivers it.
    static void deliver() { frames(1); }

    frost::Scene* scene = nullptr;
    PopupTable* popups = nullptr;  // owned by the layer manager
    AdsManager* ads = nullptr;
    AdsEventDispatcher* dispatcher = nullptr;
    Journal journal;
};

// ---- the simulated host ----

class DesktopAdsSimulatorTest : public AdsFlowTest {
protected:
    void SetUp() override {
        AdsFlowTest::SetUp();
        simulator = std::make_unique<DesktopAdsSimulator>();
        HostServices::setAds(simulator.get());
    }
    void TearDown() override {
        HostServices::setAds(&host);
        simulator.reset();
        AdsFlowTest::TearDown();
    }
    // Game time passes; the reports the host sent meanwhile are delivered.
    void play(float seconds) {
        frames(static_cast<int>(seconds * 60 + 0.5f));
        simulator->flushReports();
        deliver();
    }
    std::unique_ptr<DesktopAdsSimulator> simulator;
};

TEST_F(DesktopAdsSimulatorTest, EveryKindReportsLoadedAShortWhileAfterItIsAsked) {
    for (AdType type : {AD_TYPE_BANNER, AD_TYPE_INTERSTITIAL, AD_TYPE_REWARDED_VIDEO}) {
        AdListener* listener = journal.make(type, std::to_string(type));
        listener->setForever(true);
        dispatcher->addListener(listener);
    }
    ads->loadBanner();
    ads->loadInterstitial();
    ads->loadRewardedVideo();
    ads->loadRewardedVideo();  // asked twice while on its way: one report
    play(DesktopAdsSimulator::LOAD_SECONDS / 2);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(ads->isRewardedVideoLoaded());
    play(DesktopAdsSimulator::LOAD_SECONDS);
    EXPECT_EQ(journal.lines, (Lines{"1:loaded", "2:loaded", "3:loaded"}));
    EXPECT_FALSE(journal.offMainThread);
    EXPECT_TRUE(ads->isBannerLoaded());
    EXPECT_TRUE(ads->isInterstitialLoaded());
    EXPECT_TRUE(ads->isRewardedVideoLoaded());

    ads->showBanner();
    EXPECT_TRUE(ads->isBannerVisible());
    ads->hideBanner();
    EXPECT_FALSE(ads->isBannerVisible());
}

TEST_F(DesktopAdsSimulatorTest, ARewardedVideoIsAFullScreenPictureThatRewards50GoldAndCloses) {
    ads->loadRewardedVideo();
    play(DesktopAdsSimulator::LOAD_SECONDS + 0.1f);
    showFreeGold(journal.make(AD_TYPE_REWARDED_VIDEO, "free gold"));
    EXPECT_FALSE(ads->isRewardedVideoLoaded());  // used up
    frost::Node* placeholder = simulator->screen();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->parent(), scene);
    play(0.1f);
    EXPECT_EQ(journal.lines, (Lines{"free gold:opened"}));
    EXPECT_TRUE(ads->isAdOpened());

    // Touches stop at the picture.
    int touchesBelow = 0;
    auto* below = new BaseLayer();
    below->init();
    scene->addChild(frost::autoreleased(below), 1);
    below->addInPutEventListener();
    below->getInputListener()->onTouchBegan = [&](frost::Touch*, frost::Event*) { return ++touchesBelow > 0; };
    frames(1);
    runner()->eventDispatcher()->dispatchTouch(frost::TouchPhase::BEGAN, 0, {384, 240});
    runner()->eventDispatcher()->dispatchTouch(frost::TouchPhase::ENDED, 0, {384, 240});
    EXPECT_EQ(touchesBelow, 0);

    play(DesktopAdsSimulator::SHOW_SECONDS);
    EXPECT_EQ(journal.lines, (Lines{"free gold:opened", "free gold:rewarded gold 50", "free gold:closed"}));
    EXPECT_FALSE(journal.offMainThread);
    EXPECT_EQ(simulator->screen(), nullptr);
    EXPECT_FALSE(ads->isAdOpened());
    EXPECT_TRUE(dispatcher->getListeners().empty());
    EXPECT_TRUE(popups->shown);  // the screen's own onClosed takes it down, not the manager
}

TEST_F(DesktopAdsSimulatorTest, AnInterstitialShowsWithoutARewardAndNothingShowsUnloaded) {
    ads->loadInterstitial();
    play(DesktopAdsSimulator::LOAD_SECONDS + 0.1f);
    ads->showInterstitial(journal.make(AD_TYPE_INTERSTITIAL, "after run"));
    // A second advertisement while one is up, and one never loaded, fail.
    ads->showRewardedVideo(journal.make(AD_TYPE_REWARDED_VIDEO, "too early"));
    play(DesktopAdsSimulator::SHOW_SECONDS + 0.1f);
    EXPECT_EQ(journal.lines,
              (Lines{"after run:opened", "too early:failed3", "after run:closed"}));
    EXPECT_EQ(simulator->showing(), 0);
    EXPECT_TRUE(dispatcher->getListeners().empty());
}

// ---- the ads manager's care for the free-gold flow ----

TEST_F(AdsFlowTest, AVideosListenerEndsOnlyWithItsOwnVideosReports) {
    AdListener* freeGold = journal.make(AD_TYPE_REWARDED_VIDEO, "gold");
    showFreeGold(freeGold);
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdOpened(nullptr, nullptr);
    // Other kinds fail; then the next video's load fails while this one plays.
    Java_org_flurrio_runner_AdsBridge_nativeBannerOnAdFailedToLoad(nullptr, nullptr, 2);
    Java_org_flurrio_runner_AdsBridge_nativeInterstitialOnAdFailedToLoad(nullptr, nullptr, 2);
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdFailedToLoad(nullptr, nullptr, 2);
    deliver();
    ASSERT_EQ(dispatcher->getListeners().size(), 1u);
    EXPECT_EQ(dispatcher->getListeners()[0], freeGold);
    EXPECT_TRUE(popups->shown);

    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnRewarded(nullptr, nullptr, nullptr, 50);
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdClosed(nullptr, nullptr);
    deliver();
    EXPECT_EQ(journal.lines, (Lines{"gold:opened", "gold:failed2", "gold:rewarded  50", "gold:closed"}));
    EXPECT_TRUE(dispatcher->getListeners().empty());

    // Once closed, a failed load ends registrations as before.
    dispatcher->addListener(journal.make(AD_TYPE_REWARDED_VIDEO, "next"));
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdFailedToLoad(nullptr, nullptr, 4);
    deliver();
    EXPECT_TRUE(dispatcher->getListeners().empty());
}

TEST_F(AdsFlowTest, OnlyASaneRewardIsPassedOn) {
    struct Case {
        int amount;
        bool passed;
    };
    const Case cases[] = {{50, true},   {1, true},   {AdsManager::MAX_REWARD_AMOUNT, true},
                          {0, false},   {-50, false}, {AdsManager::MAX_REWARD_AMOUNT + 1, false},
                          {2147483647, false}};
    dispatcher->addListener(journal.make(AD_TYPE_REWARDED_VIDEO, "gold"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        journal.lines.clear();
        frost::LogCapture log;
        Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnRewarded(nullptr, nullptr, nullptr, c.amount);
        deliver();
        EXPECT_EQ(journal.lines.size(), c.passed ? 1u : 0u);
        EXPECT_EQ(log.contains("refused a rewarded-video reward of " + std::to_string(c.amount)), !c.passed);
    }
}

TEST_F(AdsFlowTest, AVideoThatWillNotShowTakesTheWaitingPopupDown) {
    // The host reports a failure before the video opened.
    showFreeGold(journal.make(AD_TYPE_REWARDED_VIDEO, "failed"));
    EXPECT_TRUE(ads->isRewardedShowWaiting());
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdFailedToLoad(nullptr, nullptr, 3);
    deliver();
    EXPECT_FALSE(popups->shown);
    EXPECT_FALSE(ads->isRewardedShowWaiting());
    EXPECT_TRUE(dispatcher->getListeners().empty());

    // Rewarded videos are switched off: nothing is registered, the popup goes at once.
    ads->setActiveRewardedVideo(false);
    showFreeGold(journal.make(AD_TYPE_REWARDED_VIDEO, "off"));
    EXPECT_FALSE(popups->shown);
    EXPECT_TRUE(dispatcher->getListeners().empty());
    ads->setActiveRewardedVideo(true);

    // The host stays silent: the popup and the listener go after the timeout,
    // so a later video cannot pay this listener too.
    showFreeGold(journal.make(AD_TYPE_REWARDED_VIDEO, "silent"));
    frames(static_cast<int>(AdsManager::SHOW_OPEN_TIMEOUT * 60) - 10);
    EXPECT_TRUE(popups->shown);
    frames(12);
    EXPECT_FALSE(popups->shown);
    EXPECT_TRUE(dispatcher->getListeners().empty());
    EXPECT_EQ(journal.lines, (Lines{"failed:failed3", "silent:failed" + std::to_string(AdsManager::SHOW_TIMED_OUT)}));
}

TEST_F(AdsFlowTest, AVideoThatOpensOrALoadThatFailsLeavesThePopupAlone) {
    // A failed load with no video asked for is none of the popup's business.
    LayerManager::getInstance()->addWaitngPopupLayer();
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdFailedToLoad(nullptr, nullptr, 3);
    deliver();
    EXPECT_TRUE(popups->shown);
    EXPECT_EQ(popups->removals, 0);

    // A video that opens is followed no longer: no timeout later.
    showFreeGold(journal.make(AD_TYPE_REWARDED_VIDEO, "plays"));
    Java_org_flurrio_runner_AdsBridge_nativeRewardedVideoOnAdOpened(nullptr, nullptr);
    deliver();
    EXPECT_FALSE(ads->isRewardedShowWaiting());
    frames(static_cast<int>(AdsManager::SHOW_OPEN_TIMEOUT * 60) + 10);
    EXPECT_TRUE(popups->shown);
    EXPECT_EQ(popups->removals, 0);
    EXPECT_EQ(dispatcher->getListeners().size(), 1u);
}

}  // namespace
