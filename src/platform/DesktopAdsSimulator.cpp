/*
 * Plays an advertising host with engine timers and one thread of its own. Load and show requests
 * change state on the main thread and start timers; requests and timers hand their reports to
 * post(), and reportLoop() runs them one by one on the reporter thread, where they reach the
 * manager's listeners. The mutex guards the queue and the sending and stopping flags. The loaded
 * and banner flags are atomics, while showingType belongs to the main thread and needs no lock.
 */
#include "platform/DesktopAdsSimulator.h"

#include <chrono>
#include <string>
#include <utility>

#include "engine/Logger.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/Scheduler.h"
#include "frost/render/ColorLayer.h"
#include "frost/text/Label.h"
#include "platform/AdsManager.h"
#include "platform/AdsNatives.h"
#include "shell/BaseLayer.h"

namespace {
constexpr const char* TAG = "DesktopAdsSimulator";
constexpr const char* FONT = "fonts/SeoulNamsan.ttf";
constexpr const char* SHOW_SCHEDULER = "SIMULATED_AD_SHOW";
constexpr frost::Rgba8 SCREEN_COLOR{24, 36, 64, 255};
constexpr frost::Rgb8 TEXT_COLOR{235, 240, 255};

nsKWEngine::Logger* log() { return nsKWEngine::Logger::getInstance(); }
frost::Scheduler* scheduler() { return frost::SceneRunner::instance()->scheduler(); }

const char* kindName(AdType type) {
    switch (type) {
        case AD_TYPE_BANNER: return "banner";
        case AD_TYPE_INTERSTITIAL: return "interstitial";
        case AD_TYPE_REWARDED_VIDEO: return "rewarded video";
    }
    return "?";
}

// A key for each kind lets loads of different kinds wait side by side on the one timer target.
std::string loadKey(AdType type) { return "SIMULATED_AD_LOAD_" + std::to_string(static_cast<int>(type)); }

// The host's report calls, exactly as the phone's host makes them.
void reportLoaded(AdType type) {
    // Null for env and caller is fine here, because these natives ignore both parameters.
    switch (type) {
        case AD_TYPE_BANNER: FLURRIO_ADS_NATIVE(nativeBannerOnAdLoaded)(nullptr, nullptr); break;
        case AD_TYPE_INTERSTITIAL: FLURRIO_ADS_NATIVE(nativeInterstitialOnAdLoaded)(nullptr, nullptr); break;
        case AD_TYPE_REWARDED_VIDEO: FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdLoaded)(nullptr, nullptr); break;
    }
}

void reportFailedToLoad(AdType type, int code) {
    switch (type) {
        case AD_TYPE_BANNER: FLURRIO_ADS_NATIVE(nativeBannerOnAdFailedToLoad)(nullptr, nullptr, code); break;
        case AD_TYPE_INTERSTITIAL:
            FLURRIO_ADS_NATIVE(nativeInterstitialOnAdFailedToLoad)(nullptr, nullptr, code);
            break;
        case AD_TYPE_REWARDED_VIDEO:
            FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdFailedToLoad)(nullptr, nullptr, code);
            break;
    }
}

// A banner matches neither branch: showing one only sets a flag and has no opened or closed
// report.
void reportOpened(AdType type) {
    if (type == AD_TYPE_INTERSTITIAL) FLURRIO_ADS_NATIVE(nativeInterstitialOnAdOpened)(nullptr, nullptr);
    if (type == AD_TYPE_REWARDED_VIDEO) FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdOpened)(nullptr, nullptr);
}

void reportClosed(AdType type) {
    if (type == AD_TYPE_INTERSTITIAL) FLURRIO_ADS_NATIVE(nativeInterstitialOnAdClosed)(nullptr, nullptr);
    if (type == AD_TYPE_REWARDED_VIDEO) FLURRIO_ADS_NATIVE(nativeRewardedVideoOnAdClosed)(nullptr, nullptr);
}

// The rewarded native takes the reward type as a Java string, which needs a
// Java VM; this is what it does once the string is converted.
void reportRewarded(const std::string& rewardType, int amount) {
    // Runs on the reporter thread like the other reports, and makes the same null tests as the
    // rewarded native.
    AdsManager* manager = AdsManager::existingInstance();
    AdListener* listener = manager ? manager->getInternalListener(AD_TYPE_REWARDED_VIDEO) : nullptr;
    if (listener && listener->onRewarded) listener->onRewarded(rewardType, amount);
}

// The placeholder: fills the screen and takes every touch while it is up.
class SimulatedAdScreen : public BaseLayer {
public:
    static SimulatedAdScreen* create(AdType type) {
        auto* screen = new SimulatedAdScreen();
        // Until it is autoreleased the screen belongs to this function, so a failed init() deletes
        // it directly. Afterwards the scene it is added to keeps it alive.
        if (!screen->init()) {
            delete screen;
            return nullptr;
        }
        screen->build(type);
        return frost::autoreleased(screen);
    }
    void onEnter() override {
        BaseLayer::onEnter();
        addInPutEventListener();
    }

private:
    void build(AdType type) {
        const frost::Size size = frost::SceneRunner::instance()->visibleSize();
        if (frost::ColorLayer* fill = frost::ColorLayer::create(SCREEN_COLOR, size.width, size.height))
            addChild(fill, 0);
        const bool rewarded = type == AD_TYPE_REWARDED_VIDEO;
        // The lines are centred across the screen and 50 units apart: with a visible height of
        // 1280 they sit at 690, 640 and, for a rewarded video, 590.
        addLine(rewarded ? "Rewarded video" : "Advertisement", 40, {size.width / 2, size.height / 2 + 50});
        addLine("simulated by the desktop host", 20, {size.width / 2, size.height / 2});
        if (rewarded)
            addLine("Reward: " + std::to_string(DesktopAdsSimulator::REWARD_AMOUNT) + " " +
                        DesktopAdsSimulator::REWARD_TYPE,
                    24, {size.width / 2, size.height / 2 - 50});
    }
    void addLine(const std::string& text, float fontSize, const frost::Vec2& centre) {
        frost::Label* label = frost::Label::createTtf(text, FONT, fontSize);
        if (!label) return;
        label->setAnchor({0.5f, 0.5f});
        label->setPosition(centre);
        label->setColor(TEXT_COLOR);
        addChild(label, 1);
    }
};
}  // namespace

// The thread starts inside the initializer list and uses the mutex, the queue and the flags at
// once. That works because reporter is the last member declared, so the others are already
// constructed; keep it last.
DesktopAdsSimulator::DesktopAdsSimulator() : timers(new frost::Object()), reporter([this] { reportLoop(); }) {}

DesktopAdsSimulator::~DesktopAdsSimulator() {
    {
        // Setting the flag under the lock keeps the reporter from missing it between testing its
        // condition and going to sleep. The lock must be released again before join(), since the
        // reporter needs it to wake up and leave.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    reporter.join();
    // The timer callbacks capture this, so they have to be gone before the object is.
    scheduler()->unscheduleAll(timers);
    timers->release();
    if (frost::Node* placeholder = screen()) placeholder->removeFromParent(true);
}

void DesktopAdsSimulator::initAd(const char*, const char*, const char*, const char*) {
    log()->i(TAG, "simulated advertising host: every advertisement loads in %.1f s, shows for %.1f s",
             LOAD_SECONDS, SHOW_SECONDS);
}

void DesktopAdsSimulator::initVungleAdapter(const char*, const char*) {}

bool DesktopAdsSimulator::isLoaded(AdType type) const { return loaded[type].load(); }

void DesktopAdsSimulator::load(AdType type) {
    // A load asked for again while one is on its way replaces it: one report.
    const std::string key = loadKey(type);
    scheduler()->schedule(
        [this, type, key](float) {
            // The timer would otherwise repeat, so its first run removes it. The loaded flag is
            // set before the report is posted, so a listener that reacts by asking finds the
            // advertisement loaded.
            scheduler()->unschedule(key, timers);
            loaded[type].store(true);
            post([type] { reportLoaded(type); });
        },
        timers, LOAD_SECONDS, false, key);
}

void DesktopAdsSimulator::showBanner() {
    // Showing a banner does not clear its loaded flag, so it can be hidden and shown again without
    // a new load.
    if (!isLoaded(AD_TYPE_BANNER)) {
        post([] { reportFailedToLoad(AD_TYPE_BANNER, NO_FILL); });
        return;
    }
    bannerVisible.store(true);
}

void DesktopAdsSimulator::hideBanner() { bannerVisible.store(false); }

void DesktopAdsSimulator::showFullScreen(AdType type) {
    // A refusal changes no state: an interstitial asked for while a rewarded video is up fails
    // with code 3 but stays loaded and can be shown afterwards.
    if (showingType != 0 || !isLoaded(type)) {
        log()->d(TAG, "no %s to show", kindName(type));
        post([type] { reportFailedToLoad(type, NO_FILL); });
        return;
    }
    loaded[type].store(false);  // used up
    showingType = type;
    // Without a running scene or a placeholder the show still goes on, so the opened and closed
    // reports come in any case.
    if (frost::Scene* scene = frost::SceneRunner::instance()->runningScene()) {
        if (SimulatedAdScreen* placeholder = SimulatedAdScreen::create(type))
            scene->addChild(placeholder, SCREEN_Z, SCREEN_TAG);
    }
    log()->i(TAG, "showing a simulated %s", kindName(type));
    post([type] { reportOpened(type); });
    scheduler()->schedule(
        [this](float) {
            scheduler()->unschedule(SHOW_SCHEDULER, timers);
            closeFullScreen();
        },
        timers, SHOW_SECONDS, false, SHOW_SCHEDULER);
}

void DesktopAdsSimulator::closeFullScreen() {
    // Copied before the reset because the reports below still need the kind. With showingType back
    // at 0, the next show request is accepted again.
    const auto type = static_cast<AdType>(showingType);
    showingType = 0;
    // The scene may have changed meanwhile; the placeholder then went with it.
    if (frost::Node* placeholder = screen()) placeholder->removeFromParent(true);
    // The queue is first in, first out with a single reader, so the reward arrives before the
    // closed report.
    if (type == AD_TYPE_REWARDED_VIDEO) post([] { reportRewarded(REWARD_TYPE, REWARD_AMOUNT); });
    post([type] { reportClosed(type); });
}

// Found by tag each time instead of through a kept pointer, which would dangle once a scene change
// destroys the placeholder.
frost::Node* DesktopAdsSimulator::screen() const {
    frost::Scene* scene = frost::SceneRunner::instance()->runningScene();
    return scene ? scene->childByTag(SCREEN_TAG) : nullptr;
}

void DesktopAdsSimulator::post(std::function<void()> report) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Once the destructor has begun, new reports are dropped, as nobody would send them.
        if (stopping) return;
        reports.push_back(std::move(report));
    }
    wake.notify_one();
}

void DesktopAdsSimulator::flushReports() {
    std::unique_lock<std::mutex> lock(mutex);
    // An empty queue is not enough: a report leaves the queue before it runs, and sending covers
    // that gap. The wait gives up after two seconds without telling the caller. Called from inside
    // a report it would wait the full time, because sending stays true until that report returns.
    drained.wait_for(lock, std::chrono::seconds(2), [this] { return reports.empty() && !sending; });
}

void DesktopAdsSimulator::reportLoop() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
        // The condition is tested under the lock before sleeping and after each wake-up, so an
        // early notification or a spurious wake-up does no harm. Stopping is looked at first,
        // which leaves queued reports unsent.
        wake.wait(lock, [this] { return stopping || !reports.empty(); });
        if (stopping) return;
        std::function<void()> report = std::move(reports.front());
        reports.pop_front();
        sending = true;
        // The report runs unlocked, so it may call post() itself; with the lock held that would
        // deadlock, as std::mutex is not recursive.
        lock.unlock();
        report();
        lock.lock();
        sending = false;
        if (reports.empty()) drained.notify_all();
    }
}
