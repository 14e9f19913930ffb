#pragma once
// The native callbacks of the host activity class (nsHostClass::ACTIVITY).
// The host calls them on the engine's main thread, so they act on the game
// directly - except the gifts of nativePushItem, which are checked and
// handed to the main thread like every other outside report.
// Exported under their JNI names from libflurrio.
#include "platform/JniTypes.h"

extern "C" {
// "onAppBackButton" on the application dispatcher.
JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_nativeBackButton(JNIEnv* env, jobject caller);
// Ends the engine's main loop, which closes the application.
JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_nativeCloaseApp(JNIEnv* env, jobject caller);
// LayerManager::removeWaitngPopupLayer(), creating the manager when needed.
JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_nativeRemoveWaitingLayer(JNIEnv* env, jobject caller);
// Adds the gifts of a push notification to the pending gifts (each a count
// from 0 to nsGift::MAX_GIFT; others add nothing); NotificationManager
// keeps them until the reward pop-up pays them.
JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_nativePushItem(JNIEnv* env, jobject caller, jint startDash,
                                                                          jint lastSpurt, jint shield, jint gold,
                                                                          jint gem);
JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_nativeSetAdSize(JNIEnv* env, jobject caller, jint size);
JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_adColonyEnd(JNIEnv* env, jobject caller);
}
