#include "platform/AdsManager.h"

#include <utility>

#include "frost/core/Scheduler.h"
#include "frost/core/SceneRunner.h"
#include "platform/AdsEventDispatcher.h"
#include "platform/HostServices.h"

namespace {
std::atomic<AdsManager*> instance{nullptr};

IHostAds* host() { return HostServices::ads(); }
frost::Scheduler* scheduler() { return frost::SceneRunner::instance()->scheduler(); }
}  // namespace

AdsManager* AdsManager::getInstance() {
    AdsManager* current = instance.load();
    if (current) return current;
    current = new AdsManager();
    instance.store(current);
    return current;
}

AdsManager* AdsManager::existingInstance() { return instance.load(); }

void AdsManager::destroyInstance() {
    AdsManager* doomed = instance.exchange(nullptr);
    if (doomed) doomed->release();
}

AdsManager::AdsManager() = default;

AdsManager::~AdsManager() {
    if (instance.load() == this) instance.store(nullptr);
    scheduler()->unschedule(AUTO_LOAD_SCHEDULER, this);
    for (AdSlot* slot : {&banner, &interstitial, &rewardedVideo}) {
        if (slot->listener) slot->listener->release();
        slot->listener = nullptr;
    }
    delete eventDispatcher;
    eventDispatcher = nullptr;
}

void AdsManager::init(const char* appId, const char* unitId1, const char* unitId2, const char* unitId3) {
    if (initialised) return;
    initialised = true;
    eventDispatcher = new AdsEventDispatcher();
    wireInternalListener(banner);
    wireInternalListener(interstitial);
    wireInternalListener(rewardedVideo);
    host()->initAd(appId, unitId1, unitId2, unitId3);
}

// These callbacks run on the host's threads: they touch only the atomic
// opened flags and queue the report for the main thread.
void AdsManager::wireInternalListener(AdSlot& slot) {
    AdListener* listener = AdListener::create(slot.type);
    listener->retain();
    slot.listener = listener;
    const AdType type = slot.type;
    AdsEventDispatcher* dispatcher = eventDispatcher;
    listener->onLoaded = [dispatcher, type] { dispatcher->dispatchLoadedEvent(type); };
    listener->onFailedToLoad = [dispatcher, type](int code) { dispatcher->dispatchFailedToLoadEvent(type, code); };
    listener->onOpened = [this, listener, dispatcher, type] {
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
    listener->onRewarded = [dispatcher](std::string rewardType, int amount) {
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

void AdsManager::register_(AdType type, AdListener* listener) {
    if (eventDispatcher) eventDispatcher->addListener(type, listener);
}

void AdsManager::showBanner(AdListener* listener) {
    if (!banner.active) return;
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
    if (!rewardedVideo.active) return;
    register_(AD_TYPE_REWARDED_VIDEO, listener);
    host()->showRewardedVideo();
}

bool AdsManager::isBannerVisible() { return host()->isBannerVisible(); }
bool AdsManager::isBannerLoaded() { return host()->isBannerLoaded(); }
bool AdsManager::isInterstitialLoaded() { return host()->isInterstitialLoaded(); }
bool AdsManager::isRewardedVideoLoaded() { return host()->isRewardedVideoLoaded(); }

void AdsManager::setAutoLoad(float seconds) {
    if (seconds == autoLoadInterval) return;
    autoLoadInterval = seconds;
    scheduler()->unschedule(AUTO_LOAD_SCHEDULER, this);
    if (seconds == 0) return;
    scheduler()->schedule([this](float) { autoLoad(); }, this, seconds, false, AUTO_LOAD_SCHEDULER);
}

void AdsManager::autoLoad() {
    if (!initialised) return;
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
    return nullptr;
}
