/*
 * Keeps tests apart although the code under test lives in process-wide singletons. PlatformTest
 * clears the scene runner and the singletons both before and after a test and installs a recording
 * ads host in between. Tests advance time with frames, which runs the scene runner in fixed steps,
 * so no result depends on the real clock. Derived fixtures call the base SetUp first and the base
 * TearDown after dropping singletons of their own.
 */
#pragma once
// Shared pieces of the platform tests: a host that records what it was
// asked and answers as told, and a fixture that installs it and leaves the
// scene runner, the ads manager and the shell singletons clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EventDispatchers.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/core/SceneRunner.h"
#include "platform/AdsManager.h"
#include "platform/HostServices.h"
#include "shell/AppManager.h"
#include "shell/LayerManager.h"

namespace platformtest {

inline constexpr float FRAME = 1.0f / 60;

// Calls and answers are independent: showBanner is noted but leaves bannerVisible as it is. A test
// sets the flags itself to play the state it needs.
class RecordingHostAds : public IHostAds {
public:
    void initAd(const char* appId, const char* unitId1, const char* unitId2, const char* unitId3) override {
        calls.push_back(std::string("initAd ") + appId + " " + unitId1 + " " + unitId2 + " " + unitId3);
    }
    void initVungleAdapter(const char* placement1, const char* placement2) override {
        calls.push_back(std::string("initVungleAdapter ") + placement1 + " " + placement2);
    }
    void loadBanner() override { calls.push_back("loadBanner"); }
    void loadInterstitial() override { calls.push_back("loadInterstitial"); }
    void loadRewardedVideo() override { calls.push_back("loadRewardedVideo"); }
    void showBanner() override { calls.push_back("showBanner"); }
    void hideBanner() override { calls.push_back("hideBanner"); }
    void showInterstitial() override { calls.push_back("showInterstitial"); }
    void showRewardedVideo() override { calls.push_back("showRewardedVideo"); }
    bool isBannerVisible() override { return bannerVisible; }
    bool isBannerLoaded() override { return bannerLoaded; }
    bool isInterstitialLoaded() override { return interstitialLoaded; }
    bool isRewardedVideoLoaded() override { return rewardedLoaded; }

    std::vector<std::string> calls;
    bool bannerVisible = false;
    bool bannerLoaded = false;
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
};

// A destroyed singleton is built anew at its next use, so no listener, layer or ads state carries
// over.
inline void resetPlatformSingletons() {
    AdsManager::destroyInstance();
    LayerManager::destroyInstance();
    AppManager::destroyInstance();
    nsKWEngine::AppEventDispatcher::destroyInstance();
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner()->purge();
        resetPlatformSingletons();
        HostServices::setAds(&host);
    }
    void TearDown() override {
        // The order matters: singletons first, then the scenes, then the pooled objects that both
        // may have left behind. The ads host is withdrawn last, so whatever is destroyed before
        // can still call it.
        resetPlatformSingletons();
        runner()->purge();
        frost::AutoreleasePool::current().drain();
        HostServices::setAds(nullptr);
    }
    static frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }
    static void frames(int count, float dt = FRAME) {
        for (int i = 0; i < count; ++i) runner()->runFrame(dt);
    }
    AdsManager* initialisedManager() {
        AdsManager* ads = AdsManager::getInstance();
        ads->init("app", "unit1", "unit2", "unit3");
        // The calls made by init itself are dropped, so a test sees just what its own steps cause.
        host.calls.clear();
        return ads;
    }

    RecordingHostAds host;
};

}  // namespace platformtest
