// The JVM test's natives (org.flurrio.runner.test.NativeProbe): a test-only
// library linked against libflurrio that sets the core up as the launch step
// would, makes the core call into Java, runs its main-thread frames and
// reports what the core received. Never part of the game.
#include <dlfcn.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "data/LanguageTable.h"
#include "data/StorageManager.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWEvent.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/FileSystem.h"
#include "frost/jni/JniHelper.h"
#include "platform/AdsManager.h"
#include "platform/AndroidHelper.h"
#include "platform/HostNatives.h"
#include "platform/JniCallHelpers.h"
#include "platform/LocalNotificationManager.h"
#include "platform/NotificationGifts.h"
#include "platform/NotificationManager.h"
#include "platform/OneSignalHelper.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/LayerManager.h"

// The Java test calls these functions to drive the core and read back what reached it. setUp comes
// first: it records the main thread, creates the managers and registers listeners that turn
// callbacks into text lines. The call functions then send requests from the core to Java,
// runFrames advances the core, and the report functions hand over the collected lines. Everything
// shares the one Probe state, and tearDown releases the listeners before destroying the managers.
#define PROBE(name) Java_org_flurrio_runner_test_NativeProbe_##name

namespace {

// setUp creates it holding one reference, which tearDown gives up after removing it from the
// dispatcher.
struct BackButtonCounter : nsKWEngine::KWObject {
    void heard(nsKWEngine::KWEvent*) { ++count; }
    int count = 0;
};

struct Probe {
    std::thread::id mainThread;
    std::vector<std::string> adReports;
    std::vector<std::string> pushReports;
    // Set by note() and not cleared again, so a single delivery on another thread marks every
    // later report.
    bool offMainThread = false;
    BackButtonCounter* backButtons = nullptr;
    // The order matters: banner, interstitial, rewarded video. callAdsHost picks listeners by
    // index 0, 1 and 2.
    std::vector<AdListener*> adListeners;  // retained
    OneSignalEventDispatcher::Listener* pushListener = nullptr;  // retained
    AppData* data = nullptr;  // owned by AppManager
};

// The state is built on the first call and lasts until the process ends, so listeners may keep
// references into it.
Probe& probe() {
    static Probe state;
    return state;
}

// A line from the wrong thread is still kept; the flag only adds a prefix when the lines are read.
void note(std::vector<std::string>& lines, std::string line) {
    if (std::this_thread::get_id() != probe().mainThread) probe().offMainThread = true;
    lines.push_back(std::move(line));
}

// Reading empties the list, so each line is reported once. The lines "a" and "b" with the
// separator "|" give "a|b", and no lines give an empty text unless the thread prefix is added.
std::string joined(std::vector<std::string>& lines, const char* separator) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : separator) + line;
    lines.clear();
    if (probe().offMainThread) text = "delivered off the main thread: " + text;
    return text;
}

jstring javaString(JNIEnv* env, const std::string& text) { return env->NewStringUTF(text.c_str()); }

// The symbol the VM looks a native up by (the JNI short name).
std::string jniName(const char* classPath, const char* method) {
    std::string name = "Java_";
    // A slash becomes an underscore, so a real underscore has to become "_1" to stay distinct.
    // Class "a/b_c" with method "d" gives "Java_a_b_1c_d".
    const auto mangle = [&name](const char* text) {
        for (const char* c = text; *c; ++c) {
            if (*c == '/') name += '_';
            else if (*c == '_') name += "_1";
            else name += *c;
        }
    };
    mangle(classPath);
    // Added directly, because mangle would turn this separator into "_1".
    name += '_';
    mangle(method);
    return name;
}

// Each native's function is exported under the name its class and method
// give, and binds to its Java declaration with its own signature.
std::string checkNatives() {
    // Problems are collected rather than stopping at the first, and an empty result means that all
    // checks passed.
    std::string problems;
    for (const stHostNative& entry : hostNatives()) {
        Dl_info found{};
        const std::string expected = jniName(entry.classPath, entry.name);
        // dladdr goes from the function's address back to its exported symbol. As found starts
        // zeroed, a failed look-up leaves the name null and is reported as "nothing".
        if (!dladdr(entry.function, &found) || !found.dli_sname || expected != found.dli_sname)
            problems += expected + " is exported as " + (found.dli_sname ? found.dli_sname : "nothing") + "; ";
    }
    // The loop sees only entries that are present, so a missing one shows up only in the count.
    // The number has to change along with the table.
    if (hostNatives().size() != 26) problems += "the natives' table does not list all 26; ";
    if (!bindHostNatives()) problems += "a native does not bind to its Java declaration (see the log); ";
    return problems;
}

void watchAds() {
    for (AdType type : {AD_TYPE_BANNER, AD_TYPE_INTERSTITIAL, AD_TYPE_REWARDED_VIDEO}) {
        // The numeric value of the type starts each line, which tells the three listeners apart in
        // one shared list.
        const std::string name = std::to_string(static_cast<int>(type));
        AdListener* listener = AdListener::create(type);
        // The probe holds its own reference, because callAdsHost uses the listener later and
        // tearDown releases it.
        listener->retain();
        listener->setForever(true);
        listener->onLoaded = [name] { note(probe().adReports, name + ":loaded"); };
        listener->onFailedToLoad = [name](int code) { note(probe().adReports, name + ":failed" + std::to_string(code)); };
        listener->onOpened = [name] { note(probe().adReports, name + ":opened"); };
        listener->onClosed = [name] { note(probe().adReports, name + ":closed"); };
        // A reward "gem" of 5 is noted as the type number followed by ":rewarded gem 5".
        listener->onRewarded = [name](std::string reward, int amount) {
            note(probe().adReports, name + ":rewarded " + reward + " " + std::to_string(amount));
        };
        AdsManager::getInstance()->getEventDispatcher()->addListener(listener);
        probe().adListeners.push_back(listener);
    }
}

void watchPush() {
    auto* listener = OneSignalEventDispatcher::Listener::create();
    listener->retain();
    listener->setForever(true);
    // Captured by reference in the callbacks below, which is valid because the probe state
    // outlives the listener.
    auto& lines = probe().pushReports;
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    listener->onSendTag = [&lines, flag](bool ok, std::string key, std::string message) {
        note(lines, "sendTag " + flag(ok) + " " + key + " " + message);
    };
    listener->onGetTags = [&lines](std::string json) { note(lines, "getTags " + json); };
    listener->onIdsAvailable = [&lines](std::string user, std::string token) { note(lines, "ids " + user + " " + token); };
    listener->onPostNotification = [&lines, flag](bool ok, std::string message) {
        note(lines, "post " + flag(ok) + " " + message);
    };
    listener->onNotification = [&lines, flag](bool active, std::string message, std::string data) {
        note(lines, "notification " + flag(active) + " " + message + " " + data);
    };
    listener->onNotificationReceived = [&lines](std::string json) { note(lines, "received " + json); };
    OneSignalHelper::getInstance()->getEventDispatcher()->addListener(listener);
    probe().pushListener = listener;
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL PROBE(setUp)(JNIEnv* env, jclass, jstring writableDir) {
    // Comes before any listener is registered, since note() compares each delivery with this
    // thread.
    probe().mainThread = std::this_thread::get_id();
    frost::FileSystem::instance()->setWritablePath(frost::jni::toStdString(env, writableDir));
    LanguageTable::getInstance()->parseJsonText(R"([{"id": 5000, "EN": "Gold"}, {"id": 5001, "EN": "Gems"}])");
    probe().data = new AppData();
    // From here on AppManager owns the data, and the probe keeps a plain pointer to it.
    AppManager::getInstance()->setAppData(probe().data);
    // The context and the writable path are both set before loadAllData() runs.
    StorageManager::getInstance()->setContext(probe().data);
    StorageManager::getInstance()->loadAllData();
    NotificationManager::getInstance()->init();
    probe().backButtons = new BackButtonCounter();
    nsKWEngine::AppEventDispatcher::getInstance()->addEventListener(nsKWEngine::nsEvent::onAppBackButton,
                                                                    probe().backButtons, &BackButtonCounter::heard);
    AdsManager* ads = AdsManager::getInstance();
    ads->init("app", "unit-banner", "unit-interstitial", "unit-rewarded");
    ads->initVungleAdapter("placement-rewarded", "placement-interstitial");
    watchAds();
    watchPush();
    // The Java side receives the list of problems with the natives, empty when there are none.
    return javaString(env, checkNatives());
}

JNIEXPORT void JNICALL PROBE(tearDown)(JNIEnv*, jclass) {
    Probe& p = probe();
    // Gives up the references taken in watchAds; the list is then emptied so that no released
    // pointer stays in it.
    for (AdListener* listener : p.adListeners) listener->release();
    p.adListeners.clear();
    if (p.pushListener) p.pushListener->release();
    p.pushListener = nullptr;
    // The dispatcher must drop the counter before its reference is released, or it could call a
    // dead object.
    nsKWEngine::AppEventDispatcher::getInstance()->removeEventListener(p.backButtons);
    p.backButtons->release();
    NotificationManager::destroyInstance();
    OneSignalHelper::destroyInstance();
    LocalNotificationManager::destroyInstance();
    AdsManager::destroyInstance();
    // Goes before AppManager, which owns the data that was handed to this manager as its context.
    StorageManager::destroyInstance();
    LayerManager::destroyInstance();
    AppManager::destroyInstance();
    LanguageTable::destroyInstance();
    nsKWEngine::AppEventDispatcher::destroyInstance();
    nsKWEngine::UserEventDispatcher::destroyInstance();
    frost::SceneRunner::instance()->purge();
    // Comes last, so that objects left in the pool by the steps above are released too.
    frost::AutoreleasePool::current().drain();
}

JNIEXPORT void JNICALL PROBE(runFrames)(JNIEnv*, jclass, jint count) {
    for (jint i = 0; i < count; ++i) {
        // Each frame advances the core by a fixed sixtieth of a second, whatever the real time, so
        // a count of 60 stands for one second.
        frost::SceneRunner::instance()->runFrame(1.0f / 60);
        // Drained after every frame, so temporary objects do not pile up over a long run.
        frost::AutoreleasePool::current().drain();
    }
}

JNIEXPORT void JNICALL PROBE(callHostActivity)(JNIEnv*, jclass, jint rounds) {
    for (jint i = 0; i < rounds; ++i) {
        androidHelper::OnAppInitialized();
        androidHelper::AD_ShowBanner();
        androidHelper::AD_HideBanner();
        androidHelper::AD_ShowIntersitial();
        androidHelper::AD_GetAdSize();
        androidHelper::GA_TrackScene("LobbyScene");
        androidHelper::GA_TrackEvent("GameEvent", "start", "tavo", 7);
        androidHelper::appEnd();
        androidHelper::adColonyOn();
        androidHelper::vungleOn();
    }
}

JNIEXPORT jint JNICALL PROBE(adColonyChangeFlag)(JNIEnv*, jclass) { return androidHelper::getAdColonyChangeFlag(); }
JNIEXPORT jint JNICALL PROBE(vungleChangeFlag)(JNIEnv*, jclass) { return androidHelper::getVungleChangeFlag(); }

JNIEXPORT jstring JNICALL PROBE(callAdsHost)(JNIEnv* env, jclass) {
    AdsManager* ads = AdsManager::getInstance();
    ads->loadBanner();
    ads->loadInterstitial();
    ads->loadRewardedVideo();
    // at() throws if setUp has not registered the listeners, where plain indexing would read past
    // the end.
    AdListener* listener = probe().adListeners.at(0);
    ads->showBanner(listener);
    ads->hideBanner();
    ads->showInterstitial(probe().adListeners.at(1));
    ads->showRewardedVideo(probe().adListeners.at(2));
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    // The answer is four words in a fixed order: banner visible, banner loaded, interstitial
    // loaded, rewarded video loaded.
    return javaString(env, flag(ads->isBannerVisible()) + " " + flag(ads->isBannerLoaded()) + " " +
                               flag(ads->isInterstitialLoaded()) + " " + flag(ads->isRewardedVideoLoaded()));
}

JNIEXPORT jstring JNICALL PROBE(callJniHelpers)(JNIEnv* env, jclass, jstring classPath, jint rounds) {
    const std::string cls = frost::jni::toStdString(env, classPath);
    // Points into cls, which therefore has to outlive the loop.
    const char* c = cls.c_str();
    std::string answers;
    for (jint i = 0; i < rounds; ++i) {
        // The calls differ in their argument types, so together they go through the helpers' int,
        // void, float and bool forms with several kinds of parameter.
        const int a = JniCallHelpers::jniCommonIntCall(c, "probe", "gifts");
        const int b = JniCallHelpers::jniCommonIntCall(c, "probe", "gifts", true);
        JniCallHelpers::jniCommonVoidCall(c, "touch");
        JniCallHelpers::jniCommonVoidCall(c, "touch", "say");
        JniCallHelpers::jniCommonVoidCall(c, "touch", "throw");  // the exception is cleared
        JniCallHelpers::jniCommonVoidCall(c, "touch", "flag", false);
        JniCallHelpers::jniCommonVoidCall(c, "touch", "long", 7L);
        JniCallHelpers::jniCommonVoidCall(c, "touch", "int", -3);
        JniCallHelpers::jniCommonVoidCall(c, "touch", 12u);
        JniCallHelpers::jniCommonVoidCall(c, "touch", 1.5f);
        const float level = JniCallHelpers::jniCommonFloatCall(c, "level");
        const bool ready = JniCallHelpers::jniCommonBoolCall(c, "ready");
        const bool one = JniCallHelpers::jniCommonBoolCall(c, "ready", 1u);
        const bool three = JniCallHelpers::jniCommonBoolCall(c, "ready", 3u);
        const auto flag = [](bool v) { return std::string(v ? "true" : "false"); };
        // Overwritten in each round, so only the last round's answers are returned, and zero
        // rounds give an empty text. The exact comparison works because a float holds 0.25 without
        // rounding.
        answers = std::to_string(a) + " " + std::to_string(b) + " " + (level == 0.25f ? "0.25" : "?") + " " +
                  flag(ready) + " " + flag(one) + " " + flag(three);
    }
    return javaString(env, answers);
}

JNIEXPORT void JNICALL PROBE(callPushAndReminders)(JNIEnv*, jclass) {
    OneSignalHelper::getInstance()->init();
    const int64_t now = static_cast<const UserData*>(probe().data->getUserData())->currentSecond();
    LocalNotificationManager* reminders = LocalNotificationManager::getInstance();
    // Due 600 seconds, or ten minutes, after the same now that is passed along as the current
    // time.
    reminders->schedule(3, now + 600, "probe reminder", now);
    reminders->cancel(3);
    // Follows the cancel of reminder 3, so it also runs when this function has left nothing
    // scheduled.
    reminders->cancelAll();
}

JNIEXPORT jstring JNICALL PROBE(adReports)(JNIEnv* env, jclass) {
    return javaString(env, joined(probe().adReports, " "));
}

JNIEXPORT jstring JNICALL PROBE(pushReports)(JNIEnv* env, jclass) {
    // Push lines have spaces between their fields, so a bar separates one line from the next.
    return javaString(env, joined(probe().pushReports, "|"));
}

JNIEXPORT jint JNICALL PROBE(backButtons)(JNIEnv*, jclass) { return probe().backButtons->count; }

JNIEXPORT jstring JNICALL PROBE(pendingGifts)(JNIEnv* env, jclass) {
    // Starts from the gifts in the user's record and adds those the notification manager holds, so
    // the report covers both places. With 100 gold in the record and 50 in the manager it shows
    // 150.
    stGifts gifts = nsGift::giftsOf(*probe().data->getUserData()->getUserRecord());
    NotificationManager* manager = NotificationManager::getInstance();
    gifts.add(stGifts{manager->getRewardStartDash(), manager->getRewardLastSpurt(), manager->getRewardShield(),
                      manager->getRewardGold(), manager->getRewardGem()});
    // The Java side gets five numbers in this order: start dash, last spurt, shield, gold, gem.
    return javaString(env, std::to_string(gifts.startDash) + " " + std::to_string(gifts.lastSpurt) + " " +
                               std::to_string(gifts.shield) + " " + std::to_string(gifts.gold) + " " +
                               std::to_string(gifts.gem));
}

JNIEXPORT jboolean JNICALL PROBE(endRequested)(JNIEnv*, jclass) {
    return frost::SceneRunner::instance()->isEndRequested() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
