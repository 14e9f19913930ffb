#pragma once
// General-purpose static calls into any Java class, each with a fixed JNI
// signature (given beside it). A failed lookup calls nothing and answers
// 0 / 0.0f / false; every string argument goes over as a new Java string that
// is deleted after the call. Block until the Java method returns; callable
// from any thread the VM can attach.

class JniCallHelpers {
public:
    // (Ljava/lang/String;)I
    static int jniCommonIntCall(const char* cls, const char* method, const char* s);
    // (Ljava/lang/String;Z)I
    static int jniCommonIntCall(const char* cls, const char* method, const char* s, bool b);
    // ()V
    static void jniCommonVoidCall(const char* cls, const char* method);
    // (Ljava/lang/String;)V
    static void jniCommonVoidCall(const char* cls, const char* method, const char* s);
    // (Ljava/lang/String;Z)V
    static void jniCommonVoidCall(const char* cls, const char* method, const char* s, bool b);
    // (Ljava/lang/String;I)V; the number is narrowed to a Java int.
    static void jniCommonVoidCall(const char* cls, const char* method, const char* s, long n);
    // (Ljava/lang/String;I)V
    static void jniCommonVoidCall(const char* cls, const char* method, const char* s, int n);
    // (I)V
    static void jniCommonVoidCall(const char* cls, const char* method, unsigned n);
    // (F)V
    static void jniCommonVoidCall(const char* cls, const char* method, float f);
    // ()F
    static float jniCommonFloatCall(const char* cls, const char* method);
    // ()Z
    static bool jniCommonBoolCall(const char* cls, const char* method);
    // (I)Z
    static bool jniCommonBoolCall(const char* cls, const char* method, unsigned n);
};
