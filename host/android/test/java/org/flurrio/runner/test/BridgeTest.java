package org.flurrio.runner.test;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

import org.flurrio.runner.AdsBridge;
import org.flurrio.runner.GameActivity;
import org.flurrio.runner.LocalNotificationBridge;
import org.flurrio.runner.PushBridge;

/**
 * The host's Java side against the real native core: every request the core
 * makes reaches the Java method of that name and signature, and every native
 * the Java side declares is found in libflurrio and does its work. Run under
 * -Xcheck:jni by the launcher, which fails on any JNI warning; a failed
 * check here throws and fails it too.
 */
public final class BridgeTest {
    private static final List<String> requests = Collections.synchronizedList(new ArrayList<>());

    private BridgeTest() {}

    private static void check(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    private static void checkEqual(Object expected, Object actual, String what) {
        if (!expected.equals(actual)) throw new AssertionError(what + "\n expected: " + expected + "\n actual:   " + actual);
    }

    private static List<String> takeRequests() {
        synchronized (requests) {
            List<String> taken = new ArrayList<>(requests);
            requests.clear();
            return taken;
        }
    }

    private static void installPlatforms() {
        GameActivity.setPlatform(new GameActivity.Platform() {
            @Override public void onAppInitialized() { requests.add("onAppInitialized"); }
            @Override public void showBanner() { requests.add("showBanner"); }
            @Override public void hideBanner() { requests.add("hideBanner"); }
            @Override public void showInterstitial() { requests.add("showInterstitial"); }
            @Override public void requestAdSize() { requests.add("requestAdSize"); }
            @Override public void trackScene(String name) { requests.add("trackScene " + name); }
            @Override public void trackEvent(String category, String action, String label, long value) {
                requests.add("trackEvent " + category + " " + action + " " + label + " " + value);
            }
            @Override public void appEnd() { requests.add("appEnd"); }
            @Override public void adColonyOn() { requests.add("adColonyOn"); }
            @Override public int adColonyChangeFlag() { return 4; }
            @Override public void vungleOn() { requests.add("vungleOn"); }
            @Override public int vungleChangeFlag() { return 9; }
        });
        AdsBridge.setPlatform(new AdsBridge.Platform() {
            @Override public void initAd(String app, String banner, String interstitial, String rewarded) {
                requests.add("initAd " + app + " " + banner + " " + interstitial + " " + rewarded);
            }
            @Override public void initVungleAdapter(String rewarded, String interstitial) {
                requests.add("initVungleAdapter " + rewarded + " " + interstitial);
            }
            @Override public void loadBanner() { requests.add("loadBanner"); }
            @Override public void loadInterstitial() { requests.add("loadInterstitial"); }
            @Override public void loadRewardedVideo() { requests.add("loadRewardedVideo"); }
            @Override public void showBanner() { requests.add("ads showBanner"); }
            @Override public void hideBanner() { requests.add("ads hideBanner"); }
            @Override public void showInterstitial() { requests.add("ads showInterstitial"); }
            @Override public void showRewardedVideo() { requests.add("ads showRewardedVideo"); }
            @Override public boolean isBannerVisible() { return true; }
            @Override public boolean isBannerLoaded() { return false; }
            @Override public boolean isInterstitialLoaded() { return true; }
            @Override public boolean isRewardedVideoLoaded() { return false; }
        });
        PushBridge.setPlatform(new PushBridge.Platform() {
            @Override public void init() { requests.add("push init"); }
            @Override public void setSubscription(boolean enable) { requests.add("push setSubscription " + enable); }
            @Override public void idsAvailable() { requests.add("push idsAvailable"); }
            @Override public void enableInAppAlertNotification(boolean enable) {
                requests.add("push enableInAppAlertNotification " + enable);
            }
        });
        LocalNotificationBridge.setPlatform(new LocalNotificationBridge.Platform() {
            @Override public void schedule(int id, long atSecond, String text) {
                requests.add("schedule " + id + " " + (atSecond > 1_600_000_000L) + " " + text);
            }
            @Override public void cancel(int id) { requests.add("cancel " + id); }
            @Override public void cancelAll() { requests.add("cancelAll"); }
        });
    }

    private static void hostActivityRequests() {
        NativeProbe.callHostActivity(1);
        checkEqual(List.of("onAppInitialized", "showBanner", "hideBanner", "showInterstitial", "requestAdSize",
                           "trackScene LobbyScene", "trackEvent GameEvent start tavo 7", "appEnd", "adColonyOn",
                           "vungleOn"),
                   takeRequests(), "host-activity requests");
        checkEqual(4, NativeProbe.adColonyChangeFlag(), "ad-colony flag");
        checkEqual(9, NativeProbe.vungleChangeFlag(), "vungle flag");
    }

    private static void adsRequests() {
        checkEqual("true false true false", NativeProbe.callAdsHost(), "ads queries");
        checkEqual(List.of("loadBanner", "loadInterstitial", "loadRewardedVideo", "ads showBanner", "ads hideBanner",
                           "ads showInterstitial", "ads showRewardedVideo"),
                   takeRequests(), "ads requests");
    }

    private static void jniHelpers() {
        String answers = NativeProbe.callJniHelpers("org/flurrio/runner/test/JniTarget", 1);
        checkEqual("5 50 0.25 true false true", answers, "helper answers");
        checkEqual("probe gifts\nprobe gifts true\ntouch\ntouch say\ntouch throw\ntouch flag false\ntouch long 7\n"
                       + "touch int -3\ntouch 12\ntouch 1.5\nlevel\nready\nready 1\nready 3\n",
                   JniTarget.calls.toString(), "helper calls");
    }

    // The advertising SDK reports on a thread of its own; the core delivers
    // every report on its main thread, in the order reported.
    private static void adsReportsFromAnotherThread() throws InterruptedException {
        Thread sdk = new Thread(() -> {
            AdsBridge.nativeBannerOnAdLoaded();
            AdsBridge.nativeBannerOnAdFailedToLoad(3);
            AdsBridge.nativeBannerOnAdOpened();
            AdsBridge.nativeBannerOnAdClosed();
            AdsBridge.nativeInterstitialOnAdLoaded();
            AdsBridge.nativeInterstitialOnAdFailedToLoad(4);
            AdsBridge.nativeInterstitialOnAdOpened();
            AdsBridge.nativeInterstitialOnAdClosed();
            AdsBridge.nativeRewardedVideoOnAdLoaded();
            AdsBridge.nativeRewardedVideoOnAdFailedToLoad(5);
            AdsBridge.nativeRewardedVideoOnAdOpened();
            AdsBridge.nativeRewardedVideoOnRewarded("gold", 50);
            AdsBridge.nativeRewardedVideoOnAdClosed();
        }, "ads-sdk");
        sdk.start();
        sdk.join();
        checkEqual("", NativeProbe.adReports(), "nothing is delivered off the main thread");
        NativeProbe.runFrames(2);
        checkEqual("1:loaded 1:failed3 1:opened 1:closed 2:loaded 2:failed4 2:opened 2:closed "
                       + "3:loaded 3:failed5 3:opened 3:rewarded gold 50 3:closed",
                   NativeProbe.adReports(), "ads reports, in order, on the main thread");
    }

    private static void activityNatives() {
        GameActivity.nativeBackButton();
        checkEqual(1, NativeProbe.backButtons(), "back key");
        GameActivity.nativeRemoveWaitingLayer();
        GameActivity.nativeSetAdSize(50);
        GameActivity.adColonyEnd();

        GameActivity.nativePushItem(1, 2, 3, 100, 5);
        GameActivity.nativePushItem(-1, 2_000_000, Integer.MIN_VALUE, Integer.MAX_VALUE, 0);  // adds nothing
        checkEqual("0 0 0 0 0", NativeProbe.pendingGifts(), "pushed gifts wait for the main thread");
        NativeProbe.runFrames(1);
        checkEqual("1 2 3 100 5", NativeProbe.pendingGifts(), "pushed gifts");
    }

    private static void pushNatives() {
        PushBridge.nativeOnNotificationOpened(
            "{\"notification\": {\"payload\": {\"additionalData\": {\"gold\": \"300\", \"gem\": 5}}}}");
        PushBridge.nativeOnNotificationOpened("{\"notification\": {\"payload\": [\"broken\"");
        PushBridge.nativeOnNotificationOpened("{\"notification\": {\"payload\": {\"additionalData\": {\"gold\": {}}}}}");
        PushBridge.nativeOnNotificationOpened(null);
        PushBridge.nativeOnSendTag(true, "level", "ok");
        PushBridge.nativeOnGetTags("{\"level\": \"3\"}");
        PushBridge.nativeOnIdsAvailable("user-1", "token-\uAC00");
        PushBridge.nativeOnPostNotification(false, "refused");
        PushBridge.nativeOnNotification(true, "hello", "{}");
        PushBridge.nativeOnNotificationReceived("{\"id\": 1}");
        NativeProbe.runFrames(1);
        checkEqual("1 2 3 400 10", NativeProbe.pendingGifts(), "gifts of the opened notifications");
        checkEqual("sendTag true level ok|getTags {\"level\": \"3\"}|ids user-1 token-\uAC00|post false refused|"
                       + "notification true hello {}|received {\"id\": 1}",
                   NativeProbe.pushReports(), "push reports");
    }

    // Thousands of calls each way: a local reference left behind by any of
    // them would overflow the frame it is made in (a JNI warning).
    private static void manyCalls() {
        JniTarget.recording = false;
        NativeProbe.callJniHelpers("org/flurrio/runner/test/JniTarget", 2000);
        NativeProbe.callHostActivity(500);
        takeRequests();
        for (int i = 0; i < 3000; ++i) {
            PushBridge.nativeOnGetTags("tags " + i);
            PushBridge.nativeOnNotificationOpened("{}");
            AdsBridge.nativeRewardedVideoOnRewarded("gold", 1);
            GameActivity.nativePushItem(0, 0, 0, 0, 0);
            if (i % 500 == 0) NativeProbe.runFrames(1);
        }
        NativeProbe.runFrames(1);
        NativeProbe.pushReports();
        NativeProbe.adReports();
    }

    public static void main(String[] args) throws Exception {
        installPlatforms();
        Path saves = Files.createTempDirectory("flurrio_jvm_");
        checkEqual("", NativeProbe.setUp(saves.toString()), "natives exported and bound");
        checkEqual(List.of("initAd app unit-banner unit-interstitial unit-rewarded",
                           "initVungleAdapter placement-rewarded placement-interstitial"),
                   takeRequests(), "ads start-up");

        hostActivityRequests();
        adsRequests();
        jniHelpers();
        NativeProbe.callPushAndReminders();
        checkEqual(List.of("push init", "push setSubscription true", "push idsAvailable",
                           "push enableInAppAlertNotification true", "schedule 3 true probe reminder", "cancel 3",
                           "cancelAll"),
                   takeRequests(), "push start-up and reminders");
        adsReportsFromAnotherThread();
        activityNatives();
        pushNatives();
        manyCalls();

        check(!NativeProbe.endRequested(), "the game runs on");
        GameActivity.nativeCloaseApp();
        check(NativeProbe.endRequested(), "the close call ends the main loop");
        NativeProbe.tearDown();
        System.out.println("BridgeTest: every call in both directions arrived");
    }
}
