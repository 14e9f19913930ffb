#pragma once
// The journal of ended runs: one summary per run, kept for the life of the
// process. The run controller records each run when it ends; the desktop
// host writes the journal out at exit (--stats) for tests, bots and
// benchmarks. Main thread only.
#include <string>
#include <vector>

#include "engine/Singleton.h"

struct RunSummary {
    unsigned meters = 0;
    unsigned score = 0;
    int coins = 0;  // gold earned by the run
    int exp = 0;    // experience earned by the run
    double playTime = 0;  // seconds
    long endFrame = 0;    // engine frame of the end; 0 = filled in by record()
    std::string cause;    // "fall", "enemy", "ghost", "giveup", ...
    int speedLevel = 0;   // the highest speed level reached
    std::vector<std::string> patterns;  // map chunks placed, in order
};

class RunJournal : public nsKWEngine::Singleton<RunJournal> {
public:
    RunJournal() = default;

    // Keeps the summary; an endFrame of 0 becomes the engine's frame count.
    void record(RunSummary summary);
    const std::vector<RunSummary>& runs() const { return runs_; }
    void clear() { runs_.clear(); }

private:
    std::vector<RunSummary> runs_;
};
