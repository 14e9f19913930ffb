/*
 * Turns each JNI callback into a closure for OneSignalHelper::report(). Strings become std::string
 * and flags become bool while the call is still on the host's thread; the closure later calls the
 * matching dispatcher method on the main thread. Nothing is stored here between calls.
 */
#include "platform/PushNatives.h"

#include <string>
#include <utility>

#include "platform/OneSignalHelper.h"

namespace {
// Has to run inside the native call: a jstring argument is a local reference, valid only on that
// thread and until the call returns, and env belongs to the same thread. The closures therefore
// capture the std::string result.
std::string text(JNIEnv* env, jstring value) { return frost::jni::toStdString(env, value); }
}  // namespace

extern "C" {

JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnSendTag)(JNIEnv* env, jobject, jboolean success, jstring key,
                                                             jstring message) {
    // The captures are evaluated before report() is entered, so the closure carries no JNI value
    // to the main thread. jboolean is an 8-bit integer; comparing it with 0 gives a real bool.
    OneSignalHelper::report([ok = success != 0, key = text(env, key), message = text(env, message)](
                                OneSignalEventDispatcher* d) { d->onSendTag(ok, key, message); });
}

JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnGetTags)(JNIEnv* env, jobject, jstring json) {
    // The JSON is passed on as text; nothing is parsed on the host's thread.
    OneSignalHelper::report([json = text(env, json)](OneSignalEventDispatcher* d) { d->onGetTags(json); });
}

JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnIdsAvailable)(JNIEnv* env, jobject, jstring userId,
                                                                  jstring pushToken) {
    OneSignalHelper::report([user = text(env, userId), token = text(env, pushToken)](OneSignalEventDispatcher* d) {
        d->onIdsAvailable(user, token);
    });
}

JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnPostNotification)(JNIEnv* env, jobject, jboolean success,
                                                                      jstring message) {
    OneSignalHelper::report([ok = success != 0, message = text(env, message)](OneSignalEventDispatcher* d) {
        d->onPostNotification(ok, message);
    });
}

JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnNotification)(JNIEnv* env, jobject, jboolean active,
                                                                  jstring message, jstring additionalData) {
    OneSignalHelper::report([on = active != 0, message = text(env, message), data = text(env, additionalData)](
                                OneSignalEventDispatcher* d) { d->onNotification(on, message, data); });
}

JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnNotificationOpened)(JNIEnv* env, jobject, jstring json) {
    OneSignalHelper::report([json = text(env, json)](OneSignalEventDispatcher* d) { d->onNotificationOpened(json); });
}

JNIEXPORT void JNICALL FLURRIO_PUSH_NATIVE(nativeOnNotificationReceived)(JNIEnv* env, jobject, jstring json) {
    OneSignalHelper::report([json = text(env, json)](OneSignalEventDispatcher* d) {
        d->onNotificationReceived(json);
    });
}

}  // extern "C"
