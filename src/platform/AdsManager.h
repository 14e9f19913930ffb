#pragma once
// The library's side of the host's advertising service: asks the host to
// initialise, load, show and hide a banner, an interstitial and a rewarded
// video (HostServices::ads(): JNI on Android, the desktop host elsewhere),
// and turns the host's reports into listener calls on the main thread
// through its AdsEventDispatcher.
//
// Each kind has a slot with the manager's own listener, which the native
// callbacks (AdsNatives.cpp) call on the host's threads. Those listeners
// only flip the opened flags (atomics) and hand the report to the
// dispatcher, which delivers it on the main thread; nothing else is touched
// off the main thread. An inactive kind ignores load and show requests.
//
// An auto-load task (setAutoLoad, seconds) keeps every active kind loaded.
// One process-wide instance; all requests from the main thread.
//
// A rewarded video is followed from the request to show it until it opens:
// when it cannot be shown (the kind is off, the host reports a failure
// before it opened, or it has not opened SHOW_OPEN_TIMEOUT seconds later)
// the waiting popup the screen put up for it is taken down, so the player
// is never left behind it. A reward the host reports is passed on only when
// it is a sane amount (1 to MAX_REWARD_AMOUNT).
#include <atomic>

#include "frost/base/Object.h"
#include "platform/AdListener.h"
#include "platform/AdType.h"
#include "platform/AdsEventDispatcher.h"

struct AdSlot {
    AdType type = AD_TYPE_BANNER;
    AdListener* listener = nullptr;  // the manager's own, retained; null before init
    bool active = true;
};

class AdsManager : public frost::Object {
public:
    static constexpr const char* AUTO_LOAD_SCHEDULER = "AUTO_LOAD_SCHEDULER";
    static constexpr const char* SHOW_TIMEOUT_SCHEDULER = "REWARDED_SHOW_TIMEOUT";
    // Seconds a requested rewarded video may take to open.
    static constexpr float SHOW_OPEN_TIMEOUT = 10;
    // The failed-to-load code the listeners get for a video that never opened.
    static constexpr int SHOW_TIMED_OUT = -1;
    // The largest reward one video may grant.
    static constexpr int MAX_REWARD_AMOUNT = 10000;

    static AdsManager* getInstance();
    // The instance when there is one; never creates it (the natives use it).
    static AdsManager* existingInstance();
    static void destroyInstance();

    ~AdsManager() override;
    virtual AdsEventDispatcher* getEventDispatcher() const { return eventDispatcher; }
    virtual bool isAdOpened() const { return adOpened.load(); }
    virtual AdSlot getBanner() const { return banner; }
    virtual AdSlot getInterstitial() const { return interstitial; }
    virtual AdSlot getRewardedVideo() const { return rewardedVideo; }

    // Wires the dispatcher and the three slot listeners, then asks the host
    // to initialise with the application id and the three ad-unit ids. Only
    // the first call does anything.
    void init(const char* appId, const char* unitId1, const char* unitId2, const char* unitId3);
    void initVungleAdapter(const char* id1, const char* id2);
    bool isInitialised() const { return initialised; }

    void loadBanner();
    void loadInterstitial();
    void loadRewardedVideo();
    // Register the listener (may be null) for the kind, then ask the host.
    void showBanner(AdListener* listener = nullptr);
    void hideBanner();
    void showInterstitial(AdListener* listener = nullptr);
    void showRewardedVideo(AdListener* listener = nullptr);
    // There is no native advertisement format; kept for the screens that ask.
    void showNative() {}

    bool isBannerVisible();
    bool isBannerLoaded();
    bool isInterstitialLoaded();
    bool isRewardedVideoLoaded();

    void setActiveBanner(bool active) { banner.active = active; }
    void setActiveInterstitial(bool active) { interstitial.active = active; }
    void setActiveRewardedVideo(bool active) { rewardedVideo.active = active; }

    // Every `seconds` (0 stops it), loads each active kind the host does not
    // have loaded, in the order banner, interstitial, rewarded video.
    void setAutoLoad(float seconds);
    float getAutoLoadInterval() const { return autoLoadInterval; }

    // The slot's own listener, for the native callbacks; null before init.
    AdListener* getInternalListener(AdType type) const;

    // A rewarded video was asked for and has neither opened nor failed yet.
    bool isRewardedShowWaiting() const { return rewardedShowWaiting; }
    // A reward amount the game may credit.
    static bool isSaneReward(int amount) { return amount > 0 && amount <= MAX_REWARD_AMOUNT; }

private:
    AdsManager();
    void wireInternalListener(AdSlot& slot);
    void register_(AdType type, AdListener* listener);
    void autoLoad();
    // Main thread, before the screen listeners hear the report.
    void watchReport(AdReport report, AdType type, int errorCode);
    // The requested rewarded video will not show: the waiting popup goes.
    void rewardedShowFailed(const char* why, int errorCode);

    float autoLoadInterval = 0;  // seconds
    bool initialised = false;
    AdsEventDispatcher* eventDispatcher = nullptr;  // owned
    std::atomic<bool> adOpened{false};
    bool rewardedShowWaiting = false;  // main thread
    AdSlot banner{AD_TYPE_BANNER, nullptr, true};
    AdSlot interstitial{AD_TYPE_INTERSTITIAL, nullptr, true};
    AdSlot rewardedVideo{AD_TYPE_REWARDED_VIDEO, nullptr, true};
};
