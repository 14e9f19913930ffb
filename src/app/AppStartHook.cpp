/*
 * Keeps one application object behind C functions; a start runs the shutdown first, so a leftover
 * object is destroyed before its successor is built.
 */
#include "app/AppStartHook.h"

#include "app/GameApplication.h"

namespace {
GameApplication* g_startedApp = nullptr;
}  // namespace

extern "C" {

GameApplication* flurrioAppStart() {
    flurrioAppShutdown();
    g_startedApp = new GameApplication();
    return g_startedApp;
}

GameApplication* flurrioApp() { return g_startedApp; }

void flurrioAppShutdown() {
    // The pointer is cleared before the delete, so flurrioApp() already gives null while the
    // destructor runs.
    GameApplication* doomed = g_startedApp;
    g_startedApp = nullptr;
    delete doomed;
}

}  // extern "C"
