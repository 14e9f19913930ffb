/*
 * Carries the Java host's advertising callbacks over to the listeners held by the manager. An
 * exported function fixes the kind of advertisement and hands over to one of four helpers, which
 * look up the listener and call the matching handler if it is set. The reward callback does this
 * work itself, because it has a Java string to convert on the way. No state is kept here, so a
 * report that finds no handler is not repeated later.
 */
#include "platform/AdsNatives.h"

#include <string>
#include <utility>

#include "platform/AdsManager.h"

namespace {
// Looked up again for each report instead of being cached, so a report never works with a listener
// remembered from an earlier one. The result can be null, which callers must test before they read
// a handler.
AdListener* slotListener(AdType type) {
    AdsManager* manager = AdsManager::existingInstance();
    return manager ? manager->getInternalListener(type) : nullptr;
}

void loaded(AdType type) {
    AdListener* listener = slotListener(type);
    if (listener && listener->onLoaded) listener->onLoaded();
}

void failedToLoad(AdType type, int errorCode) {
    AdListener* listener = slotListener(type);
    if (listener && listener->onFailedToLoad) listener->onFailedToLoad(errorCode);
}

void opened(AdType type) {
    AdListener* listener = slotListener(type);
    if (listener && listener->onOpened) listener->onOpened();
}

void closed(AdType type) {
    AdListener* listener = slotListener(type);
    if (listener && listener->onClosed) listener->onClosed();
}
}  // namespace

extern "C" {

JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeBannerOnAdLoaded)(JNIEnv*, jobject) { loaded(AD_TYPE_BANNER); }
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeBannerOnAdFailedToLoad)(JNIEnv*, jobject, jint errorCode) {
    failedToLoad(AD_TYPE_BANNER, errorCode);
}
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeBannerOnAdOpened)(JNIEnv*, jobject) { opened(AD_TYPE_BANNER); }
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeBannerOnAdClosed)(JNIEnv*, jobject) { closed(AD_TYPE_BANNER); }

JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeInterstitialOnAdLoaded)(JNIEnv*, jobject) {
    loaded(AD_TYPE_INTERSTITIAL);
}
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeInterstitialOnAdFailedToLoad)(JNIEnv*, jobject, jint errorCode) {
    failedToLoad(AD_TYPE_INTERSTITIAL, errorCode);
}
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeInterstitialOnAdOpened)(JNIEnv*, jobject) {
    opened(AD_TYPE_INTERSTITIAL);
}
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeInterstitialOnAdClosed)(JNIEnv*, jobject) {
    closed(AD_TYPE_INTERSTITIAL);
}

JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdLoaded)(JNIEnv*, jobject) {
    loaded(AD_TYPE_REWARDED_VIDEO);
}
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdFailedToLoad)(JNIEnv*, jobject, jint errorCode) {
    failedToLoad(AD_TYPE_REWARDED_VIDEO, errorCode);
}
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdOpened)(JNIEnv*, jobject) {
    opened(AD_TYPE_REWARDED_VIDEO);
}
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdClosed)(JNIEnv*, jobject) {
    closed(AD_TYPE_REWARDED_VIDEO);
}

// The Java string reference and env are only good for this call on this thread, so the handler is
// given a converted std::string and never sees a JNI type.
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeRewardedVideoOnRewarded)(JNIEnv* env, jobject, jstring rewardType,
                                                                          jint amount) {
    AdListener* listener = slotListener(AD_TYPE_REWARDED_VIDEO);
    // Tested before the conversion, so no string is built when nobody takes the reward.
    if (!listener || !listener->onRewarded) return;
    listener->onRewarded(frost::jni::toStdString(env, rewardType), amount);
}

}  // extern "C"
