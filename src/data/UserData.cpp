/*
 * Applies the rules by which the player's balances, potions and quests change. A balance change
 * clamps the sum, then saveAll writes through StorageManager or, under an open SaveBatch, only
 * marks a save as pending, and gold, gems and potions then announce the new value. Quests move as
 * pointers between four lists, steered by their state: checkQuestData deals those not taken,
 * processQuest advances them to Complete, and doQuestCompleted moves them to a cleared list. init
 * must run before the level tables are read. On a new day the order is checkDate, changeDate,
 * checkQuestData.
 */
#include "data/UserData.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>

#include "data/QuestTable.h"
#include "data/StorageManager.h"
#include "data/UniqueCode.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/KWDate.h"
#include "engine/RandomUtils.h"
#include "engine/RunClock.h"

using namespace nsKWEngine;

namespace {

// Experience needed per level index, not running totals; initExpTable adds those. The array size
// is tied to EXP_LEVELS, so both change together.
constexpr std::array<int, UserData::EXP_LEVELS> EXP_NEEDED = {
    30,  208, 330, 416, 483, 538, 584, 624, 659, 691, 719, 745, 769, 792, 812, 832, 850, 867,
    883, 899, 913, 927, 941, 953, 966, 977, 989, 1000, 1010, 1020, 1030, 1040, 1049, 1058, 1067};

// Sums that cannot wrap: garbled saves and generous callers stay in range.
template <typename T>
T clampedSum(int64_t base, int64_t add, int64_t low = std::numeric_limits<T>::min()) {
    // The sum is made in 64 bits, so two 32-bit operands cannot overflow before the clamp. Gold 50
    // with -80 gives -30, which becomes 0 for uint32_t. For int the default low bound is negative,
    // so counts that must not drop below zero pass 0 as low.
    const int64_t high = std::numeric_limits<T>::max();
    return static_cast<T>(std::clamp<int64_t>(base + add, low, high));
}

// The payload lives on this stack frame, so a handler must read it during the dispatch and not
// keep the pointer.
void announceUnsigned(const char* name, uint32_t value) {
    KWByteArray payload;
    payload.writeUnsignedInt(value);
    UserEventDispatcher::getInstance()->dispatch(name, &payload);
}

bool contains(const std::vector<stQuestData*>& list, const stQuestData* quest) {
    return std::find(list.begin(), list.end(), quest) != list.end();
}

// The result tells whether the quest was in this list; doQuestCompleted uses it to tell daily
// quests from standing ones.
bool removeFrom(std::vector<stQuestData*>& list, const stQuestData* quest) {
    const auto found = std::find(list.begin(), list.end(), quest);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

UserData::UserData() {
    // A new player until the save files install theirs, so nothing can
    // reach a missing record.
    record_ = newUserRecord();
    // clock_ is still empty here, so the first potion time comes from RunClock even if setClock is
    // called later.
    status_ = newUserStatus();
    possession_ = newUserPossession();
}

UserData::~UserData() { clearQuestLists(); }

void UserData::init() {
    initExpTable();
    initLevelUpRewards();
}

// Keys run from 0 and each entry holds the step and the running total: key 0 is {30, 30}, key 1 is
// {208, 238}, key 2 is {330, 568}. Clearing first makes a second init harmless to the totals but
// invalidates pointers handed out by getExpData.
void UserData::initExpTable() {
    expTable_.clear();
    int total = 0;
    for (const int needed : EXP_NEEDED) {
        total += needed;
        const int key = static_cast<int>(expTable_.size());
        expTable_.emplace(key, std::make_unique<stExpData>(stExpData{needed, total}));
    }
}

void UserData::initLevelUpRewards() {
    using namespace nsUniqueCode;
    levelUpRewards_.clear();
    // Indexes 1, 4, 7 and so on up to 28 take the gem branch; 0, 2, 3 and the others pay the three
    // boosters alone.
    for (int index = 0; index < LEVEL_UP_REWARDS; ++index) {
        // Every third level also pays a gem.
        auto reward = index % 3 == 1
                          ? std::make_unique<stLevelUpReward>(0, RewardStartDash, 1, RewardLastSpurt, 1, RewardShield,
                                                              1, RewardDiamond, 1, -1)
                          : std::make_unique<stLevelUpReward>(0, RewardStartDash, 1, RewardLastSpurt, 1, RewardShield,
                                                              1, -1);
        levelUpRewards_.emplace(index, std::move(reward));
    }
}

// ---- records ----

void UserData::setUserRecord(std::unique_ptr<stUserRecord> record) {
    // A null argument keeps the current record, so the getters stay non-null from construction on.
    // Installing a new one destroys the old, and pointers taken from the getter before that
    // dangle.
    if (record) record_ = std::move(record);
}

void UserData::setUserStatus(std::unique_ptr<stUserStatus> status) {
    if (status) status_ = std::move(status);
}

void UserData::setUserPossession(std::unique_ptr<stUserPossession> possession) {
    if (possession) possession_ = std::move(possession);
}

std::unique_ptr<stUserRecord> UserData::newUserRecord() const {
    auto record = std::make_unique<stUserRecord>();
    const KWDate now;
    record->lastYear = now.getYear();
    record->lastMonth = now.getMonth();
    record->lastDay = now.getDay();
    record->lastHour = now.getHours();
    record->lastMinute = now.getMinutes();
    return record;
}

std::unique_ptr<stUserStatus> UserData::newUserStatus() const {
    auto status = std::make_unique<stUserStatus>();
    // Recharging counts from the moment of creation.
    status->potionTime = currentSecond();
    return status;
}

std::unique_ptr<stUserPossession> UserData::newUserPossession() {
    auto possession = std::make_unique<stUserPossession>();
    possession->defaultUserPossession();
    return possession;
}

// ---- currencies, potions, boosters ----

void UserData::saveAll() const {
    // With a guard open, any number of changes collapse into this one flag. The flag and the depth
    // are mutable because save() is const.
    if (saveBatchDepth_ > 0) {
        savePending_ = true;
        return;
    }
    StorageManager::getInstance()->flushUserData();
}

UserData::SaveBatch::SaveBatch(UserData& user) : user_(user) { ++user_.saveBatchDepth_; }

UserData::SaveBatch::~SaveBatch() {
    // Only the outermost guard gets past this test, and only if something asked for a save. The
    // depth is already 0 here, so the saveAll below reaches the storage instead of setting the
    // flag again.
    if (--user_.saveBatchDepth_ > 0 || !user_.savePending_) return;
    user_.savePending_ = false;
    user_.saveAll();
}

// Spending more than the player has ends at 0 without an error, so a caller that spends must ask
// checkGold first. Inside a SaveBatch the event goes out before the files are written.
void UserData::addGold(int n) {
    status_->gold = clampedSum<uint32_t>(status_->gold, n);
    saveAll();
    announceUnsigned(nsEvent::onUserGoldUpdate, status_->gold);
}

void UserData::addDiamond(int n) {
    status_->diamond = clampedSum<uint32_t>(status_->diamond, n);
    saveAll();
    announceUnsigned(nsEvent::onUserDiamondUpdate, status_->diamond);
}

void UserData::addPotion(int n, bool capped) {
    const int old = status_->potion;
    int count = clampedSum<int>(old, n, 0);
    // With 3 potions, adding 4 capped makes 7, cut to 5. With 8 potions, adding 1 capped makes 9,
    // cut to max(8, 5) = 8, so a surplus is kept but does not grow.
    if (capped && n > 0 && count >= stUserStatus::FULL_POTIONS)
        count = std::max(old, static_cast<int>(stUserStatus::FULL_POTIONS));
    status_->potion = count;
    saveAll();
    // A change of 0 is still saved above, which the recharge methods rely on to store their new
    // potionTime.
    if (n == 0) return;
    KWByteArray payload;
    payload.writeInt(count);
    UserEventDispatcher::getInstance()->dispatch(nsEvent::onUserPotionUpdate, &payload);
}

void UserData::addItem(int itemId, int n) {
    stItemPossession* item = possession_->findItem(itemId);
    if (!item) {
        // A booster not yet owned gets an entry with count 0 first, so the sum below has one path.
        // A negative n on such an entry leaves it at 0.
        possession_->items.push_back(std::make_unique<stItemPossession>(stItemPossession{itemId, 0}));
        item = possession_->items.back().get();
    }
    item->count = clampedSum<int>(item->count, n, 0);
    saveAll();
}

bool UserData::checkGold(uint32_t n) const { return status_->gold >= n; }
bool UserData::checkDiamond(uint32_t n) const { return status_->diamond >= n; }
bool UserData::checkPotion(int n) const { return status_->potion >= n; }
bool UserData::checkLevel(int n) const { return status_->level >= n; }
uint32_t UserData::getUserGold() const { return status_->gold; }
uint32_t UserData::getUserDiamond() const { return status_->diamond; }
int UserData::getUserLevel() const { return status_->level; }

// Each paying branch saves on its own; a caller granting several rewards, or taking a price with
// them, should hold a SaveBatch around the calls.
void UserData::questReward(int code, int count) {
    using namespace nsUniqueCode;
    switch (code) {
        case RewardGold: addGold(count); break;
        case RewardDiamond: addDiamond(count); break;
        case RewardShield:
        case RewardLastSpurt:
        case RewardStartDash: addItem(code, count); break;
        // Reward potions are capped: a player with 4 who is paid 3 ends at 5.
        case RewardPotion: addPotion(count, true); break;
        default: break;  // experience and unknown codes pay nothing
    }
}

// ---- potion recharge ----

void UserData::setClock(Clock clock) { clock_ = std::move(clock); }

int64_t UserData::currentSecond() const {
    if (clock_) return clock_();
    return nsKWEngine::RunClock::nowSeconds();
}

// Counts crossed multiples of the period, not elapsed time. From 1190 to 1210 the sum is 590 +
// 1210 - 1190 = 610, which gives one potion after 20 seconds; from 1210 to 1790 it is 590 and
// gives none.
void UserData::chargingEvent() {
    const int64_t now = currentSecond();
    // A garbled negative time counts from the epoch; it cannot overflow then.
    const int64_t last = std::max<int64_t>(status_->potionTime, 0);
    // Set before addPotion, whose save then writes the new time together with the potions. The
    // other way round, a stored old time could pay the same periods again.
    status_->potionTime = now;
    // Multiples of the period passed between the two times.
    const int64_t due = (last % CHARGE_SECONDS + now - last) / CHARGE_SECONDS;
    // Clamping to 0 ... FULL_POTIONS also makes the cast to int safe after a long absence. A clock
    // that went back gives a negative count and so no potions.
    addPotion(static_cast<int>(std::clamp<int64_t>(due, 0, stUserStatus::FULL_POTIONS)), true);
}

void UserData::checkPotionTimer() {
    constexpr int64_t STEP = CHARGE_SECONDS;
    const int64_t now = currentSecond();
    const int64_t last = std::max<int64_t>(status_->potionTime, 0);
    status_->potionTime = now;
    // For 1190 and 1210 this is 2 - 1 = 1, the same result as in chargingEvent. Both methods move
    // potionTime, so calling one after the other does not pay a period twice.
    const int64_t due = now / STEP - last / STEP;
    addPotion(static_cast<int>(std::clamp<int64_t>(due, 0, stUserStatus::FULL_POTIONS)), true);
}

// ---- levels ----

bool UserData::hasNextLevel() const {
    // The level is itself the table key: level 5 looks at key 5, which needs 538. Before init the
    // table is empty and the answer is false.
    const int level = status_->level;
    return level >= stUserStatus::MIN_LEVEL && level < stUserStatus::MAX_LEVEL && getExpData(level) != nullptr;
}

// The table keeps ownership of the entry; callers must not delete it.
stExpData* UserData::getExpData(int index) const {
    const auto found = expTable_.find(index);
    return found == expTable_.end() ? nullptr : found->second.get();
}

stLevelUpReward* UserData::getLevelUpReward(int index) const {
    const auto found = levelUpRewards_.find(index);
    return found == levelUpRewards_.end() ? nullptr : found->second.get();
}

// ---- quests ----

bool UserData::isInAnyList(const stQuestData* quest) const {
    // Compares pointers, which works because the quest table holds one record per quest. The
    // in-run quest is not looked at.
    return contains(dailyQuests_, quest) || contains(dailyClearedQuests_, quest) || contains(quests_, quest) ||
           contains(clearedQuests_, quest);
}

// A quest sits in one list at most: adding it again would count its
// progress twice.
stQuestData* UserData::addToList(std::vector<stQuestData*>& list, stQuestData* quest, int newState) {
    if (!quest || isInAnyList(quest)) return nullptr;
    // Cleared always overrides the state, while InProgress replaces only NotTaken. A quest that is
    // already Complete therefore stays claimable when it is put into an active list.
    if (newState == nsQuestState::Cleared || quest->state == nsQuestState::NotTaken) quest->state = newState;
    list.push_back(quest);
    return quest;
}

stQuestData* UserData::addDailyQuestData(int id) {
    return addDailyQuestData(QuestTable::getInstance()->getDailyQuestData(id));
}
stQuestData* UserData::addDailyQuestData(stQuestData* quest) {
    return addToList(dailyQuests_, quest, nsQuestState::InProgress);
}
stQuestData* UserData::addQuestData(int id) { return addQuestData(QuestTable::getInstance()->getQuestData(id)); }
stQuestData* UserData::addQuestData(stQuestData* quest) {
    return addToList(quests_, quest, nsQuestState::InProgress);
}
stQuestData* UserData::addDailyClearQuestData(int id) {
    return addDailyClearQuestData(QuestTable::getInstance()->getDailyQuestData(id));
}
stQuestData* UserData::addDailyClearQuestData(stQuestData* quest) {
    return addToList(dailyClearedQuests_, quest, nsQuestState::Cleared);
}
stQuestData* UserData::addClearQuestData(int id) {
    return addClearQuestData(QuestTable::getInstance()->getQuestData(id));
}
stQuestData* UserData::addClearQuestData(stQuestData* quest) {
    return addToList(clearedQuests_, quest, nsQuestState::Cleared);
}

bool UserData::isQuestPossibility(const stQuestData* quest) const {
    if (!quest || quest->state != nsQuestState::NotTaken || quest->skip) return false;
    const int level = getUserLevel();
    return quest->minLevel <= level && level <= quest->maxLevel;
}

bool UserData::processQuest(stQuestData* quest, int /*type*/, int /*proceedState*/, int targetId, int value) {
    if (!quest || quest->targetId != targetId) return false;
    if (quest->state == nsQuestState::Complete || quest->state == nsQuestState::Cleared) return false;
    // A best-run quest sums the current run in accumulator and keeps the highest sum in progress.
    // With a best of 60, gains of 40 and 30 make 40, then 70: progress stays 60 after the first
    // and becomes 70 after the second.
    if (quest->progressType == nsQuestProgressType::BestRun) {
        quest->accumulator = clampedSum<int>(quest->accumulator, value);
        if (quest->accumulator >= quest->progress) quest->progress = quest->accumulator;
    } else if (quest->progressType == nsQuestProgressType::Cumulative) {
        quest->progress = clampedSum<int>(quest->progress, value);
    }
    // Progress is cut to the target, so 12 of 10 is stored as 10. Complete then blocks further
    // advances through the check at the top.
    if (quest->progress >= quest->targetMaxCount) {
        quest->progress = quest->targetMaxCount;
        quest->state = nsQuestState::Complete;
    }
    return true;
}

void UserData::processQuest(int type, int proceedState, int targetId, int value) {
    for (stQuestData* quest : quests_) processQuest(quest, type, proceedState, targetId, value);
    for (stQuestData* quest : dailyQuests_) processQuest(quest, type, proceedState, targetId, value);
}

void UserData::processInGameQuest(int type, int proceedState, int targetId, int value) {
    // False also covers having no in-run quest, so no event goes out then.
    if (!processQuest(inGameQuest_, type, proceedState, targetId, value)) return;
    GameEventDispatcher* game = GameEventDispatcher::getInstance();
    game->dispatch(nsEvent::opGameInQuestUpdate);
    // The member is read again because a handler of the update event may have cleared or replaced
    // it. Completion is announced once per draw, since a Complete quest no longer gets past
    // processQuest.
    if (inGameQuest_ && inGameQuest_->state == nsQuestState::Complete) game->dispatch(nsEvent::opGameInQuestComplete);
}

void UserData::resetOneTrialQuest() {
    // Only accumulator is cleared; the best value in progress survives. Without this step the next
    // run would add to the previous one's sum.
    for (auto* list : {&quests_, &dailyQuests_})
        for (stQuestData* quest : *list)
            if (quest->progressType == nsQuestProgressType::BestRun) quest->accumulator = 0;
}

stQuestData* UserData::doQuestCompleted(stQuestData* quest) {
    if (!quest || quest->state != nsQuestState::Complete) return nullptr;
    // Removal must come before the add, because addToList refuses a quest that still sits in any
    // list. Neither the reward nor a save happens here; both are left to the caller.
    if (removeFrom(dailyQuests_, quest)) return addDailyClearQuestData(quest);
    if (!removeFrom(quests_, quest)) return nullptr;
    addClearQuestData(quest);
    // The follow-up is added without the level check of isQuestPossibility. An unknown or already
    // listed id adds nothing, and the claimed quest is still returned.
    if (quest->nextId > 0) addQuestData(quest->nextId);
    return quest;
}

void UserData::checkQuestData() {
    const QuestTable* table = QuestTable::getInstance();
    const int active = static_cast<int>(dailyQuests_.size());
    // The limit is tested once, before dealing. With 1 active and 4 claimed the sum is 5, so two
    // more are dealt and the day reaches 7; with 3 active and 3 claimed nothing is dealt.
    if (active + static_cast<int>(dailyClearedQuests_.size()) <= DAILY_PER_DAY_LIMIT) {
        std::vector<stQuestData*> candidates;
        for (const auto& [id, quest] : table->getDailyQuests())
            if (isQuestPossibility(quest.get())) candidates.push_back(quest.get());
        for (int dealt = active; dealt < DAILY_ACTIVE_MAX && !candidates.empty(); ++dealt) {
            const int pick = RandomUtils::randINT(0, static_cast<int>(candidates.size()) - 1);
            addDailyQuestData(candidates[static_cast<std::size_t>(pick)]);
            // Taking the pick out keeps the draws distinct and lets the loop end when the
            // candidates run out before three are active.
            candidates.erase(candidates.begin() + pick);
        }
    }
    for (const auto& [id, quest] : table->getQuests())
        if (quest->kind == nsQuestKind::Standing && isQuestPossibility(quest.get())) addQuestData(quest.get());
}

void UserData::resetInGameQuest() {
    // Every in-run quest is fresh again for each run: without this a session
    // that completed all of them would never draw one (nor reach a fever).
    std::vector<stQuestData*> candidates;
    for (const auto& [id, quest] : QuestTable::getInstance()->getInGameQuests()) {
        // The reset has to precede the check, since isQuestPossibility accepts only quests that
        // are not taken.
        quest->resetProgress();
        if (isQuestPossibility(quest.get())) candidates.push_back(quest.get());
    }
    // With no candidate the previous inGameQuest_ stays and no event is sent.
    if (candidates.empty()) return;
    const int pick = RandomUtils::randINT(0, static_cast<int>(candidates.size()) - 1);
    // The quest joins no list and keeps its NotTaken state; processQuest still advances it, as it
    // turns away only Complete and Cleared.
    inGameQuest_ = candidates[static_cast<std::size_t>(pick)];
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameInQuestReset, inGameQuest_);
}

bool UserData::checkDate() {
    const KWDate now;
    // Any different date counts as a new day, an earlier one too. The stored date is overwritten
    // below, so a second call on the same day returns false and the caller must act on the first
    // true.
    const bool newDay = now.getYear() != record_->lastYear || now.getMonth() != record_->lastMonth ||
                        now.getDay() != record_->lastDay;
    record_->lastYear = now.getYear();
    record_->lastMonth = now.getMonth();
    record_->lastDay = now.getDay();
    record_->lastHour = now.getHours();
    record_->lastMinute = now.getMinutes();
    return newDay;
}

void UserData::changeDate() {
    // Complete quests stay so that they can still be claimed.
    std::vector<stQuestData*> kept;
    for (stQuestData* quest : dailyQuests_) {
        if (quest->state == nsQuestState::Complete) {
            kept.push_back(quest);
        } else {
            quest->resetProgress();
        }
    }
    // Kept quests still count among the three active ones, so checkQuestData deals fewer new ones
    // until they are claimed.
    dailyQuests_ = std::move(kept);
    // The progress is reset while the list still holds the pointers; after the clear nothing here
    // would lead to these quests.
    for (stQuestData* quest : dailyClearedQuests_) quest->resetProgress();
    dailyClearedQuests_.clear();
}

void UserData::clearQuestLists() {
    inGameQuest_ = nullptr;
    dailyQuests_.clear();
    dailyClearedQuests_.clear();
    quests_.clear();
    clearedQuests_.clear();
}
