// The host bridge: calls into the host activity with and without a Java
// host, and the host activity's callbacks acting on the game.
#include <memory>

#include "PlatformTestSupport.h"
#include "data/UserData.h"
#include "engine/EventNames.h"
#include "engine/KWEvent.h"
#include "frost/base/Log.h"
#include "frost/jni/JniHelper.h"
#include "platform/AndroidHelper.h"
#include "platform/DesktopHost.h"
#include "platform/HostActivityNatives.h"
#include "platform/JniCallHelpers.h"
#include "platform/JniHost.h"
#include "platform/PlatformHelper.h"
#include "shell/AppData.h"
#include "shell/BaseLayerController.h"

using namespace platformtest;

namespace {

// Stands in for the host activity and records what reaches it. Calls it does not override keep the
// desktop behaviour.
class RecordingActivity : public DesktopHostActivity {
public:
    void onAppInitialized() override { calls.push_back("cppOnAppInitialized"); }
    // Joins the parts with spaces, for example "GameEvent start keffa -2", and keeps the number
    // separately at its full 64-bit width.
    void trackEvent(const char* category, const char* action, const char* label, int64_t value) override {
        calls.push_back(std::string(category) + " " + action + " " + label + " " + std::to_string(value));
        lastValue = value;
    }
    // The two getters answer different numbers, so a helper wired to the wrong one would be
    // noticed.
    int getAdColonyChangeFlag() override { return 4; }
    int getVungleChangeFlag() override { return 9; }
    std::vector<std::string> calls;
    int64_t lastValue = 0;
};

class CountingController : public BaseLayerController {
public:
    // Counts through a pointer to the test's own variable, so the test can read the result after
    // handing the controller to the layer manager.
    explicit CountingController(int* removals) : removals(removals) {}
    void removeWaitngPopupLayer() override { ++*removals; }
    int* removals;
};

// Derives from KWObject because the event dispatcher registers an object together with one of its
// member functions.
struct EventCounter : nsKWEngine::KWObject {
    void heard(nsKWEngine::KWEvent*) { ++count; }
    int count = 0;
};

}  // namespace

class HostBridgeTest : public PlatformTest {
protected:
    void TearDown() override {
        // Tests install an activity that lives on their stack and is gone by the time this runs,
        // so the pointer is cleared before the base class tears down the rest.
        HostServices::setActivity(nullptr);
        PlatformTest::TearDown();
    }
};

TEST_F(HostBridgeTest, WithoutAJavaHostEveryCallIsANoOpAndQueriesAnswerNothing) {
    ASSERT_FALSE(HostServices::hasJavaHost());
    // Takes out the fixture's recording host. With null set, ads() still answers with the desktop
    // object, so callers need no null check.
    HostServices::setAds(nullptr);
    EXPECT_NE(dynamic_cast<DesktopHostActivity*>(HostServices::activity()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopHostAds*>(HostServices::ads()), nullptr);

    frost::LogCapture log;
    androidHelper::OnAppInitialized();
    androidHelper::AD_ShowBanner();
    androidHelper::AD_HideBanner();
    androidHelper::AD_ShowIntersitial();
    androidHelper::AD_GetAdSize();
    androidHelper::GA_TrackScene("LobbyScene");
    androidHelper::GA_TrackEvent("GameEvent", "start", "tavo", 0);
    androidHelper::appEnd();
    androidHelper::adColonyOn();
    androidHelper::vungleOn();
    // Zero is the answer when no host supplies a flag, and the log below prints that same value.
    EXPECT_EQ(androidHelper::getAdColonyChangeFlag(), 0);
    EXPECT_EQ(androidHelper::getVungleChangeFlag(), 0);
    EXPECT_TRUE(log.contains("FLR_LOG :: @@@@@@@ getAdColonyChangeFlag : !!!!"));
    EXPECT_TRUE(log.contains("FLR_LOG :: !@#!@# getAdColonyChangeFlag : 0"));
    EXPECT_TRUE(log.contains("cppOnAppInitialized"));

    // The JNI forms find no class and call nothing.
    JniHostActivity activity;
    JniHostAds ads;
    // Used directly, bypassing HostServices, because the JNI forms would not be chosen here. Each
    // call has to end quietly when its class is not found, and queries then give 0 or false.
    activity.onAppInitialized();
    activity.trackEvent("a", "b", "c", 1);
    EXPECT_EQ(activity.getAdColonyChangeFlag(), 0);
    EXPECT_EQ(activity.getVungleChangeFlag(), 0);
    ads.initAd("a", "b", "c", "d");
    ads.showRewardedVideo();
    EXPECT_FALSE(ads.isBannerVisible());
    EXPECT_FALSE(ads.isRewardedVideoLoaded());
    const char* cls = "org/flurrio/runner/GameActivity";
    EXPECT_EQ(JniCallHelpers::jniCommonIntCall(cls, "m", "s"), 0);
    EXPECT_EQ(JniCallHelpers::jniCommonIntCall(cls, "m", "s", true), 0);
    JniCallHelpers::jniCommonVoidCall(cls, "m");
    JniCallHelpers::jniCommonVoidCall(cls, "m", "s");
    JniCallHelpers::jniCommonVoidCall(cls, "m", "s", false);
    // The types of the literals matter: 3L, 3, 3u and 1.5f are long, int, unsigned and float, so
    // tidying them to one type would leave some argument forms untested.
    JniCallHelpers::jniCommonVoidCall(cls, "m", "s", 3L);
    JniCallHelpers::jniCommonVoidCall(cls, "m", "s", 3);
    JniCallHelpers::jniCommonVoidCall(cls, "m", 3u);
    JniCallHelpers::jniCommonVoidCall(cls, "m", 1.5f);
    // Null names are accepted as well and end as quietly as an unknown class.
    JniCallHelpers::jniCommonVoidCall(nullptr, nullptr, nullptr);
    EXPECT_EQ(JniCallHelpers::jniCommonFloatCall(cls, "m"), 0.0f);
    EXPECT_FALSE(JniCallHelpers::jniCommonBoolCall(cls, "m"));
    EXPECT_FALSE(JniCallHelpers::jniCommonBoolCall(cls, "m", 2u));
}

TEST_F(HostBridgeTest, HelpersForwardToTheHostWithTheirLogLines) {
    RecordingActivity activity;
    HostServices::setActivity(&activity);
    frost::LogCapture log;
    androidHelper::OnAppInitialized();
    // The negative value checks that the sign survives on the way to the 64-bit parameter.
    androidHelper::GA_TrackEvent("GameEvent", "start", "keffa", -2);
    EXPECT_EQ(activity.calls, (std::vector<std::string>{"cppOnAppInitialized", "GameEvent start keffa -2"}));
    EXPECT_EQ(activity.lastValue, int64_t{-2});
    EXPECT_EQ(androidHelper::getAdColonyChangeFlag(), 4);
    EXPECT_EQ(androidHelper::getVungleChangeFlag(), 9);  // the same texts for both getters
    EXPECT_TRUE(log.contains("FLR_LOG :: !@#!@# getAdColonyChangeFlag : 4"));
    // Since the texts are the same, only the number tells the getters apart: 4 comes from the
    // first and 9 from the second.
    EXPECT_TRUE(log.contains("FLR_LOG :: !@#!@# getAdColonyChangeFlag : 9"));
    androidHelper::loglog("run", 1, -2, 3);
    EXPECT_TRUE(log.contains("FLR_LOG :: loglog : run 1 -2 3"));
    androidHelper::loglog(nullptr, 0, 0, 0);  // no text is no crash

    // The analytics hook reports nowhere, whatever it is given.
    const std::size_t lines = log.lines().size();
    platformHelper::GA_TrackScene("GameScene");
    platformHelper::GA_TrackEvent("GameEvent", "start", "ulgar", 0);
    EXPECT_EQ(log.lines().size(), lines);
    // Still the two entries from the androidHelper calls above: the platformHelper functions of
    // the same names do not forward to the activity.
    EXPECT_EQ(activity.calls.size(), 2u);
}

// The pushed gifts' way to the player record is in NotificationTest.

TEST_F(HostBridgeTest, RemovingTheWaitingLayerCreatesTheLayerManagerWhenNeeded) {
    // The layer manager must not exist yet, or the first native call would not show that it
    // creates one.
    ASSERT_FALSE(LayerManager::hasInstance());
    Java_org_flurrio_runner_GameActivity_nativeRemoveWaitingLayer(nullptr, nullptr);
    EXPECT_TRUE(LayerManager::hasInstance());
    int removals = 0;
    LayerManager::getInstance()->setLayerController(new CountingController(&removals));
    Java_org_flurrio_runner_GameActivity_nativeRemoveWaitingLayer(nullptr, nullptr);
    // The first native call came before the controller was set, so only the second one is counted.
    EXPECT_EQ(removals, 1);
}

TEST_F(HostBridgeTest, BackButtonCloseAndTheQuietCallbacks) {
    EventCounter counter;
    nsKWEngine::AppEventDispatcher::getInstance()->addEventListener(nsKWEngine::nsEvent::onAppBackButton, &counter,
                                                                    &EventCounter::heard);
    Java_org_flurrio_runner_GameActivity_nativeBackButton(nullptr, nullptr);
    EXPECT_EQ(counter.count, 1);
    // The counter is a local while the dispatcher is shared and outlives it, so it must be
    // unregistered before the test ends.
    nsKWEngine::AppEventDispatcher::getInstance()->removeEventListener(&counter);

    // Has no visible result to check; the call only has to return normally.
    Java_org_flurrio_runner_GameActivity_nativeSetAdSize(nullptr, nullptr, 50);
    frost::LogCapture log;
    Java_org_flurrio_runner_GameActivity_adColonyEnd(nullptr, nullptr);
    EXPECT_TRUE(log.contains("adColonyEnd"));

    EXPECT_FALSE(runner()->isEndRequested());
    // Closing only raises the end request on the runner, which is why the test can go on and read
    // it.
    Java_org_flurrio_runner_GameActivity_nativeCloaseApp(nullptr, nullptr);
    EXPECT_TRUE(runner()->isEndRequested());
}
