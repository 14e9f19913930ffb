#pragma once
// Layer 6 of the lobby: the top bar. From left to right: the player's level
// (a plate that opens the records, window 18), the potions with the time to
// the next one (or "MAX" from five up) and a plus button that offers a
// potion for gold, the gold with a plus button to the shop's gold page, the
// gems, and the option button (window 12).
//
// One potion is recharged every 600 s of the wall clock, on the multiples
// of 600 s; the countdown runs on frame time and is realigned with the
// clock when it starts and at each recharge, so it always ends on a
// multiple of 600 s of the clock. The labels follow the user events.
#include <cstdint>

#include "engine/KWTimer.h"
#include "frost/base/Geometry.h"
#include "frost/ui/UiTypes.h"
#include "shell/BaseLayer.h"

namespace nsKWEngine {
class KWEvent;
}
namespace frost::ui {
class BitmapText;
}
class KWButton;

class LobbyTopBarLayer : public BaseLayer {
public:
    enum enTag {
        LevelPlateTag = 1,
        LevelLabelTag = 2,  // inside the plate
        PotionCountTag = 7,
        PotionTimeTag = 8,
        PotionFullTag = 9,
        GoldLabelTag = 13,
        GemLabelTag = 17,
        OptionButtonTag = 18,
        PotionPlusTag = 20,
        GoldPlusTag = 21,
    };
    // The bar's rectangle in design points.
    static constexpr frost::Rect BAR{0, 424, 768, 56};
    // Horizontal distance of the potion and gem boxes from the bar's middle.
    static constexpr float BOX_SPACING = 216;
    static constexpr frost::Size BOX_SIZE{180, 34};
    // Seconds per recharged potion, the countdown's period.
    static constexpr int POTION_PERIOD = 600;
    // A potion from the plus button costs this much gold.
    static constexpr int POTION_PRICE = 500;
    static constexpr int POTION_OFFER_TEXT = 100102;
    static constexpr int NOT_ENOUGH_GOLD_TEXT = 100100;

    static LobbyTopBarLayer* create();
    ~LobbyTopBarLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Advances the countdown; dt in seconds.
    void updateLayer(float dt) override;

    void addEventListener();
    void removeEventListener();

    void setUserLevel(int level);
    void setUserPotion(unsigned potions);
    void setUserGold(unsigned gold);
    void setUserDiamond(unsigned gems);
    void setUserPotionTime(int minutes, int seconds);

    void appSceneLoadingCompleteHandler(nsKWEngine::KWEvent* event);
    void userOpenPotionChargingWindowHandler(nsKWEngine::KWEvent* event);
    void userLevelUpdateHandler(nsKWEngine::KWEvent* event);
    void userPotionUpdateHandler(nsKWEngine::KWEvent* event);
    void userGoldUpdateHandler(nsKWEngine::KWEvent* event);
    void userDiamondUpdateHandler(nsKWEngine::KWEvent* event);

    void recordButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void optionButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void potionButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void goldButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);

    // Pays 500 gold for one potion (also above five), in one save; without
    // the gold, offers the shop's gold page.
    void addPotionEvent();
    void openPurchaseCoinWindow();

    void onPotionTimer(nsKWEngine::KWTimer* timer, nsKWEngine::_enTimerEventType type, int count);
    nsKWEngine::KWTimer* getPotionTimer() const { return potionTimer; }

private:
    void createTopBG();
    void createUserLevel();
    void createOptionButton();
    void createUserPotion();
    void createUserGold();
    void createUserDiamond();
    void createBox(float centreX, const char* icon);
    KWButton* createPlusButton(float boxCentreX, int tag);
    frost::ui::BitmapText* addNumberLabel(frost::Node* parent, int fontTag, const frost::Vec2& position,
                                          int firstAlign, int tag);
    void setLabel(int tag, const std::string& text);
    // A number with thousands separators, narrowed to fit its box.
    void setCurrency(int tag, unsigned amount);
    // The wall clock the recharge reads (seconds since the epoch).
    int64_t currentSecond() const;
    void alignCountdownWithClock();

    nsKWEngine::KWTimer* potionTimer = nullptr;  // owned
    bool listening = false;
};
