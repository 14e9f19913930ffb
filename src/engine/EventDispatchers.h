#pragma once
// The three process-wide dispatchers. Senders always go through
// getInstance(); the application deletes them at shut-down (App, User,
// Game, in that order), which releases their listeners.
#include <string>

#include "engine/KWEventDispatcher.h"
#include "engine/Singleton.h"

namespace nsKWEngine {

// Application lifecycle and scene flow.
class AppEventDispatcher : public KWEventDispatcher, public Singleton<AppEventDispatcher> {};

// Changes of the player's possessions and lobby actions.
class UserEventDispatcher : public KWEventDispatcher, public Singleton<UserEventDispatcher> {};

// Everything inside a run.
class GameEventDispatcher : public KWEventDispatcher, public Singleton<GameEventDispatcher> {
public:
    // Dispatches KWEvent(name, data) on the game dispatcher: the body of a
    // call action, so an event fires at the end of an action sequence.
    static void callFuncDispatchEvent(const std::string& name, void* data);
    // Dispatches "onGameChangePlayerSpeed" with a byte array holding the
    // int32 speed step change.
    static void callEventGameChangePlayerSpeed(int change);
};

}  // namespace nsKWEngine
