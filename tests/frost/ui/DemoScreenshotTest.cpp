// The Frost demo run headless: every element it lists shows on the
// screenshot (pixels other than the background inside the element's box).
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frost/render/Image.h"
#include "frost/ui/UiFixture.h"

// Runs the demo program as a child process, which writes a screenshot and a text list of element
// boxes, then reads both back and measures how much of each box differs from the background
// colour. checkDemo drives that whole path; the two tests differ in the asset arguments they pass
// and in the tag that names the output files. The demo shares no memory with the test, so its exit
// status and the two files are the results judged. The tests skip when the build directory, the
// executable or the asset pack is absent.
extern char** environ;

namespace frost::ui::test {
namespace {

namespace fs = std::filesystem;

// The demo's background (0.08, 0.10, 0.16).
constexpr Rgba8 BACKGROUND{20, 26, 41, 255};

struct Box {
    std::string name;
    float x, y, width, height;
};

// An unset variable and a missing executable both give an empty string, which checkDemo turns into
// a skip instead of a failure.
std::string demoExecutable() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    if (!build) return "";
    const fs::path exe = fs::path(build) / "tools" / "frostdemo" / "frost_demo";
    return fs::exists(exe) ? exe.string() : "";
}

// Runs the program without a shell; returns its exit status (-1 when it
// could not be started).
int run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The pointers borrow the strings' own buffers, so `arguments` has to stay alive and unchanged
    // until the spawn call returns.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be a usable path, and the list
    // must not be empty.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child killed by a signal has no exit code; it reports -1, so a crash cannot pass for
    // status 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<Box> readBoxes(const std::string& path) {
    std::vector<Box> boxes;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Box box;
        // Names contain spaces ("ttf label"), so the name ends at the tab; the four numbers after
        // it are split on any whitespace.
        std::getline(fields, box.name, '\t');
        fields >> box.x >> box.y >> box.width >> box.height;
        // A line with fewer than four readable numbers leaves the stream failed and is dropped,
        // which later shows up as a missing name.
        if (fields) boxes.push_back(box);
    }
    return boxes;
}

bool isBackground(const unsigned char* p) {
    // Each channel may be off by 8, so red 12 to 28 still counts as background; alpha is not
    // compared.
    return std::abs(p[0] - BACKGROUND.r) <= 8 && std::abs(p[1] - BACKGROUND.g) <= 8 &&
           std::abs(p[2] - BACKGROUND.b) <= 8;
}

// Share of the box's pixels that are not background (the picture is 768 x 480
// pixels for 768 x 480 points; rows run from the top).
double coveredShare(const Image& shot, const Box& box) {
    long covered = 0, total = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            // Box y counts up from the bottom while image rows count down from the top: in a
            // picture 480 high, y 0 is row 479.
            const int row = shot.height() - 1 - y;
            // Pixels off the picture are left out of the total too, so a box partly outside is
            // judged by its visible part.
            if (x < 0 || row < 0 || x >= shot.width() || row >= shot.height()) continue;
            ++total;
            if (!isBackground(&shot.pixels()[static_cast<size_t>((row * shot.width() + x) * 4)])) ++covered;
        }
    }
    // A box with no pixel on the picture gives 0 instead of dividing by zero, and so fails the
    // 0.05 check.
    return total ? static_cast<double>(covered) / static_cast<double>(total) : 0;
}

void checkDemo(const std::vector<std::string>& extraArguments, const std::string& tag) {
    const std::string exe = demoExecutable();
    if (exe.empty()) GTEST_SKIP() << "frost_demo is not built in FLURRIO_BUILD_DIR";
    const std::string shotPath = scratchDir() + "demo_" + tag + ".png";
    const std::string boxesPath = scratchDir() + "demo_" + tag + ".txt";
    // A screenshot left by an earlier run would otherwise load even if this run wrote none.
    fs::remove(shotPath);
    std::vector<std::string> arguments = {exe, "--headless", "--frames", "30", "--screenshot", shotPath,
                                          "--boxes", boxesPath};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    ASSERT_EQ(run(arguments), 0);

    Image shot;
    ASSERT_TRUE(shot.initWithFile(shotPath));
    EXPECT_EQ(shot.width(), 768);
    EXPECT_EQ(shot.height(), 480);
    const std::vector<Box> boxes = readBoxes(boxesPath);
    std::set<std::string> names;
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        names.insert(box.name);
        EXPECT_GT(box.width * box.height, 400);
        // More than a twentieth must differ: a 100 x 40 box needs over 200 of its 4000 pixels.
        EXPECT_GT(coveredShare(shot, box), 0.05);
    }
    const std::set<std::string> expected = {"sheet sprites", "animated sprite", "ttf label",
                                            "bitmap label",  "nine-slice panel", "button",
                                            "loading bar",   "list view",        "clipped area"};
    EXPECT_EQ(names, expected);
    // The clip keeps the area's corners free: the hexagon does not reach them.
    for (const Box& box : boxes) {
        if (box.name != "clipped area") continue;
        // Samples 12 x 12 pixels at the box's lower-left corner; a single pixel beyond the
        // tolerance fails it.
        EXPECT_EQ(coveredShare(shot, {"corner", box.x, box.y, 12, 12}), 0);
    }
}

TEST(DemoScreenshotTest, EveryElementShowsWithTheDemosOwnAssets) { checkDemo({"--own-assets"}, "own"); }

TEST(DemoScreenshotTest, EveryElementShowsWithTheAssetPack) {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    const fs::path pack = build ? fs::path(build) / "assets" : fs::path();
    if (!build || !fs::exists(pack / "plist" / "o_item.plist")) GTEST_SKIP() << "no asset pack in FLURRIO_BUILD_DIR";
    checkDemo({"--assets", pack.string()}, "pack");
}

}  // namespace
}  // namespace frost::ui::test
