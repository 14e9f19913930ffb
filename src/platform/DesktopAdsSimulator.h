#pragma once
// A simulated advertising host for the desktop (flurrio --ads simulate), so
// the advertising flows (the free-gold button, the interstitial after a run)
// can be played without a phone.
//
// It answers like the phone's host and reports through the same native
// callbacks, called on a host thread of its own, which the ads manager
// hands to the main thread - the game cannot tell the difference:
// - every kind reports loaded LOAD_SECONDS after it is asked to load;
// - a shown interstitial or rewarded video is a full-screen placeholder
//   picture that takes every touch, reports opened, and closes after
//   SHOW_SECONDS; a rewarded video reports its reward (REWARD_AMOUNT of
//   REWARD_TYPE) just before it closes;
// - showing a kind that is not loaded, or while another advertisement is on
//   screen, reports a failed load with NO_FILL;
// - a shown banner is only a flag (nothing is drawn over the game).
// An advertisement that was shown is used up until the next load.
//
// Timing runs on the engine's clock (seconds of frames), so a headless run
// behaves the same every time. Requests come from the main thread.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/AdType.h"
#include "platform/HostServices.h"

namespace frost {
class Object;
class Node;
}  // namespace frost

class DesktopAdsSimulator : public IHostAds {
public:
    static constexpr float LOAD_SECONDS = 0.5f;
    static constexpr float SHOW_SECONDS = 2.0f;
    static constexpr int REWARD_AMOUNT = 50;
    static constexpr const char* REWARD_TYPE = "gold";
    // The host's "no advertisement to show" error code.
    static constexpr int NO_FILL = 3;
    // Tag and z-order of the placeholder in the running scene.
    static constexpr int SCREEN_TAG = 9100;
    static constexpr int SCREEN_Z = 100000;

    DesktopAdsSimulator();
    // Stops the reporting thread (reports not yet sent are dropped) and
    // takes the placeholder down. Uninstall it from HostServices first.
    ~DesktopAdsSimulator() override;
    DesktopAdsSimulator(const DesktopAdsSimulator&) = delete;
    DesktopAdsSimulator& operator=(const DesktopAdsSimulator&) = delete;

    void initAd(const char* appId, const char* unitId1, const char* unitId2, const char* unitId3) override;
    void initVungleAdapter(const char* placement1, const char* placement2) override;
    void loadBanner() override { load(AD_TYPE_BANNER); }
    void loadInterstitial() override { load(AD_TYPE_INTERSTITIAL); }
    void loadRewardedVideo() override { load(AD_TYPE_REWARDED_VIDEO); }
    void showBanner() override;
    void hideBanner() override;
    void showInterstitial() override { showFullScreen(AD_TYPE_INTERSTITIAL); }
    void showRewardedVideo() override { showFullScreen(AD_TYPE_REWARDED_VIDEO); }
    bool isBannerVisible() override { return bannerVisible.load(); }
    bool isBannerLoaded() override { return isLoaded(AD_TYPE_BANNER); }
    bool isInterstitialLoaded() override { return isLoaded(AD_TYPE_INTERSTITIAL); }
    bool isRewardedVideoLoaded() override { return isLoaded(AD_TYPE_REWARDED_VIDEO); }

    // The kind on screen, or 0.
    int showing() const { return showingType; }
    // The placeholder in the running scene, or null.
    frost::Node* screen() const;
    // Waits (briefly) until every report handed to the host thread was sent.
    void flushReports();

private:
    bool isLoaded(AdType type) const;
    void load(AdType type);
    void showFullScreen(AdType type);
    void closeFullScreen();
    // Calls `report` on the host thread.
    void post(std::function<void()> report);
    void reportLoop();

    std::atomic<bool> loaded[AD_TYPE_REWARDED_VIDEO + 1]{};
    std::atomic<bool> bannerVisible{false};
    int showingType = 0;                 // main thread
    frost::Object* timers = nullptr;     // the target of the engine timers, owned

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::deque<std::function<void()>> reports;
    bool sending = false;
    bool stopping = false;
    std::thread reporter;
};
