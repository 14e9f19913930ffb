package org.flurrio.runner.test;

/**
 * The test's own window into the native core (libflurrio_jvm_probe, linked
 * against libflurrio): it sets the core up as the launch step would, makes
 * the core call into Java, runs the core's main-thread frames and reads back
 * what the core received.
 */
final class NativeProbe {
    static {
        System.loadLibrary("flurrio_jvm_probe");
    }

    private NativeProbe() {}

    /**
     * The player's progress in writableDir, the ads and push services started, listeners that note every
     * report, and every native bound to its Java declaration; what did not bind or is exported under
     * another name ("" when all is well).
     */
    static native String setUp(String writableDir);
    static native void tearDown();
    /** Frames of the core's main loop, on the calling thread (the core's main thread from then on). */
    static native void runFrames(int count);

    /** Every host-activity request, `rounds` times over, inside one native call. */
    static native void callHostActivity(int rounds);
    static native int adColonyChangeFlag();
    static native int vungleChangeFlag();
    /** Every advertising request; the four query answers. */
    static native String callAdsHost();
    /** Every JniCallHelpers signature on the class, `rounds` times over; the answers of the last round. */
    static native String callJniHelpers(String classPath, int rounds);
    /** The push service's start and a reminder scheduled, cancelled and all cancelled. */
    static native void callPushAndReminders();

    /** The advertising reports as delivered, one line each. */
    static native String adReports();
    /** The push reports other than opened notifications, as delivered. */
    static native String pushReports();
    static native int backButtons();
    /** Pending gifts: start dash, last spurt, shield, gold, gems. */
    static native String pendingGifts();
    static native boolean endRequested();
}
