#pragma once
// The process-wide holder of the application data and of the pause state.
//
// `sceneStarted` tells the scene manager whether the first scene still has
// to be run or the running one replaced; it never returns to false.
// `paused` is the application's pause state: it becomes true when the app
// goes to the background or through Pause(true), and false only through
// Pause(false).
#include "shell/BaseAppData.h"
#include "engine/Singleton.h"

class AppManager : public nsKWEngine::Singleton<AppManager> {
public:
    AppManager() = default;
    // Deletes the application data.
    ~AppManager();

    // Takes ownership. A different data object given later replaces the old
    // one, which is deleted.
    void setAppData(BaseAppData* data);
    BaseAppData* getAppData() const { return appData; }

    // Stores the state and dispatches "onPause" (true) or "onResume" (false)
    // on the application dispatcher; nothing when the state does not change.
    void Pause(bool pause);

    bool isPaused() const { return paused; }
    bool isSceneStarted() const { return sceneStarted; }

    bool sceneStarted = false;
    bool paused = false;
    BaseAppData* appData = nullptr;  // owned
};
