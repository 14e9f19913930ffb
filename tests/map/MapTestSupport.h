#pragma once
// A scratch asset root and writable directory per test, so map files can
// be written and found without touching the user's data or the repository.
// The process runs from the scratch asset root, as when the game is started
// from its asset folder: binary map files written to "map/" under the
// current directory are then packaged files for the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/io/FileSystem.h"

namespace maptest {

namespace fs = std::filesystem;

class ScratchFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("flurrio_map_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(root_);
        fs::create_directories(assets());
        fs::create_directories(writable());
        frost::FileSystem* files = frost::FileSystem::instance();
        savedSearchPaths_ = files->searchPaths();
        files->setSearchPaths({assets().string()});
        files->setWritablePath(writable().string());
        savedDirectory_ = fs::current_path();
        fs::current_path(assets());
    }
    void TearDown() override {
        frost::AutoreleasePool::current().drain();
        fs::current_path(savedDirectory_);
        frost::FileSystem::instance()->setSearchPaths(savedSearchPaths_);
        fs::remove_all(root_);
    }

    fs::path assets() const { return root_ / "assets"; }
    fs::path writable() const { return root_ / "data"; }

    // Writes `bytes` at `relative` under `base`, creating folders.
    static void put(const fs::path& base, const std::string& relative, const std::string& bytes) {
        const fs::path file = base / relative;
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path root_;
    fs::path savedDirectory_;
    std::vector<std::string> savedSearchPaths_;
};

// The committed content folder, where the "tiled/" chunks live.
inline fs::path contentDirectory() {
    const char* source = std::getenv("FLURRIO_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

}  // namespace maptest
