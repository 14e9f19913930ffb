/*
 * Answers the host interfaces for activity, advertising, push and reminders by writing a log line
 * for each request. Plain requests go through note(), while those whose arguments matter format
 * their own line. Nothing is remembered between calls and no callback is ever made, so code that
 * asks for an advertisement here gets no loaded or failed report. Reminder requests are logged
 * with i(), the others with d().
 */
#include "platform/DesktopHost.h"

#include <ctime>

#include "engine/Logger.h"

namespace {
constexpr const char* TAG = "DesktopHost";

// The request is passed as an argument and not as the format, so a percent sign in it would be
// printed as it is.
void note(const char* request) { nsKWEngine::Logger::getInstance()->d(TAG, "%s (no Java host here)", request); }
// Keeps null away from %s, where it would be undefined.
const char* orEmpty(const char* text) { return text ? text : ""; }
}  // namespace

void DesktopHostActivity::onAppInitialized() { note("cppOnAppInitialized"); }
void DesktopHostActivity::showBanner() { note("cppShowBanner"); }
void DesktopHostActivity::hideBanner() { note("cppHideBanner"); }
void DesktopHostActivity::showIntersitial() { note("cppShowIntersitial"); }
void DesktopHostActivity::getAdSize() { note("cppGetAdSize"); }
void DesktopHostActivity::trackScene(const char* name) {
    nsKWEngine::Logger::getInstance()->d(TAG, "cppTrackScene %s", orEmpty(name));
}
void DesktopHostActivity::trackEvent(const char* category, const char* action, const char* label, int64_t value) {
    // The type behind int64_t differs between platforms, so the cast makes it match %lld
    // everywhere.
    nsKWEngine::Logger::getInstance()->d(TAG, "cppTrackEvent2 %s %s %s %lld", orEmpty(category), orEmpty(action),
                                         orEmpty(label), static_cast<long long>(value));
}
void DesktopHostActivity::appEnd() { note("cppAppEnd"); }
void DesktopHostActivity::adColonyOn() { note("adColonyOn"); }
void DesktopHostActivity::vungleOn() { note("vungleOn"); }

// The ids are deployment settings, not secrets, but they are left out of
// the log all the same: the line only says what was asked for.
void DesktopHostAds::initAd(const char*, const char*, const char*, const char*) { note("initAd"); }
void DesktopHostAds::initVungleAdapter(const char*, const char*) { note("initVungleAdapter"); }
void DesktopHostAds::loadBanner() { note("loadBanner"); }
void DesktopHostAds::loadInterstitial() { note("loadInterstitial"); }
void DesktopHostAds::loadRewardedVideo() { note("loadRewardedVideo"); }
void DesktopHostAds::showBanner() { note("showBanner"); }
void DesktopHostAds::hideBanner() { note("hideBanner"); }
void DesktopHostAds::showInterstitial() { note("showInterstitial"); }
void DesktopHostAds::showRewardedVideo() { note("showRewardedVideo"); }

void DesktopHostPush::init() { note("push init"); }
void DesktopHostPush::setSubscription(bool enable) {
    nsKWEngine::Logger::getInstance()->d(TAG, "push setSubscription %s (no Java host here)", enable ? "on" : "off");
}
void DesktopHostPush::idsAvailable() { note("push idsAvailable"); }
void DesktopHostPush::enableInAppAlertNotification(bool enable) {
    nsKWEngine::Logger::getInstance()->d(TAG, "push enableInAppAlertNotification %s (no Java host here)",
                                         enable ? "on" : "off");
}

// The time is in seconds since the Unix epoch and is logged both as local time and as the raw
// number: with the zone set to UTC, 86400 reads 1970-01-02 00:00:00 (86400).
void DesktopHostLocalNotifications::schedule(int id, int64_t atSecond, const char* text) {
    const std::time_t when = static_cast<std::time_t>(atSecond);
    std::tm local{};
    // The question mark stays when the time cannot be converted. A date with a four-digit year
    // takes 19 characters and the terminator, so 32 bytes leave room.
    char stamp[32] = "?";
    if (localtime_r(&when, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    nsKWEngine::Logger::getInstance()->i(TAG, "would remind (id %d) at %s (%lld): %s", id, stamp,
                                         static_cast<long long>(atSecond), orEmpty(text));
}
void DesktopHostLocalNotifications::cancel(int id) {
    // No list of reminders is kept, so an id that was never scheduled is logged just the same.
    nsKWEngine::Logger::getInstance()->i(TAG, "would cancel the reminder %d", id);
}
void DesktopHostLocalNotifications::cancelAll() { nsKWEngine::Logger::getInstance()->i(TAG, "would cancel every reminder"); }
