#pragma once
// One gold pack in the shop's list: a card with the product picture, the
// gold amount and a buy button with the gem price. A tap on the card asks
// the shop to select it; the buy button asks the player to confirm and
// then pays the gems and grants the gold.
#include <functional>

#include "frost/ui/Layout.h"
#include "frost/ui/UiTypes.h"

class GoldBuyButton;

class GoldListViewItem : public frost::ui::Layout {
public:
    struct Item {
        int gold = 0;     // gold granted
        int diamond = 0;  // gems paid
    };
    using SelectedListener = std::function<void(frost::Node*)>;

    enum enTag { BackgroundTag = 0, ProductTag = 1, MultiplicationTag = 3, AmountTag = 4, TouchAreaTag = 5,
                 BuyButtonTag = 6 };
    static constexpr frost::Size CARD_SIZE{182, 242};
    static constexpr float PRODUCT_SCALE = 0.7f;

    static GoldListViewItem* create(const Item& item);

    const Item& getItem() const { return item; }
    void setItem(const Item& value);
    const SelectedListener& getOnSelectedListener() const { return onSelected; }
    void setOnSelectedListener(SelectedListener listener) { onSelected = std::move(listener); }

    bool isSelected() const { return selectedFlag; }
    void selected();
    void unselected();

    // Enough gems: the confirmation (no, yes -> buy). Too few: a notice.
    void buyButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    // Pays the gems and grants the gold in one save when the gems still
    // suffice; otherwise changes nothing. False when nothing was bought.
    bool buyItem();
    static bool buyItem(const Item& item);

    GoldBuyButton* getBuyButton() const;

protected:
    GoldListViewItem() = default;
    bool initWithItem(const Item& value);

private:
    void createChildren();
    void touchAreaEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void setBackground(bool isSelected);
    void layoutAmount();

    Item item;
    bool selectedFlag = false;
    SelectedListener onSelected;
};
