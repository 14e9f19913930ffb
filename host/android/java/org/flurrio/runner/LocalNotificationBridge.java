package org.flurrio.runner;

/**
 * Reminders the system shows while the game is closed, requested by the
 * native core. An id names one reminder; scheduling it again replaces it.
 *
 * The alarm and notification work sits behind {@link Platform}; without one
 * nothing is scheduled.
 */
public final class LocalNotificationBridge {
    /** What the framework does for each request. */
    public interface Platform {
        /** atSecond: seconds since the epoch. */
        default void schedule(int id, long atSecond, String text) {}
        default void cancel(int id) {}
        default void cancelAll() {}
    }

    private static final Platform NONE = new Platform() {};
    private static volatile Platform platform = NONE;

    private LocalNotificationBridge() {}

    public static void setPlatform(Platform replacement) {
        platform = replacement == null ? NONE : replacement;
    }

    // ---- requests of the native core ----

    static void schedule(int id, long atSecond, String text) { platform.schedule(id, atSecond, text); }
    static void cancel(int id) { platform.cancel(id); }
    static void cancelAll() { platform.cancelAll(); }
}
