/*
 * Boots the game without a window and plays it frame by frame on a pinned clock. boot must succeed
 * before the other calls are of use, as they look up the running scene and its layers. frame moves
 * the clock and runs a whole engine frame, while logicFrame steps the game logic alone for the
 * pilot in playRun. That pilot asks RunPlanner for taps, plays them at their frames and plans
 * again when the plan runs out or grows old.
 */
#include "GameDriver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "app/AppStartHook.h"
#include "app/GameApplication.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/Logger.h"
#include "engine/RandomUtils.h"
#include "engine/RunClock.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/core/Application.h"
#include "frost/core/HeadlessBackend.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"
#include "frost/io/FileSystem.h"
#include "game/GameLayer.h"
#include "game/GameLogic.h"
#include "game/RunPlanner.h"
#include "game/RunScenario.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "shell/SceneIds.h"
#include "shell/SceneManager.h"
#include "ui/BaseWindowLayer.h"

namespace {

constexpr double FRAME = frost::Application::FIXED_STEP_SECONDS;
constexpr int BOOT_FRAMES = 3000;   // loading screen and lobby, generously
constexpr int SCENE_FRAMES = 600;   // a scene change
constexpr int ERRORS_ONLY = 2;

frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }

// A planner's copy must not print or save.
void quietCopy() {
    nsKWEngine::Logger::getInstance()->setLevel(0);
    // Redirecting the descriptors themselves also silences output that doesn't go through the
    // logger.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::close(null);
    }
    // A forked copy has its own memory but shares the disk, so its writable path must lead away
    // from the real save folder.
    frost::FileSystem::instance()->setWritablePath("/nonexistent-flurrio-economy-copy/");
}

}  // namespace

GameDriver::GameDriver() : backend_(new frost::HeadlessBackend()) {}

// The app shuts down while the backend still exists. app_ is null when boot was not called or gave
// up before starting the app.
GameDriver::~GameDriver() {
    if (app_) flurrioAppShutdown();
    delete backend_;
}

bool GameDriver::boot(const Setup& setup, std::string& why) {
    // The planner forks the game: no copy may share a sound device or its
    // thread, so no audio driver is opened at all.
    setenv("SDL_AUDIODRIVER", "flurrio-economy-none", 1);
    nsKWEngine::Logger::getInstance()->setLevel(ERRORS_ONLY);
    if (!std::filesystem::exists(setup.assets / "plist" / "o_tile.plist")) {
        why = "no asset pack at " + setup.assets.string();
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(setup.saves, error);
    if (error) {
        why = "cannot make the save folder " + setup.saves.string();
        return false;
    }
    frost::FileSystem* files = frost::FileSystem::instance();
    files->setSearchPaths({setup.assets.string()});
    files->setWritablePath(setup.saves.string() + "/");
    // Seed and clock are set before the app starts, so that whatever the start draws or reads
    // already comes from the setup.
    nsKWEngine::RandomUtils::seed(setup.seed);
    nsKWEngine::RunClock::pin(setup.clockStart);
    AppData::setDirectRun(false);

    app_ = flurrioAppStart();
    app_->initContextAttributes();
    if (!backend_->start(frost::View::contextAttributes(), "economy", 768, 480)) {
        why = "the headless backend does not start";
        return false;
    }
    if (!app_->onLaunch()) {
        why = "the game does not launch";
        return false;
    }
    if (frost::View* view = runner()->view()) view->setFrameSize(768, 480);
    // Stops at the first frame that shows the lobby's top bar. 3000 frames are 50 seconds of game
    // time at 1/60 s each.
    for (int i = 0; i < BOOT_FRAMES && !layer(nsLayerId::LobbyTopBarLayer); ++i) frame();
    if (!layer(nsLayerId::LobbyTopBarLayer)) {
        why = "the lobby never came up";
        return false;
    }
    frames(2);
    closeWindows();
    return true;
}

UserData* GameDriver::user() const {
    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    return data ? data->getUserData() : nullptr;
}

frost::Scene* GameDriver::scene() const { return runner()->runningScene(); }

frost::Node* GameDriver::layer(int id) const {
    frost::Scene* running = scene();
    return running ? running->childByTag(id) : nullptr;
}

// The clock moves first, so code run within the frame reads the new time.
void GameDriver::frame() {
    nsKWEngine::RunClock::advance(FRAME);
    runner()->runFrame(static_cast<float>(FRAME));
}

void GameDriver::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

void GameDriver::logicFrame() {
    RunScenario::stepWithoutDrawing();
    nsKWEngine::RunClock::advance(FRAME);
}

// Zero and negative waits do nothing, so the clock can't be turned back; a caller may pass the
// distance to a moment already gone.
void GameDriver::wait(int64_t seconds) {
    if (seconds > 0) nsKWEngine::RunClock::advance(static_cast<double>(seconds));
}

int64_t GameDriver::now() const { return nsKWEngine::RunClock::nowSeconds(); }

bool GameDriver::enterLobby() {
    closeWindows();
    SceneManager::getInstance()->changeScene(nsSceneId::Lobby, nullptr);
    // One frame runs before the first look, so that when called from the lobby itself the old top
    // bar isn't taken for the new one too early.
    frame();
    for (int i = 0; i < SCENE_FRAMES && !layer(nsLayerId::LobbyTopBarLayer); ++i) frame();
    if (!layer(nsLayerId::LobbyTopBarLayer)) return false;
    frames(2);  // the layers fill themselves and the new-day check runs
    closeWindows();
    return true;
}

void GameDriver::closeWindows() {
    for (int round = 0; round < 4; ++round) {
        frost::Scene* running = scene();
        if (!running) return;
        // The windows are gathered first, because removing one while walking the scene's children
        // would change the list being walked.
        std::vector<frost::Node*> windows;
        for (frost::Node* child : running->children())
            if (dynamic_cast<BaseWindowLayer*>(child)) windows.push_back(child);
        if (windows.empty()) return;
        for (frost::Node* window : windows) LayerManager::getInstance()->removeLayer(window);
        frame();  // a window closed may open the next (a reward after a level-up)
    }
}

GameLogic* GameDriver::logic() const {
    auto* game = dynamic_cast<GameLayer*>(layer(nsLayerId::GameLayer));
    return game ? game->getLogic() : nullptr;
}

bool GameDriver::inRun() const { return logic() != nullptr; }

GameDriver::RunOutcome GameDriver::playRun(const stEconomySkill& skill, std::mt19937_64& random) {
    RunOutcome outcome;
    // Waits for the scene change to bring up the run. If no logic appears within 600 frames, the
    // outcome goes back with played false.
    for (int i = 0; i < SCENE_FRAMES && !logic(); ++i) frame();
    GameLogic* run = logic();
    if (!run) return outcome;
    outcome.played = true;

    RunPlanner::World world;
    // The callbacks look the logic up on each call instead of keeping the pointer, and a touch
    // without a run is dropped.
    world.touch = [this](bool down) {
        if (GameLogic* now = logic()) down ? now->touchBegan() : now->touchEnded();
    };
    world.step = [this] { logicFrame(); };
    world.judge = [this] { return RunScenario::judge(logic()); };
    world.enterCopy = &quietCopy;
    world.settled = [this] { return RunScenario::settled(logic()); };
    RunPlanner::Limits limits;
    limits.horizon = skill.horizon;
    limits.frameBudget = skill.frameBudget;
    // The window can't exceed the horizon: a horizon of 90 gives 60, one of 20 gives 20.
    limits.window = std::min(60, skill.horizon);
    const RunPlanner planner(world, limits);

    // A minute has 3600 frames, so 0.8 slips per minute is a chance of about 0.00022 in each frame
    // that accepts taps.
    const double slipPerFrame = skill.slipsPerMinute / 3600.0;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::vector<std::pair<long, bool>> events;  // the plan being played
    long frameAt = 0, nextPlan = 0, validUntil = 0;
    bool down = false;
    // Guards against a run that never reports its game over. For 600 seconds this is about 36600
    // frames, and the loop allows twice that, leaving room for the run to end after being given
    // up.
    const long maxFrames = static_cast<long>(skill.maxRunSeconds / FRAME) + SCENE_FRAMES;
    for (; frameAt < maxFrames * 2 && !run->gameOverReported; ++frameAt) {
        if (RunScenario::acceptsTaps(run) && !outcome.slipped && !outcome.gaveUp) {
            if (chance(random) < slipPerFrame) outcome.slipped = true;
            if (run->playTime >= skill.maxRunSeconds) {
                outcome.gaveUp = true;
                // Static, so the address stays valid even if it is read after this call returns.
                static int giveUpFlag = 1;
                nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onGamePlayerDie,
                                                                         &giveUpFlag);
            }
        }
        // Asked again because the block above may just have ended the piloting in this very frame.
        const bool piloting = RunScenario::acceptsTaps(run) && !outcome.slipped && !outcome.gaveUp;
        if (!piloting) {
            // The finger is lifted and the plan dropped, but the logic goes on stepping until the
            // game over is reported.
            if (down) world.touch(down = false);
            events.clear();
            logicFrame();
            continue;
        }
        bool touched = false;
        for (const auto& [at, isDown] : events)
            if (at == frameAt) {
                world.touch(down = isDown);
                touched = true;
            }
        // A new plan is made only with the finger up and no event due, so a press is never cut off
        // from its release.
        if (!touched && !down && (frameAt >= nextPlan || frameAt >= validUntil)) {
            const RunPlanner::Plan plan = planner.plan();
            ++outcome.plans;
            nextPlan = frameAt + skill.replanFrames;
            // A plan that survives only 12 frames is replaced after 12, even if replanFrames is
            // 30. At least 1 keeps the limit ahead of the current frame.
            validUntil = frameAt + std::max(1, plan.survived);
            events.clear();
            for (const auto& [offset, isDown] : RunPlanner::fingerEvents(plan.taps))
                events.emplace_back(frameAt + offset, isDown);
            // Offset 0 falls on this frame, whose events were already looked through above, so it
            // must be played here or it would be lost.
            for (const auto& [at, isDown] : events)
                if (at == frameAt) world.touch(down = isDown);
        }
        logicFrame();
    }
    outcome.meters = run->meters;
    outcome.speedLevel = run->highestSpeedLevel;
    outcome.seconds = run->playTime;
    frame();  // the scene settles after the game over (result window)
    return outcome;
}
