/*
 * Writes one log line for analytics at launch and accepts scene and event reports without using
 * them.
 */
#include "platform/PlatformHelper.h"

#include "engine/Logger.h"

void platformHelper::initAnalytics() {
    nsKWEngine::Logger::getInstance()->d("platformHelper", "analytics: screens and runs are not reported in this build");
}

void platformHelper::GA_TrackScene(const char*) {}

void platformHelper::GA_TrackEvent(const char*, const char*, const char*, int) {}
