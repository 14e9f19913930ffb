#pragma once
// Reading the game's save files straight from their bytes (big-endian,
// fixed widths), as an outside reader would, and finding the asset pack the
// host was built with.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "HostProcess.h"

namespace e2e {

inline std::filesystem::path assetPack() { return hostPath().parent_path().parent_path().parent_path() / "assets"; }

inline std::vector<unsigned char> fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads one value after the other; a read past the end gives 0 and clears `ok`.
struct ByteReader {
    std::vector<unsigned char> bytes;
    std::size_t at = 0;
    bool ok = true;
    uint32_t u32() {
        if (at + 4 > bytes.size()) {
            ok = false;
            return 0;
        }
        const uint32_t v = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                           (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
        at += 4;
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    bool flag() {
        if (at >= bytes.size()) {
            ok = false;
            return false;
        }
        return bytes[at++] != 0;
    }
};

inline ByteReader readerOf(const std::filesystem::path& file) { return {fileBytes(file)}; }

}  // namespace e2e
