#pragma once
// The host's start hook: the functions a host calls around the engine's
// loop. Exported from libflurrio with C names so any host can find them.
//
//   GameApplication* app = flurrioAppStart();   // before the engine starts
//   app->run(backend, options);                 // the engine's loop
//   flurrioAppShutdown();                       // after the loop ended
class GameApplication;

extern "C" {
// Creates the one GameApplication, deleting one left by an earlier start
// (a host that restarts the library without unloading it). Call it once per
// start, before any view exists.
GameApplication* flurrioAppStart();
// The application made by flurrioAppStart(), or null.
GameApplication* flurrioApp();
// Destroys the application: the running scene ends, then every singleton
// goes. Nothing when there is none.
void flurrioAppShutdown();
}
