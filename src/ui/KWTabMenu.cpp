/*
 * Keeps an ordered list of tabs next to the layout's children, plus the index of the selected one.
 * A tap travels from the tab's touch handler through touchButtons to setSelectIndex, which
 * switches both tabs and then calls the owner. Adding and removing tabs shift the index so that it
 * stays on the same tab, without calling the owner.
 */
#include "ui/KWTabMenu.h"

using frost::ui::LayoutType;
using frost::ui::LinearGravity;
using frost::ui::LinearLayoutParams;
using frost::ui::TouchEventType;

KWTabMenu* KWTabMenu::create() {
    auto* menu = new KWTabMenu();
    if (menu->init()) return frost::autoreleased(menu);
    delete menu;
    return nullptr;
}

// Each tab gets its own parameters, made from the layout type and gap at the time it is added, so
// both should be set before. Other layout types get neither gravity nor margin.
LinearLayoutParams* KWTabMenu::makeLayoutParams() const {
    LinearLayoutParams* params = LinearLayoutParams::create();
    if (getLayoutType() == LayoutType::HORIZONTAL) {
        params->setGravity(LinearGravity::CENTER_HORIZONTAL);
        params->setMargin({gap, 0, gap, 0});
    } else if (getLayoutType() == LayoutType::VERTICAL) {
        params->setGravity(LinearGravity::CENTER_VERTICAL);
        params->setMargin({0, gap, 0, gap});
    }
    return params;
}

void KWTabMenu::addTabButton(KWTabButton* button, int index) {
    if (!button || buttons.contains(button)) return;
    button->setLayoutParams(makeLayoutParams());
    const int count = getButtonCount();
    // Clamps into the list: with 3 tabs, -1 becomes 0 and 7 becomes 3, the end.
    const int at = index < 0 ? 0 : (index >= count ? count : index);
    buttons.insert(static_cast<size_t>(at), button);
    // The selected tab keeps its place in the list when a tab goes in before it.
    if (selectIndex >= at) ++selectIndex;
    addChild(button);
    button->setTouchHandler([this](frost::Object* sender, TouchEventType type) { touchButtons(sender, type); });
}

void KWTabMenu::forgetButtonAt(int index) {
    KWTabButton* button = buttons.at(static_cast<size_t>(index));
    button->retain();  // alive until it left the menu
    buttons.eraseAt(static_cast<size_t>(index));
    if (selectIndex == index)
        selectIndex = -1;
    else if (selectIndex > index)
        --selectIndex;
    // The handler captured this menu, and the button may live on after leaving it.
    button->setTouchHandler(nullptr);
    button->removeFromParent();
    button->release();
    invalidateLayout();
}

void KWTabMenu::removeTabButton(int index) {
    if (!validIndex(index)) return;
    forgetButtonAt(index);
}

void KWTabMenu::removeTabButton(KWTabButton* button) {
    const int index = button ? static_cast<int>(buttons.indexOf(button)) : -1;
    if (validIndex(index)) {
        forgetButtonAt(index);
        return;
    }
    // Not one of the tabs: only a child of the menu itself is taken out.
    if (button && button->parent() == this) button->removeFromParent();
}

void KWTabMenu::touchButtons(frost::Object* sender, TouchEventType type) {
    // Other touch phases are ignored, so a tab is not selected while it is still held.
    if (type != TouchEventType::ENDED) return;
    auto* button = dynamic_cast<KWTabButton*>(sender);
    const int index = button ? static_cast<int>(buttons.indexOf(button)) : -1;
    // A sender that is not one of the tabs gives an index that setSelectIndex rejects.
    setSelectIndex(index);
}

void KWTabMenu::setSelectIndex(int index) {
    if (index == selectIndex || !validIndex(index)) return;
    // On the first selection the index is -1, so getButton returns null and nothing is deselected.
    if (KWTabButton* previous = getButton(selectIndex)) previous->setIsSelect(false);
    selectIndex = index;
    KWTabButton* selected = getButton(index);
    selected->setIsSelect(true);
    // Called after the state is updated, so the owner already sees the new tab through
    // getSelectButton().
    if (onSelect) onSelect(selected);
}

KWTabButton* KWTabMenu::getButton(int index) const {
    return validIndex(index) ? buttons.at(static_cast<size_t>(index)) : nullptr;
}
