#pragma once
// The character window (window 9): a card per character in a scrolling
// row, the character and (coming soon) pet tabs, and a bottom bar with the
// selected character's portrait, its four abilities, its level and the
// button to the level-up window.
//
// Design points of its buttons on the 768 x 480 screen (the container is
// 752 x 412, centred at (384, 212), so container (0, 0) is screen (8, 6)):
//   close button                   (723, 381)
//   level-up button                (684, 50)
//   card i (0, 1, 2 visible)       centre (207 + 182 i, 217)
//   its buy button / selection     (207 + 182 i, 124)
#include "frost/render/Sprite.h"
#include "frost/text/Label.h"
#include "frost/ui/ListView.h"
#include "ui/BaseWindowLayer.h"

namespace nsKWEngine {
class KWEvent;
}
struct stCharacterData;
class AbilityProgessBar;
class CharacterListViewItem;

class VersatileWindowLayer : public BaseWindowLayer {
public:
    enum enChildTag {
        SymbolTag = 18,
        MagnetBarTag = 19,
        FlyBarTag = 20,
        GiantBarTag = 21,
        CloudBarTag = 22,
        LevelMarkTag = 23,
        LevelLabelTag = 24,
        LevelUpButtonTag = 25,
        ListViewTag = 26,
        LeftBarTag = 27,
    };
    static constexpr frost::Size CONTAINER_SIZE{752, 412};
    static constexpr frost::Vec2 CONTAINER_CENTRE{384, 212};
    // Screen points of the buttons a scripted touch aims at.
    static constexpr frost::Vec2 CLOSE_BUTTON_ON_SCREEN{723, 381};
    static constexpr frost::Vec2 LEVEL_UP_BUTTON_ON_SCREEN{684, 50};
    static constexpr frost::Vec2 FIRST_CARD_ON_SCREEN{207, 217};
    static constexpr frost::Vec2 FIRST_BUY_BUTTON_ON_SCREEN{207, 124};
    static constexpr float CARD_PITCH = 182;
    static constexpr int LAST_LEVEL_UP_FROM = 9;  // the button is off above this level

    static VersatileWindowLayer* create();
    ~VersatileWindowLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void createWindow() override;
    void createLeftBar();
    void createBottomBar();
    void createCharacterListView();
    void updateCharacterListView();
    void selectCharacter(int code);
    void updateBottomBar(stCharacterData* character);
    void updateWindows() {}
    void updateLeftBar() {}

    void setCharacterSymbol(const std::string& frame);
    void setLevelLabel(int level);
    void setMagnetLabel(float seconds);
    void setFlyLabel(float seconds);
    void setGiantLabel(float seconds);
    void setCloudLabel(float seconds);

    void addEventListener();
    void removeEventListener();
    void userCharacterSelectHandler(nsKWEngine::KWEvent* event);
    void userCharacterLevelUpHandler(nsKWEngine::KWEvent* event);
    void levelUpButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void characterListViewSelectedItemEvent(frost::Object* sender, frost::ui::ItemSelectEvent event);

    int getCurrentCode() const { return currentCode; }
    frost::ui::ListView* getListView() const { return listView; }
    // The card of a character code, or null.
    CharacterListViewItem* getCard(int code) const;
    AbilityProgessBar* getBar(int tag) const;

protected:
    VersatileWindowLayer() = default;

private:
    void setBarValue(int tag, float seconds);

    int currentCode = 0;
    frost::ui::ListView* listView = nullptr;  // in the container
    bool listening = false;
};
