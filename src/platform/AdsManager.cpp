/*
 * Drives the host's advertising service and follows a rewarded video from the request until it
 * opens or fails. init comes first: it creates the dispatcher and the slot listeners that the
 * host's reports travel through. Requests go straight to the host, while reports come back through
 * those listeners and the dispatcher's queue to the main thread, where watchReport sees them
 * before the screens do. A waiting flag and a named timeout task track the pending show, and
 * whichever of opening, failure or timeout comes first settles it.
 */
#include "platform/AdsManager.h"

#include <utility>

#include "frost/core/Scheduler.h"
#include "frost/core/SceneRunner.h"
#include "engine/Logger.h"
#include "platform/AdsEventDispatcher.h"
#include "platform/HostServices.h"
#include "shell/LayerManager.h"

namespace {
constexpr const char* TAG = "AdsManager";
std::atomic<AdsManager*> instance{nullptr};

IHostAds* host() { return HostServices::ads(); }
frost::Scheduler* scheduler() { return frost::SceneRunner::instance()->scheduler(); }
}  // namespace

AdsManager* AdsManager::getInstance() {
    AdsManager* current = instance.load();
    if (current) return current;
    // The reference that comes with the new object belongs to the instance pointer until
    // destroyInstance releases it.
    current = new AdsManager();
    instance.store(current);
    return current;
}

AdsManager* AdsManager::existingInstance() { return instance.load(); }

void AdsManager::destroyInstance() {
    // The pointer is cleared before the release, so existingInstance already returns null while
    // the manager is being destroyed.
    AdsManager* doomed = instance.exchange(nullptr);
    if (doomed) doomed->release();
}

AdsManager::AdsManager() = default;

AdsManager::~AdsManager() {
    // Compared first, so the destructor of a manager that is no longer the published one does not
    // blank out its successor.
    if (instance.load() == this) instance.store(nullptr);
    // Both tasks capture this, so they must be gone before the object is.
    scheduler()->unschedule(AUTO_LOAD_SCHEDULER, this);
    scheduler()->unschedule(SHOW_TIMEOUT_SCHEDULER, this);
    for (AdSlot* slot : {&banner, &interstitial, &rewardedVideo}) {
        if (slot->listener) slot->listener->release();
        slot->listener = nullptr;
    }
    // Deleting the dispatcher expires its token, which drops queued deliveries whose watcher would
    // call back into this manager.
    delete eventDispatcher;
    eventDispatcher = nullptr;
}

void AdsManager::init(const char* appId, const char* unitId1, const char* unitId2, const char* unitId3) {
    if (initialised) return;
    initialised = true;
    eventDispatcher = new AdsEventDispatcher();
    eventDispatcher->watcher = [this](AdReport report, AdType type, int errorCode) {
        watchReport(report, type, errorCode);
    };
    // The listeners are wired before initAd, so a report raised during initialisation already
    // finds them.
    wireInternalListener(banner);
    wireInternalListener(interstitial);
    wireInternalListener(rewardedVideo);
    host()->initAd(appId, unitId1, unitId2, unitId3);
}

// These callbacks run on the host's threads: they touch only the atomic
// opened flags and queue the report for the main thread.
void AdsManager::wireInternalListener(AdSlot& slot) {
    AdListener* listener = AdListener::create(slot.type);
    // create returns an autoreleased object, so the slot takes its own reference; the destructor
    // gives it back.
    listener->retain();
    slot.listener = listener;
    // The kind and the dispatcher pointer are captured by value, so the callbacks read neither the
    // slot nor the eventDispatcher member on a host thread.
    const AdType type = slot.type;
    AdsEventDispatcher* dispatcher = eventDispatcher;
    listener->onLoaded = [dispatcher, type] { dispatcher->dispatchLoadedEvent(type); };
    listener->onFailedToLoad = [dispatcher, type](int code) { dispatcher->dispatchFailedToLoadEvent(type, code); };
    listener->onOpened = [this, listener, dispatcher, type] {
        // One flag serves all three kinds and reflects the latest opened or closed report. It
        // changes at once, ahead of the queued delivery.
        adOpened.store(true);
        listener->setOpened(true);
        dispatcher->dispatchOpenedEvent(type);
    };
    listener->onClosed = [this, listener, dispatcher, type] {
        adOpened.store(false);
        listener->setOpened(false);
        dispatcher->dispatchClosedEvent(type);
    };
    if (type != AD_TYPE_REWARDED_VIDEO) return;
    // Amounts of 1 and 10000 pass; 0 and 10001 are logged and dropped, so no screen listener hears
    // of them.
    listener->onRewarded = [dispatcher](std::string rewardType, int amount) {
        // Checked before anything can credit it; the log line waits for the
        // main thread like everything else.
        if (!isSaneReward(amount)) {
            scheduler()->runOnMainThread([amount] {
                nsKWEngine::Logger::getInstance()->w(TAG, "refused a rewarded-video reward of %d (allowed: 1 to %d)",
                                                     amount, MAX_REWARD_AMOUNT);
            });
            return;
        }
        dispatcher->dispatchRewardedEvent(std::move(rewardType), amount);
    };
}

void AdsManager::initVungleAdapter(const char* id1, const char* id2) { host()->initVungleAdapter(id1, id2); }

void AdsManager::loadBanner() {
    if (banner.active) host()->loadBanner();
}

void AdsManager::loadInterstitial() {
    if (interstitial.active) host()->loadInterstitial();
}

void AdsManager::loadRewardedVideo() {
    if (rewardedVideo.active) host()->loadRewardedVideo();
}

// Before init there is no dispatcher and the listener is not kept. A null listener is ignored by
// addListener.
void AdsManager::register_(AdType type, AdListener* listener) {
    if (eventDispatcher) eventDispatcher->addListener(type, listener);
}

void AdsManager::showBanner(AdListener* listener) {
    if (!banner.active) return;
    // Registered before the host is asked, so the listener is in place for whatever the show
    // triggers. Unless marked forever, it stays until a closed or failed report removes it.
    register_(AD_TYPE_BANNER, listener);
    host()->showBanner();
}

void AdsManager::hideBanner() {
    if (banner.active) host()->hideBanner();
}

void AdsManager::showInterstitial(AdListener* listener) {
    if (!interstitial.active) return;
    register_(AD_TYPE_INTERSTITIAL, listener);
    host()->showInterstitial();
}

void AdsManager::showRewardedVideo(AdListener* listener) {
    if (!rewardedVideo.active) {
        // The listener is not registered on this path and gets no callback; the caller only sees
        // the waiting popup go.
        rewardedShowFailed("rewarded videos are switched off", 0);
        return;
    }
    register_(AD_TYPE_REWARDED_VIDEO, listener);
    // The flag and the timeout are both set before the host is asked, so the request is already
    // being followed when its first report arrives.
    rewardedShowWaiting = true;
    scheduler()->schedule(
        [this](float) {
            // The task is scheduled the same way as the repeating auto-load, so it cancels itself
            // to fire just once.
            scheduler()->unschedule(SHOW_TIMEOUT_SCHEDULER, this);
            if (!rewardedShowWaiting) return;
            // This lowers the waiting flag, so when the failure queued below is delivered with no
            // newer show pending, watchReport passes over it and the popup is not taken down
            // twice.
            rewardedShowFailed("the rewarded video did not open in time", SHOW_TIMED_OUT);
            // Its listener must not stay behind to collect the reward of a
            // later video as well.
            if (eventDispatcher) eventDispatcher->dispatchFailedToLoadEvent(AD_TYPE_REWARDED_VIDEO, SHOW_TIMED_OUT);
        },
        this, SHOW_OPEN_TIMEOUT, false, SHOW_TIMEOUT_SCHEDULER);
    host()->showRewardedVideo();
}

void AdsManager::watchReport(AdReport report, AdType type, int errorCode) {
    // With no show pending, a failed background load must not take down a waiting popup.
    if (type != AD_TYPE_REWARDED_VIDEO || !rewardedShowWaiting) return;
    // Closed counts as well as opened, since either means the video is no longer awaited. Loaded
    // and rewarded reports leave the request waiting.
    if (report == AdReport::Opened || report == AdReport::Closed) {
        rewardedShowWaiting = false;
        scheduler()->unschedule(SHOW_TIMEOUT_SCHEDULER, this);
    } else if (report == AdReport::FailedToLoad) {
        rewardedShowFailed("the rewarded video could not be shown", errorCode);
    }
}

// The common end of all three failure routes: kind switched off, failure reported by the host, and
// timeout. The flag and task are cleared before the popup goes, so nothing from this request can
// fire later.
void AdsManager::rewardedShowFailed(const char* why, int errorCode) {
    rewardedShowWaiting = false;
    scheduler()->unschedule(SHOW_TIMEOUT_SCHEDULER, this);
    nsKWEngine::Logger::getInstance()->w(TAG, "%s (code %d); the waiting popup goes", why, errorCode);
    LayerManager::getInstance()->removeWaitngPopupLayer();
}

bool AdsManager::isBannerVisible() { return host()->isBannerVisible(); }
bool AdsManager::isBannerLoaded() { return host()->isBannerLoaded(); }
bool AdsManager::isInterstitialLoaded() { return host()->isInterstitialLoaded(); }
bool AdsManager::isRewardedVideoLoaded() { return host()->isRewardedVideoLoaded(); }

void AdsManager::setAutoLoad(float seconds) {
    // Repeating the current interval leaves the running task alone, so its countdown does not
    // start over.
    if (seconds == autoLoadInterval) return;
    autoLoadInterval = seconds;
    // The old task goes first, whether a new interval replaces it or zero just stops it.
    scheduler()->unschedule(AUTO_LOAD_SCHEDULER, this);
    if (seconds == 0) return;
    scheduler()->schedule([this](float) { autoLoad(); }, this, seconds, false, AUTO_LOAD_SCHEDULER);
}

void AdsManager::autoLoad() {
    // Auto-load may be set up before init; its ticks do nothing until then.
    if (!initialised) return;
    // With all kinds active and only the banner loaded, one tick asks for the interstitial and
    // then the rewarded video.
    if (banner.active && !isBannerLoaded()) loadBanner();
    if (interstitial.active && !isInterstitialLoaded()) loadInterstitial();
    if (rewardedVideo.active && !isRewardedVideoLoaded()) loadRewardedVideo();
}

AdListener* AdsManager::getInternalListener(AdType type) const {
    switch (type) {
        case AD_TYPE_BANNER: return banner.listener;
        case AD_TYPE_INTERSTITIAL: return interstitial.listener;
        case AD_TYPE_REWARDED_VIDEO: return rewardedVideo.listener;
    }
    // Reached only for a value outside the three kinds, so callers must be ready for null.
    return nullptr;
}
