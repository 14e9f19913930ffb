#pragma once
// The native callbacks of the host's push-notification class
// (nsHostClass::PUSH). The host calls them on its own threads; each copies
// its arguments and hands the report to the main thread
// (OneSignalHelper::report), where it reaches the helper's dispatcher.
// Exported under their JNI names from libflurrio.
#include "platform/JniTypes.h"

#define FLURRIO_PUSH_NATIVE(name) Java_org_flurrio_runner_PushBridge_##name

extern "C" {
JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnSendTag)(JNIEnv* env, jobject caller, jboolean success, jstring key,
                                                             jstring message);
JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnGetTags)(JNIEnv* env, jobject caller, jstring json);
JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnIdsAvailable)(JNIEnv* env, jobject caller, jstring userId,
                                                                  jstring pushToken);
JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnPostNotification)(JNIEnv* env, jobject caller, jboolean success,
                                                                      jstring message);
JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnNotification)(JNIEnv* env, jobject caller, jboolean active,
                                                                  jstring message, jstring additionalData);
JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnNotificationOpened)(JNIEnv* env, jobject caller, jstring json);
JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnNotificationReceived)(JNIEnv* env, jobject caller, jstring json);
}
