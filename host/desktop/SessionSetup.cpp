/*
 * Turns the parsed options into session settings before the game starts, and the finished session
 * into an exit code or a recording. prepareSession hands a replay to prepareReplay; otherwise it
 * settles the seed, clock and sound and fills the header of a possible recording. Both paths
 * change process-wide state (random seed, run clock, environment, save folder) and the options
 * themselves, so the caller has to read the options after the call. finishSession adds the events
 * and the frame count to the header kept by the session.
 */
#include "SessionSetup.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/RandomUtils.h"
#include "engine/RunClock.h"
#include "frost/io/FileSystem.h"

namespace fs = std::filesystem;

namespace flurrio::host {

namespace {

constexpr int EXIT_REFUSED = 2;
// An audio driver that does not exist: the session opens no sound device.
constexpr const char* NO_AUDIO_DRIVER = "flurrio-none";

// Prints the reason and hands back the exit code, so a caller can refuse in a single return
// statement.
int refuse(const std::string& why) {
    std::fprintf(stderr, "flurrio: %s\n", why.c_str());
    return EXIT_REFUSED;
}

// The bytes are kept unchanged by the binary mode. A file that cannot be opened gives an empty
// string.
std::string readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A new empty folder for the saves of a session that must not touch the
// player's own.
std::string freshDataDir(const char* kind) {
    std::string pattern = (fs::temp_directory_path() / (std::string("flurrio-") + kind + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place and creates the folder, so the pattern has to be a
    // writable string and afterwards holds the real name.
    if (!::mkdtemp(pattern.data())) return "";
    return pattern;
}

bool holdsSaves(const fs::path& dir) {
    std::error_code error;
    // With an error code exists() does not throw; a path that cannot be checked counts as absent.
    for (const char* name : SAVE_FILE_NAMES)
        if (fs::exists(dir / name, error)) return true;
    return false;
}

void useDataDir(HostOptions& options, const std::string& dir) {
    options.dataDir = dir;
    frost::FileSystem::instance()->setWritablePath(fs::absolute(dir).string());
    std::printf("flurrio: saves go to %s\n", frost::FileSystem::instance()->writablePath().c_str());
}

// Dates read from a pinned clock are the same on every machine.
void pinClock(int64_t start) {
    nsKWEngine::RunClock::pin(start);
    // tzset makes the C library take up the new TZ value, after which local time equals UTC.
    setenv("TZ", "UTC0", 1);
    tzset();
}

int prepareReplay(HostOptions& options, SessionStart& start) {
    if (!options.touches.empty() || !options.keys.empty() || options.autoplay || options.certify ||
        !options.recordPath.empty() || options.simulateAds || options.seed)
        return refuse("--replay plays the recording's own input and seed; it takes no --touch, --key, --seed, "
                      "--autoplay, --certify, --record or --ads");
    std::string error;
    std::optional<Recording> recording = readRecording(options.replayPath, buildIdentity(), error);
    // Nothing of the session has been changed up to here, so an unreadable recording leaves no
    // folder behind.
    if (!recording) return refuse("cannot replay " + options.replayPath + ": " + error);

    // Only the recorded saves are written below. A save already in the folder but absent from the
    // recording would stay there and could change the run, hence a new folder or one without
    // saves.
    if (options.dataDir.empty()) {
        const std::string dir = freshDataDir("replay");
        if (dir.empty()) return refuse("no folder for the replay's saves");
        useDataDir(options, dir);
    } else if (holdsSaves(options.dataDir)) {
        return refuse("cannot replay into " + options.dataDir +
                      ": it holds saves already (a replay starts from the recorded ones; give an empty folder)");
    }
    // Asked for after useDataDir, so that the path is the new folder.
    const fs::path dir = frost::FileSystem::instance()->writablePath();
    for (const auto& [name, bytes] : recording->saves) {
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    options.directRun = recording->directRun;
    // The recording's length replaces the option, so the loop is given as many frames as were
    // recorded.
    options.frames = recording->frames;
    nsKWEngine::RandomUtils::seed(recording->seed);
    pinClock(recording->clockStart);
    // The autoplay's recordings replay silently, as they were played.
    if (recording->autoplay) setenv("SDL_AUDIODRIVER", NO_AUDIO_DRIVER, 1);
    start.settings.scenario = recording->scenario;
    // Moved last, because the lines above still read from the recording.
    start.settings.replay = std::move(recording);
    start.fixedStep = true;
    std::printf("flurrio: replaying %s (%ld frames)\n", options.replayPath.c_str(), options.frames);
    return -1;
}

}  // namespace

int prepareSession(HostOptions& options, SessionStart& start) {
    if (!options.replayPath.empty()) return prepareReplay(options, start);
    const bool recording = !options.recordPath.empty();
    if ((recording || options.certify) && options.simulateAds)
        return refuse("the simulated advertising runs on the wall clock and cannot be recorded; leave out --ads");
    if (options.certify) {
        // A certification sets these whatever the command line said; main picks the backend's mode
        // and the loop's options after this call.
        options.directRun = true;
        options.headless = true;
        options.frames = -1;
        if (options.reportPath.empty()) options.reportPath = "certification.md";
        if (options.dataDir.empty()) {
            const std::string dir = freshDataDir("certify");
            if (dir.empty()) return refuse("no folder for the certification's saves");
            useDataDir(options, dir);
        }
    }
    // The certification's result is the same every time it is made.
    constexpr uint32_t CERTIFICATION_SEED = 1;
    // A given seed wins: --seed 7 with --certify uses 7, --certify alone uses 1, and a plain run
    // draws a fresh one. The value is kept because the header needs it too.
    const uint32_t seed = options.seed           ? *options.seed
                          : options.certify ? CERTIFICATION_SEED
                                            : nsKWEngine::RandomUtils::freshSeed();
    nsKWEngine::RandomUtils::seed(seed);
    if (recording || options.certify) pinClock(static_cast<int64_t>(std::time(nullptr)));
    // The planner forks the game: no copy may share a sound device.
    if (options.autoplay || options.certify) setenv("SDL_AUDIODRIVER", NO_AUDIO_DRIVER, 1);

    Session::Settings& settings = start.settings;
    settings.record = recording || options.certify;
    settings.autoplay = options.autoplay;
    settings.certify = options.certify;
    settings.certifyCharacter = options.character;
    settings.reportPath = options.reportPath;
    settings.jobs = options.jobs;
    Recording& base = settings.base;
    base.build = buildIdentity();
    base.seed = seed;
    // A recording or certification pinned the clock above, so its start is stored; otherwise the
    // field is 0.
    base.clockStart = nsKWEngine::RunClock::isPinned() ? nsKWEngine::RunClock::nowSeconds() : 0;
    base.directRun = options.directRun;
    // A certification counts as autoplay here, so that its recordings also replay without sound.
    base.autoplay = options.autoplay || options.certify;
    const fs::path dir = frost::FileSystem::instance()->writablePath();
    std::error_code error;
    // Read before the game runs, so the header holds the saves as they were at the start. Absent
    // files are left out, and a replay then starts without them too.
    for (const char* name : SAVE_FILE_NAMES)
        if (fs::exists(dir / name, error)) base.saves.emplace_back(name, readBytes(dir / name));
    // Events are stamped with frame numbers, so each frame has to cover the same game time in the
    // recording and in the replay, also in a window.
    start.fixedStep = recording || options.certify;
    return -1;
}

int finishSession(const HostOptions& options, const Session& session) {
    // A certification's result comes first: with --certify no file is written here, even when
    // --record is given.
    if (options.certify) return session.certificationExitCode();
    if (options.recordPath.empty()) return 0;
    Recording recording = session.settings().base;
    recording.events = session.recorded();
    // The frame reached, not the number asked for: a run closed at frame 600 is replayed for 600
    // frames.
    recording.frames = session.frame();
    std::string error;
    if (!writeRecording(recording, options.recordPath, error)) {
        std::fprintf(stderr, "flurrio: no recording: %s\n", error.c_str());
        return 1;
    }
    std::printf("flurrio: recording written to %s (%ld frames)\n", options.recordPath.c_str(), recording.frames);
    return 0;
}

}  // namespace flurrio::host
