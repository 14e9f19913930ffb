// The pause window: resuming and giving up (the pause is cleared and
// announced before anything else), the back key leaving it open, and a
// window on its way out leaving the touches to what lies under it.
#include <string>
#include <vector>

#include "RunWindowTestSupport.h"
#include "engine/EventNames.h"

using namespace runwindowtest;

namespace {

constexpr int PAUSE = nsLayerId::PauseWindowLayer;

class PauseWindowTest : public RunWindowTest {
protected:
    // Opened as the run opens it: paused, closing with the shrink effect.
    PauseWindowLayer* openPaused() {
        AppManager::getInstance()->Pause(true);
        return dynamic_cast<PauseWindowLayer*>(openWindow(PAUSE, nullptr, true));
    }
    static bool paused() { return AppManager::getInstance()->isPaused(); }
};

TEST_F(PauseWindowTest, ResumeAndTheCloseButtonResumeTheRun) {
    struct Case {
        const char* way;
        frost::Node* (*button)(PauseWindowLayer*);
    };
    const Case cases[] = {
        {"resume", [](PauseWindowLayer* w) { return w->getResumeButton(); }},
        {"close", [](PauseWindowLayer* w) { return w->getContainer()->childByTag(BaseWindowLayer::CloseXButtonTag); }},
    };
    for (const Case& c : cases) {
        PauseWindowLayer* window = openPaused();
        ASSERT_NE(window, nullptr);
        EventRecorder resumes(nsKWEngine::AppEventDispatcher::getInstance(), nsKWEngine::nsEvent::onResume);
        EventRecorder deaths(nsKWEngine::GameEventDispatcher::getInstance(), nsKWEngine::nsEvent::onGamePlayerDie);
        tapNode(c.button(window));
        EXPECT_FALSE(paused()) << c.way;
        EXPECT_EQ(resumes.flags.size(), 1u) << c.way;
        EXPECT_TRUE(deaths.flags.empty()) << c.way;
        frames(30);  // past the shrink
        EXPECT_EQ(windowOpen(PAUSE), nullptr) << c.way;
    }
}

TEST_F(PauseWindowTest, GivingUpResumesFirstThenEndsTheRun) {
    PauseWindowLayer* window = openPaused();
    ASSERT_NE(window, nullptr);
    std::vector<std::string> order;
    EventRecorder resumes(nsKWEngine::AppEventDispatcher::getInstance(), nsKWEngine::nsEvent::onResume, &order);
    EventRecorder deaths(nsKWEngine::GameEventDispatcher::getInstance(), nsKWEngine::nsEvent::onGamePlayerDie,
                         &order);
    tapNode(window->getGiveUpButton());
    EXPECT_EQ(order, (std::vector<std::string>{nsKWEngine::nsEvent::onResume, nsKWEngine::nsEvent::onGamePlayerDie}));
    EXPECT_EQ(deaths.flags, std::vector<intptr_t>{PauseWindowLayer::GIVE_UP_FLAG});
    EXPECT_FALSE(paused());

    // A second press during the shrink ends nothing twice.
    tapNode(window->getGiveUpButton());
    EXPECT_EQ(deaths.flags.size(), 1u);
}

TEST_F(PauseWindowTest, BackKeyLeavesItOpenAndPaused) {
    ASSERT_NE(openPaused(), nullptr);
    EventRecorder resumes(nsKWEngine::AppEventDispatcher::getInstance(), nsKWEngine::nsEvent::onResume);
    backKey();
    frames(30);
    EXPECT_NE(windowOpen(PAUSE), nullptr);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(resumes.flags.empty());
}

TEST_F(PauseWindowTest, AWindowOnItsWayOutTakesNoMoreTouches) {
    PauseWindowLayer* window = openPaused();
    ASSERT_NE(window, nullptr);
    tap({700, 450});
    EXPECT_EQ(under->touches, 0) << "an open window keeps touches from the run";

    tapNode(window->getResumeButton());
    frames(3);  // well inside the 0.3 s shrink
    ASSERT_NE(windowOpen(PAUSE), nullptr);
    tap({700, 450});
    EXPECT_EQ(under->touches, 1) << "the run hears the tap while the window shrinks away";
}

}  // namespace
