// The run's heads-up display, driven as the run drives it: game events on
// the game dispatcher, then the displayed digits, banners, icons and the
// quest box are read back; the pause button against a layer table that can
// and one that cannot build the pause window.
#include <json/json.h>

#include <cmath>
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "data/LanguageTable.h"
#include "data/QuestData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/VisibleRect.h"
#include "frost/core/EventDispatcher.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/text/Label.h"
#include "game/GameUILayer.h"
#include "shell/AppManager.h"
#include "shell/BaseLayer.h"
#include "shell/BaseLayerController.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "ui/KWButton.h"
#include "ui/KWUIPercentNumber.h"
#include "ui/KWUISpriteNumber.h"

using nsKWEngine::AppEventDispatcher;
using nsKWEngine::GameEventDispatcher;
using nsKWEngine::KWByteArray;
using nsKWEngine::KWEvent;
using nsKWEngine::VisibleRect;
namespace nsEvent = nsKWEngine::nsEvent;

namespace {

// Builds the pause window as a plain layer, or nothing at all.
class PauseWindowTable : public BaseLayerController {
public:
    explicit PauseWindowTable(bool canBuild) : canBuild(canBuild) {}
    // Every request is counted before the answer is chosen, so refused ones and ones for other
    // layers show up in the count as well.
    BaseLayer* getLayerByID(int id, void*) override {
        ++requests;
        if (!canBuild || id != nsLayerId::PauseWindowLayer) return nullptr;
        auto* layer = new BaseLayer();
        layer->init();
        // Handed over autoreleased, so the new above needs no release here; whoever wants to keep
        // the layer has to take a reference.
        return frost::autoreleased(layer);
    }
    // Public so that a test can switch the answer after SetUp has already installed the table.
    bool canBuild;
    int requests = 0;
};

// Counts "onPause" and "onResume".
class PauseJournal : public frost::Object {
public:
    // Both handlers append to one list, so a test can check the order of pause and resume and not
    // only how often each came. A test that registers a journal has to remove it again before the
    // journal goes out of scope.
    void onPause(KWEvent*) { lines.push_back("pause"); }
    void onResume(KWEvent*) { lines.push_back("resume"); }
    std::vector<std::string> lines;
};

// Listeners have run by the time this returns, which is why tests read the display on the very
// next line and why payloads can be locals of the helpers below.
void dispatch(const char* name, void* data = nullptr) { GameEventDispatcher::getInstance()->dispatch(name, data); }

void dispatchUnsigned(const char* name, uint32_t value) {
    KWByteArray payload;
    payload.writeUnsignedInt(value);
    dispatch(name, &payload);
}

// The slot goes in before the flag, and the display reads them in that order. Slots count from 0:
// start dash, last spurt, shield.
void dispatchItem(int32_t slot, bool visible) {
    KWByteArray payload;
    payload.writeInt(slot);
    payload.writeBoolean(visible);
    dispatch(nsEvent::onGameUseItemVisible, &payload);
}

// Builds the display against known texts and a table that can be told to refuse the pause window.
// The display reaches its surroundings through singletons, so each test gets them fresh and
// TearDown destroys them.
class GameUILayerTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Without the pack hud and table stay null. Each test therefore has to open with
        // SKIP_WITHOUT_PACK, and TearDown has to cope with a missing hud.
        if (!havePack()) return;
        for (const char* sheet : {"plist/ui/u_game.plist", "plist/ui/u_ready.plist"})
            frost::SpriteFrameCache::instance()->addSheet(sheet);
        // In these texts &<code> is replaced by the text of the quest's targetId and &<value> by
        // progress/target. Row 1 with target 2 and 3 of 10 thus becomes "Collect coins 3/10". Row
        // 3 has no &<code>, so its quest can do without a target.
        Json::Value texts(Json::arrayValue);
        texts.append(row(1, "Collect &<code> &<value>"));
        texts.append(row(2, "coins"));
        texts.append(row(3, "Run a long way, then a bit further &<value>"));
        LanguageTable::getInstance()->jsonParse(texts);
        table = new PauseWindowTable(true);
        LayerManager::getInstance()->setLayerController(table);
        hud = GameUILayer::create();
        ASSERT_NE(hud, nullptr);
        // The layer id serves as both z-order and tag.
        scene->addChild(hud, nsLayerId::GameUILayer, nsLayerId::GameUILayer);
    }
    void TearDown() override {
        // The display leaves the scene first, because leaving is what makes it drop its listeners,
        // and that has to happen while the dispatchers still exist. The check on hud covers the
        // early return in SetUp.
        if (scene && hud) scene->removeChild(hud, true);
        LayerManager::destroyInstance();
        AppManager::destroyInstance();
        LanguageTable::destroyInstance();
        GameEventDispatcher::destroyInstance();
        AppEventDispatcher::destroyInstance();
        WorldTest::TearDown();
    }
    static Json::Value row(int id, const char* text) {
        Json::Value value;
        value["id"] = id;
        value["EN"] = text;
        return value;
    }
    std::string distanceDigits() const { return hud->getDistanceNumber()->getIntegerPart()->getDigits(); }
    std::string scoreDigits() const { return hud->getScoreNumber()->getDigits(); }
    frost::Node* child(int tag) const { return hud->childByTag(tag); }
    // childByTag hands back a single node and would hide a duplicate; collecting all matches lets
    // a test prove that a banner was replaced and not stacked.
    std::vector<frost::Node*> childrenWithTag(int tag) const {
        std::vector<frost::Node*> found;
        for (frost::Node* node : hud->children())
            if (node->tag() == tag) found.push_back(node);
        return found;
    }

    GameUILayer* hud = nullptr;           // held by the scene
    PauseWindowTable* table = nullptr;    // owned by the layer manager
};

// Positions are compared with a tolerance because moving actions compute them in floats. The
// do/while makes the two checks a single statement, safe after an if without braces. The node
// argument is evaluated twice, so it should have no side effects.
#define EXPECT_AT(node, px, py)                      \
    do {                                             \
        EXPECT_NEAR((node)->position().x, (px), 0.01f); \
        EXPECT_NEAR((node)->position().y, (py), 0.01f); \
    } while (0)

TEST_F(GameUILayerTest, BuildsEveryPieceInItsPlace) {
    SKIP_WITHOUT_PACK();
    struct Piece {
        int tag;
        frost::Vec2 position;
        float scale;
        bool visible;
    };
    // Expected places are offsets from the corners of the visible area, so the table holds for any
    // screen size.
    const frost::Vec2 leftTop = VisibleRect::leftTop();
    const frost::Vec2 rightTop = VisibleRect::rightTop();
    const std::vector<Piece> pieces{
        {GameUILayer::ScorePlateTag, leftTop + frost::Vec2(72, -28), 0.7f, true},
        {GameUILayer::PauseButtonTag, rightTop + frost::Vec2(-40, -40), 1.0f, true},
        {GameUILayer::StartDashIconTag, rightTop + frost::Vec2(-240, -29), 0.8f, false},
        {GameUILayer::LastSpurtIconTag, rightTop + frost::Vec2(-190, -29), 0.8f, false},
        {GameUILayer::ShieldIconTag, rightTop + frost::Vec2(-140, -29), 0.8f, false},
        {GameUILayer::QuestNodeTag, GameUILayer::QUEST_HIDDEN, 1.0f, true},
    };
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.tag);
        frost::Node* node = child(piece.tag);
        ASSERT_NE(node, nullptr);
        // A piece's tag is also its z-order, so renumbering the tags changes what is drawn on top.
        EXPECT_EQ(node->zOrder(), piece.tag);
        EXPECT_AT(node, piece.position.x, piece.position.y);
        EXPECT_FLOAT_EQ(node->scale(), piece.scale);
        EXPECT_EQ(node->isVisible(), piece.visible);
    }
    EXPECT_NE(dynamic_cast<KWButton*>(child(GameUILayer::PauseButtonTag)), nullptr);

    // Both numbers end at their position: right-aligned.
    KWUIPercentNumber* distance = hud->getDistanceNumber();
    ASSERT_NE(distance, nullptr);
    EXPECT_AT(distance, VisibleRect::top().x + 100, VisibleRect::top().y - 33);
    EXPECT_EQ(distanceDigits(), "0");
    // Only whole meters are shown, so the decimal point of the number stays hidden.
    EXPECT_FALSE(distance->getPointSprite()->isVisible());
    // The sign behind the digits takes up one font width. The integer part is moved left by that
    // much so that the sign, and not the last digit, ends at the node's position.
    EXPECT_FLOAT_EQ(distance->getIntegerPart()->position().x, -distance->getNumberFontWidth());
    KWUISpriteNumber* score = hud->getScoreNumber();
    ASSERT_NE(score, nullptr);
    EXPECT_AT(score, leftTop.x + 130, leftTop.y - 54);
    EXPECT_FLOAT_EQ(score->scale(), 0.5f);
    EXPECT_EQ(score->getAlignType(), nsKWUINumber::AlignRight);
    EXPECT_EQ(scoreDigits(), "0");

    ASSERT_NE(hud->getQuestBox(), nullptr);
    // This is the size before any quest; the width follows the label only once a quest has been
    // set.
    EXPECT_EQ(hud->getQuestBox()->contentSize(), frost::Size(40, 40));
    ASSERT_NE(hud->getQuestLabel(), nullptr);
    EXPECT_EQ(hud->getQuestLabel()->text(), "");
    EXPECT_EQ(hud->getCurrentQuest(), nullptr);
}

TEST_F(GameUILayerTest, MetersAndScoreFollowTheirEventsAndEachGainPulses) {
    SKIP_WITHOUT_PACK();
    dispatchUnsigned(nsEvent::onGameUIUpdateMeter, 1234);
    EXPECT_EQ(distanceDigits(), "1234");
    // The meter sign follows the last digit at the gap of 15.
    KWUIPercentNumber* distance = hud->getDistanceNumber();
    // The offset is the same with four digits as with the single 0 at the start: a longer number
    // grows to the left and the sign stays put.
    EXPECT_FLOAT_EQ(distance->getIntegerPart()->position().x, -distance->getNumberFontWidth());

    KWUISpriteNumber* score = hud->getScoreNumber();
    dispatchUnsigned(nsEvent::onGameUIUpdateScore, 0);
    EXPECT_EQ(scoreDigits(), "0");
    EXPECT_EQ(score->runningActionCount(), 0u);  // no pulse for 0

    dispatchUnsigned(nsEvent::onGameUIUpdateScore, 35);
    EXPECT_EQ(scoreDigits(), "35");
    // Three frames are 0.05 s at 60 frames a second, which is inside the pulse; the scale must
    // then lie strictly between its resting 0.5 and 0.6.
    frames(3);
    const float midPulse = score->scale();
    EXPECT_GT(midPulse, 0.5f);
    EXPECT_LT(midPulse, 0.6f);
    // A second gain during the pulse starts it again from 0.5.
    dispatchUnsigned(nsEvent::onGameUIUpdateScore, 50);
    // The event itself puts the scale back, before any frame runs. Without that reset, gains in
    // quick succession would each start from an enlarged number and the score would keep growing.
    EXPECT_FLOAT_EQ(score->scale(), 0.5f);
    frames(3);
    // Three frames after the restart the scale matches the first pulse at the same age, so the old
    // action was replaced and does not run alongside the new one.
    EXPECT_NEAR(score->scale(), midPulse, 0.01f);
    frames(5);
    // Eight frames after the restart the pulse is over and the scale is back at exactly 0.5, with
    // no action left behind.
    EXPECT_FLOAT_EQ(score->scale(), 0.5f);
    EXPECT_EQ(score->runningActionCount(), 0u);
    EXPECT_EQ(scoreDigits(), "50");
}

// The display starts from values other than zero and a visible shield, so a handler that took
// missing data for 0 or false would be noticed.
TEST_F(GameUILayerTest, EventsWithoutOrWithShortPayloadsChangeNothing) {
    SKIP_WITHOUT_PACK();
    dispatchUnsigned(nsEvent::onGameUIUpdateMeter, 77);
    dispatchUnsigned(nsEvent::onGameUIUpdateScore, 88);
    dispatchItem(2, true);
    for (const char* name : {nsEvent::onGameUIUpdateMeter, nsEvent::onGameUIUpdateScore,
                             nsEvent::onGameUseItemVisible, nsEvent::onGameUIUpdatePlayTime,
                             nsEvent::onGameUIUpdateSpeed, nsEvent::onGameInQuestReset}) {
        SCOPED_TRACE(name);
        dispatch(name, nullptr);
        KWByteArray empty;
        // The quest event is left out because its data is a stQuestData and not a byte array; the
        // display would read the array's memory as a quest.
        if (std::string(name) != nsEvent::onGameInQuestReset) dispatch(name, &empty);
    }
    KWByteArray slotOnly;  // the visibility flag is missing
    slotOnly.writeInt(2);
    dispatch(nsEvent::onGameUseItemVisible, &slotOnly);
    EXPECT_EQ(distanceDigits(), "77");
    EXPECT_EQ(scoreDigits(), "88");
    // The payload named slot 2 but carried no flag. The icon stays on, so an incomplete message is
    // dropped whole and not read as "hide".
    EXPECT_TRUE(child(GameUILayer::ShieldIconTag)->isVisible());
    EXPECT_EQ(hud->getCurrentQuest(), nullptr);
}

TEST_F(GameUILayerTest, BoosterIconsFollowTheirSlots) {
    SKIP_WITHOUT_PACK();
    const int icons[] = {GameUILayer::StartDashIconTag, GameUILayer::LastSpurtIconTag, GameUILayer::ShieldIconTag};
    // Reads the icons in slot order, so position n in the result is the icon of slot n.
    auto shown = [&] {
        std::vector<bool> visible;
        for (int tag : icons) visible.push_back(child(tag)->isVisible());
        return visible;
    };
    dispatchItem(0, true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    dispatchItem(2, true);
    dispatchItem(1, true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    dispatchItem(1, false);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));
    // One slot past the end and one before the start. Both ask to hide, which would show up
    // because two icons are on at this point.
    for (int slot : {3, -1}) dispatchItem(slot, false);  // no such slot
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));
    // A new run keeps them until the run says otherwise.
    dispatch(nsEvent::onGameReady);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));
}

TEST_F(GameUILayerTest, BannersSlideInRestAndSlideOut) {
    SKIP_WITHOUT_PACK();
    const frost::Vec2 centre = VisibleRect::center();
    dispatch(nsEvent::onGameStart);
    frost::Node* banner = child(GameUILayer::StartBannerTag);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->zOrder(), GameUILayer::BANNER_Z);
    // The starting place is set by the event itself, so the banner never shows for a frame
    // somewhere else.
    EXPECT_AT(banner, centre.x + 100, centre.y + 100);
    frames(1 + 12);  // the first frame starts the action; then 0.2 s: in place and opaque
    EXPECT_AT(banner, centre.x, centre.y + 100);
    EXPECT_EQ(banner->opacity(), 255);
    frames(18);  // the start banner rests 0.3 s
    EXPECT_AT(banner, centre.x, centre.y + 100);
    frames(12);
    EXPECT_AT(banner, centre.x - 100, centre.y + 100);
    EXPECT_EQ(banner->opacity(), 0);
    EXPECT_EQ(child(GameUILayer::StartBannerTag), banner);  // kept, invisible, until replaced

    // A second start replaces the first: one start banner.
    dispatch(nsEvent::onGameStart);
    dispatch(nsEvent::onGameStart);
    // Three starts have been sent by now, and the last two came without a frame between them, so
    // replacing must not depend on the scheduler.
    EXPECT_EQ(childrenWithTag(GameUILayer::StartBannerTag).size(), 1u);
}

TEST_F(GameUILayerTest, GettingReadyClearsTheRunAndShowsTheReadyBanner) {
    SKIP_WITHOUT_PACK();
    dispatch(nsEvent::onGameStart);
    dispatch(nsEvent::onGameFeverStart);
    dispatchUnsigned(nsEvent::onGameUIUpdateMeter, 321);
    dispatchUnsigned(nsEvent::onGameUIUpdateScore, 654);
    // Makes sure the fever banner was there, since finding it gone further down would otherwise
    // prove nothing.
    ASSERT_NE(child(GameUILayer::FeverBannerTag), nullptr);

    dispatch(nsEvent::onGameReady);
    // The banners of the last run are gone as soon as the event returns; no frame has to pass.
    EXPECT_EQ(child(GameUILayer::StartBannerTag), nullptr);
    EXPECT_EQ(child(GameUILayer::FeverBannerTag), nullptr);
    EXPECT_EQ(childrenWithTag(GameUILayer::ReadyBannerTag).size(), 1u);
    EXPECT_EQ(distanceDigits(), "0");
    EXPECT_EQ(scoreDigits(), "0");
    frames(8);  // the last gain's pulse plays out; 0 starts none
    EXPECT_FLOAT_EQ(hud->getScoreNumber()->scale(), 0.5f);
    EXPECT_EQ(hud->getScoreNumber()->runningActionCount(), 0u);
}

// With no quest on show, the new text is set at once and the box slides up in 0.2 s. With one on
// show, the box first slides down for 0.2 s, changes its text at the bottom and comes up again, so
// the player does not see the text jump.
TEST_F(GameUILayerTest, TheQuestBoxSlidesUpThenChangesItsTextOutOfSight) {
    SKIP_WITHOUT_PACK();
    // The display keeps a pointer to the quest and not a copy, as the check on getCurrentQuest
    // shows. A quest must therefore stay alive while it is the current one.
    stQuestData coins;
    coins.stringId = 1;
    coins.targetId = 2;
    coins.progress = 3;
    coins.targetMaxCount = 10;
    stQuestData run;
    run.stringId = 3;
    run.progress = 0;
    run.targetMaxCount = 500;
    frost::Node* questNode = hud->getQuestNode();
    frost::Label* label = hud->getQuestLabel();
    frost::NineSliceSprite* box = hud->getQuestBox();

    // "opGameInQuestUpdate" before any quest does nothing.
    dispatch(nsEvent::opGameInQuestUpdate);
    EXPECT_EQ(label->text(), "");

    dispatch(nsEvent::onGameInQuestReset, &coins);
    EXPECT_EQ(hud->getCurrentQuest(), &coins);
    EXPECT_EQ(label->text(), "Collect coins 3/10");
    EXPECT_AT(questNode, -17, -20);
    // One frame starts the action and twelve more make up its 0.2 s.
    frames(1 + 12);
    EXPECT_AT(questNode, -17, 20);
    // The box keeps a margin of 20 on the left and 23 on the right.
    EXPECT_FLOAT_EQ(box->contentSize().width, 43 + label->contentSize().width);
    EXPECT_FLOAT_EQ(box->contentSize().height, 40);

    coins.progress = 4;
    // This event carries no data. The new count is read through the kept pointer, which is why
    // changing coins.progress beforehand is enough.
    dispatch(nsEvent::opGameInQuestUpdate);
    EXPECT_EQ(label->text(), "Collect coins 4/10");

    dispatch(nsEvent::onGameInQuestReset, &run);
    // Seven frames in, the box is about halfway down and must still show the old text.
    frames(1 + 6);
    EXPECT_EQ(label->text(), "Collect coins 4/10");  // still on its way down
    EXPECT_LT(questNode->position().y, 20);
    // Thirteen frames in all: the way down is finished and the text has just changed, so the width
    // is measured against the new label.
    frames(6);
    EXPECT_EQ(label->text(), "Run a long way, then a bit further 0/500");
    EXPECT_FLOAT_EQ(box->contentSize().width, 43 + label->contentSize().width);
    frames(12);  // 0.4 s in all
    EXPECT_AT(questNode, -17, 20);

    // A new run forgets the quest: its first quest slides up from below again.
    dispatch(nsEvent::onGameReady);
    EXPECT_EQ(hud->getCurrentQuest(), nullptr);
    EXPECT_EQ(label->text(), "Run a long way, then a bit further 0/500");  // until the next quest
    dispatch(nsEvent::onGameInQuestReset, &coins);
    // The text changes at once because no quest was current any more, and it shows 4 because the
    // count lives in the quest itself and not in the display.
    EXPECT_EQ(label->text(), "Collect coins 4/10");
    EXPECT_AT(questNode, -17, -20);
}

TEST_F(GameUILayerTest, ListensOnlyWhileInTheScene) {
    SKIP_WITHOUT_PACK();
    GameEventDispatcher* game = GameEventDispatcher::getInstance();
    for (const char* name : {nsEvent::onGameReady, nsEvent::onGameStart, nsEvent::onGameUseItemVisible,
                             nsEvent::onGameFeverStart, nsEvent::onGameInQuestReset, nsEvent::opGameInQuestUpdate,
                             nsEvent::onGameUIUpdateMeter, nsEvent::onGameUIUpdateScore})
        EXPECT_TRUE(game->hasEventListener(name)) << name;
    // Removing the display drops the scene's reference, which could destroy it; this extra one
    // keeps it alive until it has been added again.
    hud->retain();
    scene->removeChild(hud, false);
    // Goes through the full list of event names and not just the ones above, so a listener added
    // later but not removed on leaving is caught too.
    for (const char* name : nsEvent::ALL) EXPECT_FALSE(game->hasEventListener(name)) << name;
    dispatchUnsigned(nsEvent::onGameUIUpdateMeter, 9);
    // Events sent while the display is out of the scene are lost; they are not made up for when it
    // returns.
    EXPECT_EQ(distanceDigits(), "0");
    scene->addChild(hud, nsLayerId::GameUILayer, nsLayerId::GameUILayer);
    // The scene holds its own reference again, so the extra one can go.
    hud->release();
    dispatchUnsigned(nsEvent::onGameUIUpdateMeter, 9);
    EXPECT_EQ(distanceDigits(), "9");
}

TEST_F(GameUILayerTest, ThePauseButtonPausesOnceAndOpensThePauseWindow) {
    SKIP_WITHOUT_PACK();
    PauseJournal journal;
    // Pause and resume travel on the application's dispatcher, not on the game dispatcher that
    // feeds the display.
    AppEventDispatcher::getInstance()->addEventListener(nsEvent::onPause, &journal, &PauseJournal::onPause);
    AppEventDispatcher::getInstance()->addEventListener(nsEvent::onResume, &journal, &PauseJournal::onResume);

    // Only a finished touch counts.
    for (auto type : {frost::ui::TouchEventType::BEGAN, frost::ui::TouchEventType::MOVED,
                      frost::ui::TouchEventType::CANCELED})
        hud->pauseButtonTouchEvent(nullptr, type);
    EXPECT_FALSE(AppManager::getInstance()->isPaused());
    EXPECT_EQ(table->requests, 0);

    // A real tap on the button.
    const frost::Vec2 button = VisibleRect::rightTop() + frost::Vec2(-40, -40);
    // The tap goes through the touch dispatcher, so the button's place and its link to the handler
    // are tested as well. Both phases use touch id 0 at the same point, which makes them one tap.
    for (auto phase : {frost::TouchPhase::BEGAN, frost::TouchPhase::ENDED})
        runner()->eventDispatcher()->dispatchTouch(phase, 0, button);
    EXPECT_TRUE(AppManager::getInstance()->isPaused());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"pause"}));
    frost::Node* window = LayerManager::getInstance()->getPopupLayer(nsLayerId::PauseWindowLayer);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parent(), scene);

    // Already paused with the window open: no second "onPause", no second window.
    hud->pauseButtonTouchEvent(nullptr, frost::ui::TouchEventType::ENDED);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"pause"}));
    // The count stays at 1 because an open window is noticed before the table is asked for
    // another.
    EXPECT_EQ(table->requests, 1);

    // Paused already (from the background) without the window: it opens.
    scene->removeChild(window, true);
    hud->pauseButtonTouchEvent(nullptr, frost::ui::TouchEventType::ENDED);
    // The app was still paused when the window was removed, so reopening it sends no second
    // "pause".
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"pause"}));
    EXPECT_NE(LayerManager::getInstance()->getPopupLayer(nsLayerId::PauseWindowLayer), nullptr);
    // The journal lives on the stack while the dispatcher lasts until TearDown, so it has to be
    // removed before the test returns.
    AppEventDispatcher::getInstance()->removeEventListener(&journal);
}

TEST_F(GameUILayerTest, WithoutAPauseWindowTheRunIsNotLeftPaused) {
    SKIP_WITHOUT_PACK();
    // SetUp installed a table that can build, so the refusal is switched on here, before the first
    // request.
    table->canBuild = false;
    PauseJournal journal;
    AppEventDispatcher::getInstance()->addEventListener(nsEvent::onPause, &journal, &PauseJournal::onPause);
    AppEventDispatcher::getInstance()->addEventListener(nsEvent::onResume, &journal, &PauseJournal::onResume);
    hud->pauseButtonTouchEvent(nullptr, frost::ui::TouchEventType::ENDED);
    EXPECT_EQ(table->requests, 1);
    EXPECT_FALSE(AppManager::getInstance()->isPaused());
    // The pause is announced before the window is asked for. When none comes, it is taken back
    // with a resume, so listeners always see the pair in this order and the run is not stuck
    // without a way to continue.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"pause", "resume"}));
    AppEventDispatcher::getInstance()->removeEventListener(&journal);
}

}  // namespace
