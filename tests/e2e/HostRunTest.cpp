// The built desktop host, run as the player or a bot would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostProcess.h"

namespace fs = std::filesystem;

namespace {

using e2e::HostRun;
using e2e::hostPath;
using e2e::runHost;

// Width and height from a PNG's header, or {0, 0} when it is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // 4 each of width and height. A shorter file leaves the stream failed, which the check below
    // turns into {0, 0}.
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || !std::equal(std::begin(SIGNATURE), std::end(SIGNATURE), head.begin())) return {0, 0};
    // PNG stores its numbers with the high byte first: 768 is the bytes 0, 0, 3, 0, and 3 << 8
    // gives 768. Each byte is widened to uint32_t before the shift, as a plain int could overflow
    // when the top byte moves up 24 bits.
    auto be32 = [&](int at) {
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
               head[at + 3];
    };
    return {be32(16), be32(20)};
}

class HostRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from SetUp here, which leaves dir empty. TearDown still runs after a
        // skip, hence its check before removing anything.
        if (!fs::exists(hostPath())) GTEST_SKIP() << "the host is not built at " << hostPath();
        // The test's name is part of the folder as well as the process id, so tests never share
        // saves or screenshots.
        dir = fs::temp_directory_path() / ("flurrio_host_test_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_F(HostRunTest, AHeadlessRunBootsIntoTheLoadingSceneAndWritesAScreenshot) {
    const fs::path shot = dir / "frame120.png";
    const fs::path saves = dir / "saves";
    const HostRun run = runHost({"--headless", "--frames", "120", "--data-dir", saves.string(), "--screenshot",
                                 "120:" + shot.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("LoadingScene : onEnter"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("saves go to " + saves.string() + "/"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screenshot written to " + shot.string()), std::string::npos) << run.output;
    // SetUp makes only the folder above, so the host must have created this one itself.
    EXPECT_TRUE(fs::is_directory(saves));
    // Read from the file's own header, so a message about a written screenshot isn't enough: there
    // must be a PNG of 768 by 480.
    EXPECT_EQ(pngSize(shot), (std::pair<uint32_t, uint32_t>{768, 480}));
}

TEST_F(HostRunTest, ScriptedTouchesAndBackKeysAreTakenWithoutHarm) {
    // The last touch has the same position as the one before and lifts it at frame 14. The back
    // key comes at frame 20, which leaves frames for its effects to play out before the run ends
    // at 40.
    const HostRun run = runHost({"--headless", "--frames", "40", "--data-dir", (dir / "saves").string(), "--touch",
                                 "10:384,240", "--touch", "12:400,250", "--touch", "14:400,250:up", "--key",
                                 "20:back", "--log-level", "warning"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(HostRunTest, AScreenshotOfAFrameNeverDrawnFailsTheRun) {
    const fs::path shot = dir / "late.png";
    const HostRun run = runHost({"--headless", "--frames", "5", "--data-dir", (dir / "saves").string(),
                                 "--screenshot", "9:" + shot.string()});
    // The run ends after 5 frames, so frame 9 can't come. That is exit code 1, not the 2 of a bad
    // option: the arguments are well formed and only the outcome fails.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("frame 9 was never drawn"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(HostRunTest, BadOptionsAreRefusedWithTheUsage) {
    // Covers a number out of range, text for a number, a missing path, a missing coordinate, an
    // unknown touch phase, key and log level, an unknown option, and an option without its value.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "0"},          {"--frames", "many"},       {"--screenshot", "12"},
        {"--touch", "5:1"},         {"--touch", "5:1,2:down"},  {"--key", "3:home"},
        {"--log-level", "loud"},    {"--frobnicate"},           {"--frames"},
    };
    // No case passes --headless or a data folder, so the host has to refuse before it opens a
    // window or touches saves.
    for (const auto& arguments : cases) {
        const HostRun run = runHost(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[0] << "\n" << run.output;
        EXPECT_NE(run.output.find("Usage: flurrio"), std::string::npos) << run.output;
    }
    // Asking for the usage is no error, so the same kind of text comes with exit code 0 here.
    const HostRun help = runHost({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--screenshot FRAME:PATH"), std::string::npos);
}
