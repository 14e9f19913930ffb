package org.flurrio.runner.test;

/** Static methods with every signature the core's general-purpose JNI helpers call. */
final class JniTarget {
    static final StringBuilder calls = new StringBuilder();
    static boolean recording = true;
    static int count;

    private JniTarget() {}

    private static void note(String call) {
        ++count;
        if (recording) calls.append(call).append('\n');
    }

    static int probe(String s) { note("probe " + s); return s.length(); }
    static int probe(String s, boolean b) { note("probe " + s + " " + b); return b ? s.length() * 10 : -1; }
    static void touch() { note("touch"); }
    static void touch(String s) {
        note("touch " + s);
        if (s.equals("throw")) throw new IllegalStateException("thrown on purpose");
    }
    static void touch(String s, boolean b) { note("touch " + s + " " + b); }
    static void touch(String s, int n) { note("touch " + s + " " + n); }
    static void touch(int n) { note("touch " + n); }
    static void touch(float f) { note("touch " + f); }
    static float level() { note("level"); return 0.25f; }
    static boolean ready() { note("ready"); return true; }
    static boolean ready(int n) { note("ready " + n); return n > 2; }
}
