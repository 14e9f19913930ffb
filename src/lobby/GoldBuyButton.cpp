#include "lobby/GoldBuyButton.h"

#include "frost/ui/Text.h"
#include "lobby/WindowPictures.h"
#include "ui/FLStringUtils.h"
#include "ui/NodeUtils.h"

namespace {
constexpr const char* NORMAL = "u_shop_btn_buy_nomal.png";
constexpr const char* SELECTED = "u_shop_btn_buy_selected.png";
constexpr const char* DISABLED = "u_shop_btn_buy_disalble.png";
constexpr const char* GEM_ICON = "u_main_img_jem.png";
// The icon sits left of the middle and the price starts just right of it,
// so a price of one to three digits reads centred on the button.
constexpr float ICON_X = 38;
constexpr float PRICE_X = 58;
constexpr int LEFT = 0;
constexpr int CENTRE = 1;
}  // namespace

GoldBuyButton* GoldBuyButton::create() {
    auto* button = new GoldBuyButton();
    if (button->init(NORMAL, SELECTED, DISABLED, frost::ui::ImageSource::FRAME) && button->initPriceTag())
        return frost::autoreleased(button);
    delete button;
    return nullptr;
}

bool GoldBuyButton::initPriceTag() {
    const float middle = contentSize().height / 2;
    gemIcon = nsWindowPictures::addFrame(this, GEM_ICON, {ICON_X, middle}, LABEL_Z);
    if (gemIcon) gemIcon->setTag(GemIconTag);
    priceLabel = NodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_20x20_a, LEFT, CENTRE, 0);
    if (!priceLabel) return true;  // a button without its price still buys
    priceLabel->setPosition(PRICE_X, middle);
    addChild(priceLabel, LABEL_Z, PriceTag);
    setDiamond(0);
    return true;
}

void GoldBuyButton::setDiamond(int gems) {
    diamond = gems;
    if (priceLabel) priceLabel->setText(FLStringUtils::toCommaString(static_cast<uint64_t>(gems < 0 ? 0 : gems)));
}
