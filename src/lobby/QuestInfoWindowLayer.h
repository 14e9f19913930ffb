#pragma once
// The quest window (window 17): a quest's title and progress, its full
// description, its reward, and a large claim button. Its data is the
// quest (borrowed from the quest table).
//
// Design points on the 768 x 480 screen (the 600 x 360 container's
// lower-left corner is at (84, 24)):
//   claim button  (612, 88)
//   close button  (647, 347)
#include "frost/text/Label.h"
#include "frost/ui/Text.h"
#include "ui/BaseWindowLayer.h"

struct stQuestData;

class QuestInfoWindowLayer : public BaseWindowLayer {
public:
    enum enChildTag {
        TitleBarTag = 9,
        TitleTag = 10,
        ProgressTag = 11,
        ContentBoxTag = 12,
        ContentTag = 13,
        RewardBoxTag = 14,
        RewardPictureTag = 15,
        RewardCountTag = 16,
        ClaimButtonTag = 17,
    };
    static constexpr frost::Size CONTAINER_SIZE{600, 360};
    static constexpr frost::Vec2 CONTAINER_ORIGIN{84, 24};
    static constexpr frost::Vec2 CLAIM_BUTTON_ON_SCREEN{612, 88};
    static constexpr frost::Vec2 CLOSE_BUTTON_ON_SCREEN{647, 347};

    static QuestInfoWindowLayer* create();

    bool init() override;
    // The quest to show (stQuestData*); null changes nothing.
    void setData(void* data) override;

    void createWindow() override;
    void updateUI();
    void rewardButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void questUpdate();

    stQuestData* getQuest() const { return quest; }
    std::string getTitleText() const;
    std::string getProgressText() const;
    std::string getContentText() const;

protected:
    QuestInfoWindowLayer() = default;

private:
    frost::Label* labelAt(int tag) const;

    stQuestData* quest = nullptr;  // borrowed from the quest table
};
