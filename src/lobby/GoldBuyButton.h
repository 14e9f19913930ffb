#pragma once
// The buy button of a gold pack: the shop's buy pictures with a gem icon
// and the gem price on them.
#include "ui/KWButton.h"

namespace frost::ui {
class BitmapText;
}

class GoldBuyButton : public KWButton {
public:
    // Drawing order of the icon and the price, above the button's pictures.
    static constexpr int LABEL_Z = 660;
    enum enTag { GemIconTag = 1, PriceTag = 2 };

    // Null when the button's pictures are missing.
    static GoldBuyButton* create();

    // Shows the price with thousands separators.
    void setDiamond(int gems);
    int getDiamond() const { return diamond; }

protected:
    GoldBuyButton() = default;
    bool initPriceTag();

    frost::Node* gemIcon = nullptr;                // a child
    frost::ui::BitmapText* priceLabel = nullptr;  // a child
    int diamond = 0;
};
