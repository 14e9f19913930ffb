/*
 * Shows the selected character with its picture, name and level, beside a column of buttons. init
 * builds the fixed parts, a default picture and the buttons, and then the user's own character if
 * there is user data. While the layer is on the stage, character select and level-up events lead
 * to changeUserCharacter, which looks the code up in the character table. It replaces the picture
 * and name nodes by tag, while the level label stays and only gets a new text.
 */
#include "lobby/LobbyUserLayer.h"

#include <string>

#include "data/CharacterTable.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWEvent.h"
#include "engine/KWUtils.h"
#include "engine/Logger.h"
#include "frost/render/Sprite.h"
#include "frost/ui/Text.h"
#include "game/GameNodeUtils.h"
#include "game/SpriteNode.h"
#include "lobby/LobbyScene.h"
#include "shell/LayerIds.h"
#include "ui/KWButton.h"
#include "ui/ResourceTag.h"

using nsKWEngine::AppEventDispatcher;
using nsKWEngine::UserEventDispatcher;
namespace nsEvent = nsKWEngine::nsEvent;

namespace {

constexpr const char* TAG = "LobbyUserLayer";
constexpr const char* OUTLINE_FRAME = "u_main_img_outline.png";
constexpr const char* CHARACTER_BOX_FRAME = "u_main_img_characterbox.png";
constexpr const char* BUTTON_BAR_FRAME = "u_main_img_buttenbar.png";
constexpr const char* LEVEL_MARK_FRAME = "u_chaselect_img_lv.png";
constexpr const char* COMING_SOON_FRAME = "u_chaselect_img_comingsoon.png";

// Points, in the screen's space.
constexpr frost::Size BUTTON_BAR_SIZE{96, 268};
// The two bars stand side by side: this one spans x 431 to 629 and the button bar 644 to 740, 15
// points apart.
constexpr frost::Size CHARACTER_BAR_SIZE{198, 268};
constexpr float BUTTON_BAR_X = 692;     // centre of the button column
constexpr float CHARACTER_BAR_X = 530;  // centre of the bar behind the character
// The button centres lie at +86, 0 and -86 from the panel's middle, so in a bar 268 high the outer
// ones keep 134 - 86 = 48 points to its ends.
constexpr float BUTTON_SPACING = 86;    // between the buttons' centres
constexpr frost::Vec2 LEVEL_MARK_OFFSET{40, -24};  // centre, from the panel's top-left
constexpr float LEVEL_LABEL_GAP = 4;               // between the mark and the number
constexpr float COMING_SOON_ROTATION = -30;
constexpr float COMING_SOON_SCALE = 0.5f;

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }

frost::Vec2 panelCentre() {
    const frost::Rect& p = LobbyUserLayer::PANEL;
    return {p.origin.x + p.size.width / 2, p.origin.y + p.size.height / 2};
}

}  // namespace

LobbyUserLayer* LobbyUserLayer::create() {
    auto* layer = new LobbyUserLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return frost::autoreleased(layer);
}

bool LobbyUserLayer::init() {
    if (!BaseLayer::init()) return false;
    createUserBG();
    // The default picture stays only while there is no user data to choose another. updateUI comes
    // last because it writes into the level label that createUserBG adds.
    createIllust(FIRST_ILLUST);
    createButtons();
    updateUI();
    return true;
}

frost::Vec2 LobbyUserLayer::fromTopLeft(const frost::Vec2& offset) const {
    // y grows upwards, so the top edge is the origin plus the height, and offsets into the panel
    // have a negative y: {40, -24} is 40 points right of the corner and 24 below it.
    return {PANEL.origin.x + offset.x, PANEL.origin.y + PANEL.size.height + offset.y};
}

void LobbyUserLayer::createUserBG() {
    const frost::Vec2 centre = panelCentre();
    // The z values fix the stacking: outline 0, character box 1, bars 2, picture 3, name 4, level
    // 5, buttons 6. A picture or name replaced later therefore returns to its place between the
    // bars and the level.
    LobbyScene::addStretchedFrame(this, OUTLINE_FRAME, PANEL.size, centre, 0, BackgroundTag);
    LobbyScene::addFrame(this, CHARACTER_BOX_FRAME, centre, 1, CharacterFrameTag);
    LobbyScene::addStretchedFrame(this, BUTTON_BAR_FRAME, CHARACTER_BAR_SIZE, {CHARACTER_BAR_X, centre.y}, 2, -1);
    LobbyScene::addStretchedFrame(this, BUTTON_BAR_FRAME, BUTTON_BAR_SIZE, {BUTTON_BAR_X, centre.y}, 2, ButtonBarTag);

    LobbyScene::addFrame(this, LEVEL_MARK_FRAME, fromTopLeft(LEVEL_MARK_OFFSET), 5, LevelMarkTag);
    frost::ui::BitmapText* level = GameNodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_20x20_a,
                                                                   TextVAlignLeft, TextHAlignCenter, 0);
    if (level) {
        const frost::Vec2 mark = fromTopLeft(LEVEL_MARK_OFFSET);
        // The number starts 26 points right of the mark's centre and is left-aligned, so a second
        // digit extends away from the mark. It has no text until updateLevel sets one.
        level->setPosition({mark.x + 22 + LEVEL_LABEL_GAP, mark.y});
        addChild(level, 5, LevelLabelTag);
    }
}

KWButton* LobbyUserLayer::addButton(const char* stem, int tag, const frost::Vec2& centre) {
    // The stem "pet" becomes "u_main_btn_pet", to which createFrameButton adds the endings for the
    // button's states, such as "_normal.png".
    KWButton* button = LobbyScene::createFrameButton(std::string("u_main_btn_") + stem);
    if (!button) return nullptr;
    button->setPosition(centre);
    addChild(button, 6, tag);
    return button;
}

void LobbyUserLayer::createButtons() {
    const float middle = panelCentre().y;
    if (KWButton* character = addButton("character", CharacterButtonTag, {BUTTON_BAR_X, middle + BUTTON_SPACING}))
        character->setTouchHandler([this](frost::Object* sender, frost::ui::TouchEventType type) {
            characterButtonTouchEvent(sender, type);
        });
    if (KWButton* pet = addButton("pet", PetButtonTag, {BUTTON_BAR_X, middle})) {
        // The pet button is disabled and gets no touch handler. Its badge is a child, so the
        // badge's position counts in the button's own points, where half the content size is the
        // centre.
        pet->setDisabled(true);
        if (frost::Sprite* badge = frost::Sprite::createFromFrame(COMING_SOON_FRAME)) {
            badge->setPosition({pet->contentSize().width / 2, pet->contentSize().height / 2});
            badge->setRotation(COMING_SOON_ROTATION);
            badge->setScale(COMING_SOON_SCALE);
            pet->addChild(badge, 10);
        }
    }
    if (KWButton* shop = addButton("shop", ShopButtonTag, {BUTTON_BAR_X, middle - BUTTON_SPACING}))
        shop->setTouchHandler(
            [this](frost::Object* sender, frost::ui::TouchEventType type) { shopButtonTouchEvent(sender, type); });
}

KWButton* LobbyUserLayer::createRankButton() {
    // Unlike addButton, this sets neither position nor parent; both are left to the caller, who
    // must also expect null.
    KWButton* rank = LobbyScene::createFrameButton("u_main_btn_rank");
    if (rank) {
        rank->setTag(RankButtonTag);
        rank->setTouchHandler(
            [this](frost::Object* sender, frost::ui::TouchEventType type) { rankButtonTouchEvent(sender, type); });
    }
    return rank;
}

void LobbyUserLayer::onEnter() {
    BaseLayer::onEnter();
    addEventListener();
}

void LobbyUserLayer::onExit() {
    removeEventListener();
    BaseLayer::onExit();
}

void LobbyUserLayer::addEventListener() {
    // The flag keeps registration and removal paired, and the events listed in the two methods
    // must stay the same.
    if (listening) return;
    listening = true;
    AppEventDispatcher::getInstance()->addEventListener(nsEvent::onAppSceneLoadingComplete, this,
                                                        &LobbyUserLayer::appSceneLoadingCompleteHandler);
    UserEventDispatcher::getInstance()->addEventListener(nsEvent::onUserCharacterSelect, this,
                                                         &LobbyUserLayer::userCharacterSelectHandler);
    UserEventDispatcher::getInstance()->addEventListener(nsEvent::onUserCharacterLevelUp, this,
                                                         &LobbyUserLayer::userCharacterLevelUpHandler);
}

void LobbyUserLayer::removeEventListener() {
    if (!listening) return;
    listening = false;
    AppEventDispatcher::getInstance()->removeEventListener(nsEvent::onAppSceneLoadingComplete, this);
    UserEventDispatcher::getInstance()->removeEventListener(nsEvent::onUserCharacterSelect, this);
    UserEventDispatcher::getInstance()->removeEventListener(nsEvent::onUserCharacterLevelUp, this);
}

void LobbyUserLayer::userCharacterSelectHandler(nsKWEngine::KWEvent* event) {
    // The data must point to an int holding the character code; the cast cannot check that. The
    // value is read at once and the pointer is not kept.
    if (!event || !event->getData()) return;
    changeUserCharacter(*static_cast<const int*>(event->getData()));
}

// The event's content is not used: whichever character levelled up, the selected one is shown
// again with the level now in the user data.
void LobbyUserLayer::userCharacterLevelUpHandler(nsKWEngine::KWEvent* /*event*/) { updateUI(); }

void LobbyUserLayer::updateUI() {
    const UserData* user = LobbyScene::userData();
    if (!user) return;
    changeUserCharacter(user->getUserStatus()->selectedCharacter);
}

void LobbyUserLayer::changeUserCharacter(int characterCode) {
    const stCharacterData* character = CharacterTable::getInstance()->getCharacterData(characterCode);
    // Looked up before anything is changed, so an unknown code leaves picture, name, level and
    // shownCharacter in agreement with each other.
    if (!character) {
        logger()->w(TAG, "character %d is not in the character table; the panel stays as it is", characterCode);
        return;
    }
    createIllust(character->illustTag);
    createIllustName(character->nameImage);
    shownCharacter = characterCode;

    const UserData* user = LobbyScene::userData();
    const stCharPossession* owned = user ? user->getUserPossession()->findCharacter(characterCode) : nullptr;
    // A character the player does not own, or any character while there is no user data, is shown
    // at MIN_LEVEL.
    updateLevel(owned ? owned->level : stCharPossession::MIN_LEVEL);
}

void LobbyUserLayer::createIllust(int illustTag) {
    // The old picture goes first so that the tag names a single node. If the new one cannot be
    // made, its place stays empty.
    nsKWEngine::KWUtils::removeFromParentAndCleanup(this, IllustTag);
    SpriteNode* illust = GameNodeUtils::createIllust(illustTag);
    if (!illust) return;
    illust->setPosition(fromTopLeft(ILLUST_OFFSET));
    illust->setScale(ILLUST_SCALE);
    illust->autoUpdate();
    addChild(illust, 3, IllustTag);
}

void LobbyUserLayer::createIllustName(const std::string& frameName) {
    nsKWEngine::KWUtils::removeFromParentAndCleanup(this, NameTag);
    LobbyScene::addFrame(this, frameName, fromTopLeft(NAME_OFFSET), 4, NameTag);
}

void LobbyUserLayer::updateLevel(int level) {
    if (auto* label = static_cast<frost::ui::BitmapText*>(childByTag(LevelLabelTag)))
        label->setText(std::to_string(level));
}

void LobbyUserLayer::characterButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED) return;
    // The veil leaves the top 56 points clear, so the currencies stay readable while this window
    // is open.
    LobbyScene::openWindow(nsLayerId::VersatileWindowLayer, false, false, false, nullptr);
}

void LobbyUserLayer::shopButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED) return;
    LobbyScene::openShopGoldPage();
}
