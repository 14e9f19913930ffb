#include "platform/PlatformHelper.h"

void platformHelper::GA_TrackScene(const char*) {}

void platformHelper::GA_TrackEvent(const char*, const char*, const char*, int) {}
