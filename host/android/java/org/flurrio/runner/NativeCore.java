package org.flurrio.runner;

/** Loads libflurrio, the game's native core, once for every class that talks to it. */
final class NativeCore {
    private static boolean loaded;

    private NativeCore() {}

    static synchronized void load() {
        if (loaded) return;
        System.loadLibrary("flurrio");
        loaded = true;
    }
}
