/*
 * Builds the pre-run shop window from fixed positions and one table of boosters, and turns taps
 * into a purchase or a change of scene. The parts are built first, then the owned counts are read,
 * and the first tab is selected last; a selection goes from the menu's callback to setItem, which
 * rewrites name, price and description. The parts are not kept in members: later calls find them
 * in the container by tag and check the type, so a part that could not be made is passed over. A
 * purchase takes its booster from the selected tab and ends by reading the counts again.
 */
#include "game/ReadyWindowLayer.h"

#include <algorithm>
#include <array>

#include "data/UniqueCode.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWUtils.h"
#include "engine/Logger.h"
#include "frost/render/Sprite.h"
#include "game/RunWindowParts.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "shell/SceneIds.h"
#include "shell/SceneManager.h"
#include "ui/KWButton.h"
#include "ui/KWTabButton.h"
#include "ui/KWTabMenu.h"
#include "ui/NodeUtils.h"
#include "ui/ResourceTag.h"

using namespace nsRunWindowParts;

namespace {
constexpr const char* TAG = "ReadyWindowLayer";

// One row ties an item code to its tab, name picture and description text id. Both the code and
// the tab serve as search keys and the first match wins, so each has to stay unique in BOOSTERS.
struct stBooster {
    int code;
    int tab;
    const char* namePicture;
    int descriptionText;
    // The three pictures in the order the tab button takes them.
    std::array<const char*, 3> tabPictures;
};
// The shield tab passes its normal and selected pictures the other way
// round from the two other tabs, so it shows differently while selected.
constexpr std::array<stBooster, 3> BOOSTERS{{
    {nsUniqueCode::RewardStartDash, 0, "u_ready_img_name_startdash.png", 40000,
     {"u_ready_btn_item_startdash_disalble.png", "u_ready_btn_item_startdash_selected.png",
      "u_ready_btn_item_startdash_nomal.png"}},
    {nsUniqueCode::RewardLastSpurt, 1, "u_ready_img_name_lastspurt.png", 40001,
     {"u_ready_btn_item_lastspurt_disalble.png", "u_ready_btn_item_lastspurt_selected.png",
      "u_ready_btn_item_lastspurt_nomal.png"}},
    {nsUniqueCode::RewardShield, 2, "u_ready_img_name_shild.png", 40002,
     {"u_ready_btn_item_shild_disalble.png", "u_ready_btn_item_shild_nomal.png",
      "u_ready_btn_item_shild_selected.png"}},
}};
// Prices by code - 5003: shield, last spurt, potion (free), start dash.
constexpr std::array<int, 4> PRICES{700, 300, 0, 400};

constexpr const char* TITLE = "u_ready_img_title.png";
constexpr const char* INFO_BOX = "u_ready_img_infobox.png";
constexpr const char* EMPTY_SLOT = "u_ready_btn_item_emptybox_nomal.png";
constexpr const char* START[3] = {"u_ready_btn_start_normal.png", "u_ready_btn_start_selected.png",
                                  "u_ready_btn_start_disalble.png"};
constexpr const char* BUY[3] = {"u_ready_btn_buy_nomal.png", "u_ready_btn_buy_selected.png",
                                "u_ready_btn_buy_disalble.png"};
constexpr frost::Vec2 TITLE_AT{101, 230};
// Three points to the right of the title and three below it: 101 + 3 = 104 and 230 - 3 = 227. Move
// the two positions together.
constexpr frost::Vec2 TITLE_SHADOW_AT{104, 227};
constexpr int TITLE_SHADOW_OPACITY = 128;
constexpr frost::Vec2 START_AT{106, 17};
constexpr int START_SOUND = 3;  // "sound/btn_02.wav"
constexpr frost::Vec2 TABS_AT{18, 209};  // lower-left corner; the tabs hang over the slots
constexpr float TAB_GAP = 3;
constexpr frost::Vec2 INFO_BOX_AT{15, 74};
// The slots stand 62 points apart, so the fifth begins at 22 + 4 * 62 = 270. There are more slots
// than boosters; the rest stay empty.
constexpr std::array<frost::Vec2, 5> SLOTS_AT{{{22, 153}, {84, 153}, {146, 153}, {208, 153}, {270, 153}}};
constexpr frost::Vec2 NAME_AT{23, 125};
constexpr frost::Vec2 BUY_AT{238, 82};
constexpr float PRICE_FROM_RIGHT = 96;
constexpr float PRICE_BELOW_MIDDLE = 20;
constexpr float DESCRIPTION_FROM_LEFT = 10;
constexpr float DESCRIPTION_BELOW_TOP = 93;
constexpr float DESCRIPTION_FONT_SIZE = 18;
// Dark on the light info box, in the blue of the window's frame.
constexpr frost::Rgba8 DESCRIPTION_COLOUR{32, 56, 104, 255};
// Room kept between the description and the box's edge or the price.
constexpr float DESCRIPTION_MARGIN = 4;
constexpr float PRICE_KERNING = -2;

// The shop reads its page through the pointer while it is built.
int shopGoldPage = ReadyWindowLayer::SHOP_GOLD_PAGE;

// Null for a code outside the table. The pointer leads into constant storage, so it stays valid
// and is not the caller's to delete.
const stBooster* boosterOfCode(int code) {
    for (const stBooster& booster : BOOSTERS)
        if (booster.code == code) return &booster;
    return nullptr;
}

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }
}  // namespace

ReadyWindowLayer* ReadyWindowLayer::create() {
    auto* window = new ReadyWindowLayer();
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

// The table is read by distance from the shield's code, so the codes must follow one another in
// the order of PRICES. With 5003 as the shield, 5006 gives index 3 and 400 gold, while 5007 gives
// index 4 and falls out with 0.
int ReadyWindowLayer::getItemPrice(int code) {
    const int index = code - nsUniqueCode::RewardShield;
    if (index < 0 || index >= static_cast<int>(PRICES.size())) return 0;
    return PRICES[static_cast<size_t>(index)];
}

// Callers take 0 as "no booster", so no row of the table may use 0 as its code.
int ReadyWindowLayer::tabToCode(int tab) {
    for (const stBooster& booster : BOOSTERS)
        if (booster.tab == tab) return booster.code;
    return 0;
}

bool ReadyWindowLayer::init() {
    if (!BaseWindowLayer::init()) return false;
    container->setContentSize(WINDOW_RECT.size);
    container->setPosition(WINDOW_RECT.midX(), WINDOW_RECT.midY());
    createWindow();
    createBoosterTabs();
    // Has to come before the first selection: setItem writes into the price and description made
    // here and does nothing to parts it cannot find.
    createInfoBox();
    updateUI();
    // Shows the start dash first.
    if (KWTabMenu* tabs = getTabMenu()) tabs->setSelectIndex(0);
    return true;
}

void ReadyWindowLayer::createWindow() {
    createBorder2();
    createCloseXButton();
    // The shadow is the title's own picture, tinted black and made translucent. Its lower tag, 9
    // against 10, is also its z-order and keeps it behind the title.
    if (frost::Sprite* shadow = addFrameAt(container, TITLE, TITLE_SHADOW_AT, TitleShadowTag)) {
        shadow->setColor(frost::Rgb8::BLACK);
        shadow->setOpacity(TITLE_SHADOW_OPACITY);
    }
    addFrameAt(container, TITLE, TITLE_AT, TitleTag);
    if (KWButton* start = addButtonAt(container, START, frost::ui::ImageSource::FRAME, START_AT, StartButtonTag,
                                      [this](frost::Object* sender, frost::ui::TouchEventType type) {
                                          startButtonTouchEvent(sender, type);
                                      }))
        start->setSoundTag(START_SOUND);
}

void ReadyWindowLayer::createBoosterTabs() {
    KWTabMenu* menu = NodeUtils::createTabMenu(frost::ui::LayoutType::HORIZONTAL, TAB_GAP);
    if (!menu) return;
    menu->setAnchor({0, 0});
    menu->setPosition(TABS_AT);
    // In place before init selects the first tab, so that selection can already fill the info box.
    menu->onSelect = [this](KWTabButton* tab) { onItemTabChangeHandher(tab); };
    for (const stBooster& booster : BOOSTERS) {
        KWTabButton* tab = NodeUtils::createTabButton(booster.tabPictures[0], booster.tabPictures[1],
                                                      booster.tabPictures[2], frost::ui::ImageSource::FRAME);
        // A tab without pictures is left out alone. The others keep their right booster because
        // their tags come from the table and not from a running count.
        if (!tab) {
            logger()->w(TAG, "booster tab %d left out: no pictures", booster.tab);
            continue;
        }
        tab->setTag(booster.tab);
        // updateUI writes a count only for a booster it finds in the user's possession, so one
        // that was never owned goes on showing this 0.
        tab->setCount(0);
        menu->addTabButton(tab, booster.tab);
    }
    container->addChild(menu, TabMenuTag, TabMenuTag);
}

void ReadyWindowLayer::createInfoBox() {
    frost::Sprite* box = addFrameAt(container, INFO_BOX, INFO_BOX_AT, InfoBoxTag);
    // The five slots share one tag, so a lookup by tag cannot tell them apart.
    for (const frost::Vec2& corner : SLOTS_AT) addFrameAt(container, EMPTY_SLOT, corner, EmptySlotTag);
    // This name and the "100" below only hold the places until the first selection replaces them.
    createItemName(BOOSTERS[0].namePicture);

    // Without the box picture the texts keep the places a box would give.
    const frost::Size boxSize = box ? box->contentSize() : frost::Size{314, 130};
    // With a box of 314 x 130 the right edge is 15 + 314 = 329, the middle 74 + 65 = 139 and the
    // top 204. That puts the price at (233, 119) and the description at (25, 111).
    const float right = INFO_BOX_AT.x + boxSize.width;
    const float middle = INFO_BOX_AT.y + boxSize.height / 2;
    const float top = INFO_BOX_AT.y + boxSize.height;

    if (frost::ui::BitmapText* price =
            NodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_18x18_b, 2, 1, PRICE_KERNING)) {
        price->setText("100");
        price->setPosition(right - PRICE_FROM_RIGHT, middle - PRICE_BELOW_MIDDLE);
        container->addChild(price, PriceTag, PriceTag);
    }
    // Both alignments are 0, left and top, so the text grows to the right and downwards from this
    // point. fitDescription counts on that when it measures the room.
    if (frost::Label* description = addLabel(container, "", DESCRIPTION_FONT_SIZE, 0, 0,
                                             {INFO_BOX_AT.x + DESCRIPTION_FROM_LEFT, top - DESCRIPTION_BELOW_TOP},
                                             DescriptionTag))
        description->setTextColor(DESCRIPTION_COLOUR);

    addButtonAt(container, BUY, frost::ui::ImageSource::FRAME, BUY_AT, BuyButtonTag,
                [this](frost::Object* sender, frost::ui::TouchEventType type) { buyButtonTouchEvent(sender, type); });
}

// Null until createBoosterTabs has added the menu, and for good if the menu could not be made, so
// callers have to test the result.
KWTabMenu* ReadyWindowLayer::getTabMenu() const {
    return container ? dynamic_cast<KWTabMenu*>(container->childByTag(TabMenuTag)) : nullptr;
}

void ReadyWindowLayer::onItemTabChangeHandher(KWTabButton* tab) {
    if (!tab) return;
    if (const int code = tabToCode(tab->tag())) setItem(code);
}

// An unknown code leaves all three parts as they are, instead of pairing the old name with a price
// of 0.
void ReadyWindowLayer::setItem(int code) {
    const stBooster* booster = boosterOfCode(code);
    if (!booster) return;
    createItemName(booster->namePicture);
    setItemGold(getItemPrice(code));
    setItemInfo(text(booster->descriptionText));
}

void ReadyWindowLayer::createItemName(const std::string& picture) {
    if (!container) return;
    // The old picture goes first, otherwise two names would lie on each other under the same tag.
    container->removeChildWithTag(NameTag, true);
    addFrameAt(container, picture.c_str(), NAME_AT, NameTag);
}

void ReadyWindowLayer::setItemGold(int gold) {
    auto* price = container ? dynamic_cast<frost::ui::BitmapText*>(container->childByTag(PriceTag)) : nullptr;
    if (price) price->setText(std::to_string(gold));
}

void ReadyWindowLayer::setItemInfo(const std::string& info) {
    auto* description = container ? dynamic_cast<frost::Label*>(container->childByTag(DescriptionTag)) : nullptr;
    if (!description) return;
    description->setText(info);
    // The fit depends on the size of the text just set, so it is worked out again for each new
    // description.
    fitDescription(description);
}

void ReadyWindowLayer::fitDescription(frost::Label* description) {
    // Its place is 93 points under the box's top; a shorter box keeps it
    // inside, just under the name, and the text shrinks to the room left
    // of the price so the two never overlap.
    const frost::Node* box = container->childByTag(InfoBoxTag);
    const frost::Node* price = container->childByTag(PriceTag);
    if (!box) return;
    const frost::Size boxSize = box->contentSize();
    const float left = INFO_BOX_AT.x + DESCRIPTION_FROM_LEFT;
    const float bottom = INFO_BOX_AT.y + DESCRIPTION_MARGIN;
    // The price is aligned to its right edge, so its position less its width is where it begins.
    // At x 233 and 30 wide, the description must end at 233 - 30 - 8 = 195, which leaves 170
    // points from its left edge at 25.
    const float right = price ? price->position().x - price->contentSize().width - DESCRIPTION_MARGIN * 2
                              : INFO_BOX_AT.x + boxSize.width - DESCRIPTION_MARGIN;
    // Without this a text that had to shrink would pass its scale on to the next one whenever the
    // early return below is taken.
    description->setScale(1.0f);
    const frost::Size text = description->contentSize();
    float top = INFO_BOX_AT.y + boxSize.height - DESCRIPTION_BELOW_TOP;
    // For a box 130 high the bottom is 74 + 4 = 78 and the usual top 111, so 33 points of text
    // fit. A higher text starts at 125 - 2 = 123 instead and gets 45 points.
    if (top - text.height < bottom) top = NAME_AT.y - DESCRIPTION_MARGIN / 2;
    description->setPosition(left, top);
    if (text.width <= 0 || text.height <= 0) return;
    // The tighter of width and height decides, and the 1 keeps a short text from being enlarged:
    // 340 points of text in 170 points of room give 0.5. Without any room the scale stays at 1,
    // since zero or less would hide or mirror the text.
    const float scale = std::min({1.0f, (right - left) / text.width, (top - bottom) / text.height});
    if (scale > 0) description->setScale(scale);
}

void ReadyWindowLayer::updateUI() {
    KWTabMenu* tabs = getTabMenu();
    UserData* user = userData();
    if (!tabs || !user || !user->getUserPossession()) return;
    for (const stBooster& booster : BOOSTERS) {
        auto* tab = dynamic_cast<KWButton*>(tabs->childByTag(booster.tab));
        const stItemPossession* owned = user->getUserPossession()->findItem(booster.code);
        if (tab && owned) tab->setCount(owned->count);
    }
}

void ReadyWindowLayer::buyButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    // Only a completed tap counts, and a window already on its way out ignores it, so a quick
    // second tap cannot buy again.
    if (type != frost::ui::TouchEventType::ENDED || isClosing()) return;
    buyItem();
}

void ReadyWindowLayer::startButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED || isClosing()) return;
    startRun();
}

void ReadyWindowLayer::buyItem() {
    KWTabMenu* tabs = getTabMenu();
    KWTabButton* selected = tabs ? tabs->getSelectButton() : nullptr;
    if (!selected) return;
    const int code = tabToCode(selected->tag());
    if (code == 0) return;
    UserData* user = userData();
    if (!user) {
        logger()->w(TAG, "no user data: booster %d not bought", code);
        return;
    }
    const int price = getItemPrice(code);
    // getItemPrice gives a table entry or 0 and never a negative number, so the cast to unsigned
    // keeps its value.
    if (!user->checkGold(static_cast<uint32_t>(price))) {
        openStandardBox(text(NOT_ENOUGH_GOLD_TEXT),
                        {stMessageButton(MessageButtonNo),
                         stMessageButton(MessageButtonYes, [this] { openPurchaseCoinWindow(); })});
        return;
    }
    {
        // The price and the booster reach the disk together.
        UserData::SaveBatch batch(*user);
        user->addItem(code, 1);
        // Spending is adding a negative amount: a start dash adds -400. The check above has made
        // sure that the gold covers it.
        user->addGold(-price);
    }
    updateUI();
}

void ReadyWindowLayer::startRun() {
    UserData* user = userData();
    if (!user) {
        logger()->w(TAG, "no user data: no run starts");
        return;
    }
    // Comes before the potion check, so that potions gained through waiting are counted before the
    // player is told there are none.
    user->chargingEvent();
    if (user->checkPotion(1)) {
        // The potion is spent when the game scene readies the run.
        SceneManager::getInstance()->changeScene(nsSceneId::Game, nullptr);
        return;
    }
    nsKWEngine::UserEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onOpenPotionChargingWindow);
}

void ReadyWindowLayer::openPurchaseCoinWindow() {
    frost::Rect below = nsKWEngine::KWUtils::getVisibleRect();
    // Only the height shrinks. The origin is at the bottom, so the strip that becomes free lies at
    // the top: a height of 480 would become 424.
    below.size.height -= TOP_BAR_HEIGHT;
    LayerManager::getInstance()->addWindowLayer(nullptr, nsLayerId::PurchaseWindowLayer, false, false, true, below,
                                                &shopGoldPage, 0, -1);
}
