/*
 * Shows the state of a run and turns game events into changes on screen. init builds the displays
 * once, and registrations pairs each event name with the handler that onEnter registers and onExit
 * removes. Handlers that need a payload unpack it and call an update or icon method; a payload
 * that is absent or too short changes nothing. currentQuest is shared by the quest handlers:
 * gameReadyHandler clears it, gameInQuestReset stores it and gameInQuestUpdate redraws from it.
 * Displays whose pictures are missing are left out with a log line, so later code checks for null
 * before using them.
 */
#include "game/GameUILayer.h"

#include <string>
#include <vector>

#include "data/LanguageTable.h"
#include "data/QuestData.h"
#include "data/QuestTable.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/KWUtils.h"
#include "engine/Logger.h"
#include "engine/QuickAction.h"
#include "engine/VisibleRect.h"
#include "frost/core/action/TimedAction.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/render/Sprite.h"
#include "frost/text/Label.h"
#include "shell/AppManager.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "ui/KWButton.h"
#include "ui/KWUIPercentNumber.h"
#include "ui/KWUISpriteNumber.h"
#include "ui/NodeUtils.h"

using nsKWEngine::GameEventDispatcher;
using nsKWEngine::KWByteArray;
using nsKWEngine::KWEvent;
using nsKWEngine::QuickAction;
using nsKWEngine::VisibleRect;
namespace nsEvent = nsKWEngine::nsEvent;

namespace {
constexpr const char* TAG = "GameUILayer";

constexpr const char* SCORE_PLATE = "u_ingame_img_score.png";
constexpr const char* QUEST_BOX = "u_ingame_img_qwestbox_00.png";
constexpr const char* PAUSE_NORMAL = "u_ingame_btn_pause_normal.png";
constexpr const char* PAUSE_SELECTED = "u_ingame_btn_pause_selected.png";
constexpr const char* PAUSE_DISABLED = "u_ingame_btn_pause_disalble.png";
constexpr const char* START_DASH_ICON = "u_ready_btn_item_startdash_selected.png";
constexpr const char* LAST_SPURT_ICON = "u_ready_btn_item_lastspurt_selected.png";
constexpr const char* SHIELD_ICON = "u_ready_btn_item_shild_selected.png";
constexpr const char* READY_BANNER = "u_ingame_img_ready.png";
constexpr const char* START_BANNER = "u_ingame_img_start.png";
constexpr const char* FEVER_BANNER = "u_ingame_img_fevertime.png";

constexpr const char* DISTANCE_DIGITS = "number/ingame/f_36x36_00.png";
constexpr const char* METER_SIGN = "number/ingame/u_ingame_img_distance_00.png";
constexpr const char* SCORE_DIGITS = "number/ingame/f_40x40_00.png";

// Pause on screen of each banner, seconds.
constexpr float READY_PAUSE = 0.2f;
constexpr float START_PAUSE = 0.3f;
constexpr float FEVER_PAUSE = 0.2f;

constexpr float ICON_SCALE = 0.8f;
constexpr float ICON_BELOW_TOP = -29;
constexpr float QUEST_FONT_SIZE = 18;
constexpr float QUEST_LABEL_X = 20;
// Extra width of the quest box beyond the text and the label's left margin
// (so the right margin is 3 points wider than the left).
constexpr float QUEST_BOX_EXTRA = 3;
constexpr frost::Rect QUEST_BOX_INSETS{17, 17, 3, 3};

// Item slots of "onGameUseItemVisible".
enum enItemSlot { StartDashSlot = 0, LastSpurtSlot = 1, ShieldSlot = 2 };

nsKWEngine::Logger* log() { return nsKWEngine::Logger::getInstance(); }

// The byte array of a payload event, or null when the event carries none.
KWByteArray* payloadOf(KWEvent* event) { return event ? static_cast<KWByteArray*>(event->data) : nullptr; }

// The one value of a payload event; false without a payload or when it is
// too short to hold the value.
template <typename T>
bool readValue(KWEvent* event, T (KWByteArray::*read)(), T& value) {
    KWByteArray* data = payloadOf(event);
    if (!data) return false;
    // value is overwritten even when the read fails, so callers may use it only when the result is
    // true.
    value = (data->*read)();
    return !data->hasError();
}

// Loads the file through a temporary sprite, which is created only to get at its texture; the
// result is null when the file gives no sprite, and the number displays are then not built.
frost::Texture* textureOfFile(const char* file) {
    frost::Sprite* sprite = frost::Sprite::create(file);
    return sprite ? sprite->texture() : nullptr;
}
}  // namespace

GameUILayer* GameUILayer::create() {
    auto* layer = new GameUILayer();
    if (layer->init()) return frost::autoreleased(layer);
    delete layer;
    return nullptr;
}

GameUILayer::~GameUILayer() {
    // A layer destroyed without leaving a scene must not stay registered.
    if (listening) removeEventListener();
}

// Only a failure of BaseLayer makes this false: a missing picture costs its own display and the
// run still gets a HUD.
bool GameUILayer::init() {
    if (!BaseLayer::init()) return false;
    if (frost::Sprite* plate = frost::Sprite::createFromFrame(SCORE_PLATE)) {
        plate->setPosition(VisibleRect::leftTop() + frost::Vec2(72, -28));
        plate->setScale(0.7f);
        addChild(plate, ScorePlateTag, ScorePlateTag);
    } else {
        log()->w(TAG, "no score plate picture %s", SCORE_PLATE);
    }
    createDistance();
    createScore();
    createQuestNode();
    createPauseButton();
    // The icons stand 50 points apart, at 240, 190 and 140 points from the right edge, which
    // leaves the corner to the pause button at 40.
    createItemIcon(StartDashIconTag, START_DASH_ICON, -240);
    createItemIcon(LastSpurtIconTag, LAST_SPURT_ICON, -190);
    createItemIcon(ShieldIconTag, SHIELD_ICON, -140);
    return true;
}

void GameUILayer::createDistance() {
    // Only the digits are tested here; the sign sprites are passed on as they are, and a null from
    // create is handled the same way as missing digits.
    frost::Texture* digits = textureOfFile(DISTANCE_DIGITS);
    frost::Sprite* point = frost::Sprite::create(METER_SIGN);
    frost::Sprite* meterSign = frost::Sprite::create(METER_SIGN);
    distanceNumber = digits ? KWUIPercentNumber::create(digits, {0, 0}, {36, 36}, 36, point, meterSign) : nullptr;
    if (!distanceNumber) {
        log()->w(TAG, "no distance display: %s or %s is missing", DISTANCE_DIGITS, METER_SIGN);
        return;
    }
    distanceNumber->setPlaces(0);
    distanceNumber->setNumber("0");
    distanceNumber->setPosition(VisibleRect::top() + frost::Vec2(100, -33));
    distanceNumber->setPercentInterval(15);
    distanceNumber->setAlignType(nsKWUINumber::AlignRight);
    addChild(distanceNumber);
}

void GameUILayer::createScore() {
    frost::Texture* digits = textureOfFile(SCORE_DIGITS);
    scoreNumber = digits ? KWUISpriteNumber::create(digits, {0, 0}, {40, 40}, 40) : nullptr;
    if (!scoreNumber) {
        log()->w(TAG, "no score display: %s is missing", SCORE_DIGITS);
        return;
    }
    scoreNumber->setScale(SCORE_SCALE);
    scoreNumber->setNumber(0u);
    scoreNumber->setPosition(VisibleRect::leftTop() + frost::Vec2(130, -54));
    scoreNumber->setAlignType(nsKWUINumber::AlignRight);
    addChild(scoreNumber);
}

void GameUILayer::createQuestNode() {
    auto* questNode = frost::Node::create();
    questNode->setAnchor({0, 0});
    // Starts below the screen edge: the box is 40 high and centred on the node, so y -20 puts it
    // between -40 and 0, and sliding to QUEST_SHOWN at y 20 lifts it to between 0 and 40.
    questNode->setPosition(QUEST_HIDDEN);
    addChild(questNode, QuestNodeTag, QuestNodeTag);

    if (frost::NineSliceSprite* box = frost::NineSliceSprite::createWithSpriteFrameName(QUEST_BOX, QUEST_BOX_INSETS)) {
        // With anchor x 0 the box grows to the right only, so updateQuestLabel can change its
        // width without moving the left edge.
        box->setAnchor({0, 0.5f});
        box->setPosition(0, 0);
        box->setContentSize({40, QUEST_BOX_HEIGHT});
        questNode->addChild(box, QuestBoxTag, QuestBoxTag);
    } else {
        log()->w(TAG, "no quest box picture %s", QUEST_BOX);
    }
    if (frost::Label* label = NodeUtils::createTTFLabel("SeoulNamsan.ttf", QUEST_FONT_SIZE, 0, 1, 0)) {
        label->setPosition(QUEST_LABEL_X, 0);
        label->setText("");
        label->setColor(frost::Rgb8::BLACK);
        questNode->addChild(label, QuestLabelTag, QuestLabelTag);
    }
}

void GameUILayer::createPauseButton() {
    KWButton* button = KWButton::create(PAUSE_NORMAL, PAUSE_SELECTED, PAUSE_DISABLED, frost::ui::ImageSource::FRAME);
    if (!button) {
        log()->w(TAG, "no pause button: its pictures are missing");
        return;
    }
    button->setPosition(VisibleRect::rightTop() + frost::Vec2(-40, -40));
    button->setTouchHandler(
        [this](frost::Object* sender, frost::ui::TouchEventType type) { pauseButtonTouchEvent(sender, type); });
    addChild(button, PauseButtonTag, PauseButtonTag);
}

// The tag doubles as z-order and as the key by which showIcon finds the icon later. Icons start
// hidden and appear when onGameUseItemVisible asks for them.
void GameUILayer::createItemIcon(int tag, const char* frameName, float offsetX) {
    frost::Sprite* icon = frost::Sprite::createFromFrame(frameName);
    if (!icon) {
        log()->w(TAG, "no booster icon %s", frameName);
        return;
    }
    icon->setPosition(VisibleRect::rightTop() + frost::Vec2(offsetX, ICON_BELOW_TOP));
    icon->setScale(ICON_SCALE);
    icon->setVisible(false);
    addChild(icon, tag, tag);
}

frost::Node* GameUILayer::getQuestNode() const { return childByTag(QuestNodeTag); }

frost::NineSliceSprite* GameUILayer::getQuestBox() const {
    frost::Node* questNode = getQuestNode();
    return questNode ? dynamic_cast<frost::NineSliceSprite*>(questNode->childByTag(QuestBoxTag)) : nullptr;
}

frost::Label* GameUILayer::getQuestLabel() const {
    frost::Node* questNode = getQuestNode();
    return questNode ? dynamic_cast<frost::Label*>(questNode->childByTag(QuestLabelTag)) : nullptr;
}

// ---- lifecycle and listeners ----

void GameUILayer::onEnter() {
    BaseLayer::onEnter();
    addEventListener();
}

void GameUILayer::onExit() {
    removeEventListener();
    BaseLayer::onExit();
}

// The listeners, in the order they are registered.
struct GameUILayer::Registration {
    const char* name;
    void (GameUILayer::*handler)(KWEvent*);
};

// Adding and removing both walk this one table, so a new event needs a single new row. The table
// is built on the first call and shared by all layers.
const std::vector<GameUILayer::Registration>& GameUILayer::registrations() {
    static const std::vector<Registration> table{
        {nsEvent::onGameReady, &GameUILayer::gameReadyHandler},
        {nsEvent::onGameStart, &GameUILayer::gameStartHandler},
        {nsEvent::onGameUseItemVisible, &GameUILayer::gameUseItemVisibleHandler},
        {nsEvent::onGameFeverStart, &GameUILayer::gameFeverStartHandler},
        {nsEvent::onGameInQuestReset, &GameUILayer::gameInQuestReset},
        {nsEvent::opGameInQuestUpdate, &GameUILayer::gameInQuestUpdate},
        {nsEvent::onGameUIUpdatePlayTime, &GameUILayer::gameUIUpdatePlayTime},
        {nsEvent::onGameUIUpdateMeter, &GameUILayer::gameUIUpdateMeter},
        {nsEvent::onGameUIUpdateScore, &GameUILayer::gameUIUpdateScore},
        {nsEvent::onGameUIUpdateSpeed, &GameUILayer::gameUIUpdateSpeed},
    };
    return table;
}

void GameUILayer::addEventListener() {
    GameEventDispatcher* game = GameEventDispatcher::getInstance();
    for (const Registration& entry : registrations()) game->addEventListener(entry.name, this, entry.handler);
    listening = true;
}

void GameUILayer::removeEventListener() {
    // Cleared before the early return, so the destructor after a normal onExit does not remove a
    // second time.
    listening = false;
    // At shut-down the dispatcher may already be gone, and with it the
    // registrations.
    if (!GameEventDispatcher::hasInstance()) return;
    GameEventDispatcher* game = GameEventDispatcher::getInstance();
    for (const Registration& entry : registrations()) game->removeEventListener(entry.name, this);
}

// ---- handlers ----

void GameUILayer::gameReadyHandler(KWEvent* /*event*/) {
    // With no current quest, the next gameInQuestReset counts as the first of the run and slides
    // the box in from below.
    currentQuest = nullptr;
    // playBanner clears just its own tag, so banners left by an earlier run are removed here for
    // all three tags.
    for (int tag : {ReadyBannerTag, StartBannerTag, FeverBannerTag}) removeChildWithTag(tag, true);
    playBanner(ReadyBannerTag, READY_BANNER, READY_PAUSE);
    updateScore(0);
    updateMeter(0);
}

// The start banner has its own tag, so it does not remove a ready banner still on screen.
void GameUILayer::gameStartHandler(KWEvent* /*event*/) { playBanner(StartBannerTag, START_BANNER, START_PAUSE); }

void GameUILayer::gameFeverStartHandler(KWEvent* /*event*/) {
    playBanner(FeverBannerTag, FEVER_BANNER, FEVER_PAUSE);
}

void GameUILayer::gameUseItemVisibleHandler(KWEvent* event) {
    KWByteArray* data = payloadOf(event);
    if (!data) return;
    // The payload is a stream, so the slot must be read before the flag; one hasError check after
    // both covers either being cut short.
    const int32_t slot = data->readInt();
    const bool visible = data->readBoolean();
    if (data->hasError()) return;  // a short payload says nothing reliable
    switch (slot) {
        case StartDashSlot: onStartDashIcon(visible); break;
        case LastSpurtSlot: onLastSpurtIcon(visible); break;
        case ShieldSlot: onShieldIcon(visible); break;
        default: break;
    }
}

void GameUILayer::gameInQuestReset(KWEvent* event) {
    // Unlike in the other payload events, data here is the quest record itself and not a
    // KWByteArray. The pointer is kept, so the record must outlive its use in this layer.
    auto* quest = event ? static_cast<stQuestData*>(event->data) : nullptr;
    if (!quest) {
        log()->w(TAG, "a new in-run quest without its record; the quest box stays as it is");
        return;
    }
    frost::Node* questNode = getQuestNode();
    const bool firstOfRun = currentQuest == nullptr;
    currentQuest = quest;
    if (!questNode) {
        updateQuestLabel(quest);
        return;
    }
    // Drops a text change still under way, whose callback would otherwise write the previous
    // quest's text over this one.
    questNode->stopAllActions();
    if (firstOfRun) {
        updateQuestLabel(quest);
        questNode->setPosition(QUEST_HIDDEN);
        questNode->runAction(QuickAction().moveTo(QUEST_SLIDE_SECONDS, QUEST_SHOWN).action);
        return;
    }
    // The old text leaves the screen before the new one is written.
    questNode->setPosition(QUEST_SHOWN);
    // Takes 0.4 s in all: 0.2 s down, the text swap while the box is below the edge, and 0.2 s up.
    // The callback holds the quest it was made for, not currentQuest.
    QuickAction change;
    change.moveTo(QUEST_SLIDE_SECONDS, QUEST_HIDDEN)
        .callFunc([this, quest] { updateQuestLabel(quest); })
        .moveTo(QUEST_SLIDE_SECONDS, QUEST_SHOWN);
    questNode->runAction(change.action);
}

void GameUILayer::gameInQuestUpdate(KWEvent* /*event*/) {
    // The event itself is not read: the progress comes afresh from the kept record, and before the
    // first quest of a run there is nothing to redraw.
    if (currentQuest) updateQuestLabel(currentQuest);
}

void GameUILayer::gameUIUpdatePlayTime(KWEvent* event) {
    double seconds = 0;
    if (readValue(event, &KWByteArray::readDouble, seconds)) updatePlayTime(seconds);
}

void GameUILayer::gameUIUpdateMeter(KWEvent* event) {
    uint32_t meters = 0;
    // A failed read leaves the last distance on the display and does not show 0.
    if (readValue(event, &KWByteArray::readUnsignedInt, meters)) updateMeter(meters);
}

void GameUILayer::gameUIUpdateScore(KWEvent* event) {
    uint32_t score = 0;
    if (readValue(event, &KWByteArray::readUnsignedInt, score)) updateScore(score);
}

void GameUILayer::gameUIUpdateSpeed(KWEvent* event) {
    float speed = 0;
    if (readValue(event, &KWByteArray::readFloat, speed)) updateSpeed(speed);
}

// ---- displays ----

void GameUILayer::updateMeter(uint32_t meters) {
    if (distanceNumber) distanceNumber->setNumber(meters);
}

void GameUILayer::updateScore(uint32_t score) {
    if (!scoreNumber) return;
    scoreNumber->setNumber(score);
    if (score == 0) return;
    // A short pulse on each gain; a gain during a pulse starts it again.
    scoreNumber->stopAllActions();
    // Stopping a pulse midway may leave a scale between 0.5 and 0.6, so the resting scale is
    // restored first.
    scoreNumber->setScale(SCORE_SCALE);
    QuickAction pulse;
    // Grows from 0.5 to 0.6 over 0.1 s; the second step has duration 0 and so returns to 0.5 at
    // once.
    pulse.scaleTo(SCORE_PULSE_SECONDS, SCORE_PULSE_SCALE).scaleTo(0, SCORE_SCALE);
    scoreNumber->runAction(pulse.action);
}

void GameUILayer::showIcon(int tag, bool visible) {
    if (frost::Node* icon = childByTag(tag)) icon->setVisible(visible);
}

void GameUILayer::onStartDashIcon(bool visible) { showIcon(StartDashIconTag, visible); }
void GameUILayer::onLastSpurtIcon(bool visible) { showIcon(LastSpurtIconTag, visible); }
void GameUILayer::onShieldIcon(bool visible) { showIcon(ShieldIconTag, visible); }

void GameUILayer::updateQuestLabel(stQuestData* quest) {
    frost::Label* label = getQuestLabel();
    if (!label || !quest) return;
    // The title is filled in two passes, the target first and then the progress, where 3 of 10 is
    // passed as "3/10".
    std::string text = LanguageTable::getInstance()->getLanguageString(quest->stringId, "KR");
    text = QuestTable::codeToString(text, quest->targetId);
    text = QuestTable::valueToString(text,
                                     std::to_string(quest->progress) + "/" + std::to_string(quest->targetMaxCount));
    label->setText(text);
    // Measured only after setText, because contentSize depends on the text just written. Without a
    // box the label is still updated.
    if (frost::NineSliceSprite* box = getQuestBox()) {
        // With the label at x 20 and a text 100 points wide the box becomes 2 * 20 + 3 + 100 = 143
        // points wide.
        const float width = 2 * label->position().x + QUEST_BOX_EXTRA + label->contentSize().width;
        box->setContentSize({width, QUEST_BOX_HEIGHT});
    }
}

void GameUILayer::playBanner(int tag, const char* frameName, float pause) {
    // At most one banner per tag exists: a repeat replaces the one still moving. This is also what
    // removes a finished banner, which the slide leaves in place faded out.
    removeChildWithTag(tag, true);
    frost::Sprite* banner = frost::Sprite::createFromFrame(frameName);
    if (!banner) {
        log()->w(TAG, "no banner picture %s", frameName);
        return;
    }
    const frost::Vec2 centre = VisibleRect::center();
    banner->setPosition(centre + frost::Vec2(100, 100));
    addChild(banner, BANNER_Z, tag);

    // The banner passes three points at one height, 100 above the centre: 100 to the right, the
    // middle, 100 to the left.
    QuickAction enter(nullptr, true);
    enter.moveTo(BANNER_SLIDE_SECONDS, centre + frost::Vec2(0, 100)).fadeIn(BANNER_SLIDE_SECONDS);
    QuickAction leave(nullptr, true);
    leave.moveTo(BANNER_SLIDE_SECONDS, centre + frost::Vec2(-100, 100)).fadeOut(BANNER_SLIDE_SECONDS);
    QuickAction slide;
    // For the ready banner this is 0.2 s in, 0.2 s at rest and 0.2 s out; the start banner rests
    // for 0.3 s.
    slide.link(enter).delayTime(pause).link(leave);
    banner->runAction(slide.action);
}

// ---- pause ----

void GameUILayer::pauseButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED) return;
    AppManager::getInstance()->Pause(true);  // dispatches "onPause" only when not paused yet
    LayerManager* layers = LayerManager::getInstance();
    // The run stays paused, since the open window will resume it.
    if (layers->getPopupLayer(nsLayerId::PauseWindowLayer)) return;  // already open
    BaseLayer* window = layers->addWindowLayer(nullptr, nsLayerId::PauseWindowLayer, false, false, true,
                                               nsKWEngine::KWUtils::getVisibleRect(), nullptr, 0, -1);
    if (window) return;
    // Without the window there would be no way to resume: the run goes on.
    log()->w(TAG, "the pause window could not be opened; the run goes on");
    AppManager::getInstance()->Pause(false);
}
