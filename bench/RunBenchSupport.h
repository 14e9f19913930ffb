#pragma once
// The whole game booted for a run benchmark, as the desktop host boots it
// with --run: the asset pack of this build, a scratch save folder, the
// loading screen played out frame by frame, and the game scene with its run
// under way. Then the run is made busy (speed level 4 held, the player
// tapping a jump and a double jump every second) and kept going: when the
// player dies the next run is readied and brought up to speed again, off the
// clock. Frames are stepped at the fixed 1/60 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppStartHook.h"
#include "app/GameApplication.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/Logger.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/core/Backend.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/Scheduler.h"
#include "frost/core/View.h"
#include "frost/io/FileSystem.h"
#include "game/GameLayer.h"
#include "game/GameLogic.h"
#include "game/PlayerNode.h"
#include "shell/AppData.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"

#ifndef FLURRIO_BENCH_ASSET_DIR
#define FLURRIO_BENCH_ASSET_DIR ""
#endif

namespace runbench {

constexpr float FRAME = 1.0f / 60;
constexpr int BUSY_SPEED_LEVEL = 4;
constexpr long TAP_PERIOD = 60;         // frames between jumps
constexpr long MAX_BOOT_FRAMES = 3000;  // loading and walk-in, generously
constexpr long RESTART_WAIT_FRAMES = 240;

class BusyRun {
public:
    // Starts `backend` and the game; false (with the reason) when no run
    // could be brought up.
    bool boot(frost::Backend& backend, std::string& why) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        nsKWEngine::Logger::getInstance()->setLevel(2);  // errors only: no log lines per run
        frost::FileSystem* files = frost::FileSystem::instance();
        const std::filesystem::path assets = FLURRIO_BENCH_ASSET_DIR;
        if (!std::filesystem::exists(assets / "plist" / "o_tile.plist")) {
            why = "no asset pack at " + assets.string();
            return false;
        }
        files->setSearchPaths({assets.string()});
        saves_ = std::filesystem::temp_directory_path() / ("flurrio-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(saves_);
        std::filesystem::create_directories(saves_);
        files->setWritablePath(saves_.string() + "/");
        AppData::setDirectRun(true);

        app_ = flurrioAppStart();
        app_->initContextAttributes();
        if (!backend.start(frost::View::contextAttributes(), "bench", 768, 480)) {
            why = "the backend does not start";
            return false;
        }
        if (!app_->onLaunch()) {
            why = "the game does not launch";
            return false;
        }
        if (frost::View* view = runner()->view()) view->setFrameSize(768, 480);
        if (!reachRunningRun()) {
            why = "no run got under way";
            return false;
        }
        return true;
    }

    ~BusyRun() {
        if (app_) flurrioAppShutdown();
        std::error_code ignored;
        if (!saves_.empty()) std::filesystem::remove_all(saves_, ignored);
    }

    GameLogic* logic() const {
        frost::Scene* scene = runner()->runningScene();
        auto* layer = scene ? dynamic_cast<GameLayer*>(scene->childByTag(nsLayerId::GameLayer)) : nullptr;
        return layer ? layer->getLogic() : nullptr;
    }

    bool running() const {
        GameLogic* run = logic();
        return run && run->started && !run->gameOverPending && run->player && run->player->getLife() > 0;
    }

    // The taps of frame `frame`: finger down, and up again a few frames on.
    void tap(long frame) {
        GameLogic* run = logic();
        if (!run) return;
        const long phase = frame % TAP_PERIOD;
        if (phase == 0 || phase == 20) run->touchBegan();
        if (phase == 6 || phase == 26) run->touchEnded();
    }

    // After a death: the next run, up to speed (off the clock). The game's
    // own direct-run restart comes 2 s after the end; without it the next
    // run is asked for here. Windows the end opened (a level-up message)
    // are closed, so they do not pile up over many runs.
    bool restart() {
        for (long i = 0; i < RESTART_WAIT_FRAMES && !running(); ++i) {
            closeWindows();
            fullFrame();
        }
        if (!running())
            nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onGameReady);
        closeWindows();
        return reachRunningRun();
    }

    // One whole frame of the engine (update, visit, draw when there is a renderer).
    static void fullFrame() { runner()->runFrame(FRAME); }
    // The update part only: the scheduler (the game scene's layers, the run,
    // every node's update and action), then the autorelease pool.
    static void logicFrame() {
        runner()->scheduler()->update(FRAME);
        frost::AutoreleasePool::current().drain();
    }

    long framesRun = 0;

private:
    static frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }

    bool reachRunningRun() {
        for (long i = 0; i < MAX_BOOT_FRAMES; ++i) {
            if (running()) {
                makeBusy();
                return true;
            }
            fullFrame();
        }
        return false;
    }

    static void closeWindows() {
        frost::Scene* scene = runner()->runningScene();
        if (!scene) return;
        std::vector<frost::Node*> windows;
        for (frost::Node* child : scene->children())
            if (child->tag() != nsLayerId::GameLayer && child->tag() != nsLayerId::GameUILayer) windows.push_back(child);
        for (frost::Node* window : windows) LayerManager::getInstance()->removeLayer(window);
    }

    void makeBusy() {
        GameLogic* run = logic();
        run->baseSpeedLevel = BUSY_SPEED_LEVEL;
        nsKWEngine::GameEventDispatcher::callEventGameChangePlayerSpeed(BUSY_SPEED_LEVEL);
    }

    GameApplication* app_ = nullptr;
    std::filesystem::path saves_;
};

}  // namespace runbench
