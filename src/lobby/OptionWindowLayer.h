#pragma once
// Window 12, the options: a music switch and a sound-effect switch. A tap
// turns the setting over, shows it on the switch, saves the application
// file and sets the volume at once. The close button and the back key
// close the window.
#include "ui/BaseWindowLayer.h"

class AppData;
class KWButton;
class SoundManager;

class OptionWindowLayer : public BaseWindowLayer {
public:
    enum enTag { BgmLabelTag = 11, SoundLabelTag = 12, BgmSwitchTag = 13, EffectSwitchTag = 14, TitleShadowTag = 15,
                 TitleTag = 16 };
    // The window's place on the screen (design points).
    static constexpr frost::Rect WINDOW_RECT{151, 124, 472, 206};
    static constexpr float MUSIC_ON_VOLUME = 0.5f;
    static constexpr float EFFECT_ON_VOLUME = 1.0f;

    static OptionWindowLayer* create();

    bool init() override;
    // Border, title line, close button, title, the two labels and switches.
    void createWindow() override;
    // Both switches show their setting.
    void updateUI();
    void swapBgm(bool on);
    void swapEffect(bool on);

    void bgmButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void effectButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);

protected:
    OptionWindowLayer() = default;

private:
    static AppData* appData();
    void swapSwitch(int tag, bool on);
    // Turns one setting over, shows it, saves the application file and sets
    // its volume (onVolume when on, silent when off).
    void toggleOption(bool AppData::*flag, int switchTag, void (SoundManager::*setVolume)(float), float onVolume);
    KWButton* createSwitch(int tag, void (OptionWindowLayer::*handler)(frost::Object*, frost::ui::TouchEventType));
    void layoutSwitchRow();
};
