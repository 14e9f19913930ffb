#pragma once
// Calls into the host activity (HostServices::activity(): JNI on Android,
// the desktop host elsewhere). Without a host class every call does
// nothing and the flag getters answer 0. Main thread; each call blocks until
// the host method returns.

class androidHelper {
public:
    // The loading screen calls it once every resource is loaded.
    static void OnAppInitialized();
    static void AD_ShowBanner();
    static void AD_HideBanner();
    static void AD_ShowIntersitial();
    static void AD_GetAdSize();
    static void GA_TrackScene(const char* name);
    // The value is widened to a 64-bit Java long.
    static void GA_TrackEvent(const char* category, const char* action, const char* label, int value);
    static void appEnd();
    static void adColonyOn();
    static int getAdColonyChangeFlag();
    static void vungleOn();
    static int getVungleChangeFlag();
    // "loglog : <text> <a> <b> <c>" at debug priority under "FLR_LOG".
    static void loglog(const char* text, int a, int b, int c);
};
