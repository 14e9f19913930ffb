/*
 * Selection is the inverse of the button's bright and enabled flags; KWTabMenu clears the previous
 * tab before it sets the new one.
 */
#include "ui/KWTabButton.h"

KWTabButton* KWTabButton::create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, frost::ui::ImageSource resourceType) {
    auto* button = new KWTabButton();
    if (button->init(normal, selected, disabled, resourceType)) return frost::autoreleased(button);
    delete button;
    return nullptr;
}

void KWTabButton::setIsSelect(bool select) {
    isSelect = select;
    setBright(!select);
    setEnabled(!select);
}
