#pragma once
// The host services of a build without a Java host (the desktop host,
// tests, bots): every request is logged, and queries answer as a host
// without advertising would: nothing loaded, the banner hidden, flags 0.
#include "platform/HostServices.h"

class DesktopHostActivity : public IHostActivity {
public:
    void onAppInitialized() override;
    void showBanner() override;
    void hideBanner() override;
    void showIntersitial() override;
    void getAdSize() override;
    void trackScene(const char* name) override;
    void trackEvent(const char* category, const char* action, const char* label, int64_t value) override;
    void appEnd() override;
    void adColonyOn() override;
    int getAdColonyChangeFlag() override { return 0; }
    void vungleOn() override;
    int getVungleChangeFlag() override { return 0; }
};

class DesktopHostAds : public IHostAds {
public:
    void initAd(const char* appId, const char* unitId1, const char* unitId2, const char* unitId3) override;
    void initVungleAdapter(const char* placement1, const char* placement2) override;
    void loadBanner() override;
    void loadInterstitial() override;
    void loadRewardedVideo() override;
    void showBanner() override;
    void hideBanner() override;
    void showInterstitial() override;
    void showRewardedVideo() override;
    bool isBannerVisible() override { return false; }
    bool isBannerLoaded() override { return false; }
    bool isInterstitialLoaded() override { return false; }
    bool isRewardedVideoLoaded() override { return false; }
};

// No push service on the desktop: the requests are logged.
class DesktopHostPush : public IHostPush {
public:
    void init() override;
    void setSubscription(bool enable) override;
    void idsAvailable() override;
    void enableInAppAlertNotification(bool enable) override;
};

// No system reminders on the desktop: what would be scheduled is logged.
class DesktopHostLocalNotifications : public IHostLocalNotifications {
public:
    void schedule(int id, int64_t atSecond, const char* text) override;
    void cancel(int id) override;
    void cancelAll() override;
};
