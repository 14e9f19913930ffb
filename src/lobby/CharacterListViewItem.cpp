/*
 * Builds one character card and runs it through its states: coming soon, for sale, owned and
 * selected. initWithCharacter() creates the parts and updateUI() chooses the currency from the
 * user's level; setPossession() then switches between the lock with its price and the selection
 * mark. A touch on the card selects an owned character or offers to change the currency, and a
 * touch on the buy button asks before buyCharacter() charges. Selecting only sends an event: the
 * mark and box change in selected() and unselected().
 */
#include "lobby/CharacterListViewItem.h"

#include <memory>

#include "data/CharacterData.h"
#include "data/QuestTable.h"
#include "data/UniqueCode.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/Logger.h"
#include "frost/core/action/ScaleTo.h"
#include "frost/core/action/Sequence.h"
#include "game/GameNodeUtils.h"
#include "game/SpawnTags.h"
#include "game/SpriteNode.h"
#include "lobby/CharacterBuyButton.h"
#include "lobby/CharacterQuestParts.h"
#include "ui/KWButton.h"
#include "ui/MessageBoxData.h"
#include "ui/NodeUtils.h"

using namespace nsCharacterQuestParts;

namespace {
constexpr const char* TAG = "CharacterListViewItem";

constexpr const char* BOX_SELECTED = "u_chaselect_img_box_normal.png";
constexpr const char* BOX_UNSELECTED = "u_chaselect_img_box_disalble.png";
constexpr const char* MARK_SELECTED = "u_chaselect_btn_select.png";
constexpr const char* MARK_UNSELECTED = "u_chaselect_btn_unselect.png";
constexpr const char* LOCK = "u_chaselect_img_lock.png";
constexpr const char* BADGE = "u_chaselect_img_comingsoon.png";
constexpr const char* TOUCH_AREA = "u_img_alpha.png";

// Places in the card (points, from its lower-left corner); drawing order
// follows the list: the picture under its name, the lock over the picture.
constexpr frost::Vec2 CENTRE{91, 121};
constexpr frost::Vec2 NAME_AT{91, 218};
// The illustration fits between the name plate and the texts at this scale.
constexpr frost::Vec2 ILLUST_AT{91, 142};
constexpr float ILLUST_SCALE = 0.55f;
// A character not owned stands in shadow behind its lock.
constexpr frost::Rgb8 LOCKED_TINT{70, 70, 95};
constexpr frost::Vec2 LOCK_ILLUST_AT{91, 140};
constexpr frost::Vec2 LOCK_AT{140, 168};
constexpr uint8_t LOCK_OPACITY = 200;
constexpr frost::Vec2 INFO_AT{91, 72};
constexpr frost::Vec2 DESCRIPTION_AT{91, 70};
constexpr float TEXT_SIZE = 16;
constexpr float BADGE_SCALE = 0.7f;
constexpr float BADGE_ROTATION = -30;

// From bottom to top. The touch area lies over the pictures and texts, the buy button over the
// touch area, and the badge over everything.
enum enZ { BgZ = 0, IllustZ, LockIllustZ, LockZ, NameZ, DescriptionZ, InfoZ, MarkZ, TouchZ, BuyZ, BadgeZ };

// Texts of the card and its questions.
constexpr int SWITCH_TO_GEMS_TEXT = 100000;
constexpr int SWITCH_TO_GOLD_TEXT = 100001;
constexpr int BUY_WITH_GEMS_TEXT = 100002;
constexpr int BUY_WITH_GOLD_TEXT = 100003;
constexpr int UNLOCK_TEXT = 100005;

// 0 means the character has no description, and updateUI() then leaves the label empty.
int descriptionText(int code) {
    switch (code) {
        case nsUniqueCode::CharacterKeffa: return 100012;
        case nsUniqueCode::CharacterWendo: return 100013;
        case nsUniqueCode::CharacterUlgar: return 100014;
        default: return 0;
    }
}

// The yes/no question of a card; yes runs `onYes` with the card kept alive.
void askCard(CharacterListViewItem* card, const std::string& question, std::function<void(CharacterListViewItem*)> onYes,
             bool closeWithEffect) {
    // This retain is paired with the release in the shared pointer's deleter. The yes handler
    // holds a copy of that pointer, so the card lives until the handler is destroyed, even when
    // the answer is no.
    card->retain();
    std::shared_ptr<CharacterListViewItem> kept(card, [](CharacterListViewItem* held) { held->release(); });
    auto box = std::make_unique<stMessageBoxData>(question);
    box->addButton(MessageButtonNo);
    box->addButton(MessageButtonYes, [kept, onYes] { onYes(kept.get()); });
    openMessageBox(std::move(box), true, closeWithEffect);
}

frost::Label* cardText(const frost::Rgba8& colour, const frost::Vec2& at) {
    frost::Label* label = NodeUtils::createTTFLabel("", TEXT_SIZE, 1, 1, 0);
    if (!label) return nullptr;
    label->setTextColor(colour);
    label->setAlignment(frost::TextHAlignment::CENTER);
    label->setPosition(at);
    return label;
}
}  // namespace

CharacterListViewItem* CharacterListViewItem::create(stCharacterData* data) {
    auto* card = new CharacterListViewItem();
    if (card->initWithCharacter(data)) return frost::autoreleased(card);
    delete card;
    return nullptr;
}

bool CharacterListViewItem::initWithCharacter(stCharacterData* data) {
    if (!data || !Layout::init()) return false;
    // The pointer is kept, and prices, level and pictures are read through it later, so the data
    // must outlive the card.
    character = data;
    createBg();
    createName();
    createIllust();
    createInfoLabel();
    createCustomButton();
    createIlustButton();
    createBuyButton();
    // These two parts are used below without a null check, so a card lacking either is refused.
    // The other parts are optional and tested at each use.
    if (!touchArea || !buyButton) return false;
    // This needs the parts created above. It does not settle ownership: the lock, the buy button
    // and the mark match the user's characters only after a call to setPossession().
    updateUI();
    setContentSize(SIZE);
    return true;
}

int CharacterListViewItem::getCode() const { return character ? character->id : 0; }

bool CharacterListViewItem::isComingSoon() const { return character->special; }

bool CharacterListViewItem::unlockLevelReached() const {
    // Without user data the level counts as not reached.
    UserData* user = userData();
    return user && user->getUserLevel() >= character->unlockLevel;
}

void CharacterListViewItem::createBg() {
    background = addSprite(this, BOX_UNSELECTED, CENTRE, BgZ, BgTag);
    addSprite(this, character->nameImage, NAME_AT, NameZ, NameTag);
    if (frost::Sprite* lock = addSprite(this, LOCK, LOCK_AT, LockZ, LockTag)) lock->setOpacity(LOCK_OPACITY);
    if (frost::Sprite* badge = addSprite(this, BADGE, CENTRE, BadgeZ, BadgeTag)) {
        badge->setScale(BADGE_SCALE);
        badge->setRotation(BADGE_ROTATION);
        badge->setVisible(false);
    }
}

// Creates the two text labels, both still empty; the name picture itself is added in createBg().
void CharacterListViewItem::createName() {
    infoLabel = cardText({255, 255, 255, 255}, INFO_AT);
    if (infoLabel) addChild(infoLabel, InfoZ, InfoTag);
    descriptionLabel = cardText({0, 0, 0, 255}, DESCRIPTION_AT);
    if (descriptionLabel) addChild(descriptionLabel, DescriptionZ, DescriptionTag);
}

void CharacterListViewItem::createIllust() {
    illust = GameNodeUtils::createIllust(character->illustTag);
    if (illust) {
        illust->setScale(ILLUST_SCALE);
        illust->setColorCascades(true);  // the tint reaches the animated picture
        illust->setPosition(ILLUST_AT);
        addChild(illust, IllustZ, IllustTag);
        // The illustration stands still until selected() starts it.
        showIllustAnimating(illust, false);
    }
    lockIllust = GameNodeUtils::createIllust(nsSpawnTag::nsIllustTag::IllustLock);
    if (lockIllust) {
        lockIllust->setPosition(LOCK_ILLUST_AT);
        addChild(lockIllust, LockIllustZ, LockIllustTag);
    }
}

// Adds the selection mark, a plain picture that takes no touches itself. It sits at the same place
// as the buy button, and setPossession() shows one or the other.
void CharacterListViewItem::createCustomButton() {
    selectMark = addSprite(this, MARK_UNSELECTED, BUTTON_AT, MarkZ, SelectMarkTag);
}

void CharacterListViewItem::createIlustButton() {
    touchArea = KWButton::create(TOUCH_AREA, TOUCH_AREA, TOUCH_AREA, frost::ui::ImageSource::FRAME);
    if (!touchArea) {
        // Without a touch area create() returns null, so the log tells which card and picture were
        // the cause.
        nsKWEngine::Logger::getInstance()->e(TAG, "card %d has no touch area: \"%s\" is not loaded", getCode(),
                                             TOUCH_AREA);
        return;
    }
    // Nine-slice drawing lets the picture stretch to the full card size set next.
    touchArea->setNineSlice(true);
    touchArea->setContentSize(SIZE);
    touchArea->setPosition(CENTRE);
    touchArea->setTouchHandler(
        [this](frost::Object* sender, frost::ui::TouchEventType type) { illustButtonTouchEvent(sender, type); });
    addChild(touchArea, TouchZ, TouchAreaTag);
}

void CharacterListViewItem::createBuyButton() {
    buyButton = CharacterBuyButton::create();
    if (!buyButton) return;
    buyButton->setPosition(BUTTON_AT);
    buyButton->setTouchHandler(
        [this](frost::Object* sender, frost::ui::TouchEventType type) { buyButtonTouchEvent(sender, type); });
    addChild(buyButton, BuyZ, BuyButtonTag);
}

void CharacterListViewItem::showIllustAnimating(SpriteNode* node, bool animating) {
    if (!node) return;
    if (animating) {
        node->autoUpdate();
        return;
    }
    // Stopping alone would freeze the picture in mid-motion; the reset takes it back to the start
    // of the motion.
    node->stopUpdate();
    node->reset();
}

void CharacterListViewItem::updateUI() {
    int mode = CharacterBuyButton::ModeGold;
    frost::Node* badge = childByTag(BadgeTag);
    if (isComingSoon()) {
        if (frost::Node* name = childByTag(NameTag)) name->setVisible(false);
        if (badge) badge->setVisible(true);
        touchArea->setDisabled(true);
        buyButton->setDisabled(true);
        mode = CharacterBuyButton::ModeNotForSale;
    } else {
        // The text is filled in two passes: the level first, then the gold price into the result.
        std::string info = QuestTable::levelToString(text(UNLOCK_TEXT), character->unlockLevel);
        info = QuestTable::coinToString(info, character->goldPrice);
        if (infoLabel) infoLabel->setText(info);
        if (const int description = descriptionText(getCode()); description && descriptionLabel)
            descriptionLabel->setText(text(description));
        if (badge) badge->setVisible(false);
        const bool reached = unlockLevelReached();
        // Reaching the unlock level opens the gold price, and below it the card asks for gems.
        // With an unlock level of 5, a user at level 5 sees gold and one at level 4 sees gems.
        mode = reached ? CharacterBuyButton::ModeGold : CharacterBuyButton::ModeGem;
        // Below the level the card cannot be touched, which keeps the player from switching the
        // gem price to gold. Ownership is not considered here, so setPossession() has to run after
        // this method, or an owned card below its level stays disabled.
        touchArea->setDisabled(!reached);
    }
    buyMode = mode;
    buyButton->setMode(mode);
    // Both prices are written whatever the mode, because setBuyMode() may later show the other one
    // without setting it again.
    buyButton->setCoin(character->goldPrice);
    buyButton->setDiamond(character->gemPrice);
}

void CharacterListViewItem::setPossession(bool owned) {
    possession = owned;
    // Ownership enables the card even below the unlock level, but a coming-soon card stays
    // disabled either way.
    touchArea->setDisabled(isComingSoon() || !(owned || unlockLevelReached()));
    if (illust) illust->setColor(owned ? frost::Rgb8::WHITE : LOCKED_TINT);
    if (lockIllust) {
        lockIllust->setVisible(!owned);
        // The lock's animation runs only while it is visible.
        showIllustAnimating(lockIllust, !owned);
    }
    if (frost::Node* lock = childByTag(LockTag)) lock->setVisible(!owned);
    if (infoLabel) infoLabel->setVisible(!owned);
    // The description shares the information text's place: it shows once
    // the unlock conditions are gone.
    if (descriptionLabel) descriptionLabel->setVisible(owned);
    buyButton->setVisible(!owned);
    if (selectMark) selectMark->setVisible(owned);
}

void CharacterListViewItem::selected() {
    // A card not owned cannot look selected. unselected() has no such test, so it can reset a card
    // in any state.
    if (!possession) return;
    selectedNow = true;
    if (selectMark) selectMark->setFrame(NodeUtils::initSpriteFrameWithName(MARK_SELECTED));
    if (background) background->setFrame(NodeUtils::initSpriteFrameWithName(BOX_SELECTED));
    showIllustAnimating(illust, true);
}

void CharacterListViewItem::unselected() {
    selectedNow = false;
    if (selectMark) selectMark->setFrame(NodeUtils::initSpriteFrameWithName(MARK_UNSELECTED));
    if (background) background->setFrame(NodeUtils::initSpriteFrameWithName(BOX_UNSELECTED));
    showIllustAnimating(illust, false);
}

void CharacterListViewItem::setBuyMode(int mode) {
    // buyMode decides what buyCharacter() charges and the button decides what the player sees, so
    // the two must change together.
    buyMode = mode;
    buyButton->setMode(mode);
}

void CharacterListViewItem::selectThisCharacter() {
    UserData* user = userData();
    // Touching the character already in use ends here, with no pulse and no second event.
    if (!user || !possession || getCode() == user->getUserStatus()->selectedCharacter) return;
    runAction(frost::Sequence::create(frost::ScaleTo::create(PULSE_SECONDS, PULSE_SCALE),
                                      frost::ScaleTo::create(PULSE_SECONDS, 1.0f)));
    // The event carries a pointer to the code. Keeping the code in a member and not in a local
    // lets that pointer outlast this call, as long as the card lives.
    selectCode = getCode();
    nsKWEngine::UserEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onUserCharacterSelect, &selectCode);
}

void CharacterListViewItem::illustButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED || isComingSoon()) return;
    if (possession) {
        selectThisCharacter();
        return;
    }
    // In the calls below 1 is ModeGem and 0 is ModeGold. The currency changes only after a yes,
    // and nothing is charged.
    if (buyMode == CharacterBuyButton::ModeGold) {
        askCard(this, text(SWITCH_TO_GEMS_TEXT), [](CharacterListViewItem* card) { card->setBuyMode(1); }, true);
    } else if (buyMode == CharacterBuyButton::ModeGem) {
        askCard(this, text(SWITCH_TO_GOLD_TEXT), [](CharacterListViewItem* card) { card->setBuyMode(0); }, true);
    }
}

void CharacterListViewItem::buyButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    UserData* user = userData();
    if (type != frost::ui::TouchEventType::ENDED || !user || isComingSoon() || possession) return;
    auto buy = [](CharacterListViewItem* card) { card->buyCharacter(); };
    if (buyMode == CharacterBuyButton::ModeGold) {
        // The balance is tested before the question, so a player short of gold is not asked to
        // confirm a purchase that cannot go through.
        if (!user->checkGold(static_cast<uint32_t>(character->goldPrice))) {
            openNotEnoughGoldBox();
            return;
        }
        const std::string question = QuestTable::coinToString(text(BUY_WITH_GOLD_TEXT), character->goldPrice);
        askCard(this, QuestTable::codeToString(question, getCode()), buy, false);
    } else if (buyMode == CharacterBuyButton::ModeGem) {
        if (!user->checkDiamond(static_cast<uint32_t>(character->gemPrice))) return;
        const std::string question = QuestTable::diamondToString(text(BUY_WITH_GEMS_TEXT), character->gemPrice);
        askCard(this, QuestTable::codeToString(question, getCode()), buy, false);
    }
}

void CharacterListViewItem::buyCharacter() {
    UserData* user = userData();
    if (!user || isComingSoon()) return;
    // The price, the new character and the selection that follows reach
    // the disk in one save.
    UserData::SaveBatch batch(*user);
    stUserPossession* owned = user->getUserPossession();
    // A character already in the user's possession is not charged or added again; the card then
    // just shows it as owned and selects it.
    if (!owned->findCharacter(getCode())) {
        if (buyMode == CharacterBuyButton::ModeGold) {
            // The gold is tested again because it may have changed while the question was open.
            if (!user->checkGold(static_cast<uint32_t>(character->goldPrice))) {
                openNotEnoughGoldBox();
                return;
            }
            // Adding the negative price takes it away, so a price of 500 adds -500.
            user->addGold(-character->goldPrice);
        } else if (buyMode == CharacterBuyButton::ModeGem) {
            if (!user->checkDiamond(static_cast<uint32_t>(character->gemPrice))) return;
            user->addDiamond(-character->gemPrice);
        } else {
            return;
        }
        // Recorded only after payment: each branch that could not charge has already returned.
        owned->addCharacter(getCode(), stCharPossession::MIN_LEVEL);
        user->save();
    }
    // Possession has to be set first, because selectThisCharacter() does nothing for a card that
    // is not owned.
    setPossession(true);
    selectThisCharacter();
}

// The namespace must be spelled out: the bare name would find this method and call itself without
// end.
void CharacterListViewItem::openPurchaseCoinWindow() { nsCharacterQuestParts::openPurchaseCoinWindow(); }
