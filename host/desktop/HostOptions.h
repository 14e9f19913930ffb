#pragma once
// The desktop host's command line.
//
//   flurrio [--headless] [--frames N] [--screenshot FRAME:PATH]...
//           [--data-dir DIR] [--assets DIR] [--touch FRAME:X,Y[:up]]...
//           [--key FRAME:back]... [--log-level LEVEL] [--run] [--stats FILE]
//           [--help]
//
// Frames count loop turns from 1. Touch positions are design points (768 x
// 480, origin bottom-left): "FRAME:X,Y" puts the finger down (or moves it
// when it is down already), "FRAME:X,Y:up" lifts it there. "--key
// FRAME:back" presses and releases the back key. "--run" goes from the
// loading screen straight into a run (and from one run into the next);
// "--stats FILE" writes a JSON summary of the frames and the ended runs at
// exit. "--ads simulate" answers the game's advertising requests with a
// simulated host (placeholder pictures, a 50-gold reward); "--ads off", the
// default, is a host without advertising.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frost/base/Geometry.h"
#include "frost/core/View.h"

namespace flurrio::host {

struct ScriptedTouch {
    long frame = 0;
    frost::Vec2 point;  // design points
    bool up = false;
};

struct ScriptedKey {
    long frame = 0;
};

struct Screenshot {
    long frame = 0;
    std::string path;
};

struct HostOptions {
    // Headless runs stop after this many frames unless told otherwise.
    static constexpr long DEFAULT_HEADLESS_FRAMES = 600;

    bool headless = false;
    bool help = false;
    long frames = -1;  // -1: until the game or the window ends the run
    std::vector<Screenshot> screenshots;
    std::vector<ScriptedTouch> touches;
    std::vector<ScriptedKey> keys;
    std::string dataDir;
    std::string assetsDir;
    std::optional<int> logLevel;
    bool directRun = false;  // --run
    std::string statsPath;   // --stats; empty: no summary
    bool simulateAds = false;  // --ads simulate: the simulated advertising host
    // Recording, replay, autoplay and certification (Recording.h, Session.h).
    std::optional<uint32_t> seed;  // --seed N: the random seed of the session
    std::string recordPath;        // --record FILE
    std::string replayPath;        // --replay FILE
    bool autoplay = false;         // --autoplay
    bool certify = false;          // --certify
    int character = 0;             // --character CODE (certification: one runner)
    std::string reportPath;        // --report FILE (certification)
    int jobs = 2;                  // --jobs N (certification rows at once)
    // --fit exact|letterbox: how the picture fills the window; unset: the
    // game's own, exact fit.
    std::optional<frost::ResolutionPolicy> fit;
};

// Parses argv. On a bad option returns nullopt and sets `error`.
std::optional<HostOptions> parseHostOptions(int argc, const char* const* argv, std::string& error);

// The --help text.
std::string hostUsage();

// "NONE" ... "VERBOSE" (any case) or 0 ... 6; nullopt otherwise.
std::optional<int> parseLogLevel(const std::string& text);

}  // namespace flurrio::host
