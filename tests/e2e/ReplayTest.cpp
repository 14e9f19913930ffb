// A session recorded by the built host (--record) and played again
// (--replay) into a fresh data folder gives the same frames, the same run
// summary and the same save files; recordings that are damaged, cut short,
// from another build or of an unknown version are refused with exit code 2
// before anything is played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostProcess.h"

namespace fs = std::filesystem;

namespace {

using e2e::runHost;

// Reads the bytes untranslated, so two files can be compared exactly. A file that cannot be opened
// gives an empty string, not an error, so callers that compare two files must also check that one
// holds something.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the whole text is on disk before
// a host is started on it.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The recording's closing check over `body` (every byte before the end line).
std::string withEndLine(const std::string& body) {
    // 64-bit FNV-1a: each byte is xored in before the multiplication, and the product wraps modulo
    // 2^64. An empty body gives this starting value.
    uint64_t hash = 14695981039346656037ull;
    // Unsigned, so a byte above 127 is not sign-extended into the upper bits of the hash.
    for (unsigned char c : body) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char line[32];
    // Zero-padded to 16 digits, so the line is 21 characters and fits the buffer with its
    // terminator.
    std::snprintf(line, sizeof line, "end %016" PRIx64 "\n", hash);
    return body + line;
}

// The file without its end line.
std::string bodyOf(const std::string& recording) {
    // The last match is taken, since the same letters may occur earlier in the body. Without a
    // match the whole text comes back.
    const std::size_t end = recording.rfind("end ");
    return recording.substr(0, end);
}

class ReplayTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("flurrio_replay_" + std::to_string(::getpid()));
        // A process id can be reused, so leftovers of an earlier process are cleared first.
        fs::remove_all(root);
        fs::create_directories(root / "recorded");
        fs::create_directories(root / "replayed");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

// Taps through the run: one at the walk-in's end, a double jump later, and
// one more towards the end.
TEST_F(ReplayTest, AReplayGivesTheSameFramesSummaryAndSaves) {
    const fs::path recording = root / "session.replay";
    // The seed, the run mode and the taps are given only here. The replay below gets none of them
    // and has to take them from the recording.
    const e2e::HostRun recorded =
        runHost({"--headless", "--run", "--seed", "42", "--frames", "700", "--data-dir", (root / "recorded").string(), "--record",
                 recording.string(), "--stats", (root / "recorded.json").string(), "--touch", "330:384,200",
                 "--touch", "332:384,200:up", "--touch", "420:384,200", "--touch", "421:384,200:up", "--touch",
                 "440:384,200", "--touch", "441:384,200:up", "--touch", "650:384,200", "--touch",
                 "652:384,200:up"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::string text = readFile(recording);
    EXPECT_NE(text.find("event 330 touch began 0 384 200\n"), std::string::npos) << text;
    EXPECT_NE(text.find("frames 700\n"), std::string::npos);

    const e2e::HostRun replayed = runHost({"--headless", "--replay", recording.string(), "--data-dir",
                                           (root / "replayed").string(), "--stats", (root / "replayed.json").string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;

    // Checking the content first keeps two missing summaries, both read as empty, from passing as
    // equal.
    const std::string summary = readFile(root / "recorded.json");
    EXPECT_NE(summary.find("\"frames\" : 700"), std::string::npos) << summary;
    EXPECT_EQ(readFile(root / "replayed.json"), summary);
    for (const char* save : {"adb00.dat", "udb00.dat", "qdb00.dat"}) {
        SCOPED_TRACE(save);
        const std::string original = readFile(root / "recorded" / save);
        ASSERT_FALSE(original.empty());
        EXPECT_EQ(readFile(root / "replayed" / save), original);
    }
}

TEST_F(ReplayTest, BrokenRecordingsAreRefusedBeforeAnythingPlays) {
    const fs::path recording = root / "good.replay";
    const e2e::HostRun recorded = runHost({"--headless", "--frames", "30", "--data-dir",
                                           (root / "recorded").string(), "--record", recording.string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::string good = readFile(recording);
    const std::string body = bodyOf(good);
    // Changes the first match in a copy, so `good` and `body` stay intact for the next case. A
    // pattern that is not found leaves the recording valid, and the case then fails on its exit
    // code.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // The 6 skips "build " itself; the value runs to the end of that line.
    const std::size_t buildStart = body.find("build ") + 6;
    const std::string build = body.substr(buildStart, body.find('\n', buildStart) - buildStart);

    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // The first three cases have no end line or a stale one. The others are sealed again with
    // withEndLine, so the closing check passes and the refusal must come from the fault named in
    // the case.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"truncated", good.substr(0, good.size() / 2), "truncated"},
        {"altered", replace(good, "frames 30", "frames 31"), "altered"},
        {"not a recording", withEndLine("hello 1\n"), "not a flurrio recording"},
        {"unknown version", withEndLine(replace(body, "flurrio-replay 1", "flurrio-replay 7")), "unknown version 7"},
        {"another build", withEndLine(replace(body, build, "0123-4567-89ab")), "another build"},
        {"malformed event", withEndLine(replace(body, "frames 30", "event 3 touch sideways 0 1 2\nframes 30")),
         "malformed"},
        {"events out of order",
         withEndLine(replace(body, "frames 30", "event 9 quit\nevent 4 quit\nframes 30")), "out of frame order"},
        {"no frame count", withEndLine(replace(body, "frames 30\n", "")), "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root / "bad.replay";
        writeFile(file, c.text);
        // `c` is a reference into the array, so the subtraction gives its index, 0 for "empty". A
        // folder per case keeps files left by one from being blamed on another.
        const fs::path dir = root / ("replayed-" + std::to_string(&c - cases));
        fs::create_directories(dir);
        const e2e::HostRun run =
            runHost({"--headless", "--replay", file.string(), "--data-dir", dir.string(), "--stats",
                     (dir / "stats.json").string()});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir / "stats.json")) << "nothing may be played";
        EXPECT_FALSE(fs::exists(dir / "udb00.dat")) << "nothing may be played";
    }

    // A folder that holds saves already is not written over.
    fs::create_directories(root / "player");
    // The recording is the good one here, so only the save already in the folder can cause the
    // refusal.
    writeFile(root / "player" / "udb00.dat", "the player's own");
    const e2e::HostRun intoSaves =
        runHost({"--headless", "--replay", recording.string(), "--data-dir", (root / "player").string()});
    EXPECT_EQ(intoSaves.exitCode, 2) << intoSaves.output;
    EXPECT_NE(intoSaves.output.find("holds saves"), std::string::npos) << intoSaves.output;
    EXPECT_EQ(readFile(root / "player" / "udb00.dat"), "the player's own");
}

}  // namespace
