#pragma once
// The native callbacks of the host's advertising class (nsHostClass::ADS).
// The host calls them on its own threads; each finds the manager's own
// listener of the kind and calls it, which queues the report for the main
// thread. Without a manager (or before its init) a report is dropped.
// Exported under their JNI names from libflurrio.
#include "platform/JniTypes.h"

#define FLURRIO_ADS_NATIVE(name) Java_org_flurrio_runner_AdsBridge_##name

extern "C" {
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeBannerOnAdLoaded)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeBannerOnAdFailedToLoad)(JNIEnv* env, jobject caller, jint errorCode);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeBannerOnAdOpened)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeBannerOnAdClosed)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeInterstitialOnAdLoaded)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeInterstitialOnAdFailedToLoad)(JNIEnv* env, jobject caller,
                                                                               jint errorCode);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeInterstitialOnAdOpened)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeInterstitialOnAdClosed)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdLoaded)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdFailedToLoad)(JNIEnv* env, jobject caller,
                                                                                jint errorCode);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdOpened)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdClosed)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL FLURRIO_ADS_NATIVE(nativeRewardedVideoOnRewarded)(JNIEnv* env, jobject caller,
                                                                          jstring rewardType, jint amount);
}
