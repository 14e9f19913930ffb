/*
 * Builds one table of the C functions that Java may call and registers them with the VM, class by
 * class. Each entry's JNI signature is deduced from the type of its function pointer, so the table
 * holds no hand-written signatures. Binding groups the entries by class path, finds each class
 * through a static method without arguments, then registers the entries one at a time. The Java VM
 * has to be handed over before that. Without JNI support the table is empty and binding reports
 * false.
 */
#include "platform/HostNatives.h"

#include "engine/Logger.h"
#include "platform/AdsNatives.h"
#include "platform/HostActivityNatives.h"
#include "platform/HostClasses.h"
#include "platform/PushNatives.h"

#if FROST_HAS_JNI
#include <map>

namespace {

constexpr const char* TAG = "HostNatives";

// Maps a JNI type to its signature code. The primary template has no definition, so a native using
// a type without a specialization does not compile until one is added here.
template <typename T>
struct JniCode;
template <>
struct JniCode<void> {
    static constexpr const char* code = "V";
};
template <>
struct JniCode<jint> {
    static constexpr const char* code = "I";
};
template <>
struct JniCode<jlong> {
    static constexpr const char* code = "J";
};
template <>
struct JniCode<jboolean> {
    static constexpr const char* code = "Z";
};
template <>
struct JniCode<jfloat> {
    static constexpr const char* code = "F";
};
template <>
struct JniCode<jstring> {
    static constexpr const char* code = "Ljava/lang/String;";
};

// The signature of a native whose first two parameters are the
// environment and the calling class or object.
template <typename Result, typename... Args>
stHostNative native(const char* classPath, const char* name, Result (*function)(JNIEnv*, jobject, Args...)) {
    // The codes are appended in parameter order, leaving out the environment and the caller: five
    // jint parameters and a void result give "(IIIII)V".
    std::string signature = "(";
    ((signature += JniCode<Args>::code), ...);
    signature += std::string(")") + JniCode<Result>::code;
    return {classPath, name, std::move(signature), reinterpret_cast<void*>(function)};
}

#define ACTIVITY_NATIVE(name) native(nsHostClass::ACTIVITY, #name, &Java_org_flurrio_runner_GameActivity_##name)
#define ADS_NATIVE(name) native(nsHostClass::ADS, #name, &FLURRIO_ADS_NATIVE(name))
#define PUSH_NATIVE(name) native(nsHostClass::PUSH, #name, &FLURRIO_PUSH_NATIVE(name))

// Binds the natives of one class; the class is found through one of its
// static methods so the host's class loader is used from any thread.
bool bindClass(const char* classPath, const char* anchor, const std::vector<const stHostNative*>& natives) {
    frost::jni::MethodInfo info;
    if (!frost::jni::findStaticMethod(info, classPath, anchor, "()V")) {
        nsKWEngine::Logger::getInstance()->e(TAG, "no host class %s to bind its natives to", classPath);
        return false;
    }
    bool all = true;
    for (const stHostNative* entry : natives) {
        JNINativeMethod method{const_cast<char*>(entry->name), const_cast<char*>(entry->signature.c_str()),
                               entry->function};
        // One entry per call, so the others still bind after a mismatch and the log can name the
        // one that failed.
        if (info.env->RegisterNatives(info.classId, &method, 1) == JNI_OK) continue;
        // A failed registration leaves a Java exception pending, and most JNI calls are not
        // allowed until it is cleared.
        info.env->ExceptionClear();
        nsKWEngine::Logger::getInstance()->e(TAG, "%s.%s%s does not match a native declared in Java", classPath,
                                             entry->name, entry->signature.c_str());
        all = false;
    }
    // Frees the class reference now; on a native thread a local reference could otherwise stay
    // until the thread detaches.
    info.env->DeleteLocalRef(info.classId);
    return all;
}

}  // namespace

const std::vector<stHostNative>& hostNatives() {
    static const std::vector<stHostNative> table{
        ACTIVITY_NATIVE(nativeBackButton),
        ACTIVITY_NATIVE(nativeCloaseApp),
        ACTIVITY_NATIVE(nativeRemoveWaitingLayer),
        ACTIVITY_NATIVE(nativePushItem),
        ACTIVITY_NATIVE(nativeSetAdSize),
        ACTIVITY_NATIVE(adColonyEnd),
        ADS_NATIVE(nativeBannerOnAdLoaded),
        ADS_NATIVE(nativeBannerOnAdFailedToLoad),
        ADS_NATIVE(nativeBannerOnAdOpened),
        ADS_NATIVE(nativeBannerOnAdClosed),
        ADS_NATIVE(nativeInterstitialOnAdLoaded),
        ADS_NATIVE(nativeInterstitialOnAdFailedToLoad),
        ADS_NATIVE(nativeInterstitialOnAdOpened),
        ADS_NATIVE(nativeInterstitialOnAdClosed),
        ADS_NATIVE(nativeRewardedVideoOnAdLoaded),
        ADS_NATIVE(nativeRewardedVideoOnAdFailedToLoad),
        ADS_NATIVE(nativeRewardedVideoOnAdOpened),
        ADS_NATIVE(nativeRewardedVideoOnAdClosed),
        ADS_NATIVE(nativeRewardedVideoOnRewarded),
        PUSH_NATIVE(nativeOnSendTag),
        PUSH_NATIVE(nativeOnGetTags),
        PUSH_NATIVE(nativeOnIdsAvailable),
        PUSH_NATIVE(nativeOnPostNotification),
        PUSH_NATIVE(nativeOnNotification),
        PUSH_NATIVE(nativeOnNotificationOpened),
        PUSH_NATIVE(nativeOnNotificationReceived),
    };
    return table;
}

bool bindHostNatives() {
    if (!frost::jni::javaVM()) return false;
    // A static method of each class without arguments, to find the class by.
    const std::map<std::string, const char*> anchors{
        {nsHostClass::ACTIVITY, "cppOnAppInitialized"}, {nsHostClass::ADS, "loadBanner"}, {nsHostClass::PUSH, "init"}};
    // The pointers stay valid because the table is a static vector that does not change after it
    // is built.
    std::map<std::string, std::vector<const stHostNative*>> byClass;
    for (const stHostNative& entry : hostNatives()) byClass[entry.classPath].push_back(&entry);
    bool all = true;
    // bindClass stands left of && so that a class is still tried after an earlier one failed. at()
    // throws for a class path without an entry in anchors, so a new class in the table needs an
    // anchor too.
    for (const auto& [classPath, natives] : byClass) all = bindClass(classPath.c_str(), anchors.at(classPath), natives) && all;
    return all;
}

#else

const std::vector<stHostNative>& hostNatives() {
    static const std::vector<stHostNative> none;
    return none;
}

bool bindHostNatives() { return false; }

#endif
