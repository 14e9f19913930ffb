#pragma once
// Window 14, the end of a run. The game-over handling opens it with the
// run's result record (a KWByteArray, see RunResultData.h); the run behind
// it stands still.
//
// It shows the run's numbers one after the other, each with a short pulse
// (meters at 0.3 s, pick-up score 0.5, enemies 0.7, total 0.9, best 1.1 -
// pulsing only when it is new - and gold 1.3), the player's level bar with
// a level-up effect when the run raised the level, and the daily and
// standing quest lists (rebuilt on every "onUserQuestUpdate"). Its ways on:
// the lobby, a new run in the same scene ("onGameReady", when a potion is
// at hand), and free gold for a rewarded video when one is loaded. The back
// key leaves it open.
//
// The quest rows are the lobby's rows; the lobby room sits beside this
// one, so the layer table hands the row maker in at creation. Without one
// the window shows plain text rows.
#include <cstdint>
#include <functional>
#include <string>

#include "frost/base/Geometry.h"
#include "ui/BaseWindowLayer.h"

namespace frost {
class Label;
}
namespace frost::ui {
class ListView;
class Widget;
}  // namespace frost::ui
namespace nsKWEngine {
class KWEvent;
}
class KWButton;
class KWTabButton;
struct stQuestData;
struct stRunResult;

class ResultWindowLayer : public BaseWindowLayer {
public:
    enum enTag {
        GrayBoxATag = 9,
        BlackBoxTag = 10,
        GrayBoxBTag = 11,
        LevelMarkTag = 12,
        LevelBoxTag = 13,
        LevelBarTag = 14,
        LobbyButtonTag = 15,
        RestartButtonTag = 16,
        FreeGoldButtonTag = 17,
        MeterCaptionTag = 18,
        ScoreCaptionTag = 19,
        EnemyCaptionTag = 20,
        TotalCaptionTag = 21,
        BestCaptionTag = 22,
        GoldCaptionTag = 23,
        LevelNumberTag = 24,
        MeterValueTag = 25,
        ScoreValueTag = 26,
        EnemyValueTag = 27,
        TotalValueTag = 28,
        BestValueTag = 29,
        WhiteLineTag = 30,
        GoldValueTag = 34,
        QuestPanelTag = 36,
        QuestTabsTag = 38,
        DailyListTag = 39,
        StandingListTag = 40,
        TitleTag = 41,
        LevelUpEffectTag = 42,
    };
    enum enQuestTab { DailyTab = 0, StandingTab = 1 };
    // The window's place on the screen (design points).
    static constexpr frost::Rect WINDOW_RECT{84, 6, 600, 380};
    static constexpr int NO_POTION_TEXT = 100201;
    // Seconds into the window at which each number appears.
    static constexpr float FIRST_NUMBER_DELAY = 0.3f;
    static constexpr float NUMBER_STEP = 0.2f;
    // A rewarded video pays at most this much gold; a larger or a
    // non-positive amount is refused.
    static constexpr int MAX_FREE_GOLD = 1000;
    // How long the waiting popup waits for the video to open (seconds).
    static constexpr float VIDEO_OPEN_TIMEOUT = 5.0f;
    // Tag of that wait's action on the window.
    static constexpr int VIDEO_TIMEOUT_ACTION = 1401;

    // Makes the row of one quest (autoreleased), or null to leave it out.
    using QuestRowFactory = std::function<frost::ui::Widget*(stQuestData*)>;

    static ResultWindowLayer* create(QuestRowFactory questRows = {});
    ~ResultWindowLayer() override;

    bool init() override;
    // The frame, every picture, button, caption and value, the quest panel,
    // its two lists and its tabs.
    void createWindow() override;
    // data: the result KWByteArray, or null (the window keeps its zeros).
    void setData(void* data) override;
    // The free-gold button is enabled exactly while a rewarded video is loaded.
    void updateLayer(float dt) override;
    // The back key leaves the result window open.
    void backButtonEvent() override {}
    void onEnter() override;
    void onExit() override;

    void setLevelBar(int level, int exp, int need);
    void setMeterScore(uint32_t meters, int perMeter, bool animate);
    void setGainScore(uint32_t score, bool animate);
    void setDestoryEnemyScore(uint32_t kills, int perEnemy, bool animate);
    void setTotalScore(uint32_t total, bool animate);
    void setBestScore(uint32_t best, bool animate);
    void setGainGold(uint32_t gold, bool animate);

    void onQuestTabChangeHandher(KWTabButton* tab);
    void questUpdateHandler(nsKWEngine::KWEvent* event);

    void exitButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void restartButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void freeGoldButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void gotoLobby();
    // A new run when a potion is at hand, else a box that leads to the lobby.
    void checkRestart();
    // Shows a rewarded video behind the waiting popup.
    void onClickFreeGold();
    // The video's reward: credited when it is a sane amount.
    void getFreeGold(int amount);

    KWButton* getLobbyButton() const { return lobbyButton; }
    KWButton* getRestartButton() const { return restartButton; }
    KWButton* getFreeGoldButton() const { return freeGoldButton; }

protected:
    ResultWindowLayer() = default;

private:
    void createPictures();
    void createButtons();
    void createCaptionsAndValues();
    void createQuestBG();
    void createDailyQuestListView();
    void createQuestListView();
    void createQuestTabButtons();
    frost::ui::ListView* createQuestList(int tag);
    frost::ui::Widget* makeQuestRow(stQuestData* quest) const;
    void fillQuestList(frost::ui::ListView* list, int tag);
    void playResultSequence(const stRunResult& result);
    void playLevelUpEffect();
    // Sets the text of value label `tag`, pulsing it when `animate`.
    void setValue(int tag, const std::string& text, bool animate);
    // The scale at which value label `tag` keeps clear of its caption.
    float fittingScale(frost::Label* value, int tag) const;
    void removeListeners();
    void endVideoWait();
    // Drops this window's advertising listeners.
    void forgetVideoListeners();

    KWButton* lobbyButton = nullptr;  // children of the container
    KWButton* restartButton = nullptr;
    KWButton* freeGoldButton = nullptr;
    QuestRowFactory questRows;
    bool listening = false;
    bool videoOpened = false;
};
