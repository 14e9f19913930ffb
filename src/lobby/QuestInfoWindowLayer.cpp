/*
 * Shows one quest in detail with its title, progress, description and reward, and lets the player
 * claim it. createWindow() builds empty labels and a disabled claim button; setData() then stores
 * the quest and updateUI() fills everything in from it. The wording, the claim button's look and
 * the claim itself come from QuestListViewItem, so they follow the same functions as the quest
 * list. A claim that succeeds is announced with an event before the window closes.
 */
#include "lobby/QuestInfoWindowLayer.h"

#include "data/QuestData.h"
#include "data/QuestTable.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWStringUtils.h"
#include "frost/render/Sprite.h"
#include "lobby/CharacterQuestParts.h"
#include "lobby/QuestListViewItem.h"
#include "ui/KWButton.h"
#include "ui/NodeUtils.h"

using namespace nsCharacterQuestParts;

namespace {
// Places in the 600 x 360 container (points, from its lower-left corner).
constexpr frost::Size TITLE_BAR_SIZE{520, 68};
constexpr frost::Vec2 TITLE_BAR_AT{278, 300};  // clear of the close button
constexpr frost::Vec2 TITLE_AT{40, 300};      // left edge, middle
constexpr frost::Vec2 PROGRESS_AT{524, 300};  // right edge, middle
constexpr frost::Vec2 CONTENT_BOX_AT{300, 186};
constexpr frost::Size CONTENT_TEXT_BOX{500, 156};
constexpr frost::Vec2 REWARD_BOX_AT{242, 64};
constexpr float REWARD_GAP = 20;            // between the reward picture and its count
constexpr frost::Vec2 REWARD_COUNT_AT{226, 64};  // left edge, middle
constexpr frost::Vec2 CLAIM_AT{528, 64};
constexpr float CLAIM_SCALE = 2.0f;
constexpr frost::Rgba8 BLACK{0, 0, 0, 255};

// Ids of the words put in brackets before the description: the first for quests of type BestRun,
// the second for type Cumulative.
constexpr int ONE_RUN_TEXT = 10000;
constexpr int TOTAL_TEXT = 10001;

// firstAlign is 0 for left, 1 for centre and 2 for right, and it decides which point of the text
// lies on `at`. The progress text uses 2, so it grows to the left from x 524 as it gets longer.
frost::Label* windowLabel(float size, int firstAlign, const frost::Vec2& at) {
    frost::Label* label = NodeUtils::createTTFLabel("", size, firstAlign, 1, 0);
    if (!label) return nullptr;
    label->setTextColor(BLACK);
    label->setPosition(at);
    return label;
}
}  // namespace

QuestInfoWindowLayer* QuestInfoWindowLayer::create() {
    auto* window = new QuestInfoWindowLayer();
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

bool QuestInfoWindowLayer::init() {
    if (!BaseWindowLayer::init()) return false;
    container->setContentSize(CONTAINER_SIZE);
    container->setPosition(CONTAINER_ORIGIN.x + CONTAINER_SIZE.width / 2,
                           CONTAINER_ORIGIN.y + CONTAINER_SIZE.height / 2);
    // Comes after the base class's init(), since the pieces are added to its container. No quest
    // is known yet, so the labels start out empty.
    createWindow();
    return true;
}

void QuestInfoWindowLayer::createWindow() {
    createBorder();
    createCloseXButton();
    nsCharacterQuestParts::addNineSlice(container, "u_quest_img_title.png", TITLE_BAR_SIZE, TITLE_BAR_AT, TitleBarTag, TitleBarTag);
    if (frost::Label* title = windowLabel(28, 0, TITLE_AT)) container->addChild(title, TitleTag, TitleTag);
    if (frost::Label* progress = windowLabel(18, 2, PROGRESS_AT))
        container->addChild(progress, ProgressTag, ProgressTag);
    addSprite(container, "u_quest_img_info.png", CONTENT_BOX_AT, ContentBoxTag, ContentBoxTag);
    if (frost::Label* content = windowLabel(24, 1, CONTENT_BOX_AT)) {
        content->setDimensions(CONTENT_TEXT_BOX);
        content->setAlignment(frost::TextHAlignment::CENTER, frost::TextVAlignment::CENTER);
        container->addChild(content, ContentTag, ContentTag);
    }
    addSprite(container, "u_quest_img_reward.png", REWARD_BOX_AT, RewardBoxTag, RewardBoxTag);
    // A first place and picture only; updateUI() exchanges the frame for the quest's reward and
    // moves it beside the count.
    addSprite(container, "u_main_btn_qwest_gold_normal.png", {REWARD_COUNT_AT.x - REWARD_GAP, REWARD_COUNT_AT.y},
              RewardPictureTag, RewardPictureTag);
    if (frost::ui::BitmapText* count = NodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_28x28_a, 0, 1, -6)) {
        count->setPosition(REWARD_COUNT_AT);
        container->addChild(count, RewardCountTag, RewardCountTag);
    }
    KWButton* claim = KWButton::create("u_main_btn_qwest_edge_normal.png", "u_main_btn_qwest_edge_selected.png",
                                       "u_main_btn_qwest_edge_disalble.png", frost::ui::ImageSource::FRAME);
    // The claim button is the last piece, so a window without it still shows the whole quest.
    if (!claim) return;
    claim->setScale(CLAIM_SCALE);
    claim->setPosition(CLAIM_AT);
    // Stays disabled until dressClaimButton() has seen a quest, so there is nothing to claim
    // before setData().
    claim->setDisabled(true);
    claim->setTouchHandler(
        [this](frost::Object* sender, frost::ui::TouchEventType type) { rewardButtonTouchEvent(sender, type); });
    container->addChild(claim, ClaimButtonTag, ClaimButtonTag);
}

void QuestInfoWindowLayer::setData(void* data) {
    if (!data) return;
    // The pointer itself is kept, not a copy, and a later tap passes it to claimQuest(). The quest
    // therefore has to stay alive as long as the window can be used.
    quest = static_cast<stQuestData*>(data);
    updateUI();
}

frost::Label* QuestInfoWindowLayer::labelAt(int tag) const {
    // The cast is unchecked: the title, progress and content tags must belong to labels only, as
    // createWindow() sets them up.
    return static_cast<frost::Label*>(container->childByTag(tag));
}

void QuestInfoWindowLayer::updateUI() {
    if (!quest) return;
    if (frost::Label* title = labelAt(TitleTag)) title->setText(QuestListViewItem::titleText(*quest));
    if (frost::Label* progress = labelAt(ProgressTag)) progress->setText(QuestListViewItem::progressText(*quest));
    // The quest's values are filled in before the bracketed word is put in front, so that word
    // does not pass through fillText(). Quests of other progress types get no brackets.
    std::string content = QuestListViewItem::fillText(text(quest->stringContentId), *quest);
    if (quest->progressType == nsQuestProgressType::BestRun) content = "[" + text(ONE_RUN_TEXT) + "]" + content;
    if (quest->progressType == nsQuestProgressType::Cumulative) content = "[" + text(TOTAL_TEXT) + "]" + content;
    if (frost::Label* label = labelAt(ContentTag)) label->setText(content);

    auto* count = static_cast<frost::ui::BitmapText*>(container->childByTag(RewardCountTag));
    // The count is set before the picture is placed, because its new width enters the calculation
    // of its left edge below.
    if (count) count->setText(nsKWEngine::KWStringUtils::FormatWithCommas(quest->rewardCount));
    auto* picture = static_cast<frost::Sprite*>(container->childByTag(RewardPictureTag));
    const std::string symbol = QuestTable::rewardCodeToSymbol(quest->rewardId, 0);
    if (picture) {
        // A reward without a matching frame keeps the picture already shown.
        if (frost::SpriteFrame* frame = NodeUtils::initSpriteFrameWithName(symbol.c_str())) picture->setFrame(frame);
        // The left edge follows from position, width and anchor. With anchor 0 it is 226 whatever
        // the width, so the picture stands at 206; with anchor 0.5 and a width of 40 it would be
        // 206, and the picture at 186.
        const float countLeft = count ? count->position().x - count->contentSize().width * count->anchor().x
                                      : REWARD_COUNT_AT.x;
        picture->setPosition(countLeft - REWARD_GAP, REWARD_COUNT_AT.y);
    }
    QuestListViewItem::dressClaimButton(static_cast<KWButton*>(container->childByTag(ClaimButtonTag)), *quest);
}

void QuestInfoWindowLayer::rewardButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    // The closing test keeps a second tap from claiming again while the window is on its way out.
    if (type != frost::ui::TouchEventType::ENDED || closing) return;
    // Listeners hear of the claim only when it succeeded, but the window closes in either case.
    if (QuestListViewItem::claimQuest(quest)) questUpdate();
    closeWindow();
}

void QuestInfoWindowLayer::questUpdate() {
    nsKWEngine::UserEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onUserQuestUpdate);
}

std::string QuestInfoWindowLayer::getTitleText() const {
    frost::Label* label = labelAt(TitleTag);
    // A label that could not be created reads as an empty text, as in the two getters below.
    return label ? label->text() : "";
}
std::string QuestInfoWindowLayer::getProgressText() const {
    frost::Label* label = labelAt(ProgressTag);
    return label ? label->text() : "";
}
std::string QuestInfoWindowLayer::getContentText() const {
    frost::Label* label = labelAt(ContentTag);
    return label ? label->text() : "";
}
