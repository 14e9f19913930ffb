#pragma once
// Window 13, the ready window the lobby's start button opens: the player
// buys pre-run boosters (start dash, last spurt, shield) for gold and
// starts the run. Boosters are not chosen: every owned one is used, one of
// each kind, when the run is readied.
//
// The three booster tabs show their owned counts; the selected booster's
// name picture, price and description sit in the info box under them. The
// buy button spends the price and grants the booster in one save, or, short
// of gold, offers the shop in a message box. The start button recharges the
// potions by the clock and, with a potion, changes to the game scene;
// without one it asks the lobby for its potion offer and stays open.
// Opened with no data; the close button and the back key close it.
#include <string>

#include "frost/base/Geometry.h"
#include "ui/BaseWindowLayer.h"

namespace frost {
class Label;
}
class KWTabButton;
class KWTabMenu;

class ReadyWindowLayer : public BaseWindowLayer {
public:
    // Tags (and z-orders) inside the container.
    enum enTag {
        TitleShadowTag = 9,
        TitleTag = 10,
        InfoBoxTag = 11,
        EmptySlotTag = 12,
        TabMenuTag = 13,
        DescriptionTag = 14,
        NameTag = 15,
        PriceTag = 17,
        BuyButtonTag = 18,
        StartButtonTag = 19,
    };
    // The window's place on the screen (design points).
    static constexpr frost::Rect WINDOW_RECT{234, 92, 344, 276};
    // The shop's page of gold packs.
    static constexpr int SHOP_GOLD_PAGE = 0;
    // The lobby's top bar stays in sight over the shop (points).
    static constexpr float TOP_BAR_HEIGHT = 56;
    static constexpr int NOT_ENOUGH_GOLD_TEXT = 100100;

    static ReadyWindowLayer* create();

    // Price in gold of a booster code; 0 for any other code (potions too).
    static int getItemPrice(int code);
    // The booster code of a tab (0 start dash, 1 last spurt, 2 shield), 0
    // for any other tab.
    static int tabToCode(int tab);

    bool init() override;
    // Frame, close button, title with its shadow and the start button.
    void createWindow() override;

    void onItemTabChangeHandher(KWTabButton* tab);
    // Shows a booster's name picture, price and description.
    void setItem(int code);
    void createItemName(const std::string& picture);
    void setItemGold(int gold);
    void setItemInfo(const std::string& info);
    // Every tab's badge shows the owned count of its booster.
    void updateUI();

    void buyButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void startButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    // Buys one of the selected booster, or offers the shop when short of gold.
    void buyItem();
    // Recharges the potions and starts the run, or asks for a potion offer.
    void startRun();
    // The shop on its gold page, below the lobby's top bar.
    void openPurchaseCoinWindow();

    KWTabMenu* getTabMenu() const;

protected:
    ReadyWindowLayer() = default;

private:
    void createBoosterTabs();
    void createInfoBox();
    // Keeps the description inside the info box, clear of the price.
    void fitDescription(frost::Label* description);
};
