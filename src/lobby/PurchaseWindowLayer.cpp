/*
 * Runs the shop window: a tab picks a page, the page fills a list with cards, and the selected
 * card fills the bottom bar. init() builds the frame, tabs, bar and an empty list; the cards
 * arrive only when setData() asks for a page. From there control runs through showPage() and the
 * tab bar to changeTab(), then to selectItem() and updateBottomBar(). The pieces are found again
 * by their container tags, so a piece that could not be created is skipped and the rest keeps
 * working.
 */
#include "lobby/PurchaseWindowLayer.h"

#include "data/LanguageTable.h"
#include "data/QuestTable.h"
#include "engine/Logger.h"
#include "frost/render/Sprite.h"
#include "frost/text/Label.h"
#include "frost/ui/ListView.h"
#include "frost/ui/Text.h"
#include "lobby/WindowPictures.h"
#include "ui/FLStringUtils.h"
#include "ui/KWButton.h"
#include "ui/KWTabMenu.h"
#include "ui/NodeUtils.h"

namespace {
constexpr const char* TAG = "PurchaseWindowLayer";
constexpr const char* FRAME = "u_shop_img_outline.png";
constexpr const char* LINE = "u_shop_img_line.png";
constexpr const char* TITLE = "u_shop_img_text.png";
constexpr const char* BACKGROUND = "u_chaselect_img_bg.png";
constexpr const char* STATUS_BAR = "u_shop_img_statusbar.png";
constexpr const char* INNER_FRAME = "u_chaselect_img_outline.png";
constexpr frost::Rect INNER_FRAME_INSETS{13, 13, 3, 3};
constexpr const char* GOLD_PICTURE = "u_shop_img_item_gold.png";
constexpr const char* SIGN = "u_shop_img_multiplication.png";
// Passed to createTabButton() in this order, with the disabled picture first, unlike the normal,
// selected, disabled order of the option window's switches.
constexpr const char* GOLD_TAB[] = {"u_shop_btn_gold_disalble.png", "u_shop_btn_gold_normal.png",
                                    "u_shop_btn_gold_selected.png"};
constexpr int BOTTOM_TEXT = 100009;

// Inside the 752 x 412 container: the title row at the top, under it the
// inner area (724 x 332) with the tab bar on its left, the list beside it
// and the status bar along its bottom.
constexpr float TITLE_Y = 382;
constexpr float TITLE_X = 110;
constexpr float LINE_Y = 352;
constexpr frost::Size INNER_SIZE{724, 332};
constexpr float INNER_BOTTOM = 14;
constexpr float STATUS_HEIGHT = 64;
constexpr float LEFT_BAR_X = 20;
constexpr float LEFT_BAR_WIDTH = 76;
constexpr float TAB_GAP = 6;
constexpr float LIST_X = 102;
// 14 + 64 + 13 = 91. The list is 242 high and so ends at 333, which leaves 13 points free under
// the inner area's top at 346 as well.
constexpr float LIST_Y = INNER_BOTTOM + STATUS_HEIGHT + 13;
constexpr float BOTTOM_PICTURE_X = 56;
constexpr float BOTTOM_PICTURE_SCALE = 0.8f;
constexpr float BOTTOM_SIGN_X = 102;
constexpr float BOTTOM_AMOUNT_X = 120;
constexpr float BOTTOM_TEXT_RIGHT = 712;
constexpr float BOTTOM_TEXT_SIZE = 22;
constexpr frost::Rgba8 WHITE{255, 255, 255, 255};
// Alignment codes for the NodeUtils text functions, used for the horizontal and the vertical
// argument alike.
constexpr int LEFT = 0;
constexpr int CENTRE = 1;
constexpr int RIGHT = 2;

// The order here is the order of the cards: a pack's position becomes its card's tag and the index
// for selectItem(), and the first pack is the one selected when the page opens.
const std::vector<GoldListViewItem::Item> GOLD_PACKS{
    {50000, 5}, {110000, 10}, {230000, 20}, {365000, 30}, {500000, 40},
};
}  // namespace

std::vector<GoldListViewItem::Item> PurchaseWindowLayer::pageItems(int page) {
    return page == GOLD_PAGE ? GOLD_PACKS : std::vector<GoldListViewItem::Item>{};
}

PurchaseWindowLayer* PurchaseWindowLayer::create() {
    auto* window = new PurchaseWindowLayer();
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

bool PurchaseWindowLayer::init() {
    if (!BaseWindowLayer::init()) return false;
    container->setContentSize(WINDOW_SIZE);
    // The container is placed by its middle: 8 + 376 = 384 and 4 + 206 = 210 put its lower-left
    // corner on WINDOW_ORIGIN.
    container->setPosition(WINDOW_ORIGIN.x + WINDOW_SIZE.width / 2, WINDOW_ORIGIN.y + WINDOW_SIZE.height / 2);
    createWindow();
    createLeftBar();
    createBottomBar();
    createItemListView();
    updateItemListView();
    return true;
}

void PurchaseWindowLayer::setData(void* data) {
    // The number is read at once and the pointer is not kept, so it only has to stay valid during
    // this call.
    const int asked = data ? *static_cast<const int*>(data) : GOLD_PAGE;
    showPage(asked);
}

void PurchaseWindowLayer::showPage(int index) {
    auto* bar = dynamic_cast<KWTabMenu*>(container->childByTag(LeftBarTag));
    if (!bar || !bar->getButton(index)) {
        // Every way into the shop expects gold; a page it does not have
        // would leave the player an empty shop.
        if (index != GOLD_PAGE) nsKWEngine::Logger::getInstance()->w(TAG, "no page %d: the gold page instead", index);
        index = GOLD_PAGE;
    }
    // The tab is looked up again because the index may just have become the gold page, and the
    // gold tab itself is left out when its pictures are missing. In that case changeTab() is
    // called directly below.
    if (bar && bar->getButton(index)) {
        bar->setSelectIndex(index);  // runs onItemTabChangeHandher when it changes
        return;
    }
    changeTab(index);  // no tab bar: the page is filled all the same
}

void PurchaseWindowLayer::createWindow() {
    const frost::Vec2 middle{WINDOW_SIZE.width / 2, WINDOW_SIZE.height / 2};
    nsWindowPictures::addStretched(container, FRAME, WINDOW_SIZE, middle, FrameTag);
    nsWindowPictures::addTitle(container, TITLE, {TITLE_X, TITLE_Y}, TitleTag, TitleShadowTag);
    nsWindowPictures::addFrame(container, LINE, {middle.x, LINE_Y}, LineTag);
    // 14 + 332 / 2 = 180, the common middle of the background and the frame drawn over it.
    const float innerMiddle = INNER_BOTTOM + INNER_SIZE.height / 2;
    nsWindowPictures::addFrame(container, BACKGROUND, {middle.x, innerMiddle}, BackgroundTag);
    nsWindowPictures::addFrame(container, STATUS_BAR, {middle.x, INNER_BOTTOM + STATUS_HEIGHT / 2}, StatusBarTag);
    nsWindowPictures::addStretched(container, INNER_FRAME, INNER_SIZE, {middle.x, innerMiddle}, InnerFrameTag,
                                   INNER_FRAME_INSETS);
    // The close button comes last, so returning without it leaves the rest of the window complete.
    KWButton* close = createButton(MessageButtonCloseX);
    if (!close) return;
    const frost::Size size = close->contentSize();
    // The margin is measured to the button's edges, hence the half sizes: a button 50 x 50 has its
    // middle at 752 - 4 - 25 = 723 and 412 - 4 - 25 = 383.
    close->setPosition(WINDOW_SIZE.width - CLOSE_MARGIN - size.width / 2,
                       WINDOW_SIZE.height - CLOSE_MARGIN - size.height / 2);
    container->addChild(close, CloseXButtonTag, CloseXButtonTag);
}

void PurchaseWindowLayer::createLeftBar() {
    KWTabMenu* bar = NodeUtils::createTabMenu(frost::ui::LayoutType::VERTICAL, TAB_GAP);
    if (!bar) return;
    // The bar hangs from its top-left corner at 14 + 332 - 6 = 340 and reaches down to the status
    // bar's top at 78, so it is 262 high.
    const float top = INNER_BOTTOM + INNER_SIZE.height - TAB_GAP;
    bar->setAnchor({0, 1});
    bar->setContentSize({LEFT_BAR_WIDTH, top - (INNER_BOTTOM + STATUS_HEIGHT)});
    bar->setPosition(LEFT_BAR_X, top);
    if (KWTabButton* gold = NodeUtils::createTabButton(GOLD_TAB[0], GOLD_TAB[1], GOLD_TAB[2],
                                                       frost::ui::ImageSource::FRAME)) {
        // The tag is the page number: onItemTabChangeHandher() reads it back from the tab to know
        // which page to fill. A new tab needs its page number as its tag and as its index in the
        // bar.
        gold->setTag(GOLD_PAGE);
        bar->addTabButton(gold, GOLD_PAGE);
    } else {
        nsKWEngine::Logger::getInstance()->w(TAG, "gold tab left out: no pictures");
    }
    // The tab bar reports a new selection here, which is how setSelectIndex() in showPage() leads
    // to the cards being filled.
    bar->onSelect = [this](KWTabButton* tab) { onItemTabChangeHandher(tab); };
    container->addChild(bar, LeftBarTag, LeftBarTag);
}

void PurchaseWindowLayer::createBottomBar() {
    const float y = INNER_BOTTOM + STATUS_HEIGHT / 2;
    if (frost::Sprite* picture = nsWindowPictures::addFrame(container, GOLD_PICTURE, {BOTTOM_PICTURE_X, y},
                                                            BottomPictureTag))
        picture->setScale(BOTTOM_PICTURE_SCALE);
    nsWindowPictures::addFrame(container, SIGN, {BOTTOM_SIGN_X, y}, BottomSignTag);
    if (frost::ui::BitmapText* amount =
            NodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_26x26_a, LEFT, CENTRE, 0)) {
        // Stands until a card is selected; updateBottomBar() then replaces it.
        amount->setText("0");
        amount->setPosition(BOTTOM_AMOUNT_X, y);
        container->addChild(amount, BottomAmountTag, BottomAmountTag);
    }
    if (frost::Label* text = NodeUtils::createTTFLabel("", BOTTOM_TEXT_SIZE, RIGHT, CENTRE, 0)) {
        text->setTextColor(WHITE);
        text->setPosition(BOTTOM_TEXT_RIGHT, y);
        container->addChild(text, BottomTextTag, BottomTextTag);
    }
}

void PurchaseWindowLayer::createItemListView() {
    frost::ui::ListView* list = frost::ui::ListView::create();
    if (!list) return;
    list->setDirection(frost::ui::ScrollDirection::HORIZONTAL);
    list->setTouchEnabled(true);
    list->setBounce(true);
    list->setContentSize(LIST_SIZE);
    list->setAnchor({0, 0});
    list->setPosition(LIST_X, LIST_Y);
    // getItemList() finds the list by this tag. Without a list, changeTab() still records the page
    // but creates no cards.
    container->addChild(list, ItemListTag, ItemListTag);
}

frost::ui::ListView* PurchaseWindowLayer::getItemList() const {
    return dynamic_cast<frost::ui::ListView*>(container->childByTag(ItemListTag));
}

GoldListViewItem* PurchaseWindowLayer::getCard(int index) const {
    frost::ui::ListView* list = getItemList();
    return list ? dynamic_cast<GoldListViewItem*>(list->getItem(index)) : nullptr;
}

void PurchaseWindowLayer::onItemTabChangeHandher(KWTabButton* tab) {
    if (tab) changeTab(tab->tag());
}

void PurchaseWindowLayer::changeTab(int index) {
    // Set before anything else, because selectItem() below passes the page on to the bottom bar.
    page = index;
    frost::ui::ListView* list = getItemList();
    if (!list) return;
    list->removeAllItems();
    // An unknown page gives an empty vector, so the old cards go and none replace them.
    const std::vector<GoldListViewItem::Item> items = pageItems(index);
    for (size_t i = 0; i < items.size(); ++i) {
        GoldListViewItem* card = GoldListViewItem::create(items[i]);
        if (!card) continue;
        // The tag is the pack's index, not the place in the list. If a card cannot be made, later
        // cards move up in the list but still answer to their own pack. The listener captures this
        // number rather than the loop variable.
        const int cardIndex = static_cast<int>(i);
        card->setTag(cardIndex);
        card->setAnchor({0.5f, 0.5f});
        card->setPosition(GoldListViewItem::CARD_SIZE.width / 2, GoldListViewItem::CARD_SIZE.height / 2);
        list->appendItem(card);
        card->setOnSelectedListener([this, cardIndex](frost::Node*) { selectItem(cardIndex); });
    }
    list->setScrollOffset(0);
    // With no cards selectItem() finds nothing to show, so the bar has to be cleared here or it
    // would keep the previous page's pack.
    if (items.empty()) updateBottomBar(index, 0, "");
    selectItem(0);
}

void PurchaseWindowLayer::selectItem(int index) {
    frost::ui::ListView* list = getItemList();
    if (!list) return;
    // Walks the whole list so that the earlier choice is switched off in the same pass. An index
    // no card carries leaves every card unselected and the bottom bar unchanged.
    for (frost::ui::Widget* widget : list->items()) {
        auto* card = dynamic_cast<GoldListViewItem*>(widget);
        if (!card) continue;
        if (card->tag() != index) {
            card->unselected();
            continue;
        }
        card->selected();
        const GoldListViewItem::Item& item = card->getItem();
        std::string text = LanguageTable::getInstance()->getLanguageString(BOTTOM_TEXT, "KR");
        // The gold amount goes into the text first and the result is passed on for the gem amount.
        // For the first pack these are 50000 and 5.
        text = QuestTable::diamondToString(QuestTable::coinToString(text, item.gold), item.diamond);
        updateBottomBar(page, item.gold, text);
    }
}

// Each piece of the bar is updated on its own, so a missing one does not hold back the others. A
// page other than gold leaves the picture as it is.
void PurchaseWindowLayer::updateBottomBar(int index, int amount, const std::string& text) {
    if (index == GOLD_PAGE)
        if (auto* picture = dynamic_cast<frost::Sprite*>(container->childByTag(BottomPictureTag)))
            picture->setFrame(std::string(GOLD_PICTURE));
    if (auto* number = dynamic_cast<frost::ui::BitmapText*>(container->childByTag(BottomAmountTag)))
        number->setText(FLStringUtils::toCommaString(static_cast<uint64_t>(amount < 0 ? 0 : amount)));
    if (auto* label = dynamic_cast<frost::Label*>(container->childByTag(BottomTextTag))) label->setText(text);
}
