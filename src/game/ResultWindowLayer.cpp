/*
 * Shows how a run ended: its numbers appear one after another beside the level bar and two quest
 * lists, and three buttons lead to the lobby, to another run or to a rewarded video. The window is
 * built with placeholder values; setData then reads the result record, and playResultSequence
 * calls the value setters step by step, which find their labels by tag. The quest lists come from
 * the user data instead, filled once in init and again on quest events while the window is
 * entered. Video callbacks point back to this window, so onExit and the destructor both unregister
 * them.
 */
#include "game/ResultWindowLayer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "data/QuestData.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/KWEvent.h"
#include "engine/KWStringUtils.h"
#include "engine/KWUtils.h"
#include "engine/Logger.h"
#include "engine/QuickAction.h"
#include "frost/core/action/Call.h"
#include "frost/core/action/Delay.h"
#include "frost/core/action/ScaleTo.h"
#include "frost/core/action/Sequence.h"
#include "frost/render/Animation.h"
#include "frost/render/FrameAnimation.h"
#include "frost/render/Sprite.h"
#include "frost/text/Label.h"
#include "frost/ui/ListView.h"
#include "frost/ui/Text.h"
#include "game/RunResultData.h"
#include "game/RunWindowParts.h"
#include "platform/AdListener.h"
#include "platform/AdsEventDispatcher.h"
#include "platform/AdsManager.h"
#include "resource/SoundManager.h"
#include "shell/LayerManager.h"
#include "shell/SceneIds.h"
#include "shell/SceneManager.h"
#include "ui/FLStringUtils.h"
#include "ui/KWButton.h"
#include "ui/KWProcessBar.h"
#include "ui/KWTabButton.h"
#include "ui/KWTabMenu.h"
#include "ui/NodeUtils.h"
#include "ui/ResourceTag.h"

using namespace nsRunWindowParts;
using nsKWEngine::nsEvent::onUserQuestUpdate;

namespace {
constexpr const char* TAG = "ResultWindowLayer";

constexpr const char* TITLE = "u_result_img_title.png";
constexpr const char* LOBBY[3] = {"u_result_btn_lobby_normal.png", "u_result_btn_lobby_selected.png",
                                  "u_result_btn_lobby_disalble.png"};
constexpr const char* RESTART[3] = {"reward/u_result_btn_restart_normal.png",
                                    "reward/u_result_btn_restart_selected.png",
                                    "reward/u_result_btn_restart_disalble.png"};
constexpr const char* FREE_GOLD[3] = {"reward/u_result_btn_freegold_normal.png",
                                      "reward/u_result_btn_freegold_selected.png",
                                      "reward/u_result_btn_freegold_disalble.png"};
constexpr int RESTART_SOUND = 3;  // "sound/btn_02.wav"

// A picture drawn at a given size and placed by its lower-left corner. The first box, 210 wide at
// x 13, ends at 223, just before the gold box that begins at 229.
struct stStretched {
    const char* frame;
    frost::Rect insets;
    frost::Size size;
    frost::Vec2 corner;
    int tag;
};
constexpr std::array<stStretched, 3> BOXES{{
    {"u_result_img_graybox_a.png", {19, 19, 3, 3}, {210, 268}, {13, 101}, ResultWindowLayer::GrayBoxATag},
    {"u_result_img_blackbox.png", {9, 9, 3, 3}, {194, 168}, {20, 151}, ResultWindowLayer::BlackBoxTag},
    {"u_result_img_graybox_b.png", {7, 7, 3, 3}, {358, 42}, {229, 101}, ResultWindowLayer::GrayBoxBTag},
}};

struct stPicture {
    const char* frame;
    frost::Vec2 corner;
    int tag;
};
constexpr frost::Vec2 TITLE_AT{-24, 363};
constexpr stPicture LEVEL_MARK{"u_chaselect_img_lv.png", {22, 335}, ResultWindowLayer::LevelMarkTag};
constexpr stPicture LEVEL_BOX{"u_result_img_levelbox.png", {73, 333}, ResultWindowLayer::LevelBoxTag};
constexpr const char* LEVEL_BAR = "u_result_img_levelbar.png";
constexpr frost::Vec2 LEVEL_BAR_AT{77, 337};
constexpr frost::Vec2 LEVEL_NUMBER_AT{70, 336};
// Nothing here looks the gray lines up again, but their tags 31 to 33 still have to stay clear of
// the named ones, because a lookup by tag gives a single child.
constexpr std::array<stPicture, 4> LINES{{
    {"u_result_img_whiteline.png", {26, 326}, ResultWindowLayer::WhiteLineTag},
    {"u_result_img_grayline_a.png", {23, 276}, 31},
    {"u_result_img_grayline_a.png", {23, 238}, 32},
    {"u_result_img_grayline_b.png", {23, 198}, 33},
}};
constexpr frost::Vec2 LOBBY_AT{46, 14};
constexpr frost::Vec2 RESTART_AT{221, 14};
constexpr frost::Vec2 FREE_GOLD_AT{396, 14};

constexpr frost::Rgba8 WHITE{255, 255, 255, 255};
constexpr frost::Rgb8 GREEN{0, 255, 0};
constexpr frost::Rgb8 RED{255, 0, 0};
constexpr frost::Rgb8 BLACK{0, 0, 0};
// Used as a tint on text that is already white, so the line stays white.
constexpr frost::Rgb8 NO_COLOUR{255, 255, 255};

// Captions hang on their left edge and values on their right, so a longer number grows towards its
// caption. fittingScale is built on this.
struct stTextLine {
    const char* text;
    float fontSize;
    int firstAlign;  // 0 left edge, 2 right edge (the label's anchor)
    frost::Vec2 at;
    frost::Rgb8 colour;
    int tag;
};
constexpr int LEFT = 0;
constexpr int RIGHT = 2;
constexpr int MIDDLE = 1;
// Meter, score, enemy and gold values share a line with their captions. The total and best values
// stand 24 points below theirs (188 to 164, 138 to 114) and so have the whole width.
constexpr std::array<stTextLine, 12> TEXTS{{
    {"Meter", 18, LEFT, {27, 294}, NO_COLOUR, ResultWindowLayer::MeterCaptionTag},
    {"Score", 18, LEFT, {27, 254}, NO_COLOUR, ResultWindowLayer::ScoreCaptionTag},
    {"Destory", 18, LEFT, {27, 214}, NO_COLOUR, ResultWindowLayer::EnemyCaptionTag},
    {"TotalScore", 18, LEFT, {27, 188}, GREEN, ResultWindowLayer::TotalCaptionTag},
    {"BestScore", 18, LEFT, {27, 138}, RED, ResultWindowLayer::BestCaptionTag},
    {"GetCoins", 24, LEFT, {239, 117}, BLACK, ResultWindowLayer::GoldCaptionTag},
    {"0", 18, RIGHT, {205, 294}, NO_COLOUR, ResultWindowLayer::MeterValueTag},
    {"0", 18, RIGHT, {205, 254}, NO_COLOUR, ResultWindowLayer::ScoreValueTag},
    {"0", 18, RIGHT, {205, 214}, NO_COLOUR, ResultWindowLayer::EnemyValueTag},
    {"0", 18, RIGHT, {205, 164}, GREEN, ResultWindowLayer::TotalValueTag},
    {"0", 18, RIGHT, {205, 114}, RED, ResultWindowLayer::BestValueTag},
    {"0", 24, RIGHT, {581, 117}, BLACK, ResultWindowLayer::GoldValueTag},
}};

constexpr frost::Vec2 QUEST_PANEL_CENTRE{408, 240};
constexpr frost::Vec2 QUEST_INLINE_CENTRE{408, 239};
constexpr frost::Size QUEST_PANEL_SIZE{356, 176};
constexpr frost::Size QUEST_INLINE_SIZE{346, 160};
constexpr frost::Vec2 QUEST_LIST_AT{240, 161};
constexpr frost::Size QUEST_LIST_SIZE{334, 156};
// Three rows fill the list exactly, 3 * 52 = 156; more rows have to be scrolled to.
constexpr frost::Size QUEST_ROW_SIZE{334, 52};
constexpr frost::Vec2 QUEST_TABS_AT{245, 362};
constexpr float QUEST_TAB_GAP = 26;

constexpr const char* LEVEL_UP_SOUND = "sound/levelup.wav";
constexpr const char* LEVEL_UP_FRAME = "images/e_lvup_%02d.png";
constexpr int LEVEL_UP_FRAMES = 7;
constexpr float LEVEL_UP_SCALE = 0.5f;
constexpr float LEVEL_UP_BEAT_SCALE = 0.55f;
constexpr float LEVEL_UP_DELAY = 0.4f;
constexpr float LEVEL_UP_BEAT = 0.1f;
constexpr frost::Vec2 LEVEL_UP_AT{-54, 315};

// Least room between a caption and its value (points).
constexpr float VALUE_GAP = 8;

constexpr frost::Rect FREE_GOLD_BOX_RECT{203, 40, 372, 356};

// A row of plain text: the quest's title and progress.
frost::ui::Widget* plainQuestRow(stQuestData* quest) {
    // Gives a line such as "Title  3/10". The progress is printed as stored, so one that has
    // passed its target shows as it is.
    std::string line = text(quest->stringId);
    line += "  " + std::to_string(quest->progress) + "/" + std::to_string(quest->targetMaxCount);
    frost::ui::Text* row = frost::ui::Text::create(line, NodeUtils::TTF_FONT, 18);
    if (!row) return nullptr;
    row->setTextColor({0, 0, 0, 255});
    // fillQuestList places a row by its content size, so the plain row takes the full row size and
    // not just that of its text.
    row->setContentSize(QUEST_ROW_SIZE);
    return row;
}

std::string commas(uint32_t value) { return nsKWEngine::KWStringUtils::FormatWithCommas(value, ""); }

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }
}  // namespace

ResultWindowLayer* ResultWindowLayer::create(QuestRowFactory questRows) {
    auto* window = new ResultWindowLayer();
    // Must be stored before init runs, because init already fills the quest lists. Set afterwards,
    // the first rows would all be the plain ones.
    window->questRows = std::move(questRows);
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

// Covers a window that is deleted without a last onExit, for example after a failed init; the
// dispatchers would otherwise keep callbacks into freed memory.
ResultWindowLayer::~ResultWindowLayer() { removeListeners(); }

bool ResultWindowLayer::init() {
    if (!BaseWindowLayer::init()) return false;
    container->setContentSize(WINDOW_RECT.size);
    container->setPosition(WINDOW_RECT.midX(), WINDOW_RECT.midY());
    createWindow();
    // Fills the lists for the first time. It comes after createWindow because it looks for the
    // lists by tag, and null will do since the handler never reads its event.
    questUpdateHandler(nullptr);
    return true;
}

void ResultWindowLayer::createWindow() {
    createBorder();
    createPattern();
    createPictures();
    createButtons();
    createCaptionsAndValues();
    createQuestBG();
    createDailyQuestListView();
    createQuestListView();
    // Comes after both lists, as selecting the first tab decides which of them is visible.
    createQuestTabButtons();
}

void ResultWindowLayer::createPictures() {
    addFrameAt(container, TITLE, TITLE_AT, TitleTag);
    for (const stStretched& box : BOXES) addStretchedAt(container, box.frame, box.insets, box.size, box.corner, box.tag);
    addFrameAt(container, LEVEL_MARK.frame, LEVEL_MARK.corner, LEVEL_MARK.tag);
    addFrameAt(container, LEVEL_BOX.frame, LEVEL_BOX.corner, LEVEL_BOX.tag);
    if (KWProcessBar* bar = KWProcessBar::create(LEVEL_BAR, frost::ui::ImageSource::FRAME, 100)) {
        bar->setPercent(100);
        // The bar is positioned by its centre while the layout gives a lower-left corner, so its
        // own size is needed for the conversion. It stands full until setLevelBar is called.
        bar->setPosition(centreOf(LEVEL_BAR_AT, bar->contentSize()));
        container->addChild(bar, LevelBarTag, LevelBarTag);
    } else {
        logger()->w(TAG, "level bar left out: no picture \"%s\"", LEVEL_BAR);
    }
}

void ResultWindowLayer::createButtons() {
    // Turns a member function into the callback a button takes. The inner lambda copies this and
    // the member pointer, because handler itself is gone by the time a button is tapped.
    auto handler = [this](void (ResultWindowLayer::*member)(frost::Object*, frost::ui::TouchEventType)) {
        return [this, member](frost::Object* sender, frost::ui::TouchEventType type) { (this->*member)(sender, type); };
    };
    lobbyButton = addButtonAt(container, LOBBY, frost::ui::ImageSource::FRAME, LOBBY_AT, LobbyButtonTag,
                              handler(&ResultWindowLayer::exitButtonTouchEvent));
    restartButton = addButtonAt(container, RESTART, frost::ui::ImageSource::FILE, RESTART_AT, RestartButtonTag,
                                handler(&ResultWindowLayer::restartButtonTouchEvent));
    freeGoldButton = addButtonAt(container, FREE_GOLD, frost::ui::ImageSource::FILE, FREE_GOLD_AT, FreeGoldButtonTag,
                                 handler(&ResultWindowLayer::freeGoldButtonTouchEvent));
    // A button may be null when it could not be made, so each use tests it; the window still works
    // with the others.
    for (KWButton* button : {lobbyButton, restartButton, freeGoldButton})
        if (button) button->createNomalShadow();
    if (restartButton) restartButton->setSoundTag(RESTART_SOUND);
    // Nothing to watch until the first frame asks the advertising service.
    if (freeGoldButton) freeGoldButton->setDisabled(true);
}

void ResultWindowLayer::createCaptionsAndValues() {
    if (frost::ui::BitmapText* level =
            NodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_18x18_b, RIGHT, MIDDLE, -2)) {
        level->setText("1");
        level->setPosition(LEVEL_NUMBER_AT);
        container->addChild(level, LevelNumberTag, LevelNumberTag);
    }
    for (const stPicture& line : LINES) addFrameAt(container, line.frame, line.corner, line.tag);
    for (const stTextLine& line : TEXTS) {
        frost::Label* label = addLabel(container, line.text, line.fontSize, line.firstAlign, MIDDLE, line.at, line.tag);
        if (!label) continue;
        label->setTextColor(WHITE);
        label->setColor(line.colour);
    }
}

void ResultWindowLayer::createQuestBG() {
    // The layout gives centres, but addStretchedAt takes a lower-left corner: the panel, 356 x 176
    // around (408, 240), starts at (230, 152).
    const auto corner = [](const frost::Vec2& centre, const frost::Size& size) {
        return frost::Vec2{centre.x - size.width / 2, centre.y - size.height / 2};
    };
    addStretchedAt(container, "u_main_img_qwestline.png", {11, 11, 3, 3}, QUEST_PANEL_SIZE,
                   corner(QUEST_PANEL_CENTRE, QUEST_PANEL_SIZE), QuestPanelTag);
    // Added after the panel it lies in. Both carry QuestPanelTag, so that tag cannot single out
    // one of them.
    addStretchedAt(container, "u_main_img_qwest_inline.png", {5, 5, 3, 3}, QUEST_INLINE_SIZE,
                   corner(QUEST_INLINE_CENTRE, QUEST_INLINE_SIZE), QuestPanelTag);
}

// Both lists get the same place and size, one over the other, and onQuestTabChangeHandher shows
// one at a time. The list belongs to the container; fillQuestList finds it again by its tag and
// passes over a missing one.
frost::ui::ListView* ResultWindowLayer::createQuestList(int tag) {
    frost::ui::ListView* list = frost::ui::ListView::create();
    if (!list) return nullptr;
    list->setDirection(frost::ui::ScrollDirection::VERTICAL);
    list->setTouchEnabled(true);
    list->setBounce(true);
    list->setBackgroundColor({255, 255, 255});  // shown only with a solid fill
    list->setAnchor({0, 0});
    list->setContentSize(QUEST_LIST_SIZE);
    list->setPosition(QUEST_LIST_AT);
    container->addChild(list, tag, tag);
    return list;
}

void ResultWindowLayer::createDailyQuestListView() { createQuestList(DailyListTag); }

void ResultWindowLayer::createQuestListView() { createQuestList(StandingListTag); }

void ResultWindowLayer::createQuestTabButtons() {
    KWTabMenu* menu = NodeUtils::createTabMenu(frost::ui::LayoutType::HORIZONTAL, QUEST_TAB_GAP);
    if (!menu) return;
    menu->setAnchor({0, 0});
    menu->setPosition(QUEST_TABS_AT);
    menu->onSelect = [this](KWTabButton* tab) { onQuestTabChangeHandher(tab); };
    struct stTab {
        int tag;
        const char* pictures[3];
    };
    const stTab tabs[] = {
        {DailyTab,
         {"u_main_btn_qwest_daily_disalble.png", "u_main_btn_qwest_daily_selected.png",
          "u_main_btn_qwest_daily_normal.png"}},
        {StandingTab,
         {"u_main_btn_qwest_quest_disalble.png", "u_main_btn_qwest_quest_selected.png",
          "u_main_btn_qwest_quest_normal.png"}},
    };
    for (const stTab& tab : tabs) {
        KWTabButton* button = NodeUtils::createTabButton(tab.pictures[0], tab.pictures[1], tab.pictures[2],
                                                         frost::ui::ImageSource::FRAME);
        if (!button) continue;
        button->setTag(tab.tag);
        menu->addTabButton(button, tab.tag);
    }
    container->addChild(menu, QuestTabsTag, QuestTabsTag);
    // Opens on the daily quests. The callback and the tabs have to be in place by now, so that the
    // selection can hide the standing list.
    menu->setSelectIndex(0);
}

void ResultWindowLayer::onQuestTabChangeHandher(KWTabButton* tab) {
    // A tag that is neither of the two changes nothing. Without this test it would count as "not
    // daily" and bring up the standing list.
    if (!tab || (tab->tag() != DailyTab && tab->tag() != StandingTab)) return;
    const bool daily = tab->tag() == DailyTab;
    if (frost::Node* list = container->childByTag(DailyListTag)) list->setVisible(daily);
    if (frost::Node* list = container->childByTag(StandingListTag)) list->setVisible(!daily);
}

// Refills both lists, the hidden one too, so switching tabs needs no work beyond visibility.
void ResultWindowLayer::questUpdateHandler(nsKWEngine::KWEvent* /*event*/) {
    for (int tag : {DailyListTag, StandingListTag})
        fillQuestList(dynamic_cast<frost::ui::ListView*>(container->childByTag(tag)), tag);
}

// A factory passed to create takes the place of the plain row. The result may be null, and
// fillQuestList then leaves that quest out.
frost::ui::Widget* ResultWindowLayer::makeQuestRow(stQuestData* quest) const {
    if (!quest) return nullptr;
    return questRows ? questRows(quest) : plainQuestRow(quest);
}

void ResultWindowLayer::fillQuestList(frost::ui::ListView* list, int tag) {
    UserData* user = userData();
    // Leaves before the list is emptied, so the old rows stay when there is no user data.
    if (!list || !user) return;
    const bool daily = tag == DailyListTag;
    const std::vector<stQuestData*>& active = daily ? user->getDailyQuests() : user->getQuests();
    const std::vector<stQuestData*>& cleared = daily ? user->getDailyClearedQuests() : user->getClearedQuests();
    list->removeAllItems();
    // Complete quests go on top so they can be claimed at once, then those
    // in progress, then the cleared ones.
    const auto add = [this, list](stQuestData* quest, bool onTop) {
        frost::ui::Widget* row = makeQuestRow(quest);
        if (!row) return;
        const frost::Size size = row->contentSize();
        row->setPosition(size.width / 2, size.height / 2);
        // Each complete quest goes above the one before it. With A complete, B in progress and C
        // complete, the list grows from A to A, B and ends as C, A, B.
        if (onTop)
            list->insertItem(row, 0);
        else
            list->appendItem(row);
    };
    // The null test is needed here as well, because the state is read before makeQuestRow can turn
    // the quest away.
    for (stQuestData* quest : active) add(quest, quest && quest->state == nsQuestState::Complete);
    for (stQuestData* quest : cleared) add(quest, false);
}

void ResultWindowLayer::onEnter() {
    BaseWindowLayer::onEnter();
    // The flag keeps a repeated onEnter from registering the handler twice, which would rebuild
    // the lists twice for each event.
    if (listening) return;
    listening = true;
    nsKWEngine::UserEventDispatcher::getInstance()->addEventListener(onUserQuestUpdate, this,
                                                                     &ResultWindowLayer::questUpdateHandler);
}

void ResultWindowLayer::onExit() {
    removeListeners();
    BaseWindowLayer::onExit();
}

// Runs from onExit and again from the destructor. The flag makes the second call skip the quest
// listener, and hasInstance is asked first because the dispatcher may already be gone at shutdown.
void ResultWindowLayer::removeListeners() {
    if (listening && nsKWEngine::UserEventDispatcher::hasInstance())
        nsKWEngine::UserEventDispatcher::getInstance()->removeEventListener(onUserQuestUpdate, this);
    listening = false;
    forgetVideoListeners();
}

// ---------------------------------------------------------------- the result

void ResultWindowLayer::setData(void* data) {
    // The type is lost in the void pointer: callers must pass a KWByteArray holding a run result.
    // The record is read whole before anything is shown, so one that ends early cannot leave a mix
    // of real numbers and placeholders.
    if (!data) return;
    auto* bytes = static_cast<nsKWEngine::KWByteArray*>(data);
    stRunResult result;
    if (!result.read(*bytes)) {
        logger()->w(TAG, "the result record ends early: the window keeps its zeros");
        return;
    }
    playResultSequence(result);
}

// The old best score and the level show at once. The meters follow after FIRST_NUMBER_DELAY and
// each further number one NUMBER_STEP later, so the total comes three steps after the meters, the
// best score four and the gold five.
void ResultWindowLayer::playResultSequence(const stRunResult& r) {
    setBestScore(r.bestScoreBefore, false);
    setLevelBar(r.level, r.exp, r.need);
    if (r.levelUp) {
        playLevelUpEffect();
        SoundManager::getInstance()->playEffect(LEVEL_UP_SOUND, false);
    }
    // The steps capture the result by copy. The original is a local of setData and is gone long
    // before the first delay has passed.
    const auto step = [](std::function<void()> show) { return frost::Call::create(std::move(show)); };
    std::vector<frost::TimedAction*> steps{
        frost::Delay::create(FIRST_NUMBER_DELAY),
        step([this, r] { setMeterScore(r.meters, r.pointsPerMeter, true); }),
        frost::Delay::create(NUMBER_STEP),
        step([this, r] { setGainScore(r.score, true); }),
        frost::Delay::create(NUMBER_STEP),
        step([this, r] { setDestoryEnemyScore(r.enemies, r.pointsPerEnemy, true); }),
        frost::Delay::create(NUMBER_STEP),
        step([this, r] { setTotalScore(r.totalScore, true); }),
        frost::Delay::create(NUMBER_STEP),
        step([this, r] {
            // A new best replaces the old one with a pulse; otherwise the old value is merely
            // written again and nothing moves.
            if (r.newBest) setBestScore(r.totalScore, true);
            else setBestScore(r.bestScoreBefore, false);
        }),
        frost::Delay::create(NUMBER_STEP),
        step([this, r] { setGainGold(static_cast<uint32_t>(std::max(r.gold, 0)), true); }),
    };
    // The sequence runs on the window itself, which ties the steps to the object they call into.
    runAction(frost::Sequence::create(steps));
}

void ResultWindowLayer::playLevelUpEffect() {
    char name[32];
    std::snprintf(name, sizeof name, LEVEL_UP_FRAME, 0);
    frost::Sprite* effect = frost::Sprite::create(name);
    // The first frame stands for the whole set: without it the effect is dropped here, before the
    // step that hides the title is ever scheduled.
    if (!effect) {
        logger()->w(TAG, "level-up effect left out: no picture \"%s\"", name);
        return;
    }
    const frost::Size size = effect->contentSize();
    effect->setScale(LEVEL_UP_SCALE);
    effect->setPosition(centreOf(LEVEL_UP_AT, size));
    container->addChild(effect, LevelUpEffectTag, LevelUpEffectTag);

    frost::Animation* animation = frost::Animation::create();
    // Seven frames at a sixtieth of a second take about 0.12 s. With the 0.4 s delay and two beats
    // of 0.1 s the effect lasts about 0.72 s.
    animation->setFrameDelay(1.0f / 60);
    // The two-digit pattern gives e_lvup_00 to e_lvup_06, so the numbering of the pictures starts
    // at 0.
    for (int i = 0; i < LEVEL_UP_FRAMES; ++i) {
        std::snprintf(name, sizeof name, LEVEL_UP_FRAME, i);
        animation->addFrameFromFile(name);
    }
    // Keeps the last frame on show when the frames have run, so the beats that follow scale the
    // finished banner and not its first picture.
    animation->setRestoreOnStop(false);
    // A beat grows the banner from 0.5 to 0.55 in 0.1 s, and the ScaleTo of zero length snaps it
    // back so that the second beat starts from the same size.
    effect->runAction(frost::Sequence::create({
        frost::Delay::create(LEVEL_UP_DELAY),
        // The banner takes the title's place rather than writing over it.
        frost::Call::create([this] {
            if (frost::Node* title = container->childByTag(TitleTag)) title->setVisible(false);
        }),
        frost::FrameAnimation::create(animation),
        frost::ScaleTo::create(LEVEL_UP_BEAT, LEVEL_UP_BEAT_SCALE),
        frost::ScaleTo::create(0, LEVEL_UP_SCALE),
        frost::ScaleTo::create(LEVEL_UP_BEAT, LEVEL_UP_BEAT_SCALE),
        frost::ScaleTo::create(0, LEVEL_UP_SCALE),
    }));
}

// Number and bar are looked up separately, so the level is still written when the bar could not be
// made.
void ResultWindowLayer::setLevelBar(int level, int exp, int need) {
    if (auto* number = dynamic_cast<frost::ui::BitmapText*>(container->childByTag(LevelNumberTag)))
        number->setText(std::to_string(level));
    auto* bar = dynamic_cast<KWProcessBar*>(container->childByTag(LevelBarTag));
    if (!bar) return;
    // The fraction is cut off, never rounded up to a full bar; a level
    // without a need shows full.
    const int percent = need > 0 ? static_cast<int>(static_cast<double>(exp) / need * 100.0) : 100;
    // The fraction is worked out in double, as whole numbers would give 0 for any exp below the
    // need: 199 of 200 gives 99.5 and is cut to 99. The clamp catches an exp below zero or above
    // the need.
    bar->setPercent(std::clamp(percent, 0, 100));
}

void ResultWindowLayer::setValue(int tag, const std::string& value, bool animate) {
    auto* label = dynamic_cast<frost::Label*>(container->childByTag(tag));
    if (!label) return;
    // A pulse left from the previous value would go on changing the scale that is set just below.
    label->stopAllActions();
    label->setText(value);
    const float scale = fittingScale(label, tag);
    label->setScale(scale);
    // The pulse is given the fitted scale, so that a long value that had to shrink is not treated
    // as one of full size.
    if (animate) pulse(label, scale);
}

float ResultWindowLayer::fittingScale(frost::Label* value, int tag) const {
    // A value on its caption's line shrinks rather than run into it (a
    // long run's meters); the others have their line to themselves.
    const frost::Node* caption = nullptr;
    if (tag == MeterValueTag) caption = container->childByTag(MeterCaptionTag);
    if (tag == ScoreValueTag) caption = container->childByTag(ScoreCaptionTag);
    if (tag == EnemyValueTag) caption = container->childByTag(EnemyCaptionTag);
    if (tag == GoldValueTag) caption = container->childByTag(GoldCaptionTag);
    const float width = value->contentSize().width;
    // Without a caption on its line, or with nothing to measure, the value keeps its full size;
    // this also avoids a division by zero.
    if (!caption || width <= 0) return 1.0f;
    // The value's position is its right edge, so the room runs from there back to the caption's
    // end plus the gap. For meters with a caption 50 wide that is 205 - (27 + 50 + 8) = 120: a
    // value 150 wide is scaled to 0.8 and one 100 wide stays at 1.
    const float room = value->position().x - (caption->position().x + caption->contentSize().width + VALUE_GAP);
    // When the caption takes all the room the scale falls back to 1, because zero or a negative
    // scale would hide or mirror the value.
    return room > 0 ? std::min(1.0f, room / width) : 1.0f;
}

// Shows the two factors, such as 1,234mX5, and not their product.
void ResultWindowLayer::setMeterScore(uint32_t meters, int perMeter, bool animate) {
    setValue(MeterValueTag, commas(meters) + "mX" + std::to_string(perMeter), animate);
}

void ResultWindowLayer::setGainScore(uint32_t score, bool animate) { setValue(ScoreValueTag, commas(score), animate); }

void ResultWindowLayer::setDestoryEnemyScore(uint32_t kills, int perEnemy, bool animate) {
    setValue(EnemyValueTag, commas(kills) + "X" + std::to_string(perEnemy), animate);
}

void ResultWindowLayer::setTotalScore(uint32_t total, bool animate) { setValue(TotalValueTag, commas(total), animate); }

void ResultWindowLayer::setBestScore(uint32_t best, bool animate) { setValue(BestValueTag, commas(best), animate); }

// The amount is unsigned, so playResultSequence raises a negative gold to 0 before it gets here;
// -5 cast as it is would read as 4,294,967,291.
void ResultWindowLayer::setGainGold(uint32_t gold, bool animate) { setValue(GoldValueTag, commas(gold), animate); }

// ---------------------------------------------------------------- ways on

void ResultWindowLayer::updateLayer(float /*dt*/) {
    // The button follows the advertising service by asking on each update. One that getFreeGold
    // has just disabled therefore comes back as soon as a video is loaded.
    if (!freeGoldButton) return;
    const bool loaded = AdsManager::getInstance()->isRewardedVideoLoaded();
    // Only a change is applied, so a press in progress keeps its look.
    if (loaded != freeGoldButton->isEnabled()) freeGoldButton->setDisabled(!loaded);
}

void ResultWindowLayer::exitButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED || isClosing()) return;
    gotoLobby();
}

void ResultWindowLayer::restartButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    // checkRestart closes the window, so the isClosing test keeps a second tap from announcing
    // another run while it goes.
    if (type != frost::ui::TouchEventType::ENDED || isClosing()) return;
    checkRestart();
}

void ResultWindowLayer::freeGoldButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED || isClosing()) return;
    onClickFreeGold();
}

void ResultWindowLayer::gotoLobby() { SceneManager::getInstance()->changeScene(nsSceneId::Lobby, nullptr); }

void ResultWindowLayer::checkRestart() {
    UserData* user = userData();
    if (!user) return;
    // Credits potions gained by waiting before the check, so the player is not sent to the lobby
    // for want of one that is already due.
    user->chargingEvent();
    if (user->checkPotion(1)) {
        // The run controller spends the potion when it readies the run.
        nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onGameReady);
        closeWindow();
        return;
    }
    // The message box leads only to the lobby. Its callback captures nothing, so it does not
    // depend on this window still being there when the button is tapped.
    openStandardBox(text(NO_POTION_TEXT), {stMessageButton(MessageButtonOk, [] {
                        SceneManager::getInstance()->changeScene(nsSceneId::Lobby, nullptr);
                    })});
}

// Puts up the waiting popup, registers a listener for one video and shows it. The popup then goes
// through endVideoWait on one of three ways: the video closes, it fails to load, or it has not
// opened in time.
void ResultWindowLayer::onClickFreeGold() {
    AdsManager* ads = AdsManager::getInstance();
    // Asked again although the button is off without a video, because the answer may have changed
    // since the last update.
    if (!ads->isRewardedVideoLoaded()) return;
    LayerManager::getInstance()->addWaitngPopupLayer();
    // Cleared for each video, otherwise the flag of an earlier one would make the timeout believe
    // that this one had opened.
    videoOpened = false;

    AdListener* listener = AdListener::create(AD_TYPE_REWARDED_VIDEO);
    // forgetVideoListeners removes by this target. The callbacks below capture the window, so
    // without a target they could not be dropped when it leaves.
    listener->setTarget(this);
    listener->setForever(false);
    // One reward per video, however often the host reports it.
    auto paid = std::make_shared<bool>(false);
    // The flag is held through a shared pointer because a std::function can be copied; a plain
    // captured bool would be separate in each copy.
    listener->onRewarded = [this, paid](const std::string& /*rewardType*/, int amount) {
        if (*paid) return;
        *paid = true;
        // The flag is already set here, so a second report that arrives during the payment is
        // ignored. An amount that getFreeGold refuses uses up the video's one reward too.
        getFreeGold(amount);
    };
    listener->onOpened = [this] { videoOpened = true; };
    listener->onClosed = [this] { endVideoWait(); };
    listener->onFailedToLoad = [this](int /*errorCode*/) { endVideoWait(); };
    // Comes after the callbacks are set, so that even an immediate report finds them.
    ads->showRewardedVideo(listener);

    // A host that never opens the video must not leave the player behind
    // the waiting popup, which the back key cannot dismiss.
    nsKWEngine::KWUtils::stopActionByTag(this, VIDEO_TIMEOUT_ACTION);
    frost::Sequence* timeout =
        frost::Sequence::create(frost::Delay::create(VIDEO_OPEN_TIMEOUT), frost::Call::create([this] {
                                    // An opened video may run as long as it likes; its popup goes
                                    // when it closes.
                                    if (videoOpened) return;
                                    logger()->w(TAG, "the rewarded video did not open; no longer waiting");
                                    // The listener goes as well as the popup, so a video that
                                    // opens after the timeout can neither call this window nor pay
                                    // gold.
                                    forgetVideoListeners();
                                    endVideoWait();
                                }));
    timeout->setTag(VIDEO_TIMEOUT_ACTION);
    runAction(timeout);
}

void ResultWindowLayer::forgetVideoListeners() {
    // Asks only for a manager that already exists, so that a closing window does not bring one to
    // life.
    AdsManager* ads = AdsManager::existingInstance();
    if (ads && ads->getEventDispatcher()) ads->getEventDispatcher()->removeListener(static_cast<frost::Node*>(this));
}

void ResultWindowLayer::endVideoWait() { LayerManager::getInstance()->removeWaitngPopupLayer(); }

void ResultWindowLayer::getFreeGold(int amount) {
    // The amount is reported from outside the game, so anything but 1 to MAX_FREE_GOLD is refused
    // outright and not cut down to the limit; both ends of the range are paid.
    if (amount <= 0 || amount > MAX_FREE_GOLD) {
        logger()->w(TAG, "a rewarded video offered %d gold: refused (1 to %d is paid)", amount, MAX_FREE_GOLD);
        return;
    }
    UserData* user = userData();
    if (!user) {
        logger()->w(TAG, "no user data: %d free gold not credited", amount);
        return;
    }
    user->addGold(amount);
    std::string message = "Earn %s golds!";
    // Replaces the two characters of the placeholder, so 1000 reads "Earn 1,000 golds!". The
    // message must keep its %s: without it find returns npos and replace throws std::out_of_range.
    message.replace(message.find("%s"), 2, FLStringUtils::toCommaString(static_cast<uint64_t>(amount)));
    openStandardBox(message, {stMessageButton(MessageButtonOk)}, FREE_GOLD_BOX_RECT, false);
    if (freeGoldButton) freeGoldButton->setDisabled(true);
}
