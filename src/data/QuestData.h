#pragma once
// One quest: a row of the quest table plus the player's progress on it.
//
// The record belongs to the quest table; the user data's quest lists only
// point at it, and its runtime fields (state, progress, accumulator) are the
// player's progress on the quest.

namespace nsQuestKind {
enum _enKind {
    Standing = 1,  // handed out by level; other unknown kinds are standing too, reached by next_id only
    Daily = 3,
    OutBreak = 5,  // loaded, never handed out
    InGame = 6,    // one per run; completing it starts a fever
};
}  // namespace nsQuestKind

namespace nsQuestState {
enum _enState {
    NotTaken = 0,
    InProgress = 1,
    Complete = 2,  // the reward can be claimed
    Cleared = 3,   // the reward was given
};
}  // namespace nsQuestState

namespace nsQuestProgressType {
enum _enProgressType {
    BestRun = 1,     // the best sum of a single run counts
    Cumulative = 2,  // every run adds up
};
}  // namespace nsQuestProgressType

struct stQuestData {
    int id = 0;
    int stringId = 0;         // language text of the title
    int stringContentId = 0;  // language text of the description
    int type = 0;
    int state = 0;            // runtime, nsQuestState
    int proceedState = 0;
    int progressType = 0;     // nsQuestProgressType
    int kind = 0;             // nsQuestKind
    int targetId = 0;         // what the quest counts, as the game reports it
    int progress = 0;         // runtime
    int targetMaxCount = 0;   // progress needed to complete
    int accumulator = 0;      // runtime: this run's sum, for best-run quests
    int nextId = 0;           // standing quest added once this one is rewarded; <= 0 for none
    int minLevel = 0;
    int maxLevel = 0;
    int rewardId = 0;         // nsUniqueCode::enRewardCode
    int rewardCount = 0;
    bool skip = false;        // never handed out

    // Back to "not taken": state, progress and accumulator 0.
    void resetProgress() {
        state = nsQuestState::NotTaken;
        progress = 0;
        accumulator = 0;
    }
};
