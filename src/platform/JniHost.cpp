/*
 * Implements the host service interfaces by forwarding each request to a static Java method, named
 * by a string, on the matching host class. Requests with a common signature go through
 * JniCallHelpers; the others call callStatic directly with a signature of their own, inside a JNI
 * guard whose other branch does nothing or answers 0. The objects hold no state, so a result
 * reflects what Java answers at that moment. Method names are looked up at run time: renaming one
 * on a single side still compiles, but the request no longer reaches Java.
 */
#include "platform/JniHost.h"

#include "platform/HostClasses.h"
#include "platform/JniCallHelpers.h"
#include "platform/JniStaticCall.h"

namespace {
void activityVoid(const char* method) { JniCallHelpers::jniCommonVoidCall(nsHostClass::ACTIVITY, method); }
void adsVoid(const char* method) { JniCallHelpers::jniCommonVoidCall(nsHostClass::ADS, method); }
bool adsBool(const char* method) { return JniCallHelpers::jniCommonBoolCall(nsHostClass::ADS, method); }

// Calls a push method that takes a single boolean, (Z)V, a signature JniCallHelpers does not
// offer.
void pushSwitch(const char* method, bool enable) {
#if FROST_HAS_JNI
    nsJniCall::callStatic(nsHostClass::PUSH, method, "(Z)V",
                          [&](JNIEnv* env, jclass c, jmethodID m, nsJniCall::LocalStrings&) {
                              // Both branches are JNI constants, and the cast keeps the argument a
                              // jboolean to match the Z.
                              env->CallStaticVoidMethod(c, m, static_cast<jboolean>(enable ? JNI_TRUE : JNI_FALSE));
                          });
#else
    (void)method, (void)enable;
#endif
}

// Calls an activity method without arguments that returns an int, ()I. A failed lookup also gives
// 0, so callers cannot tell it from a real 0.
int activityInt(const char* method) {
#if FROST_HAS_JNI
    jint result = 0;
    nsJniCall::callStatic(nsHostClass::ACTIVITY, method, "()I",
                          [&](JNIEnv* env, jclass c, jmethodID m, nsJniCall::LocalStrings&) {
                              result = env->CallStaticIntMethod(c, m);
                          });
    return result;
#else
    (void)method;
    return 0;
#endif
}
}  // namespace

// ---- host activity ----

void JniHostActivity::onAppInitialized() { activityVoid("cppOnAppInitialized"); }
void JniHostActivity::showBanner() { activityVoid("cppShowBanner"); }
void JniHostActivity::hideBanner() { activityVoid("cppHideBanner"); }
// The spelling belongs to the lookup: the string has to equal the Java method's name letter for
// letter, so correcting it here alone would break the call.
void JniHostActivity::showIntersitial() { activityVoid("cppShowIntersitial"); }
void JniHostActivity::getAdSize() { activityVoid("cppGetAdSize"); }
void JniHostActivity::trackScene(const char* name) {
    JniCallHelpers::jniCommonVoidCall(nsHostClass::ACTIVITY, "cppTrackScene", name);
}

void JniHostActivity::trackEvent(const char* category, const char* action, const char* label, int64_t value) {
#if FROST_HAS_JNI
    // Three strings and a 64-bit number fit none of the JniCallHelpers overloads, hence the direct
    // call. The Java method name ends in 2, unlike the C++ one.
    nsJniCall::callStatic(nsHostClass::ACTIVITY, "cppTrackEvent2",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
                          [&](JNIEnv* env, jclass c, jmethodID m, nsJniCall::LocalStrings& str) {
                              // The arguments follow the order in the signature. The value has to
                              // be passed as a jlong because J makes the VM read 64 bits from the
                              // variadic list; a narrower type there would be misread.
                              env->CallStaticVoidMethod(c, m, str.make(category), str.make(action), str.make(label),
                                                        static_cast<jlong>(value));
                          });
#else
    (void)category, (void)action, (void)label, (void)value;
#endif
}

void JniHostActivity::appEnd() { activityVoid("cppAppEnd"); }
void JniHostActivity::adColonyOn() { activityVoid("adColonyOn"); }
int JniHostActivity::getAdColonyChangeFlag() { return activityInt("getAdColonyChangeFlag"); }
void JniHostActivity::vungleOn() { activityVoid("vungleOn"); }
int JniHostActivity::getVungleChangeFlag() { return activityInt("getVungleChangeFlag"); }

// ---- host advertising ----

void JniHostAds::initAd(const char* appId, const char* unitId1, const char* unitId2, const char* unitId3) {
#if FROST_HAS_JNI
    // Each String in the signature pairs with one make() call, in the same order. Since all four
    // have the same type, swapping two would go unnoticed by both the compiler and the VM.
    nsJniCall::callStatic(nsHostClass::ADS, "initAd",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                          [&](JNIEnv* env, jclass c, jmethodID m, nsJniCall::LocalStrings& str) {
                              env->CallStaticVoidMethod(c, m, str.make(appId), str.make(unitId1), str.make(unitId2),
                                                        str.make(unitId3));
                          });
#else
    (void)appId, (void)unitId1, (void)unitId2, (void)unitId3;
#endif
}

void JniHostAds::initVungleAdapter(const char* placement1, const char* placement2) {
#if FROST_HAS_JNI
    nsJniCall::callStatic(nsHostClass::ADS, "initVungleAdapter", "(Ljava/lang/String;Ljava/lang/String;)V",
                          [&](JNIEnv* env, jclass c, jmethodID m, nsJniCall::LocalStrings& str) {
                              env->CallStaticVoidMethod(c, m, str.make(placement1), str.make(placement2));
                          });
#else
    (void)placement1, (void)placement2;
#endif
}

void JniHostAds::loadBanner() { adsVoid("loadBanner"); }
void JniHostAds::loadInterstitial() { adsVoid("loadInterstitial"); }
void JniHostAds::loadRewardedVideo() { adsVoid("loadRewardedVideo"); }
void JniHostAds::showBanner() { adsVoid("showBanner"); }
void JniHostAds::hideBanner() { adsVoid("hideBanner"); }
void JniHostAds::showInterstitial() { adsVoid("showInterstitial"); }
void JniHostAds::showRewardedVideo() { adsVoid("showRewardedVideo"); }
// The four queries below answer false both when Java says so and when the method cannot be found,
// so a broken lookup looks like an ad that is not ready.
bool JniHostAds::isBannerVisible() { return adsBool("isBannerVisible"); }
bool JniHostAds::isBannerLoaded() { return adsBool("isBannerLoaded"); }
bool JniHostAds::isInterstitialLoaded() { return adsBool("isInterstitialLoaded"); }
bool JniHostAds::isRewardedVideoLoaded() { return adsBool("isRewardedVideoLoaded"); }

// ---- host push service ----

void JniHostPush::init() { JniCallHelpers::jniCommonVoidCall(nsHostClass::PUSH, "init"); }
void JniHostPush::setSubscription(bool enable) { pushSwitch("setSubscription", enable); }
void JniHostPush::idsAvailable() { JniCallHelpers::jniCommonVoidCall(nsHostClass::PUSH, "idsAvailable"); }
void JniHostPush::enableInAppAlertNotification(bool enable) { pushSwitch("enableInAppAlertNotification", enable); }

// ---- host reminders ----

void JniHostLocalNotifications::schedule(int id, int64_t atSecond, const char* text) {
#if FROST_HAS_JNI
    // The signature puts the id first, then the time as a Java long, then the text. With J,
    // seconds past 2147483647, the largest Java int, still arrive whole.
    nsJniCall::callStatic(nsHostClass::LOCAL_NOTIFICATIONS, "schedule", "(IJLjava/lang/String;)V",
                          [&](JNIEnv* env, jclass c, jmethodID m, nsJniCall::LocalStrings& str) {
                              env->CallStaticVoidMethod(c, m, static_cast<jint>(id), static_cast<jlong>(atSecond),
                                                        str.make(text));
                          });
#else
    (void)id, (void)atSecond, (void)text;
#endif
}

void JniHostLocalNotifications::cancel(int id) {
    // The cast picks the (I)V overload; a plain int would be ambiguous between the unsigned and
    // float ones. The helper casts back to a Java int, so the id survives: -1 becomes 4294967295
    // and arrives as -1, the same number schedule() sends.
    JniCallHelpers::jniCommonVoidCall(nsHostClass::LOCAL_NOTIFICATIONS, "cancel", static_cast<unsigned>(id));
}

void JniHostLocalNotifications::cancelAll() {
    JniCallHelpers::jniCommonVoidCall(nsHostClass::LOCAL_NOTIFICATIONS, "cancelAll");
}
