#pragma once
// The host application's services as the library sees them: the static
// methods of the host activity, of the host's advertising class, of its
// push-notification service and of its reminders (local notifications).
//
// On Android (a Java VM handed over by the library load hook) the calls go
// through JNI to the host classes of HostClasses.h; without a VM (the
// desktop host, tests, bots) they go to a desktop host that logs the
// requests and answers as a host without advertising would: nothing
// loaded, the banner hidden, flags 0. The choice is made on each call from
// whether a VM is present, so a VM handed over at load time is always used.
// Another implementation can be installed in front of both (tests, another
// host); it is not owned.
//
// Main thread (the JNI calls block until the Java method returns).
#include <cstdint>

class IHostActivity {
public:
    virtual ~IHostActivity() = default;
    virtual void onAppInitialized() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void showIntersitial() = 0;
    virtual void getAdSize() = 0;
    virtual void trackScene(const char* name) = 0;
    virtual void trackEvent(const char* category, const char* action, const char* label, int64_t value) = 0;
    virtual void appEnd() = 0;
    virtual void adColonyOn() = 0;
    virtual int getAdColonyChangeFlag() = 0;
    virtual void vungleOn() = 0;
    virtual int getVungleChangeFlag() = 0;
};

class IHostAds {
public:
    virtual ~IHostAds() = default;
    virtual void initAd(const char* appId, const char* unitId1, const char* unitId2, const char* unitId3) = 0;
    virtual void initVungleAdapter(const char* placement1, const char* placement2) = 0;
    virtual void loadBanner() = 0;
    virtual void loadInterstitial() = 0;
    virtual void loadRewardedVideo() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewardedVideo() = 0;
    virtual bool isBannerVisible() = 0;
    virtual bool isBannerLoaded() = 0;
    virtual bool isInterstitialLoaded() = 0;
    virtual bool isRewardedVideoLoaded() = 0;
};

// The push-notification service: started once at launch; its reports come
// back through the PushBridge natives (PushNatives.h).
class IHostPush {
public:
    virtual ~IHostPush() = default;
    virtual void init() = 0;
    virtual void setSubscription(bool enable) = 0;
    // Asks for the device ids; they come back as an ids-available report.
    virtual void idsAvailable() = 0;
    // Notifications arriving while the game is in front show as alerts.
    virtual void enableInAppAlertNotification(bool enable) = 0;
};

// Reminders shown by the system while the game is not running. An id names
// one reminder: scheduling it again replaces it.
class IHostLocalNotifications {
public:
    virtual ~IHostLocalNotifications() = default;
    // atSecond: seconds since the epoch.
    virtual void schedule(int id, int64_t atSecond, const char* text) = 0;
    virtual void cancel(int id) = 0;
    virtual void cancelAll() = 0;
};

class HostServices {
public:
    static IHostActivity* activity();
    static IHostAds* ads();
    static IHostPush* push();
    static IHostLocalNotifications* localNotifications();
    // Null returns to the JNI or desktop host.
    static void setActivity(IHostActivity* host);
    static void setAds(IHostAds* host);
    static void setPush(IHostPush* host);
    static void setLocalNotifications(IHostLocalNotifications* host);
    // True when calls reach a Java host through JNI.
    static bool hasJavaHost();
};
