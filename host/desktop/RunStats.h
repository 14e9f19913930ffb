#pragma once
// The host's --stats summary: a JSON object with the frames run and one
// object per ended run (meters, score, coins = gold earned, exp, playTime in
// seconds, endFrame, cause, speedLevel reached, patterns placed). Tests,
// bots and benchmarks read it.
#include <string>
#include <vector>

#include "game/RunJournal.h"

namespace flurrio::host {

std::string runStatsJson(long frames, const std::vector<RunSummary>& runs);

// Writes the summary through a temporary file beside `path` and a rename,
// so a reader never sees half a file. False (with `error` set) on failure.
bool writeRunStats(const std::string& path, long frames, const std::vector<RunSummary>& runs, std::string& error);

}  // namespace flurrio::host
