/*
 * Builds the quest board and keeps its two lists in step with the player's data. init creates the
 * frames, then the lists, then the tabs that switch between them; the lists stay empty until an
 * event arrives. While the layer is on stage it listens for two events: the end of scene loading,
 * which may first start a new quest day, and a change in the quests. Both end in
 * questUpdateHandler, which fills the two lists afresh.
 */
#include "lobby/LobbyQuestLayer.h"

#include <vector>

#include "data/QuestData.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWEvent.h"
#include "lobby/CharacterQuestParts.h"
#include "lobby/QuestListViewItem.h"
#include "ui/KWTabButton.h"
#include "ui/KWTabMenu.h"
#include "ui/MessageBoxData.h"
#include "ui/NodeUtils.h"

using namespace nsCharacterQuestParts;

namespace {
// Places on the screen (design points).
constexpr frost::Vec2 BOARD_CENTRE{LobbyQuestLayer::BOARD.origin.x + LobbyQuestLayer::BOARD.size.width / 2,
                                   LobbyQuestLayer::BOARD.origin.y + LobbyQuestLayer::BOARD.size.height / 2};
// 109 + 240 = 349 with the present board.
constexpr float BOARD_TOP = LobbyQuestLayer::BOARD.origin.y + LobbyQuestLayer::BOARD.size.height;
// Comes to (15 + 26, 349 - 217) = (41, 132).
constexpr frost::Vec2 LIST_AT{LobbyQuestLayer::BOARD.origin.x + 26, BOARD_TOP - 217};  // lower-left corner
// Comes to (41 + 167, 132 + 78) = (208, 210), the centre of the middle one of the three visible
// rows. The two inner frames are centred here too, so they move with the list.
constexpr frost::Vec2 LIST_CENTRE{LIST_AT.x + LobbyQuestLayer::LIST_SIZE.width / 2,
                                  LIST_AT.y + LobbyQuestLayer::LIST_SIZE.height / 2};
constexpr frost::Size LINE_SIZE{356, 176};
constexpr frost::Size INLINE_SIZE{346, 160};
constexpr frost::Vec2 TABS_AT{30, 300};  // lower-left corner of the tab bar
constexpr frost::Size TABS_SIZE{344, 40};
constexpr float TAB_GAP = 26;

// Rebuilds a list from nothing. Active quests A (in progress), B (complete), C (in progress) and D
// (complete) with cleared quest E come out as D, B, A, C, E, because each complete one is put in
// at index 0 and pushes the earlier ones down.
void fillList(frost::ui::ListView* list, const std::vector<stQuestData*>& active,
              const std::vector<stQuestData*>& cleared) {
    // The rows are made anew below, so any old one left here would show its quest twice.
    list->removeAllItems();
    // Complete quests go on top (the latest of them first), then the quests
    // in progress, then the cleared ones, each in the player's order.
    for (stQuestData* quest : active) {
        QuestListViewItem* row = QuestListViewItem::create(quest);
        // A quest whose row cannot be built is left out; the others still show.
        if (!row) continue;
        if (quest->state == nsQuestState::Complete)
            list->insertItem(row, 0);
        else
            list->appendItem(row);
    }
    for (stQuestData* quest : cleared)
        if (QuestListViewItem* row = QuestListViewItem::create(quest)) list->appendItem(row);
}
}  // namespace

LobbyQuestLayer* LobbyQuestLayer::create() {
    auto* layer = new LobbyQuestLayer();
    if (layer->init()) return frost::autoreleased(layer);
    delete layer;
    return nullptr;
}

// Covers a layer destroyed without a last onExit; after a normal exit the listening flag makes
// this do nothing.
LobbyQuestLayer::~LobbyQuestLayer() { removeEventListener(); }

bool LobbyQuestLayer::init() {
    if (!BaseLayer::init()) return false;
    // The lists must exist before the tabs, because the tab handler uses both list pointers
    // without a null test.
    createQuestBG();
    createDailyQuestListView();
    createQuestListView();
    createQuestTabButtons();
    return true;
}

void LobbyQuestLayer::onEnter() {
    BaseLayer::onEnter();
    addEventListener();
}

void LobbyQuestLayer::onExit() {
    removeEventListener();
    BaseLayer::onExit();
}

void LobbyQuestLayer::createQuestBG() {
    addNineSlice(this, "u_main_img_outline.png", BOARD.size, BOARD_CENTRE, FrameTag, FrameTag);
    addNineSlice(this, "u_main_img_qwestline.png", LINE_SIZE, LIST_CENTRE, LineTag, LineTag);
    addNineSlice(this, "u_main_img_qwest_inline.png", INLINE_SIZE, LIST_CENTRE, InlineTag, InlineTag);
}

// Both lists get the same place and size; the tab handler shows one and hides the other.
frost::ui::ListView* LobbyQuestLayer::createList(int tag) {
    frost::ui::ListView* list = frost::ui::ListView::create();
    list->setDirection(frost::ui::ScrollDirection::VERTICAL);
    list->setTouchEnabled(true);
    list->setBounce(true);
    list->setAnchor({0, 0});
    list->setContentSize(LIST_SIZE);
    list->setPosition(LIST_AT);
    addChild(list, tag, tag);
    return list;
}

void LobbyQuestLayer::createDailyQuestListView() { dailyList = createList(DailyListTag); }
void LobbyQuestLayer::createQuestListView() { questList = createList(QuestListTag); }

void LobbyQuestLayer::createQuestTabButtons() {
    KWTabMenu* menu = NodeUtils::createTabMenu(frost::ui::LayoutType::HORIZONTAL, TAB_GAP);
    if (!menu) return;
    menu->setAnchor({0, 0});
    menu->setContentSize(TABS_SIZE);
    menu->setPosition(TABS_AT);
    // Set before the first tab is selected at the end of this method, so that the handler is in
    // place for that selection.
    menu->onSelect = [this](KWTabButton* tab) { onQuestTabChangeHandher(tab); };
    struct TabPictures {
        int tag;
        const char* first;
        const char* second;
        const char* third;
    };
    const TabPictures tabs[] = {
        {DailyTab, "u_main_btn_qwest_daily_disalble.png", "u_main_btn_qwest_daily_selected.png",
         "u_main_btn_qwest_daily_normal.png"},
        {StandingTab, "u_main_btn_qwest_quest_disalble.png", "u_main_btn_qwest_quest_selected.png",
         "u_main_btn_qwest_quest_normal.png"},
    };
    for (const TabPictures& pictures : tabs) {
        KWTabButton* tab =
            NodeUtils::createTabButton(pictures.first, pictures.second, pictures.third, frost::ui::ImageSource::FRAME);
        // A tab without its pictures is skipped, and the other one is still added under its own
        // tag.
        if (!tab) continue;
        tab->setTag(pictures.tag);
        menu->addTabButton(tab, pictures.tag);
    }
    addChild(menu, TabMenuTag, TabMenuTag);
    menu->setSelectIndex(0);
}

// Chooses by the tab's tag, not by its position in the menu. A null tab or an unknown tag leaves
// the lists as they are.
void LobbyQuestLayer::onQuestTabChangeHandher(KWTabButton* tab) {
    if (!tab) return;
    if (tab->tag() == DailyTab) {
        dailyList->setVisible(true);
        questList->setVisible(false);
    } else if (tab->tag() == StandingTab) {
        dailyList->setVisible(false);
        questList->setVisible(true);
    }
}

void LobbyQuestLayer::addEventListener() {
    // The flag keeps registration and removal in pairs, however often the two methods are called.
    if (listening) return;
    listening = true;
    nsKWEngine::AppEventDispatcher::getInstance()->addEventListener(
        nsKWEngine::nsEvent::onAppSceneLoadingComplete, this, &LobbyQuestLayer::appSceneLoadingCompleteHandler);
    nsKWEngine::UserEventDispatcher::getInstance()->addEventListener(nsKWEngine::nsEvent::onUserQuestUpdate, this,
                                                                     &LobbyQuestLayer::questUpdateHandler);
}

void LobbyQuestLayer::removeEventListener() {
    if (!listening) return;
    listening = false;
    // The dispatcher may already be gone when the layer is destroyed late, so its existence is
    // tested before getInstance is called.
    if (nsKWEngine::AppEventDispatcher::hasInstance())
        nsKWEngine::AppEventDispatcher::getInstance()->removeEventListener(nsKWEngine::nsEvent::onAppSceneLoadingComplete, this);
    if (nsKWEngine::UserEventDispatcher::hasInstance())
        nsKWEngine::UserEventDispatcher::getInstance()->removeEventListener(nsKWEngine::nsEvent::onUserQuestUpdate, this);
}

void LobbyQuestLayer::appSceneLoadingCompleteHandler(nsKWEngine::KWEvent* /*event*/) {
    UserData* user = userData();
    if (user && user->checkDate()) {
        {
            // The reset, the quests dealt for the new day and the date
            // reach the disk together.
            UserData::SaveBatch batch(*user);
            // The date is moved on before quests are dealt, and the save comes last so that it
            // holds both. The batch closes with this block, before the message box opens.
            user->changeDate();
            user->checkQuestData();
            user->save();
        }
        auto box = std::make_unique<stMessageBoxData>(text(NEW_DAY_TEXT));
        box->addButton(MessageButtonOk);
        openMessageBox(std::move(box), true, false);
    }
    // Runs on every load, new day or not, since this is what first fills the lists of a new layer.
    // The handler ignores its event, so null will do.
    questUpdateHandler(nullptr);
}

void LobbyQuestLayer::questUpdateHandler(nsKWEngine::KWEvent* /*event*/) {
    UserData* user = userData();
    // Without user data the lists keep the rows they have.
    if (!user) return;
    fillList(dailyList, user->getDailyQuests(), user->getDailyClearedQuests());
    fillList(questList, user->getQuests(), user->getClearedQuests());
}
