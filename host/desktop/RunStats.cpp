/*
 * Writes the summary of a session, its frame count and its ended runs, as indented JSON.
 * runStatsJson builds the text, one object per run in the order given, and writeRunStats puts it
 * in a temporary file that is then renamed to the requested path. A failure at either step removes
 * the temporary file and sets `error`.
 */
#include "RunStats.h"

#include <json/json.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace flurrio::host {

namespace {

Json::Value runToJson(const RunSummary& run) {
    Json::Value value(Json::objectValue);
    value["meters"] = run.meters;
    value["score"] = run.score;
    value["coins"] = run.coins;
    value["exp"] = run.exp;
    value["playTime"] = run.playTime;
    value["endFrame"] = static_cast<Json::Int64>(run.endFrame);
    value["cause"] = run.cause;
    value["speedLevel"] = run.speedLevel;
    Json::Value patterns(Json::arrayValue);
    for (const std::string& pattern : run.patterns) patterns.append(pattern);
    value["patterns"] = patterns;
    return value;
}

}  // namespace

std::string runStatsJson(long frames, const std::vector<RunSummary>& runs) {
    Json::Value root(Json::objectValue);
    root["frames"] = static_cast<Json::Int64>(frames);
    // Created as an array, so that a session without ended runs gives [] and not null.
    Json::Value list(Json::arrayValue);
    for (const RunSummary& run : runs) list.append(runToJson(run));
    root["runs"] = list;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    return Json::writeString(builder, root) + "\n";
}

bool writeRunStats(const std::string& path, long frames, const std::vector<RunSummary>& runs, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path temporary = target;
    // Next to the target, since a rename cannot cross file systems. The process id keeps two hosts
    // writing the same path apart: out.json becomes out.json.tmp42 for process 42.
    temporary += ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << runStatsJson(frames, runs);
        out.close();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code renamed;
    // Replaces an existing summary in one step, so a reader finds the old or the new one, not half
    // a file.
    fs::rename(temporary, target, renamed);
    if (renamed) {
        error = "cannot move the summary to " + target.string() + ": " + renamed.message();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace flurrio::host
