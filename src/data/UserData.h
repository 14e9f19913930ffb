#pragma once
// The player's progress in memory: currencies, potions and their recharge
// clock, level and experience, records, owned characters and boosters, and
// the daily, standing and in-run quests.
//
// Every change of gold, gems, potions or boosters saves all files at once
// (StorageManager::flushUserData) and then announces itself on the user
// event dispatcher; in-run quest changes go to the game event dispatcher.
// The quest records belong to the quest table; the lists here point at them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/QuestData.h"
#include "data/UserRecords.h"

class UserData {
public:
    static constexpr int EXP_LEVELS = 35;          // entries of the experience table
    static constexpr int LEVEL_UP_REWARDS = 29;    // entries of the level-up reward table
    static constexpr int DAILY_ACTIVE_MAX = 3;     // daily quests active at once
    static constexpr int DAILY_PER_DAY_LIMIT = 5;  // dealing stops once active + claimed today exceed it
    // One potion per multiple of this many seconds of the clock passed; the
    // lobby's countdown shows the same period.
    static constexpr int CHARGE_SECONDS = 600;

    using Clock = std::function<int64_t()>;  // seconds since the epoch

    // Holds a new player from the start; the save files replace it.
    UserData();
    virtual ~UserData();
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // Fills the experience and level-up tables.
    void init();
    void reset() {}

    // ---- records, installed by the save files (ownership passes) ----
    stUserRecord* getUserRecord() const { return record_.get(); }
    stUserStatus* getUserStatus() const { return status_.get(); }
    stUserPossession* getUserPossession() const { return possession_.get(); }
    void setUserRecord(std::unique_ptr<stUserRecord> record);
    void setUserStatus(std::unique_ptr<stUserStatus> status);
    void setUserPossession(std::unique_ptr<stUserPossession> possession);
    // A new player's records: date fields now, potions full, character 1000.
    std::unique_ptr<stUserRecord> newUserRecord() const;
    std::unique_ptr<stUserStatus> newUserStatus() const;
    static std::unique_ptr<stUserPossession> newUserPossession();

    // Holds every save the user data would make while it lives and makes
    // one save when the outermost guard ends (none when nothing changed).
    // An exchange (a price paid, goods granted) runs inside one guard, so
    // no file on disk ever shows the price paid and the goods missing.
    class SaveBatch {
    public:
        explicit SaveBatch(UserData& user);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        UserData& user_;
    };

    // Saves now, or once at the end of the open SaveBatch.
    void save() const { saveAll(); }

    // ---- currencies, potions, boosters ----
    // Add n (negative spends), kept within 0 ... 2^32 - 1; save; announce.
    void addGold(int n);
    void addDiamond(int n);
    // Adds n potions. With `capped`, an addition that reaches 5 or more
    // stops at 5, or at the old count when that was already larger; spending
    // (n < 0) is never capped. Never below 0. Saves; announces when n != 0.
    void addPotion(int n, bool capped);
    // Refills to 5; never lowers a larger count.
    void chargingFullPotion() { addPotion(stUserStatus::FULL_POTIONS, true); }
    // Adds n of a booster (never below 0); saves; no event.
    void addItem(int itemId, int n);
    bool checkGold(uint32_t n) const;
    bool checkDiamond(uint32_t n) const;
    bool checkPotion(int n) const;
    bool checkLevel(int n) const;
    uint32_t getUserGold() const;
    uint32_t getUserDiamond() const;
    int getUserLevel() const;
    // Pays a reward by its code; unknown codes and experience pay nothing.
    void questReward(int code, int count);
    int uniqueCodeToValue(int) const { return 0; }

    // ---- potion recharge ----
    // One potion per multiple of CHARGE_SECONDS passed since the last
    // check, capped.
    void chargingEvent();
    // The same count, by whole periods since the epoch.
    void checkPotionTimer();
    // The clock both read; tests replace it.
    void setClock(Clock clock);
    int64_t currentSecond() const;

    // ---- levels ----
    // Experience entry / level-up reward of a level index, or null.
    stExpData* getExpData(int index) const;
    stLevelUpReward* getLevelUpReward(int index) const;
    // Whether the player can still level up: below the level cap
    // (stUserStatus::MAX_LEVEL) with the next level in the experience
    // table. The table runs past the cap; the cap wins.
    bool hasNextLevel() const;

    // ---- quests ----
    // By id (looked up in the quest table; null for an unknown id) or by
    // record. A quest not taken becomes in progress; a quest already in the
    // list is not added twice.
    stQuestData* addDailyQuestData(int id);
    stQuestData* addDailyQuestData(stQuestData* quest);
    stQuestData* addQuestData(int id);
    stQuestData* addQuestData(stQuestData* quest);
    // Cleared lists: the quest's state becomes cleared.
    stQuestData* addDailyClearQuestData(int id);
    stQuestData* addDailyClearQuestData(stQuestData* quest);
    stQuestData* addClearQuestData(int id);
    stQuestData* addClearQuestData(stQuestData* quest);

    // Not taken, not skipped, and the player's level within its levels.
    bool isQuestPossibility(const stQuestData* quest) const;
    // Advances one quest when its target matches; false when it is null,
    // complete, cleared or counts another target. `type` and `proceedState`
    // take no part.
    bool processQuest(stQuestData* quest, int type, int proceedState, int targetId, int value);
    // Every standing quest, then every daily quest.
    void processQuest(int type, int proceedState, int targetId, int value);
    // Advances the in-run quest; announces progress and completion.
    void processInGameQuest(int type, int proceedState, int targetId, int value);
    // Clears the run sums of the best-run quests (after a run was counted).
    void resetOneTrialQuest();
    // Moves a complete quest to its cleared list (a standing quest's next
    // quest is added); the quest, or null when it was not complete or is in
    // neither active list.
    stQuestData* doQuestCompleted(stQuestData* quest);
    // Deals daily quests up to three and adds every eligible standing quest.
    void checkQuestData();
    // Draws the in-run quest of a run from every in-run quest, all reset first.
    void resetInGameQuest();
    // Stores the local date and time; true when the calendar day changed.
    bool checkDate();
    // A new day: drops the daily quests that cannot be claimed and forgets
    // those claimed, resetting their progress.
    void changeDate();

    stQuestData* getInGameQuest() const { return inGameQuest_; }
    const std::vector<stQuestData*>& getDailyQuests() const { return dailyQuests_; }
    const std::vector<stQuestData*>& getDailyClearedQuests() const { return dailyClearedQuests_; }
    const std::vector<stQuestData*>& getQuests() const { return quests_; }
    const std::vector<stQuestData*>& getClearedQuests() const { return clearedQuests_; }
    // Empties the four lists and the in-run quest (the records stay as they are).
    void clearQuestLists();

private:
    void initExpTable();
    void initLevelUpRewards();
    void saveAll() const;
    stQuestData* addToList(std::vector<stQuestData*>& list, stQuestData* quest, int newState);
    bool isInAnyList(const stQuestData* quest) const;

    std::unique_ptr<stUserRecord> record_;
    std::unique_ptr<stUserStatus> status_;
    std::unique_ptr<stUserPossession> possession_;
    std::map<int, std::unique_ptr<stExpData>> expTable_;
    std::map<int, std::unique_ptr<stLevelUpReward>> levelUpRewards_;
    stQuestData* inGameQuest_ = nullptr;
    std::vector<stQuestData*> dailyQuests_;
    std::vector<stQuestData*> dailyClearedQuests_;
    std::vector<stQuestData*> quests_;
    std::vector<stQuestData*> clearedQuests_;
    Clock clock_;
    mutable int saveBatchDepth_ = 0;
    mutable bool savePending_ = false;
};
