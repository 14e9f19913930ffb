// The host's --fit option as a player types it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostProcess.h"

namespace fs = std::filesystem;

namespace {

// Goes through the real command line, so parsing, drawing and exit codes are tested together.
// Frame 3 is the last of the 3 drawn, the latest one a screenshot can ask for.
TEST(HostFit, LetterboxIsAcceptedAndAnUnknownFitRefused) {
    const fs::path dir = fs::temp_directory_path() / ("flurrio-fit-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left, so the run starts with no
    // saves and no old picture.
    fs::remove_all(dir);
    const std::string shot = (dir / "letterbox.png").string();
    const e2e::HostRun run = e2e::runHost({"--headless", "--fit", "letterbox", "--frames", "3", "--data-dir",
                                           (dir / "data").string(), "--screenshot", "3:" + shot});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("screenshot written to " + shot), std::string::npos) << run.output;

    const e2e::HostRun refused = e2e::runHost({"--headless", "--fit", "wide", "--data-dir", (dir / "data").string()});
    // Code 2 marks a refused command line, apart from 1 for a run that started and failed.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("bad value for --fit: wide"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("--fit exact|letterbox"), std::string::npos) << "the usage follows";
    fs::remove_all(dir);
}

}  // namespace
