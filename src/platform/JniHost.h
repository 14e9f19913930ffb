#pragma once
// The host services reached through JNI: each call looks up the static
// method on the host class (HostClasses.h) with its exact signature and
// calls it; a failed lookup calls nothing and a query answers 0 / false.
#include "platform/HostServices.h"

class JniHostActivity : public IHostActivity {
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
    int getAdColonyChangeFlag() override;
    void vungleOn() override;
    int getVungleChangeFlag() override;
};

class JniHostAds : public IHostAds {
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
    bool isBannerVisible() override;
    bool isBannerLoaded() override;
    bool isInterstitialLoaded() override;
    bool isRewardedVideoLoaded() override;
};

class JniHostPush : public IHostPush {
public:
    void init() override;
    void setSubscription(bool enable) override;
    void idsAvailable() override;
    void enableInAppAlertNotification(bool enable) override;
};

class JniHostLocalNotifications : public IHostLocalNotifications {
public:
    void schedule(int id, int64_t atSecond, const char* text) override;
    void cancel(int id) override;
    void cancelAll() override;
};
