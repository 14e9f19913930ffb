/*
 * Makes a buy button that carries two prices, gold and gems, in the same place and shows at most
 * one. initButton() creates both pairs up front, and setMode() only switches their visibility.
 * setCoin() and setDiamond() write their numbers whatever the mode, so a price may be set while
 * its pair is hidden. An icon or label that could not be created stays null and is skipped.
 */
#include "lobby/CharacterBuyButton.h"

#include "engine/KWStringUtils.h"
#include "frost/render/Sprite.h"
#include "ui/NodeUtils.h"

namespace {
constexpr const char* NORMAL = "u_shop_btn_buy_nomal.png";
constexpr const char* SELECTED = "u_shop_btn_buy_selected.png";
constexpr const char* DISABLED = "u_shop_btn_buy_disalble.png";
constexpr const char* GOLD_ICON = "u_main_img_gold.png";
constexpr const char* GEM_ICON = "u_main_img_jem.png";

// Inside the 130 x 44 button (points): the icon at the left, the price
// right of it.
constexpr frost::Vec2 ICON_AT{26, 23};
constexpr frost::Vec2 PRICE_AT{46, 23};  // left edge, middle
constexpr float PRICE_KERNING = -3;

frost::ui::BitmapText* priceLabel() {
    frost::ui::BitmapText* label =
        NodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_18x18_a, 0, 1, PRICE_KERNING);
    if (label) label->setPosition(PRICE_AT);
    return label;
}

frost::Sprite* icon(const char* frame) {
    frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(frame);
    frost::Sprite* sprite = picture ? frost::Sprite::createFromFrame(picture) : nullptr;
    if (sprite) sprite->setPosition(ICON_AT);
    return sprite;
}
}  // namespace

CharacterBuyButton* CharacterBuyButton::create() {
    auto* button = new CharacterBuyButton();
    if (button->initButton()) return frost::autoreleased(button);
    delete button;
    return nullptr;
}

bool CharacterBuyButton::initButton() {
    if (!KWButton::init(NORMAL, SELECTED, DISABLED, frost::ui::ImageSource::FRAME)) return false;
    goldIcon = icon(GOLD_ICON);
    gemIcon = icon(GEM_ICON);
    goldLabel = priceLabel();
    gemLabel = priceLabel();
    // The labels are cast because the braced list needs one common type, and the icons are already
    // plain nodes.
    for (frost::Node* part : {goldIcon, gemIcon, static_cast<frost::Node*>(goldLabel), static_cast<frost::Node*>(gemLabel)})
        if (part) addInternalChild(part, PRICE_Z);
    // Until this call both pairs lie on top of each other, so it has to follow their creation.
    setMode(ModeGold);
    return true;
}

void CharacterBuyButton::setMode(int mode) {
    // Without this test an unknown mode would match neither pair and hide both prices.
    if (mode != ModeGold && mode != ModeGem && mode != ModeNotForSale) return;
    const bool gold = mode == ModeGold;
    const bool gem = mode == ModeGem;
    if (goldIcon) goldIcon->setVisible(gold);
    if (goldLabel) goldLabel->setVisible(gold);
    if (gemIcon) gemIcon->setVisible(gem);
    if (gemLabel) gemLabel->setVisible(gem);
}

void CharacterBuyButton::setCoin(int gold) {
    if (goldLabel) goldLabel->setText(nsKWEngine::KWStringUtils::FormatWithCommas(gold));
}

void CharacterBuyButton::setDiamond(int gems) {
    if (gemLabel) gemLabel->setText(nsKWEngine::KWStringUtils::FormatWithCommas(gems));
}
