/*
 * Turns a borrowed quest record into a board row. Creation makes the two buttons, the labels and
 * the mark sprite, and a last pass writes the quest's current values into them. The static helpers
 * take the quest as an argument and touch no row state, so the quest window can share the same
 * texts, button faces and claim. A finished tap on the claim button claims the quest and then,
 * from a scheduled action, sends the event on which the board rebuilds. A finished tap on the row
 * opens the quest window with the same quest pointer.
 */
#include "lobby/QuestListViewItem.h"

#include <memory>

#include "data/QuestData.h"
#include "data/QuestTable.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/Logger.h"
#include "frost/core/action/Call.h"
#include "frost/core/action/Delay.h"
#include "frost/core/action/Sequence.h"
#include "frost/render/Sprite.h"
#include "lobby/CharacterQuestParts.h"
#include "resource/SoundManager.h"
#include "shell/LayerIds.h"
#include "ui/KWButton.h"
#include "ui/MessageBoxData.h"
#include "ui/NodeUtils.h"

using namespace nsCharacterQuestParts;

namespace {
constexpr const char* TAG = "QuestListViewItem";

constexpr const char* ROW_NORMAL = "u_main_img_qwestbox_nomal.png";
constexpr const char* ROW_EVENT = "u_main_img_qwestbox_event.png";
constexpr const char* ROW_CLEARED = "u_main_img_qwestbox_disalble.png";
constexpr const char* CLAIM_NORMAL = "u_main_btn_qwest_edge_normal.png";
constexpr const char* CLAIM_SELECTED = "u_main_btn_qwest_edge_selected.png";
constexpr const char* CLAIM_DISABLED = "u_main_btn_qwest_edge_disalble.png";
constexpr const char* ONCE_MARK = "u_main_img_once_normal.png";
constexpr const char* ONCE_MARK_CLEARED = "u_main_img_once_disalble.png";
constexpr const char* TOTAL_MARK = "u_main_img_acc_nomal.png";
constexpr const char* TOTAL_MARK_CLEARED = "u_main_img_acc_disalble.png";
constexpr int EVENT_KIND = 5;

// Places in the row (points, from its lower-left corner).
constexpr frost::Vec2 ROW_AT{167, 26};
constexpr frost::Vec2 MARK_AT{26, 26};
constexpr frost::Vec2 TITLE_AT{50, 34};     // left edge, middle
constexpr frost::Vec2 PROGRESS_AT{50, 13};  // left edge, middle
constexpr float TITLE_SIZE = 22;
// Room for the title between its left edge and the claim button; a longer
// title is drawn narrower rather than under the button.
constexpr float TITLE_ROOM = 210;
constexpr float PROGRESS_SIZE = 18;
constexpr frost::Rgba8 TITLE_COLOUR{0, 0, 0, 255};
constexpr frost::Rgba8 PROGRESS_COLOUR{30, 90, 200, 255};

// Returns null when the frame for this reward and state is not loaded, so the caller must check
// before placing the sprite.
frost::Sprite* rewardPicture(const stQuestData& quest, int state) {
    const std::string frame = QuestTable::rewardCodeToSymbol(quest.rewardId, state);
    frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(frame.c_str());
    return picture ? frost::Sprite::createFromFrame(picture) : nullptr;
}

frost::Label* rowLabel(float size, const frost::Rgba8& colour, const frost::Vec2& at) {
    frost::Label* label = NodeUtils::createTTFLabel("", size, 0, 1, 0);
    if (!label) return nullptr;
    label->setTextColor(colour);
    label->setPosition(at);
    return label;
}
}  // namespace

// Until autoreleased takes the row over, this function owns it, so a failed init has to delete it
// here.
QuestListViewItem* QuestListViewItem::create(stQuestData* data) {
    auto* row = new QuestListViewItem();
    if (row->initWithQuest(data)) return frost::autoreleased(row);
    delete row;
    return nullptr;
}

bool QuestListViewItem::initWithQuest(stQuestData* data) {
    if (!data || !Layout::init()) return false;
    // Stored before anything else is built, because fill and the touch handlers use the pointer
    // without checking it for null.
    quest = data;
    const bool cleared = quest->state == nsQuestState::Cleared;
    const char* face = quest->kind == EVENT_KIND ? ROW_EVENT : ROW_NORMAL;
    // The same face serves as normal and pressed picture, so a press does not change the row's
    // look. The third picture is for the disabled state, which only a cleared quest gets below.
    rowButton = KWButton::create(face, face, ROW_CLEARED, frost::ui::ImageSource::FRAME);
    claimButton = KWButton::create(CLAIM_NORMAL, CLAIM_SELECTED, CLAIM_DISABLED, frost::ui::ImageSource::FRAME);
    if (!rowButton || !claimButton) {
        nsKWEngine::Logger::getInstance()->e(TAG, "quest %d has no row: its pictures are not loaded", quest->id);
        return false;
    }
    rowButton->setPosition(ROW_AT);
    rowButton->setDisabled(cleared);
    // The handler keeps a bare pointer to this row, so the button must not fire after the row is
    // gone.
    rowButton->setTouchHandler(
        [this](frost::Object* sender, frost::ui::TouchEventType type) { itemButtonTouchEvent(sender, type); });
    addChild(rowButton, RowButtonTag, RowButtonTag);

    titleLabel = rowLabel(TITLE_SIZE, TITLE_COLOUR, TITLE_AT);
    if (titleLabel) addChild(titleLabel, TitleTag, TitleTag);
    progressLabel = rowLabel(PROGRESS_SIZE, PROGRESS_COLOUR, PROGRESS_AT);
    if (progressLabel) {
        // Only a placeholder: fill overwrites it before this function returns.
        progressLabel->setText("1/1");
        addChild(progressLabel, ProgressTag, ProgressTag);
    }
    claimButton->setPosition(CLAIM_BUTTON_AT);
    claimButton->setTouchHandler(
        [this](frost::Object* sender, frost::ui::TouchEventType type) { completeButtonTouchEvent(sender, type); });
    addChild(claimButton, ClaimButtonTag, ClaimButtonTag);
    // The sprite starts with the once mark whatever the quest's type. Afterwards fill swaps the
    // picture by type, and a quest of neither type handled there keeps this one.
    addSprite(this, ONCE_MARK, MARK_AT, TypeMarkTag, TypeMarkTag);

    setContentSize(SIZE);
    fill();
    return true;
}

void QuestListViewItem::fill() {
    if (titleLabel) {
        titleLabel->setText(titleText(*quest));
        const float width = titleLabel->contentSize().width;
        // Only the width is squeezed: a title 280 points wide gets 210 / 280 = 0.75, one of 200
        // points keeps 1.
        titleLabel->setScaleX(width > TITLE_ROOM ? TITLE_ROOM / width : 1.0f);
    }
    if (progressLabel) progressLabel->setText(progressText(*quest));
    const bool cleared = quest->state == nsQuestState::Cleared;
    const char* mark = nullptr;
    if (quest->progressType == nsQuestProgressType::BestRun) mark = cleared ? ONCE_MARK_CLEARED : ONCE_MARK;
    if (quest->progressType == nsQuestProgressType::Cumulative) mark = cleared ? TOTAL_MARK_CLEARED : TOTAL_MARK;
    auto* markSprite = static_cast<frost::Sprite*>(childByTag(TypeMarkTag));
    // If the wanted frame is not loaded, the sprite keeps the picture it has.
    if (mark && markSprite)
        if (frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(mark)) markSprite->setFrame(picture);
    dressClaimButton(claimButton, *quest);
}

std::string QuestListViewItem::fillText(const std::string& text, const stQuestData& quest) {
    // A quest without a target returns its text as it is, so its count placeholders stay unfilled
    // too. Otherwise each replacement below works on the result of the one before.
    if (quest.targetId <= 0) return text;
    std::string filled = QuestTable::codeToString(text, quest.targetId);
    filled = QuestTable::numcToString(filled, quest.targetMaxCount);
    return QuestTable::numToString(filled, quest.targetMaxCount);
}

std::string QuestListViewItem::titleText(const stQuestData& quest) {
    return fillText(nsCharacterQuestParts::text(quest.stringId), quest);
}

std::string QuestListViewItem::progressText(const stQuestData& quest) {
    // A finished quest shows its target whatever count is stored: with a target of 50, a stored 63
    // reads "50/50" once complete, while an unfinished quest at 12 reads "12/50".
    const bool done = quest.state == nsQuestState::Complete || quest.state == nsQuestState::Cleared;
    const int current = done ? quest.targetMaxCount : quest.progress;
    return std::to_string(current) + "/" + std::to_string(quest.targetMaxCount);
}

void QuestListViewItem::dressClaimButton(KWButton* button, const stQuestData& quest) {
    if (!button) return;
    const frost::Vec2 centre{button->contentSize().width / 2, button->contentSize().height / 2};
    // The index is the reward picture's state and matches the order of the setters below: normal,
    // click, disabled. A missing picture stays null and is passed on as null.
    frost::Sprite* faces[3] = {rewardPicture(quest, 0), rewardPicture(quest, 1), rewardPicture(quest, 2)};
    for (frost::Sprite* face : faces)
        if (face) face->setPosition(centre);
    // A face given earlier stays a child; hide it before it is replaced.
    for (frost::Node* old : {button->getEffectNomal(), button->getEffectClick(), button->getEffectDisable()})
        if (old) old->removeFromParent(true);
    button->setEffectNomal(faces[0]);
    button->setEffectClick(faces[1]);
    button->setEffectDisable(faces[2]);
    // Both an unfinished and an already cleared quest leave the button disabled.
    button->setDisabled(quest.state != nsQuestState::Complete);
    // Comes last, once the new faces and the disabled flag are both in place.
    button->updateEffect();
}

bool QuestListViewItem::claimQuest(stQuestData* quest) {
    UserData* user = userData();
    if (!user || !quest) return false;
    {
        // The quest's new place, the quests dealt after it and the reward
        // reach the disk together: never a reward without its claim.
        UserData::SaveBatch batch(*user);
        // This decides the whole claim: when it refuses, the function leaves before any quest is
        // dealt or any reward is paid.
        if (!user->doQuestCompleted(quest)) return false;
        user->checkQuestData();
        user->questReward(quest->rewardId, quest->rewardCount);
        // The batch ends with the block that closes after this line, so the saving is over before
        // the message box opens.
        user->save();
    }
    // The reward's id also serves as the id of its text, so a count of 3 ends the message in " X
    // 3".
    auto box = std::make_unique<stMessageBoxData>(nsCharacterQuestParts::text(quest->rewardId) + " X " +
                                                  std::to_string(quest->rewardCount));
    box->addButton(MessageButtonOk);
    // The box is moved away here and must not be used afterwards.
    openMessageBox(std::move(box), false, false);
    SoundManager::getInstance()->playEffect(CLAIM_SOUND);
    return true;
}

void QuestListViewItem::itemButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED || quest->state == nsQuestState::Cleared) return;
    openWindow(nsLayerId::QuestInfoWindowLayer, quest, true, false, veilBelowTopBar());
}

void QuestListViewItem::completeButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED) return;
    // The result is not looked at: the rebuild below is scheduled whether or not the claim went
    // through.
    claimQuest(quest);
    // The rebuild destroys this row: it runs once the touch is over.
    runAction(frost::Sequence::create(frost::Delay::create(0), frost::Call::create([this] { questUpdate(); })));
}

// The board's rebuild destroys this row, so no member may be touched after the dispatch.
void QuestListViewItem::questUpdate() {
    nsKWEngine::UserEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onUserQuestUpdate);
}
