#include "platform/HostActivityNatives.h"

#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "frost/core/SceneRunner.h"
#include "platform/HostLog.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/LayerManager.h"

namespace {
// The player record the pending gifts go to; null (and a log line) while
// the application data or the player's progress does not exist yet.
stUserRecord* pendingGiftRecord() {
    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    UserData* user = data ? data->getUserData() : nullptr;
    stUserRecord* record = user ? user->getUserRecord() : nullptr;
    if (!record) nsHostLog::debug("nativePushItem : no player record yet, the gifts are dropped");
    return record;
}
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
    stUserRecord* record = pendingGiftRecord();
    if (!record) return;
    record->giftStartDash = startDash;
    record->giftLastSpurt = lastSpurt;
    record->giftShield = shield;
    record->giftGold = gold;
    record->giftGem = gem;
}

// The host reports the banner's height; the layout does not depend on it.
JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_nativeSetAdSize(JNIEnv*, jobject, jint) {}

JNIEXPORT void JNICALL Java_org_flurrio_runner_GameActivity_adColonyEnd(JNIEnv*, jobject) {
    nsHostLog::debug("adColonyEnd");
}

}  // extern "C"
