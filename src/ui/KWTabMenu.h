#pragma once
// A tab bar: tab buttons in a horizontal or vertical layout, of which at
// most one is selected. Tapping a tab selects it and tells the owner.
#include <functional>

#include "frost/base/RefVector.h"
#include "frost/ui/Layout.h"
#include "ui/KWTabButton.h"

class KWTabMenu : public frost::ui::Layout {
public:
    using SelectCallback = std::function<void(KWTabButton*)>;

    static KWTabMenu* create();
    ~KWTabMenu() override = default;

    // Margin (points) kept on both sides of tabs added from now on.
    virtual float getGap() const { return gap; }
    virtual void setGap(float value) { gap = value; }

    // A negative index inserts at the front, one at or past the end appends.
    // A button already in the menu is left where it is.
    void addTabButton(KWTabButton* button, int index);
    void removeTabButton(int index);
    void removeTabButton(KWTabButton* button);

    // Selects tab i (deselecting the previous one) and calls onSelect; an
    // index out of range or the current one changes nothing.
    void setSelectIndex(int index);
    int getSelectIndex() const { return selectIndex; }
    // Null before a selection was made.
    KWTabButton* getSelectButton() const { return getButton(selectIndex); }
    // Null for an index out of range.
    KWTabButton* getButton(int index) const;
    int getButtonCount() const { return static_cast<int>(buttons.size()); }

    // The touch handler of every tab: a release on a tab selects it.
    void touchButtons(frost::Object* sender, frost::ui::TouchEventType type);

    // Set directly by the owner.
    SelectCallback onSelect;

protected:
    KWTabMenu() = default;

private:
    bool validIndex(int index) const { return index >= 0 && index < getButtonCount(); }
    frost::ui::LinearLayoutParams* makeLayoutParams() const;
    void forgetButtonAt(int index);

    float gap = 5.0f;
    int selectIndex = -1;
    frost::RefVector<KWTabButton*> buttons;  // retained, in tab order
};
