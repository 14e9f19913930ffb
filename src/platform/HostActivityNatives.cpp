#include "platform/HostActivityNatives.h"

#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "frost/core/Scheduler.h"
#include "frost/core/SceneRunner.h"
#include "platform/HostLog.h"
#include "platform/NotificationGifts.h"
#include "platform/NotificationManager.h"
#include "shell/LayerManager.h"

namespace {
// A count pushed by the host, kept only when it is a sane gift.
int gift(const char* key, jint count) { return nsGift::checkedGift(key, count); }
}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_nativeBackButton(JNIEnv*, jobject) {
    nsKWEngine::AppEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onAppBackButton);
}

JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_nativeCloaseApp(JNIEnv*, jobject) {
    frost::SceneRunner::instance()->end();
}

JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_nativeRemoveWaitingLayer(JNIEnv*, jobject) {
    LayerManager::getInstance()->removeWaitngPopupLayer();
}

JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_nativePushItem(JNIEnv*, jobject, jint startDash,
                                                                          jint lastSpurt, jint shield, jint gold,
                                                                          jint gem) {
    nsHostLog::debug("nativePushItem : sd[%d] ls[%d] sh[%d] gd[%d]", static_cast<int>(startDash),
                     static_cast<int>(lastSpurt), static_cast<int>(shield), static_cast<int>(gold));
    const stGifts gifts{gift("start_dash", startDash), gift("last_spurt", lastSpurt), gift("shield", shield),
                        gift("gold", gold), gift("gem", gem)};
    // The notification manager keeps them (in the saved player record, or
    // until the player's progress is loaded) on the main thread.
    frost::SceneRunner::instance()->scheduler()->runOnMainThread(
        [gifts] { NotificationManager::getInstance()->receiveGifts(gifts); });
}

// The host reports the banner's height; the layout does not depend on it.
JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_nativeSetAdSize(JNIEnv*, jobject, jint) {}

JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_adColonyEnd(JNIEnv*, jobject) {
    nsHostLog::debug("adColonyEnd");
}

}  // extern "C"
