#pragma once
// Layer 8, the heads-up display of a run: the distance (top centre), the
// score (top left), the in-run quest box (bottom left, slides in from below),
// the pause button (top right), three icons for the boosters taken into the
// run, and the ready, start and fever-time banners.
//
// It is driven only by game events (it never reads the run controller) and
// takes no touches of its own: only the pause button reacts. Its listeners
// exist exactly while it is in the running scene.
#include <cstdint>
#include <vector>

#include "engine/KWEvent.h"
#include "frost/ui/UiTypes.h"
#include "shell/BaseLayer.h"

class KWUIPercentNumber;
class KWUISpriteNumber;
struct stQuestData;

namespace frost {
class Label;
class NineSliceSprite;
}  // namespace frost

class GameUILayer : public BaseLayer {
public:
    // Tags (also the z-orders) of the layer's children.
    enum enTag {
        ScorePlateTag = 0,
        QuestNodeTag = 1,
        ReadyBannerTag = 2,
        StartBannerTag = 3,
        FeverBannerTag = 4,
        StartDashIconTag = 5,
        LastSpurtIconTag = 6,
        ShieldIconTag = 7,
        PauseButtonTag = 8,
    };
    // Tags (also the z-orders) inside the quest node.
    enum enQuestTag { QuestBoxTag = 0, QuestLabelTag = 1 };

    static constexpr int BANNER_Z = 2;
    static constexpr float SCORE_SCALE = 0.5f;
    static constexpr float SCORE_PULSE_SCALE = 0.6f;
    static constexpr float SCORE_PULSE_SECONDS = 0.1f;
    static constexpr float BANNER_SLIDE_SECONDS = 0.2f;
    static constexpr float QUEST_SLIDE_SECONDS = 0.2f;
    static constexpr float QUEST_BOX_HEIGHT = 40;
    // The quest node's place, points: hidden below the screen edge and shown.
    static constexpr frost::Vec2 QUEST_HIDDEN{-17, -20};
    static constexpr frost::Vec2 QUEST_SHOWN{-17, 20};

    static GameUILayer* create();
    ~GameUILayer() override;

    bool init() override;
    // Registers the game-event listeners after the base behaviour.
    void onEnter() override;
    // Removes them before the base behaviour.
    void onExit() override;

    void addEventListener();
    void removeEventListener();

    // Game-event handlers.
    void gameReadyHandler(nsKWEngine::KWEvent* event);
    void gameStartHandler(nsKWEngine::KWEvent* event);
    void gameUseItemVisibleHandler(nsKWEngine::KWEvent* event);
    void gameFeverStartHandler(nsKWEngine::KWEvent* event);
    void gameInQuestReset(nsKWEngine::KWEvent* event);
    void gameInQuestUpdate(nsKWEngine::KWEvent* event);
    void gameUIUpdatePlayTime(nsKWEngine::KWEvent* event);
    void gameUIUpdateMeter(nsKWEngine::KWEvent* event);
    void gameUIUpdateScore(nsKWEngine::KWEvent* event);
    void gameUIUpdateSpeed(nsKWEngine::KWEvent* event);

    // Meters run.
    void updateMeter(uint32_t meters);
    // Shows the score; any score but 0 pulses the display.
    void updateScore(uint32_t score);
    // Seconds played; nothing shows it.
    void updatePlayTime(double /*seconds*/) {}
    // Points per second; nothing shows it.
    void updateSpeed(float /*speed*/) {}

    void onStartDashIcon(bool visible);
    void onLastSpurtIcon(bool visible);
    void onShieldIcon(bool visible);

    // Writes the quest's title with its target and progress into the quest
    // box and widens the box to the text.
    void updateQuestLabel(stQuestData* quest);

    // A finished touch pauses the run and opens the pause window.
    void pauseButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);

    KWUIPercentNumber* getDistanceNumber() const { return distanceNumber; }
    KWUISpriteNumber* getScoreNumber() const { return scoreNumber; }
    const stQuestData* getCurrentQuest() const { return currentQuest; }
    frost::Node* getQuestNode() const;
    frost::NineSliceSprite* getQuestBox() const;
    frost::Label* getQuestLabel() const;

protected:
    GameUILayer() = default;

private:
    struct Registration;
    static const std::vector<Registration>& registrations();

    void createScore();
    void createDistance();
    void createQuestNode();
    void createPauseButton();
    void createItemIcon(int tag, const char* frameName, float offsetX);
    void showIcon(int tag, bool visible);
    // Slides the banner with `tag` in from the right, rests it above the
    // centre for `pause` seconds and slides it out to the left.
    void playBanner(int tag, const char* frameName, float pause);

    KWUIPercentNumber* distanceNumber = nullptr;  // children
    KWUISpriteNumber* scoreNumber = nullptr;
    stQuestData* currentQuest = nullptr;  // the quest table's record, not owned
    bool listening = false;
};
