/*
 * Owns the application data and announces changes of the pause state as events.
 */
#include "shell/AppManager.h"

#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"

AppManager::~AppManager() {
    delete appData;
    appData = nullptr;
}

void AppManager::setAppData(BaseAppData* data) {
    if (data == appData) return;
    delete appData;
    appData = data;
}

void AppManager::Pause(bool pause) {
    if (pause == paused) return;
    // Stored before the dispatch, so a listener calling isPaused() sees the new state.
    paused = pause;
    nsKWEngine::AppEventDispatcher::getInstance()->dispatch(pause ? nsKWEngine::nsEvent::onPause : nsKWEngine::nsEvent::onResume);
}
