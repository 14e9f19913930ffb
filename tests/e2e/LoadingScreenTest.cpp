// The desktop host from a cold start through the loading screen: the bar
// grows while the loader works, all 125 tasks finish, and the request for
// the lobby follows once. The logo takes the first 1.6 s (96 frames), then
// one task runs per frame, so the last task ends near frame 221.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frost/render/Image.h"

#include "HostProcess.h"

namespace fs = std::filesystem;

namespace {

// Standard output and error of the host run with the given arguments
// (temporary paths of the test's own, without quotes in them).
std::string runHost(const std::vector<std::string>& arguments, int* exitCode) {
    const e2e::HostRun run = e2e::runHost(arguments);
    *exitCode = run.exitCode;
    return run.output;
}

size_t countOf(const std::string& text, const std::string& fragment) {
    size_t found = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++found;
    return found;
}

// RGBA pixels of a PNG file (through the engine's decoder), or empty.
struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgba;
    // Brightness (sum of R, G and B) at a point, y counted from the top.
    int brightness(unsigned x, unsigned y) const {
        const unsigned char* pixel = &rgba[(y * width + x) * 4];
        return pixel[0] + pixel[1] + pixel[2];
    }
};

Picture readPicture(const fs::path& file) {
    Picture picture;
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    frost::Image image;
    if (bytes.empty() || !image.decode(bytes.data(), bytes.size())) return picture;
    picture.width = static_cast<unsigned>(image.width());
    picture.height = static_cast<unsigned>(image.height());
    picture.rgba = image.pixels();
    return picture;
}

// How many columns of the bar's row differ between the two pictures.
int changedColumns(const Picture& a, const Picture& b, unsigned row) {
    int changed = 0;
    for (unsigned x = 0; x < a.width; ++x)
        if (std::abs(a.brightness(x, row) - b.brightness(x, row)) > 30) ++changed;
    return changed;
}

}  // namespace

TEST(LoadingScreenTest, AColdStartLoadsEveryTaskWithAGrowingBarAndAsksForTheLobbyOnce) {
    if (!fs::exists(e2e::hostPath())) GTEST_SKIP() << "the host is not built at " << e2e::hostPath();
    const fs::path dir = fs::temp_directory_path() / ("flurrio_loading_test_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path early = dir / "a.png";
    const fs::path late = dir / "b.png";

    int exitCode = -1;
    const std::string output =
        runHost({"--headless", "--frames", "260", "--data-dir", (dir / "saves").string(), "--screenshot",
                 "130:" + early.string(), "--screenshot", "190:" + late.string()},
                &exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_EQ(countOf(output, "@@ End resourceName"), 125u) << output;
    EXPECT_NE(output.find("@@ End resourceName : tiled/fever_004.tmx, progress : 100.000000"), std::string::npos);
    EXPECT_EQ(countOf(output, "[onResourceLoadingDone_44:Loading] @@ done"), 1u) << output;

    const Picture a = readPicture(early);
    const Picture b = readPicture(late);
    ASSERT_EQ(a.width, 768u);
    ASSERT_EQ(b.width, 768u);
    ASSERT_EQ(a.height, b.height);
    // The bar lies 26 points above the bottom: between the two frames its
    // row changes as the inner bar grows.
    EXPECT_GT(changedColumns(a, b, a.height - 34), 20);
    fs::remove_all(dir);
}
