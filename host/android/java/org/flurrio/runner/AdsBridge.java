package org.flurrio.runner;

/**
 * The advertising service as the native core sees it: the static requests
 * the core makes on its main thread, and the reports it exports, which the
 * ad SDK's callbacks call on their own threads (the core hands them to its
 * main thread).
 *
 * The SDK work sits behind {@link Platform}; without one nothing loads and
 * every query answers false.
 */
public final class AdsBridge {
    /** What the ad SDK does for each request. */
    public interface Platform {
        default void initAd(String appId, String bannerUnit, String interstitialUnit, String rewardedUnit) {}
        default void initVungleAdapter(String rewardedPlacement, String interstitialPlacement) {}
        default void loadBanner() {}
        default void loadInterstitial() {}
        default void loadRewardedVideo() {}
        default void showBanner() {}
        default void hideBanner() {}
        default void showInterstitial() {}
        default void showRewardedVideo() {}
        default boolean isBannerVisible() { return false; }
        default boolean isBannerLoaded() { return false; }
        default boolean isInterstitialLoaded() { return false; }
        default boolean isRewardedVideoLoaded() { return false; }
    }

    private static final Platform NONE = new Platform() {};
    private static volatile Platform platform = NONE;

    static {
        NativeCore.load();
    }

    private AdsBridge() {}

    /** Null goes back to an SDK that has nothing. */
    public static void setPlatform(Platform replacement) {
        platform = replacement == null ? NONE : replacement;
    }

    // ---- requests of the native core ----

    static void initAd(String appId, String bannerUnit, String interstitialUnit, String rewardedUnit) {
        platform.initAd(appId, bannerUnit, interstitialUnit, rewardedUnit);
    }
    static void initVungleAdapter(String rewardedPlacement, String interstitialPlacement) {
        platform.initVungleAdapter(rewardedPlacement, interstitialPlacement);
    }
    static void loadBanner() { platform.loadBanner(); }
    static void loadInterstitial() { platform.loadInterstitial(); }
    static void loadRewardedVideo() { platform.loadRewardedVideo(); }
    static void showBanner() { platform.showBanner(); }
    static void hideBanner() { platform.hideBanner(); }
    static void showInterstitial() { platform.showInterstitial(); }
    static void showRewardedVideo() { platform.showRewardedVideo(); }
    static boolean isBannerVisible() { return platform.isBannerVisible(); }
    static boolean isBannerLoaded() { return platform.isBannerLoaded(); }
    static boolean isInterstitialLoaded() { return platform.isInterstitialLoaded(); }
    static boolean isRewardedVideoLoaded() { return platform.isRewardedVideoLoaded(); }

    // ---- reports exported by the native core; any thread ----

    public static native void nativeBannerOnAdLoaded();
    public static native void nativeBannerOnAdFailedToLoad(int errorCode);
    public static native void nativeBannerOnAdOpened();
    public static native void nativeBannerOnAdClosed();
    public static native void nativeInterstitialOnAdLoaded();
    public static native void nativeInterstitialOnAdFailedToLoad(int errorCode);
    public static native void nativeInterstitialOnAdOpened();
    public static native void nativeInterstitialOnAdClosed();
    public static native void nativeRewardedVideoOnAdLoaded();
    public static native void nativeRewardedVideoOnAdFailedToLoad(int errorCode);
    public static native void nativeRewardedVideoOnAdOpened();
    public static native void nativeRewardedVideoOnAdClosed();
    public static native void nativeRewardedVideoOnRewarded(String rewardType, int amount);
}
