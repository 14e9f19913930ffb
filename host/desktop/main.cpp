// flurrio: the desktop host. It stands in for the phone's host activity:
// it makes the one GameApplication through the library's start hook and
// turns the engine's loop in a window (mouse, Space, Up or a controller's A
// = touch, Escape, Backspace or B = back key, F11 = full screen, window
// focus = background / foreground) or headless for tests and bots.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "HostOptions.h"
#include "platform/DesktopAdsSimulator.h"
#include "platform/HostServices.h"
#include "RunStats.h"
#include "ScriptedBackend.h"
#include "Session.h"
#include "SessionSetup.h"
#include "app/AppStartHook.h"
#include "app/GameApplication.h"
#include "engine/Logger.h"
#include "game/RunJournal.h"
#include "shell/AppData.h"
#include "frost/core/Application.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/FileSystem.h"

#ifndef FLURRIO_DEFAULT_ASSET_DIR
#define FLURRIO_DEFAULT_ASSET_DIR ""
#endif

namespace fs = std::filesystem;
using flurrio::host::HostOptions;

namespace {

constexpr int EXIT_USAGE = 2;

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

// --assets, else the pack installed beside the program, else the pack the
// build generated.
fs::path chooseAssetDir(const HostOptions& options) {
    if (!options.assetsDir.empty()) return fs::absolute(options.assetsDir);
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = program.parent_path() / "assets";
        if (isDirectory(beside)) return beside;
    }
    return fs::path(FLURRIO_DEFAULT_ASSET_DIR);
}

void setUpFiles(const HostOptions& options) {
    frost::FileSystem* files = frost::FileSystem::instance();
    const fs::path assets = chooseAssetDir(options);
    if (isDirectory(assets)) {
        files->setSearchPaths({assets.string()});
        std::printf("flurrio: assets from %s\n", assets.string().c_str());
    } else {
        std::fprintf(stderr, "flurrio: no asset pack at \"%s\"; pictures and sounds will be missing\n",
                     assets.string().c_str());
    }
    if (!options.dataDir.empty()) files->setWritablePath(fs::absolute(options.dataDir).string());
    std::printf("flurrio: saves go to %s\n", files->writablePath().c_str());
}

frost::RunOptions loopOptions(const HostOptions& options) {
    frost::RunOptions run;
    run.maxFrames = options.frames;
    run.fixedStep = options.headless;
    run.widthPixels = static_cast<int>(GameApplication::DESIGN_WIDTH);
    run.heightPixels = static_cast<int>(GameApplication::DESIGN_HEIGHT);
    run.title = GameApplication::VIEW_TITLE;
    run.fit = options.fit;
    return run;
}

// 0 when every screenshot asked for was written.
int reportScreenshots(const flurrio::host::ScriptedBackend& backend) {
    for (const std::string& path : backend.written()) std::printf("flurrio: screenshot written to %s\n", path.c_str());
    int result = 0;
    for (const auto& shot : backend.missed()) {
        std::fprintf(stderr, "flurrio: frame %ld was never drawn; no screenshot at %s\n", shot.frame,
                     shot.path.c_str());
        result = 1;
    }
    return result;
}

// 0 when no summary was asked for or it was written.
int writeStats(const HostOptions& options) {
    if (options.statsPath.empty()) return 0;
    std::string error;
    const long frames = frost::SceneRunner::instance()->frameCount();
    if (!flurrio::host::writeRunStats(options.statsPath, frames, RunJournal::getInstance()->runs(), error)) {
        std::fprintf(stderr, "flurrio: no run summary: %s\n", error.c_str());
        return 1;
    }
    std::printf("flurrio: run summary written to %s\n", options.statsPath.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto parsed = flurrio::host::parseHostOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "flurrio: %s\n%s", error.c_str(), flurrio::host::hostUsage().c_str());
        return EXIT_USAGE;
    }
    HostOptions options = *parsed;
    if (options.help) {
        std::printf("%s", flurrio::host::hostUsage().c_str());
        return 0;
    }
    // Headless runs never open a sound device.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (options.logLevel) nsKWEngine::Logger::getInstance()->setLevel(*options.logLevel);
    setUpFiles(options);
    flurrio::host::SessionStart sessionStart;
    if (const int refused = flurrio::host::prepareSession(options, sessionStart); refused >= 0) return refused;
    AppData::setDirectRun(options.directRun);

    flurrio::host::ScriptedBackend backend(
        options.headless ? frost::SdlBackend::Mode::HEADLESS : frost::SdlBackend::Mode::WINDOW, options);
    // Installed before the launch asks for advertising, and taken away
    // before the game shuts down, so its reporting thread is gone first.
    std::unique_ptr<DesktopAdsSimulator> simulatedAds;
    if (options.simulateAds) {
        simulatedAds = std::make_unique<DesktopAdsSimulator>();
        HostServices::setAds(simulatedAds.get());
    }
    GameApplication* app = flurrioAppStart();
    frost::RunOptions run = loopOptions(options);
    run.fixedStep = run.fixedStep || sessionStart.fixedStep;
    flurrio::host::Session session(backend, std::move(sessionStart.settings));
    int result = app->run(session, run);
    HostServices::setAds(nullptr);
    simulatedAds.reset();
    std::fflush(stdout);
    const int shots = reportScreenshots(backend);
    const int stats = writeStats(options);
    const int recorded = flurrio::host::finishSession(options, session);
    flurrioAppShutdown();
    if (result != 0) return result;
    if (recorded != 0) return recorded;
    return shots != 0 ? shots : stats;
}
