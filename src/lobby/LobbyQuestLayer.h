#pragma once
// The lobby's quest board (layer 3): the daily and the standing quests in
// two tabbed lists, complete quests first, then those in progress, then the
// cleared ones. On every entry to the lobby it checks the calendar: a new
// day resets the daily quests and deals new ones.
//
// Design points on the 768 x 480 screen (the board is (15, 109, 388, 240)):
//   daily tab     (116, 320)      standing tab (288, 320)
//   row i (0-2)   centre (208, 262 - 52 i); its claim button (339, 262 - 52 i)
#include "frost/ui/ListView.h"
#include "shell/BaseLayer.h"

namespace nsKWEngine {
class KWEvent;
}
class KWTabButton;

class LobbyQuestLayer : public BaseLayer {
public:
    enum enChildTag {
        FrameTag = 0,
        LineTag = 1,
        InlineTag = 2,
        TabMenuTag = 3,
        QuestListTag = 4,
        DailyListTag = 5,
    };
    enum enTabTag { DailyTab = 0, StandingTab = 1 };
    static constexpr frost::Rect BOARD{15, 109, 388, 240};  // design points
    static constexpr frost::Size LIST_SIZE{334, 156};
    static constexpr frost::Vec2 DAILY_TAB_ON_SCREEN{116, 320};
    static constexpr frost::Vec2 STANDING_TAB_ON_SCREEN{288, 320};
    static constexpr frost::Vec2 FIRST_ROW_ON_SCREEN{208, 262};
    static constexpr frost::Vec2 FIRST_CLAIM_ON_SCREEN{339, 262};
    static constexpr float ROW_PITCH = 52;
    static constexpr int NEW_DAY_TEXT = 7001;

    static LobbyQuestLayer* create();
    ~LobbyQuestLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void createQuestBG();
    void createDailyQuestListView();
    void createQuestListView();
    void createQuestTabButtons();
    void onQuestTabChangeHandher(KWTabButton* tab);

    void addEventListener();
    void removeEventListener();
    // A new calendar day resets the daily quests and deals new ones (one
    // save, after the dealing) and says so; then the lists are built.
    void appSceneLoadingCompleteHandler(nsKWEngine::KWEvent* event);
    // Builds both lists again from the player's quests.
    void questUpdateHandler(nsKWEngine::KWEvent* event);

    frost::ui::ListView* getDailyList() const { return dailyList; }
    frost::ui::ListView* getQuestList() const { return questList; }

protected:
    LobbyQuestLayer() = default;

private:
    frost::ui::ListView* createList(int tag);

    frost::ui::ListView* dailyList = nullptr;  // children
    frost::ui::ListView* questList = nullptr;
    bool listening = false;
};
