// The same sources make the same bytes: a second run of the generator into a
// scratch folder reproduces every file it wrote into the pack.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PackReader.h"

extern char** environ;

namespace assets_test {
namespace {

#if defined(FLURRIO_ASSETGEN) && defined(FLURRIO_ASSET_FONT) && defined(FLURRIO_ASSET_FONT_LICENSE)

// Runs the program with these arguments (no shell involved); its exit status.
int run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Determinism, ARegeneratedPackIsByteForByteTheSame) {
    const fs::path scratch = fs::temp_directory_path() / ("flurrio-assetgen-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    const fs::path pack = scratch / "pack";
    ASSERT_EQ(run({FLURRIO_ASSETGEN, "--manifest", manifestPath().string(), "--out", pack.string(), "--font",
                   FLURRIO_ASSET_FONT, "--font-license", FLURRIO_ASSET_FONT_LICENSE, "--jobs", "2"}),
              0);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(pack)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), pack);
        EXPECT_TRUE(readFile(entry.path()) == readFile(packRoot() / relative)) << relative << " differs";
        ++compared;
    }
    fs::remove_all(scratch);
    EXPECT_GT(compared, 150);
}

#endif

}  // namespace
}  // namespace assets_test
