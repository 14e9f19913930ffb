#pragma once
// Layer 4 of the lobby: the selected character's panel - its animated
// illustration on a frame, its name picture and upgrade level - and the
// column of buttons beside it: the character window (9), the pet button
// (coming soon, disabled) and the shop (16, gold page).
//
// The panel follows the player's choice ("onUserCharacterSelect") and the
// upgrades ("onUserCharacterLevelUp").
#include <string>

#include "frost/base/Geometry.h"
#include "frost/ui/UiTypes.h"
#include "shell/BaseLayer.h"

namespace nsKWEngine {
class KWEvent;
}
class KWButton;

class LobbyUserLayer : public BaseLayer {
public:
    enum enTag {
        BackgroundTag = 1,
        CharacterFrameTag = 2,
        IllustTag = 3,
        NameTag = 4,
        LevelMarkTag = 5,
        LevelLabelTag = 6,
        ButtonBarTag = 7,
        CharacterButtonTag = 8,
        PetButtonTag = 9,
        ShopButtonTag = 10,
        RankButtonTag = 11,
    };
    // The panel's rectangle in design points.
    static constexpr frost::Rect PANEL{420, 110, 328, 298};
    // From the panel's top-left corner (points, y up).
    static constexpr frost::Vec2 ILLUST_OFFSET{92, -128};
    static constexpr frost::Vec2 NAME_OFFSET{142, -262};
    // The illustrations are drawn for the character window's large cards.
    static constexpr float ILLUST_SCALE = 0.8f;
    static constexpr int FIRST_ILLUST = 22;

    static LobbyUserLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void addEventListener();
    void removeEventListener();

    // Shows the character of that id; an id the table lacks changes nothing.
    void changeUserCharacter(int characterCode);
    void userCharacterSelectHandler(nsKWEngine::KWEvent* event);
    void userCharacterLevelUpHandler(nsKWEngine::KWEvent* event);
    void appSceneLoadingCompleteHandler(nsKWEngine::KWEvent* /*event*/) {}
    // The selected character.
    void updateUI();

    void createIllust(int illustTag);
    void createIllustName(const std::string& frameName);
    void updateLevel(int level);

    void characterButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void shopButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void petButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType /*type*/) {}
    void rankButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType /*type*/) {}
    // The rank button the lobby keeps for later; built, never added.
    KWButton* createRankButton();

    // The character shown (0 before any).
    int getShownCharacter() const { return shownCharacter; }

private:
    void createUserBG();
    void createButtons();
    KWButton* addButton(const char* stem, int tag, const frost::Vec2& centre);
    frost::Vec2 fromTopLeft(const frost::Vec2& offset) const;

    int shownCharacter = 0;
    bool listening = false;
};
