#pragma once
// The certification of the map patterns: for every pattern, at every speed
// level it can be run at, for every runner (or one), a run is set up at the
// pattern (RunScenario: real streaming and rules, power-ups taken out, no
// fever, no rescue counted on) and the autoplay's planner looks for taps
// that carry the runner past the pattern's last column.
//
// The rows run in forked copies of the session, all taken from the same
// moment (the first run readied after loading), `jobs` at a time: each row
// starts from the same world, and its recording replays it from a fresh
// start of the program (the scenario line sets it up at the same frame).
//
// It writes a Markdown report (one row per pattern, level and runner:
// passed or failed, frames, where the best try was lost and why, the
// recording) and a replay file per row beside it, then ends the session.
#include <string>
#include <vector>

#include "Recording.h"
#include "frost/core/Backend.h"
#include "game/RunScenario.h"

namespace flurrio::host {

class AutoPlayer;
class Session;

class Certifier {
public:
    static constexpr int FIRST_RUNNER = 1000;
    static constexpr int LAST_RUNNER = 1003;
    static constexpr long MAX_ROW_FRAMES = 3600;  // a row that runs longer is lost ("timeout")
    static constexpr long REPLAY_TAIL_FRAMES = 60;

    struct Row {
        RunScenario::Spec spec;
        bool passed = false;
        long frames = 0;        // from the set-up to the pass or the loss
        std::string place;      // where it was lost: "<chunk>:<column>"
        std::string cause;
        std::string replay;     // the recording's file
    };

    Certifier(Session& session, AutoPlayer& player, int character, std::string reportPath, int jobs);

    // The header of every row's recording (build, seed, clock, saves).
    void setRecordingBase(const Recording& base) { base_ = base; }

    void poll(long frame, frost::BackendEvents& sink);
    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }

    // Every row to try, in report order.
    static std::vector<RunScenario::Spec> plannedRows(int character);
    // The speed levels a pattern can be run at (drawn at a level, it can
    // still be running when the next level comes).
    static std::vector<int> levelsOf(int pattern);

private:
    Row runRow(const RunScenario::Spec& spec, long frame, frost::BackendEvents& sink);
    void runAll(long frame, frost::BackendEvents& sink);
    void writeReport(const std::vector<Row>& rows, double seconds) const;
    std::string replayPath(const RunScenario::Spec& spec) const;

    Session& session_;
    AutoPlayer& player_;
    int character_;
    std::string reportPath_;
    int jobs_;
    Recording base_;
    bool finished_ = false;
    int exitCode_ = 0;
};

}  // namespace flurrio::host
