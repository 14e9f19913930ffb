/*
 * Logs a finished run under its one-based number, then stores it.
 */
#include "game/RunJournal.h"

#include <utility>

#include "engine/Logger.h"
#include "frost/core/SceneRunner.h"

void RunJournal::record(RunSummary summary) {
    if (summary.endFrame == 0) summary.endFrame = frost::SceneRunner::instance()->frameCount();
    nsKWEngine::Logger::getInstance()->i("RunJournal", "run %zu ended at frame %ld: %u m, score %u, cause %s",
                                         runs_.size() + 1, summary.endFrame, summary.meters, summary.score,
                                         summary.cause.c_str());
    // The move comes last because the log line still reads the summary and counts only earlier
    // runs.
    runs_.push_back(std::move(summary));
}
