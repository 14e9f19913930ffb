#pragma once
// One card of the character window: a character's picture and name, and
// either its selection mark (owned) or its lock, unlock text and buy button
// (not owned). Coming-soon characters show a badge and take no touches.
//
// Card layout (182 x 242 points, origin at the card's lower-left corner):
// the name plate at the top, the illustration in the middle, the selection
// mark or the buy button centred at (91, 28); the transparent touch area
// covers the whole card.
#include "frost/render/Sprite.h"
#include "frost/text/Label.h"
#include "frost/ui/Layout.h"

struct stCharacterData;
class CharacterBuyButton;
class KWButton;
class SpriteNode;

class CharacterListViewItem : public frost::ui::Layout {
public:
    enum enChildTag {
        BgTag = 0,
        NameTag = 1,
        IllustTag = 2,
        SelectMarkTag = 3,
        LockIllustTag = 4,
        LockTag = 5,
        InfoTag = 6,
        DescriptionTag = 7,
        TouchAreaTag = 8,
        BuyButtonTag = 9,
        BadgeTag = 10,
    };
    static constexpr frost::Size SIZE{182, 242};        // points
    static constexpr frost::Vec2 BUTTON_AT{91, 28};     // buy button and selection mark, in the card
    static constexpr float PULSE_SCALE = 0.9f;
    static constexpr float PULSE_SECONDS = 0.1f;

    // Null for a null record or when the card's pictures are missing.
    static CharacterListViewItem* create(stCharacterData* character);

    int getCode() const;
    stCharacterData* getCharacter() const { return character; }
    bool isPossession() const { return possession; }
    int getBuyMode() const { return buyMode; }
    bool isSelected() const { return selectedNow; }

    void updateUI();
    void setPossession(bool owned);
    void selected();
    void unselected();
    void setBuyMode(int mode);

    void illustButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void buyButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    // Pays the price of the current buy mode and grants the character, in
    // one save; an owned character costs nothing and is only selected.
    void buyCharacter();
    void openPurchaseCoinWindow();

    KWButton* getTouchArea() const { return touchArea; }
    CharacterBuyButton* getBuyButton() const { return buyButton; }

protected:
    CharacterListViewItem() = default;
    bool initWithCharacter(stCharacterData* data);

private:
    void createBg();
    void createName();
    void createIllust();
    void createInfoLabel() {}
    void createCustomButton();
    void createIlustButton();
    void createBuyButton();
    // The card's pulse and "onUserCharacterSelect" with its code, unless the
    // character is the one in play already.
    void selectThisCharacter();
    void showIllustAnimating(SpriteNode* node, bool animating);
    bool isComingSoon() const;
    bool unlockLevelReached() const;

    stCharacterData* character = nullptr;  // borrowed from the character table
    bool possession = false;
    int buyMode = 0;
    bool selectedNow = false;
    int selectCode = 0;  // the payload of the selection event
    frost::Sprite* background = nullptr;  // children
    frost::Sprite* selectMark = nullptr;
    SpriteNode* illust = nullptr;
    SpriteNode* lockIllust = nullptr;
    frost::Label* infoLabel = nullptr;
    frost::Label* descriptionLabel = nullptr;
    KWButton* touchArea = nullptr;
    CharacterBuyButton* buyButton = nullptr;
};
