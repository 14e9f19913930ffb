/*
 * Decides which keys act as a tap and turns the --fit word into a resolution policy; the word must
 * match exactly, capitals included.
 */
#include "DesktopInput.h"

namespace flurrio::host {

bool isTapKey(frost::KeyCode key) {
    return key == frost::KeyCode::SPACE || key == frost::KeyCode::UP_ARROW || key == frost::KeyCode::BUTTON_A;
}

std::optional<frost::ResolutionPolicy> parseFit(const std::string& name) {
    if (name == "exact") return frost::ResolutionPolicy::EXACT_FIT;
    if (name == "letterbox") return frost::ResolutionPolicy::LETTERBOX;
    return std::nullopt;
}

}  // namespace flurrio::host
