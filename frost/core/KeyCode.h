#pragma once
// Keys the engine reports. The device back button (and Escape on the desktop)
// is BACK; the game also compares with BACKSPACE's number, 7. A game
// controller's B button is BACK too; its A button is BUTTON_A.

namespace frost {

enum class KeyCode : int {
    NONE = 0,
    HOME = 1,
    MENU = 2,
    SEARCH = 3,
    VOLUME_UP = 4,
    VOLUME_DOWN = 5,
    BACK = 6,
    BACKSPACE = 7,
    TAB = 8,
    ENTER = 9,
    SPACE = 10,
    LEFT_ARROW = 11,
    RIGHT_ARROW = 12,
    UP_ARROW = 13,
    DOWN_ARROW = 14,
    BUTTON_A = 15,  // a game controller's A (bottom face) button
    OTHER = 255,
};

}  // namespace frost
