/*
 * Gives the game static functions for reaching the host activity, so callers need neither JNI nor
 * the host interface. Each call but loglog() asks HostServices for the activity again and uses the
 * answer straight away, which relies on it being a real object. loglog() goes directly to the host
 * log.
 */
#include "platform/AndroidHelper.h"

#include "platform/HostLog.h"
#include "platform/HostServices.h"

namespace {
IHostActivity* host() { return HostServices::activity(); }

// Both flag getters write the same two lines around the call.
int loggedFlag(int (IHostActivity::*getter)()) {
    nsHostLog::debug("@@@@@@@ getAdColonyChangeFlag : !!!!");
    // Calling through the member pointer still dispatches virtually, so the override of the
    // installed host answers.
    int flag = (host()->*getter)();
    nsHostLog::debug("!@#!@# getAdColonyChangeFlag : %d", flag);
    return flag;
}
}  // namespace

void androidHelper::OnAppInitialized() { host()->onAppInitialized(); }
void androidHelper::AD_ShowBanner() { host()->showBanner(); }
void androidHelper::AD_HideBanner() { host()->hideBanner(); }
void androidHelper::AD_ShowIntersitial() { host()->showIntersitial(); }
void androidHelper::AD_GetAdSize() { host()->getAdSize(); }
void androidHelper::GA_TrackScene(const char* name) { host()->trackScene(name); }

void androidHelper::GA_TrackEvent(const char* category, const char* action, const char* label, int value) {
    host()->trackEvent(category, action, label, static_cast<int64_t>(value));
}

void androidHelper::appEnd() { host()->appEnd(); }
void androidHelper::adColonyOn() { host()->adColonyOn(); }
int androidHelper::getAdColonyChangeFlag() { return loggedFlag(&IHostActivity::getAdColonyChangeFlag); }
void androidHelper::vungleOn() { host()->vungleOn(); }
int androidHelper::getVungleChangeFlag() { return loggedFlag(&IHostActivity::getVungleChangeFlag); }

void androidHelper::loglog(const char* text, int a, int b, int c) {
    // A null text is printed as empty, because passing null to %s is undefined.
    nsHostLog::debug("loglog : %s %d %d %d", text ? text : "", a, b, c);
}
