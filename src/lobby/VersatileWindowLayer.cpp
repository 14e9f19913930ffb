/*
 * Shows the characters as a horizontal list of cards, with a bottom bar for the level and ability
 * times of the chosen one. A choice arrives as a user event carrying a character code: the handler
 * checks it, stores and saves it, then marks the matching card and refreshes the bar. The current
 * code is the shared state, set when a card is marked and read by the level-up button and the
 * level-up event handler. Widgets in the bar are found again by tag, so a widget that could not be
 * created is skipped. The event listeners are attached on entering and removed on leaving.
 */
#include "lobby/VersatileWindowLayer.h"

#include <array>
#include <string>
#include <vector>

#include "data/CharacterTable.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/KWEvent.h"
#include "engine/Logger.h"
#include "lobby/AbilityProgessBar.h"
#include "lobby/CharacterListViewItem.h"
#include "lobby/CharacterQuestParts.h"
#include "shell/LayerIds.h"
#include "ui/KWButton.h"
#include "ui/KWTabMenu.h"
#include "ui/NodeUtils.h"

using namespace nsCharacterQuestParts;

namespace {
constexpr const char* TAG = "VersatileWindowLayer";

// Both ends are included, and a code without a table entry simply gets no card.
constexpr int FIRST_CODE = 1000;
constexpr int LAST_CODE = 1005;

// Places in the 752 x 412 container (points, from its lower-left corner).
constexpr frost::Vec2 CENTRE{376, 206};
constexpr frost::Vec2 TITLE_AT{376, 380};
constexpr frost::Vec2 TITLE_SHADOW_OFFSET{3, -3};
constexpr uint8_t SHADOW_OPACITY = 128;
constexpr frost::Vec2 LINE_AT{376, 350};
constexpr frost::Size INNER_SIZE{724, 332};
constexpr frost::Vec2 INNER_AT{376, 178};
constexpr frost::Vec2 STATUS_BAR_AT{376, 44};
constexpr frost::Vec2 LEFT_BAR_AT{25, 100};  // lower-left corner of the tab column
constexpr frost::Size LEFT_BAR_SIZE{72, 236};
constexpr float LEFT_BAR_GAP = 10;
constexpr frost::Vec2 LIST_AT{108, 90};  // lower-left corner
constexpr frost::Size LIST_SIZE{622, 242};

// The bottom bar, on the status bar's middle line.
constexpr float BAR_LINE_Y = 44;
constexpr frost::Vec2 SYMBOL_AT{56, BAR_LINE_Y};
constexpr float SYMBOL_SCALE = 0.85f;
constexpr float ABILITY_FIRST_X = 144;
constexpr float ABILITY_PITCH = 106;
constexpr float ABILITY_SCALE = 0.52f;
constexpr frost::Vec2 LEVEL_MARK_AT{538, BAR_LINE_Y};
constexpr frost::Vec2 LEVEL_LABEL_AT{564, BAR_LINE_Y};  // left edge, middle
constexpr frost::Vec2 LEVEL_UP_AT{676, BAR_LINE_Y};
constexpr float LEVEL_UP_SCALE = 0.75f;

constexpr float BADGE_SCALE = 0.4f;
constexpr float BADGE_ROTATION = -30;
// Each number serves as the button's tag and as its index in the menu, so the two must stay equal.
constexpr int CHARACTER_TAB = 0;
constexpr int PET_TAB = 1;

// Indexed by ability type, so the entries must keep the order of the types from AbilityMagnet to
// AbilityCloud, and those types must run from 0 to 3.
constexpr std::array<int, 4> BAR_TAGS{VersatileWindowLayer::MagnetBarTag, VersatileWindowLayer::FlyBarTag,
                                      VersatileWindowLayer::GiantBarTag, VersatileWindowLayer::CloudBarTag};

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }

// The user must not be null; the caller checks it. A code passes only if the table knows it, it is
// not special and the user owns it.
bool isSelectable(UserData* user, int code) {
    const stCharacterData* character = CharacterTable::getInstance()->getCharacterData(code);
    return character && !character->special && user->getUserPossession()->findCharacter(code);
}
}  // namespace

VersatileWindowLayer* VersatileWindowLayer::create() {
    auto* window = new VersatileWindowLayer();
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

// Covers a window destroyed without a preceding onExit; if the listeners are already gone, the
// call does nothing.
VersatileWindowLayer::~VersatileWindowLayer() { removeEventListener(); }

bool VersatileWindowLayer::init() {
    if (!BaseWindowLayer::init()) return false;
    container->setContentSize(CONTAINER_SIZE);
    container->setPosition(CONTAINER_CENTRE);
    createWindow();
    createLeftBar();
    createBottomBar();
    createCharacterListView();
    // Must come last: it fills the list view made just above, and selecting the saved character
    // writes into the bottom bar's widgets.
    updateCharacterListView();
    return true;
}

void VersatileWindowLayer::onEnter() {
    BaseWindowLayer::onEnter();
    addEventListener();
}

void VersatileWindowLayer::onExit() {
    removeEventListener();
    BaseWindowLayer::onExit();
}

void VersatileWindowLayer::createWindow() {
    nsCharacterQuestParts::addNineSlice(container, "u_shop_img_outline.png", CONTAINER_SIZE, CENTRE, 1);
    // The shadow is the title picture itself, coloured black at about half opacity, 3 points right
    // and 3 down. Its order of 2 keeps it beneath the title at 3.
    if (frost::Sprite* shadow = addSprite(container, "u_chaselect_img_title.png", TITLE_AT + TITLE_SHADOW_OFFSET, 2)) {
        shadow->setColor(frost::Rgb8::BLACK);
        shadow->setOpacity(SHADOW_OPACITY);
    }
    addSprite(container, "u_chaselect_img_title.png", TITLE_AT, 3);
    addSprite(container, "u_shop_img_line.png", LINE_AT, 4);
    addSprite(container, "u_chaselect_img_bg.png", INNER_AT, 5);
    addSprite(container, "u_chaselect_img_statusbar.png", STATUS_BAR_AT, 6);
    nsCharacterQuestParts::addNineSlice(container, "u_chaselect_img_outline.png", INNER_SIZE, INNER_AT, 7);
    createCloseXButton();
}

void VersatileWindowLayer::createLeftBar() {
    KWTabMenu* menu = NodeUtils::createTabMenu(frost::ui::LayoutType::VERTICAL, LEFT_BAR_GAP);
    if (!menu) return;
    menu->setAnchor({0, 0});
    menu->setContentSize(LEFT_BAR_SIZE);
    menu->setPosition(LEFT_BAR_AT);
    KWTabButton* character =
        NodeUtils::createTabButton("u_chaselect_btn_character_disalble.png", "u_chaselect_btn_character_normal.png",
                                   "u_chaselect_btn_character_selected.png", frost::ui::ImageSource::FRAME);
    KWTabButton* pet = NodeUtils::createTabButton("u_chaselect_btn_pet_disalble.png", "u_chaselect_btn_pet_normal.png",
                                                  "u_chaselect_btn_pet_selected.png", frost::ui::ImageSource::FRAME);
    if (character) {
        character->setTag(CHARACTER_TAB);
        menu->addTabButton(character, CHARACTER_TAB);
    }
    if (pet) {
        pet->setTag(PET_TAB);
        menu->addTabButton(pet, PET_TAB);
        // The pet tab is shown but disabled, with the coming-soon badge tilted over its middle.
        pet->setDisabled(true);
        const frost::Size size = pet->contentSize();
        if (frost::Sprite* badge = addSprite(pet, "u_chaselect_img_comingsoon.png", {size.width / 2, size.height / 2},
                                             1)) {
            badge->setScale(BADGE_SCALE);
            badge->setRotation(BADGE_ROTATION);
        }
    }
    // Done after the tabs are added, since the index refers to a button already in the menu.
    menu->setSelectIndex(CHARACTER_TAB);
    container->addChild(menu, 8, LeftBarTag);
}

void VersatileWindowLayer::createBottomBar() {
    if (frost::Sprite* symbol = addSprite(container, "u_chaselect_img_cha_tavo.png", SYMBOL_AT, 9, SymbolTag))
        symbol->setScale(SYMBOL_SCALE);
    // The type gives both the place and the tag: types 0 to 3 stand at x = 144, 250, 356 and 462.
    for (int type = AbilityMagnet; type <= AbilityCloud; ++type) {
        AbilityProgessBar* bar = AbilityProgessBar::create(static_cast<_enAbiltyType>(type));
        if (!bar) continue;
        bar->setScale(ABILITY_SCALE);
        bar->setPosition(ABILITY_FIRST_X + ABILITY_PITCH * static_cast<float>(type), BAR_LINE_Y);
        const int tag = BAR_TAGS[static_cast<size_t>(type)];
        container->addChild(bar, 9, tag);
    }
    addSprite(container, "u_chaselect_img_lv.png", LEVEL_MARK_AT, 9, LevelMarkTag);
    if (frost::ui::BitmapText* level = NodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_22x22_a, 0, 1, -4)) {
        level->setPosition(LEVEL_LABEL_AT);
        // Stays in place until updateBottomBar succeeds, for example when there is no user data.
        level->setText("1");
        container->addChild(level, 9, LevelLabelTag);
    }
    KWButton* levelUp = KWButton::create("u_chaselect_btn_levelup_normal.png", "u_chaselect_btn_levelup_selected.png",
                                         "u_chaselect_btn_levelup_disalble.png", frost::ui::ImageSource::FRAME);
    if (!levelUp) return;
    levelUp->setScale(LEVEL_UP_SCALE);
    // The button's pictures carry no words: the level-up caption says what it does.
    const frost::Size face = levelUp->contentSize();
    // No parent is passed, because the button takes the caption as an internal child instead. The
    // position is therefore in the button's own coordinates, 2 points above its middle.
    if (frost::Sprite* caption =
            addSprite(nullptr, "u_levelup_img_levelup.png", {face.width / 2, face.height / 2 + 2}))
        levelUp->addInternalChild(caption, 1);
    levelUp->setPosition(LEVEL_UP_AT);
    levelUp->setTouchHandler(
        [this](frost::Object* sender, frost::ui::TouchEventType type) { levelUpButtonTouchEvent(sender, type); });
    container->addChild(levelUp, 9, LevelUpButtonTag);
}

void VersatileWindowLayer::createCharacterListView() {
    listView = frost::ui::ListView::create();
    listView->setDirection(frost::ui::ScrollDirection::HORIZONTAL);
    listView->setTouchEnabled(true);
    listView->setBounce(true);
    listView->setAnchor({0, 0});
    listView->setContentSize(LIST_SIZE);
    listView->setPosition(LIST_AT);
    listView->setSelectionHandler([this](frost::Object* sender, frost::ui::ItemSelectEvent event) {
        characterListViewSelectedItemEvent(sender, event);
    });
    container->addChild(listView, 10, ListViewTag);
}

// Only writes a debug line. The choice itself comes in through userCharacterSelectHandler, not
// from the list's own selection.
void VersatileWindowLayer::characterListViewSelectedItemEvent(frost::Object* /*sender*/,
                                                               frost::ui::ItemSelectEvent event) {
    const char* phase =
        event == frost::ui::ItemSelectEvent::SELECT_STARTED ? "ON_SELECTED_ITEM_START" : "ON_SELECTED_ITEM_END";
    logger()->d(TAG, "[%s_%d:%s] %s  %ld", __FILE__, __LINE__, __func__, phase, listView->selectedIndex());
}

// Rebuilds the list from nothing in three steps: a card for each known code, then ownership, then
// the saved selection.
void VersatileWindowLayer::updateCharacterListView() {
    UserData* user = userData();
    listView->removeAllItems();
    const CharacterTable* table = CharacterTable::getInstance();
    for (int code = FIRST_CODE; code <= LAST_CODE; ++code) {
        stCharacterData* character = table->getCharacterData(code);
        if (!character) continue;
        CharacterListViewItem* card = CharacterListViewItem::create(character);
        if (!card) continue;
        card->setAnchor({0.5f, 0.5f});
        // The anchor is the card's middle, so half its size puts its lower-left corner at the
        // origin.
        card->setPosition(CharacterListViewItem::SIZE.width / 2, CharacterListViewItem::SIZE.height / 2);
        listView->appendItem(card);
    }
    // Without user data the cards remain as created, with neither ownership nor selection set.
    if (!user) return;
    std::vector<int> owned;
    for (const auto& possession : user->getUserPossession()->characters) owned.push_back(possession->characterId);
    // The cast is valid because the list was emptied above and then given only these cards.
    for (frost::ui::Widget* item : listView->items()) {
        auto* card = static_cast<CharacterListViewItem*>(item);
        const auto found = std::find(owned.begin(), owned.end(), card->getCode());
        // A coming-soon character is never owned, whatever a save file says.
        const bool possessed = found != owned.end() && !card->getCharacter()->special;
        // Erasing makes the iterator invalid and moves the end, so possessed has to be worked out
        // before this line. A special character's id is taken out too, though its card stays
        // unowned.
        if (found != owned.end()) owned.erase(found);
        card->setPossession(possessed);
    }
    // Follows the ownership loop, because selectCharacter asks the card whether it is owned before
    // it refreshes the bar.
    selectCharacter(user->getUserStatus()->selectedCharacter);
}

// Marks the card with this code and unmarks the others. If no card has the code, all end up
// unmarked and currentCode keeps its former value.
void VersatileWindowLayer::selectCharacter(int code) {
    for (frost::ui::Widget* item : listView->items()) {
        auto* card = static_cast<CharacterListViewItem*>(item);
        if (card->getCode() != code) {
            card->unselected();
            continue;
        }
        currentCode = code;
        card->selected();
        // A card that is not owned is still marked and becomes current, but the bar goes on
        // showing the figures it had.
        if (card->isPossession()) updateBottomBar(card->getCharacter());
    }
}

// Needs a character, user data, ownership and an ability entry; if one is missing, it returns
// before changing anything, so the bar never mixes two characters.
void VersatileWindowLayer::updateBottomBar(stCharacterData* character) {
    UserData* user = userData();
    if (!character || !user) return;
    const stCharPossession* owned = user->getUserPossession()->findCharacter(character->id);
    if (!owned) return;
    // Levels count from 1 and ability entries from 0, so level 3 reads entry 2.
    const stCharAbility* ability = character->getCharAbility(owned->level - 1);
    if (!ability) return;
    setCharacterSymbol(character->portraitImage);
    // Each time shown is the character's base time plus the bonus of the current level.
    setMagnetLabel(character->magnetTime + ability->magnetBonus);
    setFlyLabel(character->flyTime + ability->flyBonus);
    setGiantLabel(character->giantTime + ability->giantBonus);
    setCloudLabel(character->cloudTime + ability->cloudBonus);
    setLevelLabel(owned->level);
    // At exactly LAST_LEVEL_UP_FROM the button still works; it is disabled from the next level on.
    if (auto* levelUp = static_cast<KWButton*>(container->childByTag(LevelUpButtonTag)))
        levelUp->setDisabled(owned->level > LAST_LEVEL_UP_FROM);
}

void VersatileWindowLayer::setCharacterSymbol(const std::string& frame) {
    auto* symbol = static_cast<frost::Sprite*>(container->childByTag(SymbolTag));
    frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(frame.c_str());
    // A picture that is not loaded leaves the previous symbol in place.
    if (symbol && picture) symbol->setFrame(picture);
}

void VersatileWindowLayer::setLevelLabel(int level) {
    if (auto* label = static_cast<frost::ui::BitmapText*>(container->childByTag(LevelLabelTag)))
        label->setText(std::to_string(level));
}

void VersatileWindowLayer::setBarValue(int tag, float seconds) {
    // A bar that could not be created has no child under its tag, and its value is dropped.
    if (AbilityProgessBar* bar = getBar(tag)) bar->setText(seconds);
}

void VersatileWindowLayer::setMagnetLabel(float seconds) { setBarValue(MagnetBarTag, seconds); }
void VersatileWindowLayer::setFlyLabel(float seconds) { setBarValue(FlyBarTag, seconds); }
void VersatileWindowLayer::setGiantLabel(float seconds) { setBarValue(GiantBarTag, seconds); }
void VersatileWindowLayer::setCloudLabel(float seconds) { setBarValue(CloudBarTag, seconds); }

AbilityProgessBar* VersatileWindowLayer::getBar(int tag) const {
    return static_cast<AbilityProgessBar*>(container->childByTag(tag));
}

// Null when no card has the code, which includes codes the table does not know.
CharacterListViewItem* VersatileWindowLayer::getCard(int code) const {
    for (frost::ui::Widget* item : listView->items()) {
        auto* card = static_cast<CharacterListViewItem*>(item);
        if (card->getCode() == code) return card;
    }
    return nullptr;
}

void VersatileWindowLayer::addEventListener() {
    // The flag stops a second registration when the window enters again without having removed its
    // listeners.
    if (listening) return;
    listening = true;
    auto* user = nsKWEngine::UserEventDispatcher::getInstance();
    user->addEventListener(nsKWEngine::nsEvent::onUserCharacterSelect, this, &VersatileWindowLayer::userCharacterSelectHandler);
    user->addEventListener(nsKWEngine::nsEvent::onUserCharacterLevelUp, this, &VersatileWindowLayer::userCharacterLevelUpHandler);
}

void VersatileWindowLayer::removeEventListener() {
    if (!listening) return;
    listening = false;
    // With the dispatcher gone there is nothing to unregister from. The flag is already cleared by
    // then, so a later call, such as the destructor's, returns at once.
    if (!nsKWEngine::UserEventDispatcher::hasInstance()) return;
    auto* user = nsKWEngine::UserEventDispatcher::getInstance();
    user->removeEventListener(nsKWEngine::nsEvent::onUserCharacterSelect, this);
    user->removeEventListener(nsKWEngine::nsEvent::onUserCharacterLevelUp, this);
}

void VersatileWindowLayer::userCharacterSelectHandler(nsKWEngine::KWEvent* event) {
    UserData* user = userData();
    if (!user || !event || !event->data) return;
    // The sender must point the event's data at an int; the code is copied out before anything
    // else happens.
    const int code = *static_cast<const int*>(event->data);
    // Only an owned character that can be played may go into a run.
    if (!isSelectable(user, code)) {
        logger()->w(TAG, "character %d cannot be selected: not owned or not playable", code);
        return;
    }
    // The choice is stored and saved before the cards change. A refused code has returned above,
    // leaving save data and display as they were.
    user->getUserStatus()->selectedCharacter = code;
    user->save();
    selectCharacter(code);
}

// Ignores the event's contents and reads the current character's level again. The cards are not
// rebuilt, and a code without a table entry gives null, which updateBottomBar ignores.
void VersatileWindowLayer::userCharacterLevelUpHandler(nsKWEngine::KWEvent* /*event*/) {
    updateBottomBar(CharacterTable::getInstance()->getCharacterData(currentCode));
}

void VersatileWindowLayer::levelUpButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    // The closing test keeps a late tap from opening another window over one that is on its way
    // out.
    if (type != frost::ui::TouchEventType::ENDED || closing) return;
    // The array is local to this call, so the opened window must not keep the pointer after
    // openWindow returns.
    nsKWEngine::KWByteArray code;
    code.setCapacity(256);
    code.writeInt(currentCode);
    // The level-up window reads the code while it is built.
    openWindow(nsLayerId::LevelUpWindowLayer, &code, true, false, veilBelowTopBar());
}
