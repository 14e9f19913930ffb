#pragma once
// One row of the quest board: the quest's type mark, title and progress,
// and the claim button with the reward's picture (active only once the
// quest is complete). A tap on the row opens the quest window.
//
// Row layout (334 x 52 points, from its lower-left corner): the claim
// button centred at (298, 26), the rest of the row is the row button.
//
// The texts and the claim itself are shared with the quest window.
#include <string>

#include "frost/text/Label.h"
#include "frost/ui/Layout.h"

struct stQuestData;
class KWButton;

class QuestListViewItem : public frost::ui::Layout {
public:
    enum enChildTag {
        RowButtonTag = 0,
        TitleTag = 1,
        ProgressTag = 3,
        ClaimButtonTag = 4,
        TypeMarkTag = 5,
    };
    static constexpr frost::Size SIZE{334, 52};  // points
    static constexpr frost::Vec2 CLAIM_BUTTON_AT{298, 26};
    static constexpr const char* CLAIM_SOUND = "sound/quest_01.wav";

    // Null for a null quest or when the row's pictures are missing.
    static QuestListViewItem* create(stQuestData* quest);

    stQuestData* getQuest() const { return quest; }

    void itemButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void completeButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    // "onUserQuestUpdate": the board rebuilds itself.
    void questUpdate();
    void updateItemButton() {}
    void updateTitleLabel() {}
    void updateContentLabel() {}

    KWButton* getRowButton() const { return rowButton; }
    KWButton* getClaimButton() const { return claimButton; }

    // ---- shared with the quest window ----
    // A quest text with its placeholders filled: "&<code>" the name of the
    // quest's target, "&<numc>" and "&<num>" its target count.
    static std::string fillText(const std::string& text, const stQuestData& quest);
    static std::string titleText(const stQuestData& quest);
    // "current/target"; "target/target" once complete or cleared.
    static std::string progressText(const stQuestData& quest);
    // The claim button's faces: the reward's pictures of states 0, 1 and 2,
    // and enabled only while the quest can be claimed.
    static void dressClaimButton(KWButton* button, const stQuestData& quest);
    // Claims a complete quest: moves it to the cleared part of its list,
    // deals what became due, pays the reward and saves, all in one save;
    // then shows the reward and plays the claim sound. False (and nothing
    // changes) when the quest was not complete.
    static bool claimQuest(stQuestData* quest);

protected:
    QuestListViewItem() = default;
    bool initWithQuest(stQuestData* data);

private:
    void fill();

    stQuestData* quest = nullptr;  // borrowed from the quest table
    KWButton* rowButton = nullptr;
    KWButton* claimButton = nullptr;
    frost::Label* titleLabel = nullptr;
    frost::Label* progressLabel = nullptr;
};
