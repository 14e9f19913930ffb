// Starts a Java VM with -Xcheck:jni and runs the host bridge's Java test
// (org.flurrio.runner.test.BridgeTest), which loads libflurrio through
// System.loadLibrary and calls across the boundary both ways.
//
// The VM runs inside this program rather than the java launcher so the
// sanitizer runtime it is built with is there before the instrumented
// libraries load. Everything the VM prints passes through here: any JNI
// warning fails the run, as does an exception out of the test.
//
//     flurrio_jvm_test <class path> <library path>
#include <jni.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

// The VM keeps its own allocations until the process ends; the leak checker
// still watches everything else.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\n"; }

namespace {

std::atomic<int> warnings{0};
// Inside the VM's report that a signal handler changed (printed piece by
// piece from its periodic check).
std::atomic<bool> inSignalReport{false};
std::atomic<bool> reported{false};

// The VM's console: echoed, and every warning is counted. The one report
// left out is the check of signal handlers, which the sanitizer runtime's
// own handlers set off; it says nothing about the JNI calls.
jint JNICALL vmPrint(FILE* stream, const char* format, va_list args) {
    char text[4096];
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    FILE* out = stream ? stream : stderr;
    if (std::strstr(text, "handler modified!")) {
        if (!reported.exchange(true))
            std::fputs("(the VM's signal-handler report, set off by the sanitizer runtime, is left out)\n", out);
        inSignalReport = true;
    }
    if (inSignalReport) {
        if (std::strstr(text, "jsig library")) inSignalReport = false;
        return length;
    }
    if (std::strstr(text, "WARNING") || std::strstr(text, "FATAL ERROR")) ++warnings;
    std::fputs(text, out);
    return length;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <class path> <library path>\n", argv[0]);
        return 2;
    }
    std::string classPath = std::string("-Djava.class.path=") + argv[1];
    std::string libraryPath = std::string("-Djava.library.path=") + argv[2];
    JavaVMOption options[] = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // leave the process's signals alone
        {const_cast<char*>("-Xmx256m"), nullptr},
        {classPath.data(), nullptr},
        {libraryPath.data(), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&vmPrint)},
    };
    JavaVMInitArgs vmArgs{};
    vmArgs.version = JNI_VERSION_1_8;
    vmArgs.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    vmArgs.options = options;
    vmArgs.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &vmArgs) != JNI_OK) {
        std::fprintf(stderr, "the Java VM did not start\n");
        return 1;
    }
    jclass test = env->FindClass("org/flurrio/runner/test/BridgeTest");
    jmethodID main = test ? env->GetStaticMethodID(test, "main", "([Ljava/lang/String;)V") : nullptr;
    if (!main) {
        env->ExceptionDescribe();
        std::fprintf(stderr, "no BridgeTest.main on %s\n", argv[1]);
        return 1;
    }
    jobjectArray noArgs = env->NewObjectArray(0, env->FindClass("java/lang/String"), nullptr);
    env->CallStaticVoidMethod(test, main, noArgs);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        std::fprintf(stderr, "BridgeTest failed\n");
        return 1;
    }
    if (warnings.load() > 0) {
        std::fprintf(stderr, "the VM printed %d JNI warning(s)\n", warnings.load());
        return 1;
    }
    std::fflush(stdout);
    return 0;
}
