#pragma once
// The purchase button of the level-up window: a gold icon with the cost of
// the next level and the "level up" caption.
#include "frost/ui/Text.h"
#include "ui/KWButton.h"

class LevelUpButton : public KWButton {
public:
    static constexpr int PARTS_Z = 660;  // above the button's pictures

    static LevelUpButton* create();

    void setCoin(int gold);
    frost::ui::BitmapText* getCostLabel() const { return costLabel; }

protected:
    LevelUpButton() = default;
    bool initButton();

private:
    frost::ui::BitmapText* costLabel = nullptr;  // internal child
};
