/*
 * Tries each planned row in a forked child and gathers the results in the parent. The first poll
 * that finds a run with a player does the whole job inside that one frame: runAll forks up to
 * jobs_ children, each child plays its row in runRow, writes its replay file and sends a four-line
 * answer through a pipe, and the parent turns the answers into rows. Then writeReport writes the
 * table, exitCode_ becomes 1 if a row failed, and the scene runner is told to end. What a child
 * changes in the session or the player stays in that child.
 */
#include "Certifier.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "AutoPlayer.h"
#include "Session.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/FileSystem.h"
#include "game/GameLogic.h"
#include "game/PlayerNode.h"
#include "map/MapData.h"

namespace fs = std::filesystem;

namespace flurrio::host {

namespace {

std::string runnerName(int character) {
    switch (character) {
        case 1000: return "Tavo";
        case 1001: return "Keffa";
        case 1002: return "Wendo";
        case 1003: return "Ulgar";
        default: return std::to_string(character);
    }
}

std::string levelName(const RunScenario::Spec& spec) {
    if (spec.pattern >= RunScenario::FIRST_FEVER_PATTERN) return "fever, then " + std::to_string(spec.speedLevel);
    return std::to_string(spec.speedLevel);
}

}  // namespace

Certifier::Certifier(Session& session, AutoPlayer& player, int character, std::string reportPath, int jobs)
    : session_(session), player_(player), character_(character), reportPath_(std::move(reportPath)),
      jobs_(std::max(1, jobs)) {}

// The first level whose range holds the pattern decides, and the level after it is added if there
// is one: a pattern first found at level 1 gives 1 and 2 when level 2 exists. A pattern in no
// range gives an empty list and so no rows.
std::vector<int> Certifier::levelsOf(int pattern) {
    if (pattern == 0) return {0};
    if (pattern >= RunScenario::FIRST_FEVER_PATTERN) return {0, 1, 2, 3, 4};
    for (int level = 0; level < GameLogic::MAX_SPEED_LEVEL; ++level) {
        const MapData::PatternRange range = MapData::getPatternRange(MapModeNormal, level);
        if (pattern < range.low || pattern > range.high) continue;
        if (level + 1 < GameLogic::MAX_SPEED_LEVEL) return {level, level + 1};
        return {level};
    }
    return {};
}

// The order is pattern, then level, then runner, and the report keeps it because results are
// stored by index. Character 0 stands for all the runners.
std::vector<RunScenario::Spec> Certifier::plannedRows(int character) {
    std::vector<RunScenario::Spec> rows;
    for (int pattern = 0; pattern < MapData::PATTERN_COUNT; ++pattern)
        for (int level : levelsOf(pattern))
            for (int runner = FIRST_RUNNER; runner <= LAST_RUNNER; ++runner)
                if (character == 0 || character == runner) rows.push_back({pattern, level, runner});
    return rows;
}

// The path is made absolute first, so a bare report name still has a parent directory to put the
// replays under. Pattern 12 at level 3 with runner 1001 gives p12-l3-c1001.replay. Parent and
// child both call this, which is why the path need not travel through the pipe.
std::string Certifier::replayPath(const RunScenario::Spec& spec) const {
    char name[64];
    std::snprintf(name, sizeof name, "p%d-l%d-c%d.replay", spec.pattern, spec.speedLevel, spec.character);
    return (fs::absolute(reportPath_).parent_path() / "certification-replays" / name).string();
}

void Certifier::poll(long frame, frost::BackendEvents& sink) {
    if (finished_) return;
    const GameLogic* logic = RunScenario::runningLogic();
    if (!logic || !logic->player) return;  // the first run is not readied yet
    runAll(frame, sink);
    finished_ = true;
    frost::SceneRunner::instance()->end();
}

void Certifier::runAll(long frame, frost::BackendEvents& sink) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<RunScenario::Spec> specs = plannedRows(character_);
    std::error_code ignored;
    fs::create_directories(fs::path(replayPath(specs.front())).parent_path(), ignored);
    std::printf("flurrio: certifying %zu rows, %d at a time\n", specs.size(), jobs_);
    // Empties the stdio buffers before the first fork, since a child inherits a copy of whatever
    // is still in them.
    std::fflush(nullptr);

    std::vector<Row> rows(specs.size());
    std::map<pid_t, std::pair<std::size_t, int>> running;  // pid -> row, pipe
    std::size_t next = 0;
    while (next < specs.size() || !running.empty()) {
        while (next < specs.size() && static_cast<int>(running.size()) < jobs_) {
            int ends[2];
            // Without a pipe the row is not started and next does not advance, so the same row is
            // tried again on a later pass.
            if (::pipe(ends) != 0) break;
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(ends[0]);
                const Row row = runRow(specs[next], frame, sink);
                // The order of these four lines is the format the parent reads back below. A
                // passed row sends empty lines for place and cause, so neither text may contain a
                // line break.
                const std::string line = std::string(row.passed ? "1" : "0") + "\n" + std::to_string(row.frames) +
                                         "\n" + row.place + "\n" + row.cause + "\n";
                // The child leaves through _exit, so it neither returns into the parent's loop nor
                // runs the exit handlers and static destructors it inherited.
                if (::write(ends[1], line.data(), line.size()) < 0) ::_exit(3);
                ::_exit(0);
            }
            ::close(ends[1]);
            // The parent has closed its write end by now, before the next fork, so no later row
            // inherits it and the read below can reach end of file.
            if (child < 0) {
                ::close(ends[0]);
                rows[next] = {specs[next], false, 0, "", "the row could not be started", ""};
            } else {
                running[child] = {next, ends[0]};
            }
            ++next;
        }
        if (running.empty()) continue;
        int status = 0;
        // Takes whichever child ends first, so rows finish out of order. The answer is read only
        // after the child has ended, which means it must fit into the pipe's buffer; a longer one
        // would block the child's write and this wait with it.
        const pid_t done = ::waitpid(-1, &status, 0);
        auto it = running.find(done);
        // A process id that is not in the map, or a failed wait, belongs to no row and is passed
        // over.
        if (it == running.end()) continue;
        const auto [index, fd] = it->second;
        running.erase(it);
        std::string text;
        char buffer[512];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        // Starts as a failure. If the child died before writing, the text is empty, the first
        // getline fails and this cause stays in the row.
        Row row{specs[index], false, 0, "", "the row process ended without an answer", ""};
        std::istringstream fields(text);
        std::string passed, frames;
        if (std::getline(fields, passed) && std::getline(fields, frames) && std::getline(fields, row.place) &&
            std::getline(fields, row.cause)) {
            row.passed = passed == "1";
            row.frames = std::atol(frames.c_str());
        }
        row.replay = replayPath(row.spec);
        rows[index] = row;
        std::printf("flurrio: pattern %d level %d runner %d: %s%s%s\n", row.spec.pattern, row.spec.speedLevel,
                    row.spec.character, row.passed ? "passed" : "FAILED", row.passed ? "" : " at ",
                    row.passed ? "" : (row.place + " (" + row.cause + ")").c_str());
        std::fflush(stdout);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int failed = 0;
    for (const Row& row : rows) failed += !row.passed;
    exitCode_ = failed == 0 ? 0 : 1;
    writeReport(rows, seconds);
    std::printf("flurrio: certification: %zu rows, %d failed, %.0f s; report %s\n", rows.size(), failed, seconds,
                reportPath_.c_str());
}

// Runs in the child only: it silences the process and replaces the session's scenario and the
// player's judge, none of which is undone.
Certifier::Row Certifier::runRow(const RunScenario::Spec& spec, long frame, frost::BackendEvents& sink) {
    AutoPlayer::quietCopy();
    Row row{spec, false, 0, "", "", replayPath(spec)};
    session_.startScenario(spec);
    RunScenario* scenario = session_.scenario();
    player_.reset();
    // Lets the planner count a passed pattern as Done, so a plan need not keep the runner alive
    // beyond it.
    player_.setJudge([scenario] {
        return scenario && scenario->passed() ? RunPlanner::Verdict::Done : RunPlanner::Verdict::Going;
    });
    const long first = frame;
    // The player is polled before the step so that its touches are there for the frame about to
    // run. With the limit of 3600, a row set up at frame 500 stops at frame 4100.
    while (session_.frame() - first < MAX_ROW_FRAMES) {
        player_.poll(session_.frame(), sink);
        session_.stepFrameWithoutDrawing();
        const GameLogic* logic = RunScenario::runningLogic();
        // The pass is checked before the loss, so a runner who gets past the pattern and dies in
        // the same frame has passed.
        if (scenario && scenario->passed()) {
            row.passed = true;
            break;
        }
        if (RunScenario::judge(logic) == RunPlanner::Verdict::Dead) {
            row.cause = RunScenario::lossCause(logic);
            row.place = scenario ? scenario->placeOf(scenario->playerColumn()) : "";
            break;
        }
    }
    row.frames = session_.frame() - first;
    // An empty cause without a pass means that the loop ran out of frames.
    if (!row.passed && row.cause.empty()) {
        row.cause = "timeout";
        if (scenario) row.place = scenario->placeOf(scenario->playerColumn());
    }

    // Lost rows are recorded as well as passed ones. The scenario line carries the frame of the
    // set-up, and the extra 60 frames let a replay run on a little after the row's end.
    Recording recording = base_;
    // The session keeps what reached the game, the row's touches included.
    recording.events = session_.recorded();
    recording.scenario = RecordedScenario{first, spec};
    recording.autoplay = true;
    recording.frames = session_.frame() + REPLAY_TAIL_FRAMES;
    std::string error;
    writeRecording(recording, row.replay, error);
    return row;
}

void Certifier::writeReport(const std::vector<Row>& rows, double seconds) const {
    std::ofstream out(reportPath_, std::ios::trunc);
    const std::time_t now = std::time(nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    int failed = 0;
    for (const Row& row : rows) failed += !row.passed;
    out << "# Certification of the map patterns\n\n";
    out << "Made " << date << " by `flurrio --certify" << (character_ ? " --character " + std::to_string(character_) : "")
        << "`, build `" << base_.build << "`.\n\n";
    out << rows.size() << " rows, " << rows.size() - static_cast<std::size_t>(failed) << " passed, " << failed
        << " failed, in " << static_cast<long>(seconds) << " s.\n\n";
    out << "Each row: the runner runs the start chunk and then the pattern, streamed by the run itself, at the "
           "speed level given (for a fever pattern: the fever starts after the walk-in, and the level is the one "
           "the run returns to). Power-ups and the random item are taken out as they are placed, no other fever "
           "starts, and a fall below every surface counts as lost. A row passes when the runner's front is past "
           "the pattern's last column. Watch a row with `flurrio --replay <file>` (a window) or add `--headless`.\n\n";
    out << "| Pattern | Chunks | Level | Runner | Result | Frames | Lost at | Why | Replay |\n";
    out << "|---|---|---|---|---|---|---|---|---|\n";
    MapData maps;
    maps.init();
    for (const Row& row : rows) {
        std::string chunks;
        // A pattern that is not found leaves the chunk cell empty, and the row is still written.
        if (const stMapPattern* pattern = maps.getPattern(row.spec.pattern))
            for (int index : pattern->indexes) {
                std::string path = MapData::getMapPath(index);
                // Drops the leading folder and the last four characters, the extension:
                // tiled/ab.tmx would become ab. The size test keeps the subtraction from wrapping
                // below zero.
                if (path.rfind("tiled/", 0) == 0) path = path.substr(6);
                if (path.size() > 4) path.resize(path.size() - 4);
                if (!chunks.empty()) chunks += ' ';
                chunks += path;
            }
        out << "| " << row.spec.pattern << " | " << chunks << " | " << levelName(row.spec) << " | "
            << runnerName(row.spec.character) << " (" << row.spec.character << ") | "
            << (row.passed ? "passed" : "**failed**") << " | " << row.frames << " | " << (row.passed ? "" : row.place)
            << " | " << (row.passed ? "" : row.cause) << " | " << fs::path(row.replay).filename().string() << " |\n";
    }
}

}  // namespace flurrio::host
