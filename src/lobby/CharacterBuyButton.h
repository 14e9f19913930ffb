#pragma once
// The buy button of a character card: the gold price with its icon, or the
// gem price with its icon, over the shop's buy button pictures.
#include "frost/ui/Text.h"
#include "ui/KWButton.h"

class CharacterBuyButton : public KWButton {
public:
    // Buy modes of a card; the button shows the matching price.
    enum enMode { ModeGold = 0, ModeGem = 1, ModeNotForSale = 2 };
    // Drawing order of the icons and prices above the button's pictures.
    static constexpr int PRICE_Z = 660;

    static CharacterBuyButton* create();

    // Gold shows the gold pair, gems the gem pair, not for sale neither;
    // other values change nothing.
    void setMode(int mode);
    void setCoin(int gold);
    void setDiamond(int gems);

    frost::Node* getGoldIcon() const { return goldIcon; }
    frost::Node* getGemIcon() const { return gemIcon; }
    frost::ui::BitmapText* getGoldLabel() const { return goldLabel; }
    frost::ui::BitmapText* getGemLabel() const { return gemLabel; }

protected:
    CharacterBuyButton() = default;
    bool initButton();

private:
    frost::Node* goldIcon = nullptr;  // internal children
    frost::Node* gemIcon = nullptr;
    frost::ui::BitmapText* goldLabel = nullptr;
    frost::ui::BitmapText* gemLabel = nullptr;
};
