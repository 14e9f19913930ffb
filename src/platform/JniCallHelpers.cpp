/*
 * Makes static calls into Java for a small set of fixed signatures. Each method gives callStatic
 * its signature and a lambda; callStatic supplies the environment, class, method id and a maker of
 * Java strings, and the lambda makes the one call that fits the return type. Results come back
 * through a captured local that starts at zero or false, which is what the caller gets when the
 * lambda does not run. Signature text, call variant and argument types must be changed together,
 * because the compiler does not compare them.
 */
#include "platform/JniCallHelpers.h"

#include "platform/JniStaticCall.h"

#if FROST_HAS_JNI

namespace {
using nsJniCall::callStatic;
using nsJniCall::LocalStrings;

// Gives JNI's own boolean type, matching the Z in the signatures below.
jboolean toJava(bool value) { return value ? JNI_TRUE : JNI_FALSE; }
}  // namespace

int JniCallHelpers::jniCommonIntCall(const char* cls, const char* method, const char* s) {
    // The lambda writes here by reference, so this relies on callStatic finishing the call before
    // it returns.
    jint result = 0;
    callStatic(cls, method, "(Ljava/lang/String;)I", [&](JNIEnv* env, jclass c, jmethodID m, LocalStrings& str) {
        result = env->CallStaticIntMethod(c, m, str.make(s));
    });
    return result;
}

int JniCallHelpers::jniCommonIntCall(const char* cls, const char* method, const char* s, bool b) {
    jint result = 0;
    callStatic(cls, method, "(Ljava/lang/String;Z)I", [&](JNIEnv* env, jclass c, jmethodID m, LocalStrings& str) {
        result = env->CallStaticIntMethod(c, m, str.make(s), toJava(b));
    });
    return result;
}

void JniCallHelpers::jniCommonVoidCall(const char* cls, const char* method) {
    callStatic(cls, method, "()V", [](JNIEnv* env, jclass c, jmethodID m, LocalStrings&) {
        env->CallStaticVoidMethod(c, m);
    });
}

void JniCallHelpers::jniCommonVoidCall(const char* cls, const char* method, const char* s) {
    callStatic(cls, method, "(Ljava/lang/String;)V", [&](JNIEnv* env, jclass c, jmethodID m, LocalStrings& str) {
        env->CallStaticVoidMethod(c, m, str.make(s));
    });
}

void JniCallHelpers::jniCommonVoidCall(const char* cls, const char* method, const char* s, bool b) {
    callStatic(cls, method, "(Ljava/lang/String;Z)V", [&](JNIEnv* env, jclass c, jmethodID m, LocalStrings& str) {
        env->CallStaticVoidMethod(c, m, str.make(s), toJava(b));
    });
}

void JniCallHelpers::jniCommonVoidCall(const char* cls, const char* method, const char* s, long n) {
    // The cast selects the int overload; passing n as a long would select this function again and
    // recurse without end. Where long has 64 bits the upper half is dropped: 4294967301 arrives as
    // 5.
    jniCommonVoidCall(cls, method, s, static_cast<int>(n));
}

void JniCallHelpers::jniCommonVoidCall(const char* cls, const char* method, const char* s, int n) {
    callStatic(cls, method, "(Ljava/lang/String;I)V", [&](JNIEnv* env, jclass c, jmethodID m, LocalStrings& str) {
        env->CallStaticVoidMethod(c, m, str.make(s), static_cast<jint>(n));
    });
}

void JniCallHelpers::jniCommonVoidCall(const char* cls, const char* method, unsigned n) {
    callStatic(cls, method, "(I)V", [&](JNIEnv* env, jclass c, jmethodID m, LocalStrings&) {
        // Java's int is signed, so large values turn negative: 4294967295 arrives as -1.
        env->CallStaticVoidMethod(c, m, static_cast<jint>(n));
    });
}

void JniCallHelpers::jniCommonVoidCall(const char* cls, const char* method, float f) {
    callStatic(cls, method, "(F)V", [&](JNIEnv* env, jclass c, jmethodID m, LocalStrings&) {
        env->CallStaticVoidMethod(c, m, static_cast<jdouble>(f));  // floats travel as doubles through "..."
    });
}

float JniCallHelpers::jniCommonFloatCall(const char* cls, const char* method) {
    jfloat result = 0.0f;
    callStatic(cls, method, "()F", [&](JNIEnv* env, jclass c, jmethodID m, LocalStrings&) {
        // The call variant has to match the F in the signature. Unlike a float argument, a float
        // result is not widened to double.
        result = env->CallStaticFloatMethod(c, m);
    });
    return result;
}

bool JniCallHelpers::jniCommonBoolCall(const char* cls, const char* method) {
    jboolean result = JNI_FALSE;
    callStatic(cls, method, "()Z", [&](JNIEnv* env, jclass c, jmethodID m, LocalStrings&) {
        result = env->CallStaticBooleanMethod(c, m);
    });
    // jboolean is an 8-bit integer, so the comparison is what turns it into a C++ bool.
    return result == JNI_TRUE;
}

bool JniCallHelpers::jniCommonBoolCall(const char* cls, const char* method, unsigned n) {
    jboolean result = JNI_FALSE;
    callStatic(cls, method, "(I)Z", [&](JNIEnv* env, jclass c, jmethodID m, LocalStrings&) {
        result = env->CallStaticBooleanMethod(c, m, static_cast<jint>(n));
    });
    return result == JNI_TRUE;
}

#else  // no jni.h: there is no Java side to call

// The stubs keep the same overloads, so callers build unchanged without JNI and get the answers a
// failed lookup would give.
int JniCallHelpers::jniCommonIntCall(const char*, const char*, const char*) { return 0; }
int JniCallHelpers::jniCommonIntCall(const char*, const char*, const char*, bool) { return 0; }
void JniCallHelpers::jniCommonVoidCall(const char*, const char*) {}
void JniCallHelpers::jniCommonVoidCall(const char*, const char*, const char*) {}
void JniCallHelpers::jniCommonVoidCall(const char*, const char*, const char*, bool) {}
void JniCallHelpers::jniCommonVoidCall(const char*, const char*, const char*, long) {}
void JniCallHelpers::jniCommonVoidCall(const char*, const char*, const char*, int) {}
void JniCallHelpers::jniCommonVoidCall(const char*, const char*, unsigned) {}
void JniCallHelpers::jniCommonVoidCall(const char*, const char*, float) {}
float JniCallHelpers::jniCommonFloatCall(const char*, const char*) { return 0.0f; }
bool JniCallHelpers::jniCommonBoolCall(const char*, const char*) { return false; }
bool JniCallHelpers::jniCommonBoolCall(const char*, const char*, unsigned) { return false; }

#endif
