package org.flurrio.runner;

/**
 * The push-notification service as the native core sees it: started by the
 * core at launch, and its reports, which the push SDK's callbacks call on
 * their own threads (the core hands them to its main thread).
 *
 * The SDK work sits behind {@link Platform}; without one nothing is asked.
 */
public final class PushBridge {
    /** What the push SDK does for each request. */
    public interface Platform {
        default void init() {}
        default void setSubscription(boolean enable) {}
        default void idsAvailable() {}
        default void enableInAppAlertNotification(boolean enable) {}
    }

    private static final Platform NONE = new Platform() {};
    private static volatile Platform platform = NONE;

    static {
        NativeCore.load();
    }

    private PushBridge() {}

    public static void setPlatform(Platform replacement) {
        platform = replacement == null ? NONE : replacement;
    }

    // ---- requests of the native core ----

    static void init() { platform.init(); }
    static void setSubscription(boolean enable) { platform.setSubscription(enable); }
    static void idsAvailable() { platform.idsAvailable(); }
    static void enableInAppAlertNotification(boolean enable) { platform.enableInAppAlertNotification(enable); }

    // ---- reports exported by the native core; any thread ----

    public static native void nativeOnSendTag(boolean success, String key, String message);
    public static native void nativeOnGetTags(String json);
    public static native void nativeOnIdsAvailable(String userId, String pushToken);
    public static native void nativeOnPostNotification(boolean success, String message);
    public static native void nativeOnNotification(boolean active, String message, String additionalData);
    /** The player opened a notification; its JSON may carry gifts. */
    public static native void nativeOnNotificationOpened(String json);
    public static native void nativeOnNotificationReceived(String json);
}
