/*
 * Draws the lobby's top bar and keeps its numbers current. init builds the pictures, labels and
 * buttons once, with placeholder texts; later changes find the labels again by tag instead of
 * through stored pointers. Entering the stage registers the event handlers and starts the recharge
 * timer. The scene-loaded event then fills the labels from the user data, and the update events
 * carry single new values in their payloads. Each updateLayer call advances the timer and rewrites
 * the countdown, while the timer's tick calls the user data's recharge. The buttons open windows
 * or, for a potion, a yes/no box that leads to the purchase.
 */
#include "lobby/LobbyTopBarLayer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "data/LanguageTable.h"
#include "data/QuestTable.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/KWEvent.h"
#include "frost/ui/Text.h"
#include "lobby/LobbyScene.h"
#include "shell/LayerIds.h"
#include "ui/FLStringUtils.h"
#include "ui/KWButton.h"
#include "ui/MessageBoxData.h"
#include "ui/NodeUtils.h"
#include "ui/ResourceTag.h"

using nsKWEngine::AppEventDispatcher;
using nsKWEngine::KWEvent;
using nsKWEngine::UserEventDispatcher;
namespace nsEvent = nsKWEngine::nsEvent;
namespace nsFont = nsResourceTag::nsFontNumberTag;

namespace {

// Points, in the screen's space unless said otherwise.
constexpr float BAR_MIDDLE_Y = LobbyTopBarLayer::BAR.origin.y + LobbyTopBarLayer::BAR.size.height / 2;
constexpr float BAR_MIDDLE_X = LobbyTopBarLayer::BAR.origin.x + LobbyTopBarLayer::BAR.size.width / 2;
// With the bar's middle at x 384 and a spacing of 216, the boxes are centred at 168, 384 and 600.
// At 180 wide they span 78 to 258, 294 to 474 and 510 to 690, which leaves 78 points at the left
// for the level plate and 78 at the right for the option button.
constexpr float POTION_BOX_X = BAR_MIDDLE_X - LobbyTopBarLayer::BOX_SPACING;
constexpr float GOLD_BOX_X = BAR_MIDDLE_X;
constexpr float GEM_BOX_X = BAR_MIDDLE_X + LobbyTopBarLayer::BOX_SPACING;
constexpr float BOX_HALF_WIDTH = LobbyTopBarLayer::BOX_SIZE.width / 2;
constexpr float ICON_INSET = 18;   // icon centre from the box's left end
constexpr float PLUS_INSET = 17;   // plus button centre from the box's right end
// In the gold box the number ends at 384 + 90 - 34 = 440, between the icon centred at 312 and the
// plus button centred at 457. Limited to 100 points, it reaches left to 340 at most, 28 points
// from the icon's centre.
constexpr float LABEL_INSET = 34;  // right end of a number from the box's right end
// Room for a number between the icon and the label's right end; longer
// numbers are drawn narrower rather than over the icon.
constexpr float NUMBER_ROOM = 100;
constexpr frost::Size TIME_STRIP_SIZE{100, 30};
// The strip is centred at 172 and covers x 122 to 222. The countdown starts inside it at 148, and
// the "MAX" picture that takes the countdown's place is centred at 184.
constexpr float TIME_STRIP_X = POTION_BOX_X + 4;
// Far enough from the countdown that "3 07:57" never reads as one number.
constexpr float POTION_COUNT_X = POTION_BOX_X - 42;
constexpr float POTION_TIME_X = POTION_BOX_X - 20;  // left end of the countdown
constexpr float POTION_FULL_X = POTION_BOX_X + 16;
// The level plate is drawn larger than the room left of the potion box.
constexpr float LEVEL_PLATE_SCALE = 0.62f;
constexpr float LEVEL_PLATE_X = 40;
constexpr frost::Vec2 LEVEL_LABEL_IN_PLATE{74, 22};  // in the plate's own points
constexpr float OPTION_BUTTON_X = 732;

// The payload of an update event: nothing without one.
nsKWEngine::KWByteArray* payload(KWEvent* event) { return event ? event->getByteArray() : nullptr; }

// A message box of the lobby on the running scene: no, then yes.
void askYesNo(const std::string& text, std::function<void()> onYes) {
    // The no button gets no callback, so the caller's work hangs on yes alone. Both onYes and the
    // box are moved away here and must not be used afterwards.
    auto box = std::make_unique<stMessageBoxData>(text);
    box->addButton(MessageButtonNo);
    box->addButton(MessageButtonYes, std::move(onYes));
    openMessageBox(std::move(box));
}

}  // namespace

LobbyTopBarLayer* LobbyTopBarLayer::create() {
    auto* layer = new LobbyTopBarLayer();
    // A layer whose init failed has not been autoreleased yet, so it is deleted directly and the
    // caller gets null.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return frost::autoreleased(layer);
}

// onExit leaves the timer allocated, so the last one is freed here; for a layer that never entered
// the stage this deletes null, which does nothing.
LobbyTopBarLayer::~LobbyTopBarLayer() { delete potionTimer; }

bool LobbyTopBarLayer::init() {
    if (!BaseLayer::init()) return false;
    createTopBG();
    createUserLevel();
    createOptionButton();
    createUserPotion();
    createUserGold();
    createUserDiamond();
    return true;
}

// ---- building ----

void LobbyTopBarLayer::createTopBG() {
    LobbyScene::addStretchedFrame(this, "u_main_img_upline.png", BAR.size, {BAR_MIDDLE_X, BAR_MIDDLE_Y});
}

frost::ui::BitmapText* LobbyTopBarLayer::addNumberLabel(frost::Node* parent, int fontTag, const frost::Vec2& position,
                                                        int firstAlign, int tag) {
    // firstAlign decides which part of the text stays at `position`: the currencies pass right and
    // grow to the left, the countdown passes left. When no label can be made, later setLabel calls
    // for its tag do nothing.
    frost::ui::BitmapText* label = NodeUtils::createTextBMFont(fontTag, firstAlign, TextHAlignCenter, 0);
    if (!label) return nullptr;
    label->setPosition(position);
    label->setText("0");
    parent->addChild(label, 5, tag);
    return label;
}

void LobbyTopBarLayer::createUserLevel() {
    KWButton* plate = LobbyScene::createFrameButton("u_main_img_userlevel");
    if (!plate) return;
    plate->setPosition({LEVEL_PLATE_X, BAR_MIDDLE_Y});
    // The scale also applies to the plate's children, so the level label gets 1 / 0.62, about
    // 1.61, to bring the product back to 1.
    plate->setScale(LEVEL_PLATE_SCALE);
    plate->setTouchHandler(
        [this](frost::Object* sender, frost::ui::TouchEventType type) { recordButtonTouchEvent(sender, type); });
    addChild(plate, 5, LevelPlateTag);
    // The number keeps its size on the shrunk plate.
    if (frost::ui::BitmapText* level =
            addNumberLabel(plate, nsFont::f_20x20_a, LEVEL_LABEL_IN_PLATE, TextVAlignCenter, LevelLabelTag))
        level->setScale(1.0f / LEVEL_PLATE_SCALE);
}

void LobbyTopBarLayer::createOptionButton() {
    KWButton* option = LobbyScene::createFrameButton("u_main_btn_setup");
    if (!option) return;
    option->setPosition({OPTION_BUTTON_X, BAR_MIDDLE_Y});
    option->setTouchHandler(
        [this](frost::Object* sender, frost::ui::TouchEventType type) { optionButtonTouchEvent(sender, type); });
    addChild(option, 5, OptionButtonTag);
}

void LobbyTopBarLayer::createBox(float centreX, const char* icon) {
    LobbyScene::addStretchedFrame(this, "u_main_img_uplinebox.png", BOX_SIZE, {centreX, BAR_MIDDLE_Y});
    LobbyScene::addFrame(this, icon, {centreX - BOX_HALF_WIDTH + ICON_INSET, BAR_MIDDLE_Y});
}

KWButton* LobbyTopBarLayer::createPlusButton(float boxCentreX, int tag) {
    KWButton* plus = LobbyScene::createFrameButton("u_main_btn_plus");
    if (!plus) return nullptr;
    plus->setPosition({boxCentreX + BOX_HALF_WIDTH - PLUS_INSET, BAR_MIDDLE_Y});
    addChild(plus, 5, tag);
    return plus;
}

void LobbyTopBarLayer::createUserPotion() {
    createBox(POTION_BOX_X, "u_main_btn_qwest_potion.png");
    LobbyScene::addStretchedFrame(this, "u_main_img_timeline.png", TIME_STRIP_SIZE, {TIME_STRIP_X, BAR_MIDDLE_Y});
    addNumberLabel(this, nsFont::f_20x20_a, {POTION_COUNT_X, BAR_MIDDLE_Y}, TextVAlignCenter, PotionCountTag);
    if (frost::ui::BitmapText* time =
            addNumberLabel(this, nsFont::f_18x18_a, {POTION_TIME_X, BAR_MIDDLE_Y}, TextVAlignLeft, PotionTimeTag))
        time->setText("10:00");
    // setUserPotion shows exactly one of this mark and the countdown, and finds both by their
    // tags.
    LobbyScene::addFrame(this, "u_main_img_max.png", {POTION_FULL_X, BAR_MIDDLE_Y}, 0, PotionFullTag);
    if (KWButton* plus = createPlusButton(POTION_BOX_X, PotionPlusTag))
        plus->setTouchHandler(
            [this](frost::Object* sender, frost::ui::TouchEventType type) { potionButtonTouchEvent(sender, type); });
}

void LobbyTopBarLayer::createUserGold() {
    createBox(GOLD_BOX_X, "u_main_img_gold.png");
    addNumberLabel(this, nsFont::f_20x20_a, {GOLD_BOX_X + BOX_HALF_WIDTH - LABEL_INSET, BAR_MIDDLE_Y},
                   TextVAlignRight, GoldLabelTag);
    if (KWButton* plus = createPlusButton(GOLD_BOX_X, GoldPlusTag))
        plus->setTouchHandler(
            [this](frost::Object* sender, frost::ui::TouchEventType type) { goldButtonTouchEvent(sender, type); });
}

void LobbyTopBarLayer::createUserDiamond() {
    // The gems have no plus button, but their number keeps the same inset as the gold so that both
    // boxes line up alike.
    createBox(GEM_BOX_X, "u_main_img_jem.png");
    addNumberLabel(this, nsFont::f_20x20_a, {GEM_BOX_X + BOX_HALF_WIDTH - LABEL_INSET, BAR_MIDDLE_Y},
                   TextVAlignRight, GemLabelTag);
}

// ---- stage ----

void LobbyTopBarLayer::onEnter() {
    BaseLayer::onEnter();
    addEventListener();

    // The layer may enter the stage again with the timer of the last visit still allocated, so
    // that one goes first. The member must be set before start(), because the TimerStart handler
    // aligns the timer through it.
    delete potionTimer;
    potionTimer = new nsKWEngine::KWTimer();
    potionTimer->interval = POTION_PERIOD;
    potionTimer->repeatCount = -1;
    potionTimer->setTimerListener(this, &LobbyTopBarLayer::onPotionTimer);
    potionTimer->start();
    // Does at once what a tick would do, since the first tick can be up to 600 s away.
    if (UserData* user = LobbyScene::userData()) user->chargingEvent();
}

void LobbyTopBarLayer::onExit() {
    removeEventListener();
    BaseLayer::onExit();
}

void LobbyTopBarLayer::addEventListener() {
    // The flag pairs this with removeEventListener, so a repeated call registers nothing twice. An
    // event added here must be added to the removal as well, or its handler stays registered after
    // the layer has left the stage.
    if (listening) return;
    listening = true;
    AppEventDispatcher::getInstance()->addEventListener(nsEvent::onAppSceneLoadingComplete, this,
                                                        &LobbyTopBarLayer::appSceneLoadingCompleteHandler);
    UserEventDispatcher* user = UserEventDispatcher::getInstance();
    user->addEventListener(nsEvent::onOpenPotionChargingWindow, this,
                           &LobbyTopBarLayer::userOpenPotionChargingWindowHandler);
    user->addEventListener(nsEvent::onUserLevelUpdate, this, &LobbyTopBarLayer::userLevelUpdateHandler);
    user->addEventListener(nsEvent::onUserPotionUpdate, this, &LobbyTopBarLayer::userPotionUpdateHandler);
    user->addEventListener(nsEvent::onUserGoldUpdate, this, &LobbyTopBarLayer::userGoldUpdateHandler);
    user->addEventListener(nsEvent::onUserDiamondUpdate, this, &LobbyTopBarLayer::userDiamondUpdateHandler);
}

void LobbyTopBarLayer::removeEventListener() {
    if (!listening) return;
    listening = false;
    AppEventDispatcher::getInstance()->removeEventListener(nsEvent::onAppSceneLoadingComplete, this);
    UserEventDispatcher* user = UserEventDispatcher::getInstance();
    for (const char* name : {nsEvent::onOpenPotionChargingWindow, nsEvent::onUserLevelUpdate,
                             nsEvent::onUserPotionUpdate, nsEvent::onUserGoldUpdate, nsEvent::onUserDiamondUpdate})
        user->removeEventListener(name, this);
}

// ---- countdown ----

int64_t LobbyTopBarLayer::currentSecond() const {
    // The countdown has to read the same clock as the recharge, so the system time serves only
    // while there is no user data.
    if (const UserData* user = LobbyScene::userData()) return user->currentSecond();
    return static_cast<int64_t>(std::time(nullptr));
}

void LobbyTopBarLayer::alignCountdownWithClock() {
    // The remainder is how far the clock is into the current period: second 1250 gives 50, so 550
    // s are left and the label shows 09:10. It is taken on integers before the cast, because a
    // float cannot hold present epoch seconds exactly. potionTimer must not be null here.
    potionTimer->elapsed = static_cast<float>(currentSecond() % POTION_PERIOD);
}

void LobbyTopBarLayer::updateLayer(float dt) {
    // There is no timer before the first onEnter.
    if (!potionTimer) return;
    potionTimer->updateTimer(dt);
    // Read after the timer has advanced, so a realignment made during that call shows in the same
    // frame. The cast drops the fraction: 50.9 s elapsed leaves 550 and 599.9 leaves 1, so a
    // period runs from 10:00 down to 00:01.
    const int remaining = POTION_PERIOD - static_cast<int>(potionTimer->elapsed);
    setUserPotionTime(remaining / 60, remaining % 60);
}

void LobbyTopBarLayer::onPotionTimer(nsKWEngine::KWTimer* /*timer*/, nsKWEngine::_enTimerEventType type, int) {
    // No period has ended at the start, so this only aligns; onEnter makes the first recharge call
    // itself.
    if (type == nsKWEngine::TimerStart) {
        alignCountdownWithClock();
        return;
    }
    if (type != nsKWEngine::TimerTick) return;
    // A tick at clock second 1199 sets elapsed to 599 below, and the next tick follows about a
    // second later, when the period has really ended. A late tick at 1201 sets it to 1, so the
    // lateness does not add up.
    if (UserData* user = LobbyScene::userData()) user->chargingEvent();
    // Frame time and the clock drift apart: a countdown that ended a moment
    // before the clock's multiple of 600 s would otherwise wait a whole
    // period for a potion that is due in a second.
    alignCountdownWithClock();
}

void LobbyTopBarLayer::setUserPotionTime(int minutes, int seconds) {
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d", minutes, seconds);
    setLabel(PotionTimeTag, text);
}

// ---- labels ----

void LobbyTopBarLayer::setLabel(int tag, const std::string& text) {
    // The level number is a child of its plate, the other labels are children of the layer. The
    // cast below is unchecked, so `tag` must belong to a bitmap text; a label that does not exist
    // is skipped.
    frost::Node* holder = tag == LevelLabelTag ? childByTag(LevelPlateTag) : this;
    if (!holder) return;
    if (auto* label = static_cast<frost::ui::BitmapText*>(holder->childByTag(tag))) label->setText(text);
}

void LobbyTopBarLayer::setUserLevel(int level) { setLabel(LevelLabelTag, std::to_string(level)); }

void LobbyTopBarLayer::setUserPotion(unsigned potions) {
    setLabel(PotionCountTag, std::to_string(potions));
    // Only the visibility changes. The timer keeps running while the potions are full, so the
    // countdown is already right when it appears again.
    const bool full = potions >= stUserStatus::FULL_POTIONS;
    if (frost::Node* time = childByTag(PotionTimeTag)) time->setVisible(!full);
    if (frost::Node* mark = childByTag(PotionFullTag)) mark->setVisible(full);
}

void LobbyTopBarLayer::setUserGold(unsigned gold) { setCurrency(GoldLabelTag, gold); }

void LobbyTopBarLayer::setUserDiamond(unsigned gems) { setCurrency(GemLabelTag, gems); }

void LobbyTopBarLayer::setCurrency(int tag, unsigned amount) {
    setLabel(tag, FLStringUtils::toCommaString(amount));
    frost::Node* label = childByTag(tag);
    if (!label) return;
    // Measured after the new text is set. A number 125 points wide gets 100 / 125 = 0.8; one that
    // fits is set back to 1, or it would keep the narrowing of a longer number before it.
    const float width = label->contentSize().width;
    label->setScale(width > NUMBER_ROOM ? NUMBER_ROOM / width : 1.0f);
}

// ---- events ----

void LobbyTopBarLayer::appSceneLoadingCompleteHandler(KWEvent* /*event*/) {
    const UserData* user = LobbyScene::userData();
    // Without user data the labels keep their placeholders.
    if (!user) return;
    const stUserStatus* status = user->getUserStatus();
    // Clamped before the cast: -1 would become 4294967295 and count as full.
    // userPotionUpdateHandler does the same.
    setUserPotion(static_cast<unsigned>(std::max(status->potion, 0)));
    setUserLevel(status->level);
    setUserGold(status->gold);
    setUserDiamond(status->diamond);
}

void LobbyTopBarLayer::userLevelUpdateHandler(KWEvent* event) {
    // Without a payload the label keeps its last value. The read has to match what the sender
    // wrote: signed for level and potions, unsigned for gold and gems.
    if (auto* bytes = payload(event)) setUserLevel(bytes->readInt());
}

void LobbyTopBarLayer::userPotionUpdateHandler(KWEvent* event) {
    if (auto* bytes = payload(event)) setUserPotion(static_cast<unsigned>(std::max(bytes->readInt(), 0)));
}

void LobbyTopBarLayer::userGoldUpdateHandler(KWEvent* event) {
    if (auto* bytes = payload(event)) setUserGold(bytes->readUnsignedInt());
}

void LobbyTopBarLayer::userDiamondUpdateHandler(KWEvent* event) {
    if (auto* bytes = payload(event)) setUserDiamond(bytes->readUnsignedInt());
}

// ---- buttons and the potion offer ----

void LobbyTopBarLayer::recordButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    // The handler is given the type of each touch event; acting on ENDED alone keeps one tap from
    // opening several windows.
    if (type != frost::ui::TouchEventType::ENDED) return;
    LobbyScene::openWindow(nsLayerId::RecordWindowLayer, true, true, true, nullptr);
}

void LobbyTopBarLayer::optionButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED) return;
    LobbyScene::openWindow(nsLayerId::OptionWindowLayer, true, true, true, nullptr);
}

void LobbyTopBarLayer::potionButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED) return;
    // The button shares the path of the event, so that handler has to work with a null event.
    userOpenPotionChargingWindowHandler(nullptr);
}

void LobbyTopBarLayer::goldButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED) return;
    LobbyScene::openShopGoldPage();
}

void LobbyTopBarLayer::userOpenPotionChargingWindowHandler(KWEvent* /*event*/) {
    // The gold is not checked here but after the yes, so a player who cannot pay sees the offer
    // too.
    const std::string offer = QuestTable::coinToString(
        LanguageTable::getInstance()->getLanguageString(POTION_OFFER_TEXT, "KR"), POTION_PRICE);
    askYesNo(offer, [this] { addPotionEvent(); });
}

void LobbyTopBarLayer::addPotionEvent() {
    UserData* user = LobbyScene::userData();
    if (!user) return;
    // The balance counts at the moment of the yes, not when the offer was shown. Without enough
    // gold nothing is taken, and the second question leads to the shop.
    if (user->checkGold(POTION_PRICE)) {
        // The price and the potion reach the disk together.
        UserData::SaveBatch oneSave(*user);
        // Both changes must stay inside the scope of oneSave, which ends at the return; moving one
        // out would split the save.
        user->addGold(-POTION_PRICE);
        user->addPotion(1, false);
        return;
    }
    askYesNo(LanguageTable::getInstance()->getLanguageString(NOT_ENOUGH_GOLD_TEXT, "KR"),
             [this] { openPurchaseCoinWindow(); });
}

void LobbyTopBarLayer::openPurchaseCoinWindow() {
    LobbyScene::openShopGoldPage();
}
