#pragma once
// A recorded session: everything the game received, so that a replay runs
// it again exactly (same frames, same run summary, same save files).
//
// The file is text, one item per line, fields separated by single spaces:
//
//   flurrio-replay 1                      format name and version (first line)
//   build <id>                            the build that made it (see buildIdentity)
//   seed <n>                              the random seed of the session (0 ... 4294967295)
//   clock <s>                             the wall clock's start, seconds since the epoch
//   run <0|1>                             --run: loading goes straight into runs
//   autoplay <0|1>                        whether the autoplay played (for the reader only:
//                                         its touches are recorded like any other)
//   scenario <frame> <pattern> <level> <character>
//                                         optional: the pattern try set up at that frame
//   save <name> <hex bytes>               a save file present at the start (0 to 3 lines)
//   event <frame> touch <phase> <id> <x> <y>
//                                         phase began|moved|ended|cancelled; x, y design points
//   event <frame> key <code> <down|up>    a key (frost::KeyCode number)
//   event <frame> focus <lost|gained>     the window lost / got the focus
//   event <frame> quit                    the window was closed
//   frames <n>                            loop turns the session ran
//   end <hash>                            FNV-1a 64 (16 hex digits) of every byte before this line
//
// Events are in frame order; frames count loop turns from 1 and an event of
// frame f reaches the game at the start of turn f, before its update. A file
// that does not end with a matching `end` line is truncated or altered.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frost/base/Geometry.h"
#include "game/RunScenario.h"

namespace flurrio::host {

struct RecordedEvent {
    enum class Kind { Touch, Key, Focus, Quit };
    enum class Phase { Began, Moved, Ended, Cancelled };

    long frame = 0;
    Kind kind = Kind::Touch;
    Phase phase = Phase::Began;  // touches
    int id = 0;                  // touches: the finger; keys: the key code
    frost::Vec2 point;           // touches, design points
    bool on = false;             // keys: down; focus: gained

    bool operator==(const RecordedEvent& other) const = default;
};

struct RecordedScenario {
    long frame = 0;
    RunScenario::Spec spec;
};

struct Recording {
    static constexpr int VERSION = 1;
    static constexpr const char* MAGIC = "flurrio-replay";

    std::string build;
    uint32_t seed = 0;
    int64_t clockStart = 0;
    bool directRun = false;
    bool autoplay = false;
    std::optional<RecordedScenario> scenario;
    std::vector<std::pair<std::string, std::string>> saves;  // file name, bytes
    std::vector<RecordedEvent> events;
    long frames = 0;
};

// The save files a recording carries.
inline constexpr const char* SAVE_FILE_NAMES[] = {"adb00.dat", "udb00.dat", "qdb00.dat"};

// This build: the build ids of the program and of the game library, and a
// fingerprint of the map chunks (TMX and baked) and tables the asset pack gives it (a
// session depends on all three). Computed once.
std::string buildIdentity();

std::string formatRecording(const Recording& recording);
bool writeRecording(const Recording& recording, const std::string& path, std::string& error);

// Reads and checks a recording. Refused (nullopt with `error` set): a file
// that cannot be read, another format or version, a malformed or
// out-of-order line, a missing field, a missing or wrong end line, and a
// build other than `expectedBuild` (unless that is empty).
std::optional<Recording> parseRecording(const std::string& text, const std::string& expectedBuild,
                                        std::string& error);
std::optional<Recording> readRecording(const std::string& path, const std::string& expectedBuild,
                                       std::string& error);

}  // namespace flurrio::host
