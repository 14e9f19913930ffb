/*
 * Builds a gold pack's card, keeps its texts and layout in step with the pack, and runs the
 * purchase. Children are looked up by tag whenever they are needed, so each lookup copes with a
 * child that could not be created. A tap on the card only reports to the listener; the look
 * changes when selected() or unselected() is called. A tap on the buy button checks the gems, asks
 * for confirmation, and the yes answer leads to the static buyItem, which checks again before it
 * changes any balance.
 */
#include "lobby/GoldListViewItem.h"

#include "data/LanguageTable.h"
#include "data/QuestTable.h"
#include "data/UserData.h"
#include "engine/Logger.h"
#include "frost/render/Sprite.h"
#include "frost/ui/Text.h"
#include "lobby/GoldBuyButton.h"
#include "lobby/WindowPictures.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "ui/FLStringUtils.h"
#include "ui/KWButton.h"
#include "ui/MessageBoxData.h"
#include "ui/NodeUtils.h"

namespace {
constexpr const char* TAG = "GoldListViewItem";
constexpr const char* BOX_NORMAL = "u_shop_img_box_gold_normal.png";
constexpr const char* BOX_SELECTED = "u_shop_img_box_gold_selected.png";
constexpr const char* PRODUCT = "u_shop_img_product_gold_00.png";
constexpr const char* MULTIPLICATION = "u_shop_img_multiplication.png";
constexpr const char* TOUCH_AREA = "u_img_alpha.png";
constexpr int CONFIRM_TEXT = 100006;
// There is no table text for it; the notice is the game's own.
constexpr const char* NOT_ENOUGH_GEMS = "Not enough gems.";

constexpr float PRODUCT_Y = 158;
constexpr float AMOUNT_Y = 84;
constexpr float BUY_Y = 36;
// The sign's middle sits this far left of the amount's left edge.
constexpr float SIGN_TO_AMOUNT = 20;
constexpr int LEFT = 0;
constexpr int CENTRE = 1;

UserData* userData() {
    const auto* app = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    return app ? app->getUserData() : nullptr;
}

// A negative price counts as zero; cast directly, -1 would become 4294967295 and no balance would
// cover it.
uint32_t price(const GoldListViewItem::Item& item) { return static_cast<uint32_t>(item.diamond < 0 ? 0 : item.diamond); }
}  // namespace

GoldListViewItem* GoldListViewItem::create(const Item& item) {
    auto* card = new GoldListViewItem();
    if (card->initWithItem(item)) return frost::autoreleased(card);
    delete card;
    return nullptr;
}

bool GoldListViewItem::initWithItem(const Item& value) {
    if (!Layout::init()) return false;
    // Stored before the children are built, because createChildren reads the pack for its log line
    // and for the first setItem.
    item = value;
    setContentSize(CARD_SIZE);
    createChildren();
    return true;
}

void GoldListViewItem::createChildren() {
    const frost::Vec2 middle{CARD_SIZE.width / 2, CARD_SIZE.height / 2};
    nsWindowPictures::addFrame(this, BOX_NORMAL, middle, BackgroundTag);
    if (frost::Sprite* product = nsWindowPictures::addFrame(this, PRODUCT, {middle.x, PRODUCT_Y}, ProductTag))
        product->setScale(PRODUCT_SCALE);
    nsWindowPictures::addFrame(this, MULTIPLICATION, {middle.x, AMOUNT_Y}, MultiplicationTag);
    if (frost::ui::BitmapText* amount =
            NodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_20x20_a, LEFT, CENTRE, 0))
        addChild(amount, AmountTag, AmountTag);

    if (KWButton* area = KWButton::create(TOUCH_AREA, TOUCH_AREA, TOUCH_AREA, frost::ui::ImageSource::FRAME)) {
        area->setNineSlice(true);
        area->setContentSize(CARD_SIZE);
        area->setPosition(middle);
        // The handler holds a bare pointer to the card, so the button must not outlive it.
        area->setTouchHandler(
            [this](frost::Object* sender, frost::ui::TouchEventType type) { touchAreaEvent(sender, type); });
        // The tag doubles as the drawing order: the touch area (5) lies above the amount (4) and
        // below the buy button (6), so renumbering the tags also restacks the card.
        addChild(area, TouchAreaTag, TouchAreaTag);
    }
    if (GoldBuyButton* buy = GoldBuyButton::create()) {
        buy->setPosition(middle.x, BUY_Y);
        buy->setTouchHandler(
            [this](frost::Object* sender, frost::ui::TouchEventType type) { buyButtonTouchEvent(sender, type); });
        addChild(buy, BuyButtonTag, BuyButtonTag);
    } else {
        nsKWEngine::Logger::getInstance()->w(TAG, "gold pack %d without its buy button", item.gold);
    }
    // Comes last because it finds the amount and the buy button by tag and fills them in. Passing
    // the card's own item is harmless: the assignment copies it onto itself.
    setItem(item);
}

void GoldListViewItem::setItem(const Item& value) {
    item = value;
    if (auto* amount = dynamic_cast<frost::ui::BitmapText*>(childByTag(AmountTag)))
        amount->setText(FLStringUtils::toCommaString(static_cast<uint64_t>(item.gold < 0 ? 0 : item.gold)));
    if (GoldBuyButton* buy = getBuyButton()) buy->setDiamond(item.diamond);
    // Has to follow the new text, since the layout is computed from the amount's current width.
    layoutAmount();
}

void GoldListViewItem::layoutAmount() {
    // The sign and the amount read as one group, centred on the card.
    frost::Node* amount = childByTag(AmountTag);
    frost::Node* sign = childByTag(MultiplicationTag);
    if (!amount) return;
    const float signWidth = sign ? SIGN_TO_AMOUNT + sign->contentSize().width / 2 : 0;
    // With an amount 80 wide and a sign 24 wide, signWidth is 20 + 12 = 32 and left is (182 - 80 -
    // 32) / 2 + 32 = 67. The sign's middle lands at 47, so the group runs from 35 to 147 with 35
    // free on both sides. Without a sign the amount alone is centred.
    const float left = (CARD_SIZE.width - amount->contentSize().width - signWidth) / 2 + signWidth;
    amount->setPosition(left, AMOUNT_Y);
    if (sign) sign->setPosition(left - SIGN_TO_AMOUNT, AMOUNT_Y);
}

GoldBuyButton* GoldListViewItem::getBuyButton() const {
    return dynamic_cast<GoldBuyButton*>(childByTag(BuyButtonTag));
}

void GoldListViewItem::setBackground(bool isSelected) {
    auto* background = dynamic_cast<frost::Sprite*>(childByTag(BackgroundTag));
    frost::SpriteFrame* frame = NodeUtils::initSpriteFrameWithName(isSelected ? BOX_SELECTED : BOX_NORMAL);
    // If the frame is not found the old picture stays, although selectedFlag has already changed.
    if (background && frame) background->setFrame(frame);
}

void GoldListViewItem::selected() {
    selectedFlag = true;
    setBackground(true);
}

void GoldListViewItem::unselected() {
    selectedFlag = false;
    setBackground(false);
}

void GoldListViewItem::touchAreaEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    // Only a completed tap counts, and a card already selected ignores it, so the listener is not
    // called again for the same choice.
    if (type != frost::ui::TouchEventType::ENDED || selectedFlag) return;
    setScale(1.0f);
    // The flag is not set here; the listener gets the card and decides whether to call selected().
    // An empty listener must be skipped, as calling an empty std::function throws.
    if (onSelected) onSelected(this);
}

void GoldListViewItem::buyButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED) return;
    const UserData* user = userData();
    if (!user) return;
    // This check only chooses between the notice and the confirmation; nothing is paid or reserved
    // yet, which is why buyItem repeats it once the player has answered.
    if (!user->checkDiamond(price(item))) {
        openMessageBox(NOT_ENOUGH_GEMS, {stMessageButton(MessageButtonOk)});
        return;
    }
    std::string text = LanguageTable::getInstance()->getLanguageString(CONFIRM_TEXT, "KR");
    text = QuestTable::diamondToString(QuestTable::coinToString(text, item.gold), item.diamond);
    // The pack goes by value: the answer needs nothing of this card.
    const Item pack = item;
    openMessageBox(text, {stMessageButton(MessageButtonNo),
                          stMessageButton(MessageButtonYes, [pack] { GoldListViewItem::buyItem(pack); })});
}

bool GoldListViewItem::buyItem() { return buyItem(item); }

bool GoldListViewItem::buyItem(const Item& pack) {
    UserData* user = userData();
    // Every refusal happens before the first change, so a false result leaves both balances as
    // they were. A pack without gold is refused too, whatever its price.
    if (!user || pack.gold <= 0 || !user->checkDiamond(price(pack))) {
        nsKWEngine::Logger::getInstance()->i(TAG, "gold pack %d not bought: not enough gems", pack.gold);
        return false;
    }
    // The gems paid and the gold granted reach the disk in one save.
    UserData::SaveBatch batch(*user);
    // Both changes must stay inside the batch's scope, which lasts until the return.
    user->addGold(pack.gold);
    user->addDiamond(-pack.diamond);
    return true;
}
