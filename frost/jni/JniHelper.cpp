/*
 * Connects native threads to a Java VM and looks up static methods of host classes. setJavaVM
 * stores the VM and a class loader; after that findStaticMethod gets the thread's environment from
 * currentEnv, finds the class through the stored loader or else FindClass, and returns the ids in
 * a MethodInfo. The VM pointer is atomic and the loader pair is guarded by a mutex, as both are
 * shared between threads, while attachment is tracked per thread. Without jni.h the same functions
 * exist but find nothing.
 */
#include "frost/jni/JniHelper.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "frost/base/Log.h"

namespace frost::jni {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};
}  // namespace

JavaVM* javaVM() { return g_vm.load(); }

#if FROST_HAS_JNI

namespace {

// The class loader that knows the host's classes, kept as a global reference.
std::mutex g_loaderMutex;
// Set and cleared together with g_loadClass under g_loaderMutex; a null here sends lookups on to
// FindClass.
jobject g_classLoader = nullptr;
jmethodID g_loadClass = nullptr;

// Returns whether an exception was pending. Most JNI calls are not allowed while one is, so the
// lookups call this before going on.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Detaches a thread that the bridge attached, when the thread ends: a thread
// must not end while attached.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// The vm field is set only on threads that currentEnv attached. Threads the VM already knew keep
// it null, so their exit detaches nothing.
thread_local Attachment t_attachment;

// A null env means the references cannot be deleted through the VM, so the pointers are just
// dropped.
void forgetClassLoader(JNIEnv* env) {
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    if (g_classLoader && env) env->DeleteGlobalRef(g_classLoader);
    g_classLoader = nullptr;
    g_loadClass = nullptr;
}

// The context class loader of the thread loading the library: the one that
// can see the application's classes (the VM's FindClass on a natively
// attached thread only sees the system classes).
void keepClassLoader(JNIEnv* env) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (clearException(env) || !threadClass || !loaderClass) return;
    jmethodID currentThread = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID contextLoader = env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jobject thread = nullptr;
    jobject loader = nullptr;
    if (!clearException(env) && currentThread && contextLoader && loadClass) {
        thread = env->CallStaticObjectMethod(threadClass, currentThread);
        if (!clearException(env) && thread) loader = env->CallObjectMethod(thread, contextLoader);
        clearException(env);
    }
    if (loader) {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        // A local reference is valid just on this thread and until the native call returns, so the
        // loader needs a global one. The method id is not a reference and is stored as it is.
        g_classLoader = env->NewGlobalRef(loader);
        g_loadClass = loadClass;
    }
    for (jobject local : {static_cast<jobject>(threadClass), static_cast<jobject>(loaderClass), thread, loader})
        if (local) env->DeleteLocalRef(local);
}

jclass loadWithClassLoader(JNIEnv* env, const char* classPath) {
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        loader = g_classLoader;
        loadClass = g_loadClass;
    }
    if (!loader || !loadClass) return nullptr;
    // ClassLoader.loadClass expects dots where JNI uses slashes: "org/example/Host" becomes
    // "org.example.Host".
    std::string dotted(classPath);
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = env->NewStringUTF(dotted.c_str());
    if (clearException(env) || !name) return nullptr;
    auto* found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
    env->DeleteLocalRef(name);
    if (clearException(env)) return nullptr;
    return found;
}

jclass findClass(JNIEnv* env, const char* classPath) {
    // A miss in the stored loader has already had its exception cleared, so FindClass can be tried
    // next.
    if (jclass found = loadWithClassLoader(env, classPath)) return found;
    jclass found = env->FindClass(classPath);
    if (clearException(env)) return nullptr;
    return found;
}

// Writes one code point as one to four bytes, the leading byte giving the count and each later
// byte carrying six bits. U+00E9 takes the second branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void appendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    JavaVM* old = g_vm.exchange(vm);
    if (old && old != vm) forgetClassLoader(nullptr);  // its references died with it
    if (!vm) return;
    JNIEnv* env = nullptr;
    // The loader is replaced only when this thread is already attached; otherwise setJavaVM does
    // not attach it, and a loader kept earlier for the same VM stays.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK && env) {
        forgetClassLoader(env);
        keepClassLoader(env);
    }
}

JNIEnv* currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        log("jni: the VM refused an environment (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || !env) {
        log("jni: cannot attach this thread to the VM");
        return nullptr;
    }
    // Recorded after a successful attach, so that the thread's exit detaches it. The next call on
    // this thread finds JNI_OK above and returns early.
    t_attachment.vm = vm;
    return env;
}

bool findStaticMethod(MethodInfo& info, const char* classPath, const char* method, const char* signature) {
    // Resetting first means that a failed lookup leaves null members, not those of an earlier one.
    info = MethodInfo{};
    if (!classPath || !method || !signature) return false;
    JNIEnv* env = currentEnv();
    if (!env) return false;
    jclass classId = findClass(env, classPath);
    if (!classId) {
        log("jni: class %s not found", classPath);
        return false;
    }
    // This call also initialises the class if needed, so an exception from its static initialiser
    // is cleared here as well.
    jmethodID methodId = env->GetStaticMethodID(classId, method, signature);
    if (clearException(env) || !methodId) {
        log("jni: static method %s.%s%s not found", classPath, method, signature);
        // On a thread attached from native code no return to Java frees local references, so
        // repeated failures would pile them up until the thread detaches.
        env->DeleteLocalRef(classId);
        return false;
    }
    info.env = env;
    info.classId = classId;
    info.methodId = methodId;
    return true;
}

std::string toStdString(JNIEnv* env, jstring text) {
    if (!env || !text) return "";
    const jsize length = env->GetStringLength(text);
    // Converts from the UTF-16 units because JNI's own UTF functions use a modified UTF-8, which
    // writes a character beyond 16 bits as two three-byte surrogates.
    std::vector<jchar> units(static_cast<std::size_t>(length));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    if (clearException(env)) return "";
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        unsigned unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair, and ++i skips its second half. D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600, written as F0 9F 98 80.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00u);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            unit = 0xFFFD;  // a lone surrogate is no character
        }
        appendUtf8(out, unit);
    }
    return out;
}

#else  // no jni.h: there is never a VM to talk to

// The pointer is still stored, so javaVM() returns it, but lookups go through currentEnv or fail
// outright and do not use it.
void setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JNIEnv* currentEnv() { return nullptr; }

bool findStaticMethod(MethodInfo& info, const char*, const char*, const char*) {
    info = MethodInfo{};
    return false;
}

std::string toStdString(JNIEnv*, jstring) { return ""; }

#endif

}  // namespace frost::jni

#if FROST_HAS_JNI
// The library load hook: the VM hands itself over when the host loads the
// library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    frost::jni::setJavaVM(vm);
    // States the JNI version the library needs, the same one that GetEnv is asked for above.
    return JNI_VERSION_1_6;
}
#endif
