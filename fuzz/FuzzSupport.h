#pragma once
// Shared pieces of the fuzz targets: a quiet log, a scratch asset root made
// once per process, and a check that stops the run with a message (a broken
// round trip is a finding like a crash).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"

namespace fuzzsupport {

// Log lines cost more than most inputs; FLURRIO_FUZZ_LOG=1 shows them.
inline void quietLog() {
    if (!std::getenv("FLURRIO_FUZZ_LOG")) frost::setLogSink([](const std::string&) {});
}

// Where the committed fuzz data (real textures, tile sets) lies: beside the
// corpora in the source tree, unless FLURRIO_FUZZ_DATA names another place.
inline std::string dataDir() {
    if (const char* dir = std::getenv("FLURRIO_FUZZ_DATA")) return std::string(dir) + "/";
    return std::string(FLURRIO_FUZZ_DATA_DIR) + "/";
}

// A fresh directory of this process (in memory where possible), removed at exit.
inline const std::string& scratchRoot() {
    static const std::string root = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "flurrio-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        static const std::string removeAtExit = pattern;
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(removeAtExit, error);
        });
        return pattern + "/";
    }();
    return root;
}

inline void writeFile(const std::string& path, const void* bytes, std::size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

inline void copyData(const std::string& name, const std::string& to) {
    std::filesystem::create_directories(std::filesystem::path(to).parent_path());
    std::filesystem::copy_file(dataDir() + name, to, std::filesystem::copy_options::overwrite_existing);
}

// A finding that is not a crash: say what broke and stop like one.
[[noreturn]] inline void finding(const char* what) {
    std::fprintf(stderr, "FUZZ FINDING: %s\n", what);
    std::abort();
}

}  // namespace fuzzsupport
