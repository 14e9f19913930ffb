/*
 * Keeps the picture names of a two-state button and swaps the normal picture whenever the state
 * changes. A tap computes the opposite state, asks the listener and, if accepted, goes through
 * setSelected; calling setSelected directly skips the listener.
 */
#include "ui/FLToggleButton.h"

using frost::ui::ImageSource;

FLToggleButton* FLToggleButton::create(const std::string& normal, const std::string& selected,
                                       const std::string& disabled) {
    auto* button = new FLToggleButton();
    if (button->init(normal, selected, disabled)) return frost::autoreleased(button);
    delete button;
    return nullptr;
}

bool FLToggleButton::init(const std::string& normal, const std::string& selectedImage, const std::string& disabled) {
    // No pressed picture: a held toggle keeps showing its current state.
    if (!Button::init(normal, "", disabled, ImageSource::FILE)) return false;
    normalImageName = normal;
    selectedImageName = selectedImage;
    disabledImageName = disabled;
    setTouchEnabled(true);
    return true;
}

void FLToggleButton::setSelected(bool value) {
    selected = value;
    setNormalImage(value ? selectedImageName : normalImageName, ImageSource::FILE);
}

void FLToggleButton::onReleasedInside() {
    retain();  // a handler may close the window that holds the button
    Button::onReleasedInside();
    const bool next = !selected;
    // The listener runs before the change, so isSelected() still gives the old state inside it.
    // Without a listener the new state is accepted.
    if (!onSelectedListener || onSelectedListener(next)) setSelected(next);
    release();
}
