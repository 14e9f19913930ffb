package org.flurrio.runner;

/**
 * The host activity as the native core sees it: the static methods the core
 * calls (app ready, analytics, banner, app end, the ad-network switches) and
 * the natives it exports.
 *
 * On the phone the work behind the static methods is done by the Android
 * framework (the activity, the analytics and ad SDKs); that part sits behind
 * {@link Platform}, so this class itself is plain Java. The activity installs
 * its platform at start; without one every request is ignored and the flags
 * answer 0.
 */
public final class GameActivity {
    /** What the framework does for each request. */
    public interface Platform {
        default void onAppInitialized() {}
        default void showBanner() {}
        default void hideBanner() {}
        default void showInterstitial() {}
        default void requestAdSize() {}
        default void trackScene(String name) {}
        default void trackEvent(String category, String action, String label, long value) {}
        default void appEnd() {}
        default void adColonyOn() {}
        default int adColonyChangeFlag() { return 0; }
        default void vungleOn() {}
        default int vungleChangeFlag() { return 0; }
    }

    private static final Platform NONE = new Platform() {};
    private static volatile Platform platform = NONE;

    static {
        NativeCore.load();
    }

    private GameActivity() {}

    /** Null goes back to ignoring every request. */
    public static void setPlatform(Platform replacement) {
        platform = replacement == null ? NONE : replacement;
    }

    // ---- called by the native core on its main thread ----

    static void cppOnAppInitialized() { platform.onAppInitialized(); }
    static void cppShowBanner() { platform.showBanner(); }
    static void cppHideBanner() { platform.hideBanner(); }
    static void cppShowIntersitial() { platform.showInterstitial(); }
    static void cppGetAdSize() { platform.requestAdSize(); }
    static void cppTrackScene(String name) { platform.trackScene(name); }
    static void cppTrackEvent2(String category, String action, String label, long value) {
        platform.trackEvent(category, action, label, value);
    }
    static void cppAppEnd() { platform.appEnd(); }
    static void adColonyOn() { platform.adColonyOn(); }
    static int getAdColonyChangeFlag() { return platform.adColonyChangeFlag(); }
    static void vungleOn() { platform.vungleOn(); }
    static int getVungleChangeFlag() { return platform.vungleChangeFlag(); }

    // ---- exported by the native core; called on the core's main thread ----

    /** The back key. */
    public static native void nativeBackButton();
    /** Ends the core's main loop, which closes the game. */
    public static native void nativeCloaseApp();
    /** Takes the waiting popup down (a purchase or video flow ended). */
    public static native void nativeRemoveWaitingLayer();
    /** Gifts of a push notification; the core keeps only sane counts. */
    public static native void nativePushItem(int startDash, int lastSpurt, int shield, int gold, int gem);
    /** The banner's height in pixels. */
    public static native void nativeSetAdSize(int size);
    public static native void adColonyEnd();
}
