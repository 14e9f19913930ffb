/*
 * Shows two switches, music and sound effects, that mirror two flags in the application data.
 * init() builds the window once, lays the row out and then sets the pictures from the flags. A
 * finished tap goes through toggleOption(), which changes the flag, the picture, the saved file
 * and the volume together. The flags are the only record of the state; the window keeps no copy of
 * its own.
 */
#include "lobby/OptionWindowLayer.h"

#include <array>

#include "data/StorageManager.h"
#include "engine/Logger.h"
#include "lobby/WindowPictures.h"
#include "resource/SoundManager.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "ui/KWButton.h"

namespace {
constexpr const char* TAG = "OptionWindowLayer";
constexpr const char* TITLE = "u_option_img_title.png";
constexpr const char* BGM_LABEL = "u_option_img_bgm.png";
constexpr const char* SOUND_LABEL = "u_option_img_sound.png";
// The order is normal, selected, disabled, as KWButton::create() and setImages() are given them;
// OFF_PICTURES has to keep the same order.
constexpr std::array<const char*, 3> ON_PICTURES{"u_option_btn_on_normal.png", "u_option_btn_on_selected.png",
                                                 "u_option_btn_on_disalble.png"};
constexpr std::array<const char*, 3> OFF_PICTURES{"u_option_btn_off_normal.png", "u_option_btn_off_selected.png",
                                                  "u_option_btn_off_disalble.png"};
// Title line 73 points under the top, the title centred above it, the
// switches in one row in the space below it.
constexpr float TITLE_LINE_BELOW_TOP = 73;
constexpr float TITLE_BELOW_TOP = 38;
constexpr float ROW_Y = 66;
constexpr float LABEL_GAP = 12;   // between a label and its switch
constexpr float GROUP_GAP = 36;   // between the music and the sound pair
constexpr float ROW_MARGIN = 26;  // kept free at both ends of the row
}  // namespace

OptionWindowLayer* OptionWindowLayer::create() {
    auto* window = new OptionWindowLayer();
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

bool OptionWindowLayer::init() {
    if (!BaseWindowLayer::init()) return false;
    // The size has to be set before createWindow(), which reads it back to place the title and to
    // centre the switch row.
    container->setContentSize(WINDOW_RECT.size);
    container->setPosition(WINDOW_RECT.midX(), WINDOW_RECT.midY());
    createWindow();
    // Both switches are created with the ON pictures, so this call is what makes them show the
    // stored settings.
    updateUI();
    return true;
}

void OptionWindowLayer::createWindow() {
    createBorder();
    createTitleLine();
    createCloseXButton();
    nsWindowPictures::moveTitleLine(container, TITLE_LINE_BELOW_TOP);
    const frost::Size size = container->contentSize();
    nsWindowPictures::addTitle(container, TITLE, {size.width / 2, size.height - TITLE_BELOW_TOP}, TitleTag,
                               TitleShadowTag);
    // The x of 0 is only provisional for both labels; layoutSwitchRow() sets the real one once all
    // four pieces exist.
    nsWindowPictures::addFrame(container, BGM_LABEL, {0, ROW_Y}, BgmLabelTag);
    nsWindowPictures::addFrame(container, SOUND_LABEL, {0, ROW_Y}, SoundLabelTag);
    createSwitch(BgmSwitchTag, &OptionWindowLayer::bgmButtonTouchEvent);
    createSwitch(EffectSwitchTag, &OptionWindowLayer::effectButtonTouchEvent);
    layoutSwitchRow();
}

// Returns null when the button cannot be made. The window still opens then, since
// layoutSwitchRow() and swapSwitch() both look the switch up by tag and skip a missing one.
KWButton* OptionWindowLayer::createSwitch(int tag,
                                          void (OptionWindowLayer::*handler)(frost::Object*,
                                                                              frost::ui::TouchEventType)) {
    KWButton* button = KWButton::create(ON_PICTURES[0], ON_PICTURES[1], ON_PICTURES[2], frost::ui::ImageSource::FRAME);
    if (!button) {
        nsKWEngine::Logger::getInstance()->w(TAG, "switch %d left out: no pictures", tag);
        return nullptr;
    }
    button->setTouchHandler(
        [this, handler](frost::Object* sender, frost::ui::TouchEventType type) { (this->*handler)(sender, type); });
    container->addChild(button, tag, tag);
    return button;
}

void OptionWindowLayer::layoutSwitchRow() {
    // label, switch, gap, label, switch: centred, and shrunk together when
    // the pictures are wider than the window allows.
    const std::array<int, 4> order{BgmLabelTag, BgmSwitchTag, SoundLabelTag, EffectSwitchTag};
    // The first pass only measures, because the common scale and the starting x depend on the sum
    // of all widths. A missing piece counts as 0 wide, though its gap stays in the row.
    std::array<float, 4> widths{};
    float pictures = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const frost::Node* node = container->childByTag(order[i]);
        widths[i] = node ? node->contentSize().width : 0;
        pictures += widths[i];
    }
    const float gaps = LABEL_GAP * 2 + GROUP_GAP;
    // With a window 472 wide the gaps take 60 and the margins 52, which leaves 360 for the
    // pictures. Pictures 400 wide together are scaled by 0.9, and the row starts at (472 - 360 -
    // 60) / 2 = 26, exactly the margin.
    const float room = container->contentSize().width - 2 * ROW_MARGIN - gaps;
    // Only the pictures shrink, never the gaps. The test for more than 0 keeps the division
    // defined if the room were negative and no picture existed.
    const float scale = pictures > room && pictures > 0 ? room / pictures : 1.0f;
    float x = (container->contentSize().width - pictures * scale - gaps) / 2;
    for (size_t i = 0; i < order.size(); ++i) {
        const float width = widths[i] * scale;
        if (frost::Node* node = container->childByTag(order[i])) {
            node->setScale(scale);
            node->setPosition(x + width / 2, ROW_Y);
        }
        // Index 1 is the music switch, so the wide gap follows it and separates the two pairs. The
        // gap added after the last piece is not used.
        x += width + (i == 1 ? GROUP_GAP : LABEL_GAP);
    }
}

AppData* OptionWindowLayer::appData() { return dynamic_cast<AppData*>(AppManager::getInstance()->getAppData()); }

void OptionWindowLayer::updateUI() {
    // Without application data both switches show on; toggleOption() then refuses to change them.
    const AppData* app = appData();
    swapBgm(app ? app->bgmOn : true);
    swapEffect(app ? app->effectOn : true);
}

void OptionWindowLayer::swapSwitch(int tag, bool on) {
    auto* button = dynamic_cast<KWButton*>(container->childByTag(tag));
    if (!button) return;
    const auto& pictures = on ? ON_PICTURES : OFF_PICTURES;
    button->setImages(pictures[0], pictures[1], pictures[2], frost::ui::ImageSource::FRAME);
}

void OptionWindowLayer::swapBgm(bool on) { swapSwitch(BgmSwitchTag, on); }

void OptionWindowLayer::swapEffect(bool on) { swapSwitch(EffectSwitchTag, on); }

void OptionWindowLayer::bgmButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    // Only a touch that ends on the button counts, so one tap toggles once, and a window already
    // closing no longer changes settings.
    if (type != frost::ui::TouchEventType::ENDED || isClosing()) return;
    toggleOption(&AppData::bgmOn, BgmSwitchTag, &SoundManager::setBackgroundMusicVolume, MUSIC_ON_VOLUME);
}

void OptionWindowLayer::effectButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED || isClosing()) return;
    toggleOption(&AppData::effectOn, EffectSwitchTag, &SoundManager::setEffectVolume, EFFECT_ON_VOLUME);
}

// The flag and the volume setter come in as member pointers, so both switches share one sequence.
// For music, turning on sets 0.5; for effects it sets 1.0; turning off sets 0 for either.
void OptionWindowLayer::toggleOption(bool AppData::*flag, int switchTag, void (SoundManager::*setVolume)(float),
                                     float onVolume) {
    AppData* app = appData();
    if (!app) {
        nsKWEngine::Logger::getInstance()->w(TAG, "no application data: switch %d stays as it is", switchTag);
        return;
    }
    const bool on = !(app->*flag);
    // The flag is written before the save below, which would otherwise store the old setting.
    app->*flag = on;
    swapSwitch(switchTag, on);
    // Saved at once: the setting holds even if the game is closed now.
    StorageManager::getInstance()->saveAppData();
    (SoundManager::getInstance()->*setVolume)(on ? onVolume : 0.0f);
}
