/*
 * Builds the buy button in two layers: the base button's own pictures, then a caption, a gold icon
 * and a cost label added above them as internal children. create() returns null when the base
 * button fails to initialise, while a missing caption, icon or label is simply left out. The price
 * is filled in later through setCoin().
 */
#include "lobby/LevelUpButton.h"

#include "engine/KWStringUtils.h"
#include "frost/render/Sprite.h"
#include "ui/NodeUtils.h"

namespace {
constexpr const char* NORMAL = "u_levelup_btn_levelup_normal.png";
constexpr const char* SELECTED = "u_levelup_btn_levelup_selected.png";
constexpr const char* DISABLED = "u_levelup_btn_levelup_disalble.png";
constexpr const char* GOLD_ICON = "u_shop_img_cache_gold.png";
constexpr const char* CAPTION = "u_levelup_img_levelup.png";

// Inside the 200 x 60 button (points): the caption above, the cost below.
constexpr frost::Vec2 CAPTION_AT{100, 40};
constexpr float CAPTION_SCALE = 0.8f;
constexpr frost::Vec2 ICON_AT{74, 18};
constexpr frost::Vec2 COST_AT{92, 18};  // left edge, middle
constexpr float COST_KERNING = -3;

// Gives null when the frame is not found, so callers test the result before they scale or add it.
frost::Sprite* picture(const char* frame, const frost::Vec2& at) {
    frost::SpriteFrame* found = NodeUtils::initSpriteFrameWithName(frame);
    frost::Sprite* sprite = found ? frost::Sprite::createFromFrame(found) : nullptr;
    if (sprite) sprite->setPosition(at);
    return sprite;
}
}  // namespace

LevelUpButton* LevelUpButton::create() {
    auto* button = new LevelUpButton();
    // Only an initialised button is handed to autorelease; a failed one is deleted here.
    if (button->initButton()) return frost::autoreleased(button);
    delete button;
    return nullptr;
}

bool LevelUpButton::initButton() {
    if (!KWButton::init(NORMAL, SELECTED, DISABLED, frost::ui::ImageSource::FRAME)) return false;
    if (frost::Sprite* caption = picture(CAPTION, CAPTION_AT)) {
        caption->setScale(CAPTION_SCALE);
        addInternalChild(caption, PARTS_Z);
    }
    if (frost::Sprite* icon = picture(GOLD_ICON, ICON_AT)) {
        icon->setScale(0.8f);
        addInternalChild(icon, PARTS_Z);
    }
    costLabel = NodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_18x18_a, 0, 1, COST_KERNING);
    if (costLabel) {
        costLabel->setPosition(COST_AT);
        addInternalChild(costLabel, PARTS_Z);
    }
    return true;
}

// Does nothing when initButton() could not create the label.
void LevelUpButton::setCoin(int gold) {
    if (costLabel) costLabel->setText(nsKWEngine::KWStringUtils::FormatWithCommas(gold));
}
