#pragma once
// The level-up window (window 10): one character's four abilities at its
// level and at the next, the two levels, and the button that buys the next
// level with gold. Its data is a byte array holding the character code.
//
// Design points on the 768 x 480 screen (the 472 x 356 container's
// lower-left corner is at (153, 42)):
//   level-up (buy) button  (389, 88)
//   close button           (588, 361)
#include "frost/ui/Text.h"
#include "ui/BaseWindowLayer.h"

class AbilityProgessBar;
class LevelUpButton;

class LevelUpWindowLayer : public BaseWindowLayer {
public:
    enum enChildTag {
        CurrentMagnetTag = 10,  // 10-13 the current level, top to bottom
        NextMagnetTag = 14,     // 14-17 the next level
        IllustTag = 18,
        CurrentLevelTag = 19,
        NextLevelTag = 20,
        LevelMarkTag = 21,
        ArrowTag = 22,
        LevelUpButtonTag = 27,
    };
    static constexpr frost::Size CONTAINER_SIZE{472, 356};
    static constexpr frost::Vec2 CONTAINER_ORIGIN{153, 42};
    static constexpr frost::Vec2 LEVEL_UP_BUTTON_ON_SCREEN{389, 88};
    static constexpr frost::Vec2 CLOSE_BUTTON_ON_SCREEN{588, 361};
    static constexpr int MAX_LEVEL = 10;

    static LevelUpWindowLayer* create();

    bool init() override;
    // A byte array with the character code (read with readInt).
    void setData(void* data) override;

    void createWindow() override;
    void createTopBar() {}
    void createCurrentAbility();
    void createNextAbility();
    void createLevelInfo();
    void createBottomBar();

    void updateUI();
    // Buys one level with gold; at the last level the window closes.
    void levelUp();
    bool checkLevelUp() const { return true; }
    void levelUpButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);

    void setCurrentAbility(float magnet, float fly, float strong, float cloud);
    void setNextAbility(float magnet, float fly, float strong, float cloud);
    void setCurrentLevelLabel(int level);
    void setNextLevelLabel(int level);
    void setCoin(int gold);

    int getCharacterCode() const { return characterCode; }
    AbilityProgessBar* getBar(int tag) const;
    LevelUpButton* getLevelUpButton() const;

protected:
    LevelUpWindowLayer() = default;

private:
    void createColumn(int firstTag, float x);
    void setColumn(int firstTag, float magnet, float fly, float strong, float cloud);

    int characterCode = 0;
};
