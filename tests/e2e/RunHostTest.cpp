// Runs played by the built desktop host with --run, as a bot plays them:
// unattended to their end, with scripted taps, and seen in screenshots. The
// host's run summary (--stats) and the save files it leaves are read back
// on their own terms here.
#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HostProcess.h"

namespace fs = std::filesystem;

namespace {

using e2e::HostRun;
using e2e::hostPath;
using e2e::runHost;

Json::Value readJson(const fs::path& file) {
    std::ifstream in(file);
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors)) return Json::Value();
    return root;
}

// The head of "udb00.dat", read straight from its bytes (big-endian, fixed
// widths): records, then the currencies and the level.
struct UserSave {
    bool ok = false;
    uint32_t bestScore = 0, bestMeter = 0, playCount = 0;
    uint32_t gold = 0, level = 0, exp = 0;
    int32_t potion = 0;
};

UserSave readUserSave(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    UserSave save;
    if (bytes.size() < 152) return save;
    auto be32 = [&](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
               bytes[at + 3];
    };
    save.bestScore = be32(12);
    save.bestMeter = be32(16);
    save.playCount = be32(20);
    save.gold = be32(132);
    save.level = be32(140);
    save.exp = be32(144);
    save.potion = static_cast<int32_t>(be32(148));
    save.ok = true;
    return save;
}

// Taps (finger down, up 5 frames later) every `period` frames from `first`
// to `last`, with a second tap 12 frames after each: jump, double jump.
std::vector<std::string> tapArguments(long first, long last, long period) {
    std::vector<std::string> arguments;
    for (long frame = first; frame <= last; frame += period) {
        for (long at : {frame, frame + 12}) {
            arguments.insert(arguments.end(), {"--touch", std::to_string(at) + ":384,240", "--touch",
                                               std::to_string(at + 5) + ":384,240:up"});
        }
    }
    return arguments;
}

constexpr long SHOT_FRAMES[] = {60, 600, 1200};
// Unattended runs end within some 700 frames; the screenshots need 1200.
constexpr long ALONE_FRAMES = 1500;
constexpr long TAPPED_FRAMES = 1200;

// One direct run of the host in its own save folder, with its summary.
struct PlayedRun {
    HostRun host;
    Json::Value stats;
    fs::path saves;
    fs::path statsFile;
};

constexpr const char* SEED = "3";

PlayedRun play(const fs::path& dir, const std::string& name, long frames, const std::vector<std::string>& extra = {}) {
    PlayedRun run;
    run.saves = dir / name;
    run.statsFile = dir / (name + ".json");
    // One seed for every session, so the tapped and the unattended runner
    // meet the same chunks and their runs can be compared.
    std::vector<std::string> arguments = {"--headless", "--run", "--seed", SEED, "--frames", std::to_string(frames),
                                          "--stats", run.statsFile.string(), "--data-dir", run.saves.string(),
                                          "--log-level", "info"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    run.host = runHost(arguments);
    run.stats = readJson(run.statsFile);
    return run;
}

fs::path scratchDir(const std::string& name) {
    return fs::temp_directory_path() / ("flurrio_run_test_" + std::to_string(getpid()) + "_" + name);
}

fs::path shotPath(const fs::path& dir, long frame) { return dir / ("frame" + std::to_string(frame) + ".png"); }

// The unattended run is the longest piece: it is played once per test
// process, and only by the tests that look at it (ctest runs each test in a
// process of its own).
class RunHostTest : public ::testing::Test {
protected:
    static const PlayedRun* unattended() {
        if (alone || !fs::exists(hostPath())) return alone;
        suiteDir = scratchDir("suite");
        fs::remove_all(suiteDir);
        fs::create_directories(suiteDir);
        std::vector<std::string> shots;
        for (long frame : SHOT_FRAMES)
            shots.insert(shots.end(), {"--screenshot", std::to_string(frame) + ":" + shotPath(suiteDir, frame).string()});
        alone = new PlayedRun(play(suiteDir, "alone", ALONE_FRAMES, shots));
        return alone;
    }
    static void TearDownTestSuite() {
        delete alone;
        alone = nullptr;
        if (!suiteDir.empty()) fs::remove_all(suiteDir);
    }
    void SetUp() override {
        if (!fs::exists(hostPath())) GTEST_SKIP() << "the host is not built at " << hostPath();
        dir = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    static void expectCleanExit(const PlayedRun& run) {
        EXPECT_EQ(run.host.exitCode, 0) << run.host.output;
        EXPECT_NE(run.host.output.find("run summary written to " + run.statsFile.string()), std::string::npos)
            << run.host.output;
        for (const auto& entry : fs::directory_iterator(run.statsFile.parent_path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
    }

    inline static fs::path suiteDir;
    inline static PlayedRun* alone = nullptr;
    fs::path dir;
};

}  // namespace

TEST_F(RunHostTest, AnUnattendedRunEndsItsRewardsAndRecordsAreSavedAndItsFramesShowTheWorld) {
    ASSERT_NE(unattended(), nullptr);
    expectCleanExit(*alone);
    const Json::Value& stats = alone->stats;
    const HostRun& last = alone->host;
    ASSERT_TRUE(stats.isObject()) << last.output;
    EXPECT_EQ(stats["frames"].asInt64(), ALONE_FRAMES);
    const Json::Value& runs = stats["runs"];
    ASSERT_TRUE(runs.isArray());
    ASSERT_GE(runs.size(), 1u) << "no run ended in " << ALONE_FRAMES << " frames\n" << last.output;

    uint64_t gold = 0;
    uint32_t bestMeter = 0, bestScore = 0;
    long previousEnd = 0;
    for (const Json::Value& run : runs) {
        const std::string cause = run["cause"].asString();
        EXPECT_TRUE(cause == "fall" || cause == "enemy" || cause == "ghost") << cause;
        EXPECT_GT(run["playTime"].asDouble(), 0);
        EXPECT_GT(run["endFrame"].asInt64(), previousEnd);
        EXPECT_LE(run["endFrame"].asInt64(), ALONE_FRAMES);
        previousEnd = run["endFrame"].asInt64();
        EXPECT_GE(run["patterns"].size(), 1u);
        EXPECT_GE(run["speedLevel"].asInt(), 0);
        EXPECT_GE(run["coins"].asInt(), 0);
        EXPECT_GE(run["exp"].asInt(), 0);
        EXPECT_GE(run["score"].asUInt(), run["meters"].asUInt() * 10) << "the score holds 10 points a meter";
        gold += run["coins"].asUInt();
        bestMeter = std::max(bestMeter, run["meters"].asUInt());
        bestScore = std::max(bestScore, run["score"].asUInt());
    }

    const UserSave save = readUserSave(alone->saves / "udb00.dat");
    ASSERT_TRUE(save.ok);
    EXPECT_EQ(save.playCount, runs.size());
    EXPECT_EQ(save.gold, gold) << "a new player starts with no gold";
    EXPECT_EQ(save.bestMeter, bestMeter);
    EXPECT_EQ(save.bestScore, bestScore);
    EXPECT_TRUE(save.level > 1 || save.exp > 0) << "no experience was saved";
    EXPECT_GE(save.potion, 0);

    // A frame of one colour packs into a few kB; the world's layers do not.
    for (long frame : SHOT_FRAMES) {
        const fs::path shot = shotPath(suiteDir, frame);
        ASSERT_TRUE(fs::exists(shot)) << frame;
        EXPECT_GT(fs::file_size(shot), 40u * 1024) << "frame " << frame << " looks empty";
    }
}

TEST_F(RunHostTest, TappedRunsJumpCollectCoinsAndLastLonger) {
    ASSERT_NE(unattended(), nullptr);
    ASSERT_GE(alone->stats["runs"].size(), 1u) << alone->host.output;
    const PlayedRun tapped = play(dir, "tapped", TAPPED_FRAMES, tapArguments(200, TAPPED_FRAMES, 40));
    expectCleanExit(tapped);
    const Json::Value& runs = tapped.stats["runs"];
    ASSERT_TRUE(runs.isArray()) << tapped.host.output;

    // Both sessions load alike and start their first run at the same frame:
    // the tapping runner clears the pits the other falls into and ends later
    // (or not at all).
    const long aloneEnd = alone->stats["runs"][0]["endFrame"].asInt64();
    const long tappedEnd = runs.empty() ? TAPPED_FRAMES + 1 : runs[0]["endFrame"].asInt64();
    EXPECT_GT(tappedEnd, aloneEnd) << tapped.host.output;
    // What a run collected is counted at its end.
    if (runs.empty()) return;
    EXPECT_GT(runs[0]["coins"].asInt(), 0) << "the tapping runner collected no coin";
    EXPECT_EQ(readUserSave(tapped.saves / "udb00.dat").gold, runs[0]["coins"].asUInt());
}

TEST_F(RunHostTest, TheRunOptionsAreInTheUsageAndAStatsFileNeedsAPath) {
    const HostRun help = runHost({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--run"), std::string::npos);
    EXPECT_NE(help.output.find("--stats FILE"), std::string::npos);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--stats"}, std::vector<std::string>{"--stats", ""}}) {
        const HostRun run = runHost(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
    }
}

TEST_F(RunHostTest, AStatsFileThatCannotBeWrittenFailsTheRun) {
    const fs::path stats = dir / "missing-folder" / "out.json";
    const HostRun run = runHost({"--headless", "--frames", "3", "--stats", stats.string(), "--data-dir",
                                 (dir / "saves").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no run summary"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(stats));
}
