// The quest board: the order of its rows, the tabs, claiming from a row
// (the reward paid once, the row moved, one save), the quest window, and
// the new day's quests dealt once, after the check, in one save.
#include "CharacterQuestTestSupport.h"
#include "data/UniqueCode.h"
#include "lobby/QuestListViewItem.h"
#include "ui/KWTabMenu.h"

using namespace cqtest;

namespace {

// The quests used here belong to QuestTable and are changed in place; the user's lists, the rows
// and the tests all point at the same objects.
class LobbyQuestTest : public CharacterQuestTest {
protected:
    // Goes through LayerManager by id, as the game does, so the cast holds only while the
    // controller builds a LobbyQuestLayer for that id. The frame lets the new board settle before
    // it is read or tapped.
    LobbyQuestLayer* addBoard() {
        auto* board = static_cast<LobbyQuestLayer*>(
            LayerManager::getInstance()->addLayer(scene, nsLayerId::LobbyQuestLayer, nullptr, 0, -1));
        frames(1);
        return board;
    }
    // The first daily quests of the table, in progress, from a clean slate.
    std::vector<stQuestData*> dailies(int count) {
        // Progress is reset as well as the lists, because the quest objects are shared and would
        // carry over what was done to them before. A table with fewer quests than asked for gives
        // a shorter list.
        user()->clearQuestLists();
        std::vector<stQuestData*> quests;
        for (const auto& [id, quest] : QuestTable::getInstance()->getDailyQuests()) {
            if (static_cast<int>(quests.size()) == count) break;
            quest->resetProgress();
            user()->addDailyQuestData(quest.get());
            quests.push_back(quest.get());
        }
        return quests;
    }
    static void complete(stQuestData* quest) {
        // Writes the data directly and sends no event. A board or window that is already open has
        // to be told afterwards, by refresh() or updateUI().
        quest->state = nsQuestState::Complete;
        quest->progress = quest->targetMaxCount;
    }
    static std::vector<int> rowIds(frost::ui::ListView* list) {
        std::vector<int> ids;
        for (frost::ui::Widget* item : list->items()) ids.push_back(static_cast<QuestListViewItem*>(item)->getQuest()->id);
        return ids;
    }
    // Rebuilds the board; the rows take their places at the next draw.
    void refresh() {
        nsKWEngine::UserEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onUserQuestUpdate);
        frames(1);
    }
};

TEST_F(LobbyQuestTest, CompleteQuestsComeFirstAndClearedOnesLast) {
    std::vector<stQuestData*> q = dailies(3);
    ASSERT_EQ(q.size(), 3u);
    stQuestData* a = q[0];
    stQuestData* b = q[1];
    stQuestData* c = q[2];
    complete(b);
    complete(c);
    // The last quest of the table, so it differs from a, b and c as long as the table holds more
    // than three.
    stQuestData* d = QuestTable::getInstance()->getDailyQuests().rbegin()->second.get();
    user()->addDailyClearQuestData(d);

    LobbyQuestLayer* board = addBoard();
    refresh();
    // The two complete quests come in the reverse of the order they were dealt, c before b. Then
    // follows a, still in progress, and d from the cleared list closes the board.
    EXPECT_EQ(rowIds(board->getDailyList()), (std::vector<int>{c->id, b->id, a->id, d->id}));

    auto* first = static_cast<QuestListViewItem*>(board->getDailyList()->getItem(0));
    EXPECT_EQ(QuestListViewItem::progressText(*first->getQuest()),
              std::to_string(c->targetMaxCount) + "/" + std::to_string(c->targetMaxCount));
    EXPECT_TRUE(first->getClaimButton()->isEnabled());
    auto* cleared = static_cast<QuestListViewItem*>(board->getDailyList()->getItem(3));
    EXPECT_FALSE(cleared->getClaimButton()->isEnabled());
    // A cleared row cannot be opened either, while a row in progress has only its claim button off
    // and still opens the quest window.
    EXPECT_FALSE(cleared->getRowButton()->isEnabled());
    auto* inProgress = static_cast<QuestListViewItem*>(board->getDailyList()->getItem(2));
    EXPECT_FALSE(inProgress->getClaimButton()->isEnabled());

    // The tabs show one list at a time.
    EXPECT_TRUE(board->getDailyList()->isVisible());
    EXPECT_FALSE(board->getQuestList()->isVisible());
    tap(LobbyQuestLayer::STANDING_TAB_ON_SCREEN);
    EXPECT_FALSE(board->getDailyList()->isVisible());
    EXPECT_TRUE(board->getQuestList()->isVisible());
    tap(LobbyQuestLayer::DAILY_TAB_ON_SCREEN);
    EXPECT_TRUE(board->getDailyList()->isVisible());
}

TEST_F(LobbyQuestTest, ClaimingFromARowPaysOnceMovesTheRowAndSavesOnce) {
    std::vector<stQuestData*> q = dailies(3);
    stQuestData* goldQuest = nullptr;
    // There is no break, so the last of the three that pays gold is taken. Its place among the
    // others does not matter, since completing it brings it to the top.
    for (stQuestData* quest : q)
        if (quest->rewardId == nsUniqueCode::RewardGold) goldQuest = quest;
    ASSERT_NE(goldQuest, nullptr) << "the table's first daily quests pay gold";
    complete(goldQuest);
    // Puts the state before the claim on disk, so that a later difference in the files comes from
    // the claim.
    user()->save();
    LobbyQuestLayer* board = addBoard();
    refresh();
    // The tap below aims at a fixed place on the screen, so the quest has to be in the first row.
    ASSERT_EQ(rowIds(board->getDailyList()).front(), goldQuest->id);

    DiskWatch watch(folder);
    tap(LobbyQuestLayer::FIRST_CLAIM_ON_SCREEN);
    // The purse was empty before, so its whole content is the reward. A double payment would show
    // here.
    EXPECT_EQ(status()->gold, static_cast<uint32_t>(goldQuest->rewardCount));
    EXPECT_EQ(messageText(), "Gold X " + std::to_string(goldQuest->rewardCount));
    frames(2);
    // The row went to the cleared part, below the quests in progress.
    EXPECT_EQ(rowIds(board->getDailyList()).back(), goldQuest->id);
    EXPECT_EQ(goldQuest->state, nsQuestState::Cleared);
    auto* moved = static_cast<QuestListViewItem*>(board->getDailyList()->items().back());
    EXPECT_FALSE(moved->getClaimButton()->isEnabled());
    // Whatever the watch noted during the claim found the files still unchanged; they differ only
    // afterwards, so the save comes last.
    for (const DiskWatch::Seen& seen : watch.seen) EXPECT_TRUE(seen.filesAsBefore) << seen.name;
    EXPECT_TRUE(watch.filesChanged());
    EXPECT_EQ(readDisk()->user.getUserGold(), static_cast<uint32_t>(goldQuest->rewardCount));

    // A second claim of the same quest pays nothing.
    EXPECT_FALSE(QuestListViewItem::claimQuest(goldQuest));
    EXPECT_EQ(status()->gold, static_cast<uint32_t>(goldQuest->rewardCount));
}

TEST_F(LobbyQuestTest, TheQuestWindowExplainsAndClaims) {
    std::vector<stQuestData*> q = dailies(1);
    stQuestData* quest = q.front();
    LobbyQuestLayer* board = addBoard();
    refresh();

    // In progress: the window shows the text and a claim button that is off.
    tap(LobbyQuestLayer::FIRST_ROW_ON_SCREEN);
    frames(SETTLE_FRAMES);
    auto* info = window<QuestInfoWindowLayer>(nsLayerId::QuestInfoWindowLayer);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getQuest(), quest);
    EXPECT_EQ(info->getTitleText(), QuestListViewItem::titleText(*quest));
    EXPECT_EQ(info->getProgressText(), "0/" + std::to_string(quest->targetMaxCount));
    const std::string kind = LanguageTable::getInstance()->getLanguageString(
        quest->progressType == nsQuestProgressType::BestRun ? 10000 : 10001);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the text begins with the kind in brackets.
    EXPECT_EQ(info->getContentText().rfind("[" + kind + "]", 0), 0u) << info->getContentText();
    EXPECT_EQ(info->getContentText().find("&<"), std::string::npos) << info->getContentText();
    // Taken before the first tap, so the sum checked at the end also catches a payment from the
    // tap on the inactive button.
    const uint32_t goldBefore = status()->gold;
    tap(QuestInfoWindowLayer::CLAIM_BUTTON_ON_SCREEN);
    frames(SETTLE_FRAMES);
    EXPECT_NE(window<QuestInfoWindowLayer>(nsLayerId::QuestInfoWindowLayer), nullptr);
    EXPECT_EQ(quest->state, nsQuestState::InProgress);

    // Complete: the window's claim pays, closes the window and rebuilds the board.
    complete(quest);
    // The quest was changed without an event, so the open window must read it again before its
    // button can be used.
    info->updateUI();
    tap(QuestInfoWindowLayer::CLAIM_BUTTON_ON_SCREEN);
    frames(SETTLE_FRAMES);
    EXPECT_EQ(quest->state, nsQuestState::Cleared);
    EXPECT_EQ(window<QuestInfoWindowLayer>(nsLayerId::QuestInfoWindowLayer), nullptr);
    EXPECT_NE(messageBox(), nullptr);
    // The first daily quest may pay something else; the state, the closed window and the message
    // are checked in either case.
    if (quest->rewardId == nsUniqueCode::RewardGold) {
        EXPECT_EQ(status()->gold, goldBefore + static_cast<uint32_t>(quest->rewardCount));
    }
    auto* row = static_cast<QuestListViewItem*>(board->getDailyList()->items().back());
    EXPECT_EQ(row->getQuest(), quest);
    EXPECT_FALSE(row->getRowButton()->isEnabled());
}

TEST_F(LobbyQuestTest, ANewDayDealsItsQuestsOnceAndSavesThemWithTheDate) {
    user()->clearQuestLists();
    for (const auto& [id, quest] : QuestTable::getInstance()->getDailyQuests()) quest->resetProgress();
    // Saved to disk with the old year, so the new date and quests can reach the files only through
    // another save.
    user()->getUserRecord()->lastYear = 2000;  // the last visit was long ago
    user()->save();
    LobbyQuestLayer* board = addBoard();
    DiskWatch watch(folder);

    // This event starts the check for a new day; adding the board alone does not deal the quests.
    nsKWEngine::AppEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onAppSceneLoadingComplete);
    frames(SETTLE_FRAMES);
    EXPECT_EQ(messageText(), LanguageTable::getInstance()->getLanguageString(LobbyQuestLayer::NEW_DAY_TEXT));
    const std::vector<stQuestData*> dealt = user()->getDailyQuests();
    EXPECT_EQ(dealt.size(), static_cast<size_t>(UserData::DAILY_ACTIVE_MAX));
    EXPECT_EQ(board->getDailyList()->items().size(), dealt.size());
    EXPECT_TRUE(watch.filesChanged());

    // The files hold the new day and its quests.
    auto disk = std::make_unique<DiskContext>();
    // Loading fills whichever context is set, so a second one is put in for the reading. The
    // game's own context must be back before anything else runs, or later saves would write the
    // copy.
    StorageManager::getInstance()->setContext(disk.get());
    StorageManager::getInstance()->loadUserData();
    StorageManager::getInstance()->loadQuestData();
    StorageManager::getInstance()->setContext(appData);
    EXPECT_NE(disk->user.getUserRecord()->lastYear, 2000);
    // The lists hold pointers, so equality means that the loaded user refers to the very same
    // quest objects as the live one.
    EXPECT_EQ(disk->user.getDailyQuests(), dealt);

    // Entering the lobby again the same day deals nothing and says nothing.
    pressMessageButton(0);
    nsKWEngine::AppEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onAppSceneLoadingComplete);
    frames(SETTLE_FRAMES);
    EXPECT_EQ(messageBox(), nullptr);
    EXPECT_EQ(user()->getDailyQuests(), dealt);
    // The copy lists the quests the live user still holds, so its lists are emptied before it is
    // destroyed.
    disk->user.clearQuestLists();
}

}  // namespace
