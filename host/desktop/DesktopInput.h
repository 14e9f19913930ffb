#pragma once
// How a desktop player's devices reach the game. The game knows touches and
// the back key only, so the keys that tap (Space, the Up arrow, a game
// controller's A button) become one touch at the middle of the screen
// (ScriptedBackend), the same path the mouse takes; Escape, Backspace and a
// controller's B button are the back key. How the design picture fills the
// window (--fit) is chosen here too.
#include <optional>
#include <string>

#include "frost/core/KeyCode.h"
#include "frost/core/View.h"

namespace flurrio::host {

// True for the keys and buttons that tap.
bool isTapKey(frost::KeyCode key);

// "exact" (the picture stretched onto the whole window, the game's design)
// or "letterbox" (the aspect ratio kept, bars on the sides or above and
// below); nullopt for anything else.
std::optional<frost::ResolutionPolicy> parseFit(const std::string& name);

}  // namespace flurrio::host
