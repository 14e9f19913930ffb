// mapbake: turns map chunks (TMX) into the binary ".map" files the game
// reads first, with the game's own conversion, so the pack ships them and
// a normal start parses no TMX.
//
//   mapbake --search CONTENT_DIR --out PACK_DIR tiled/01_003.tmx ...
//
// Each chunk is found through CONTENT_DIR as the game finds it through its
// asset root, and written to PACK_DIR/map/<base name>.map. The game's log
// lines are shown only for a chunk that fails; the exit code is 1 then.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "map/MapFile.h"
#include "map/TiledManager.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: mapbake --search CONTENT_DIR --out PACK_DIR TMX_PATH...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string search;
    std::string out;
    std::vector<std::string> chunks;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--search" || arg == "--out") && i + 1 < argc)
            (arg == "--search" ? search : out) = argv[++i];
        else if (!arg.empty() && arg[0] != '-')
            chunks.push_back(arg);
        else
            return usage();
    }
    if (search.empty() || out.empty() || chunks.empty()) return usage();

    frost::FileSystem::instance()->setSearchPaths({search});
    std::vector<std::string> lines;
    frost::setLogSink([&lines](const std::string& line) { lines.push_back(line); });

    int failed = 0;
    for (const std::string& chunk : chunks) {
        lines.clear();
        const std::string name = MapFile::nameFor(chunk);
        const std::filesystem::path target = std::filesystem::path(out) / name;
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (!name.empty() && TiledManager::bake(chunk, target.string())) continue;
        ++failed;
        std::fprintf(stderr, "mapbake: %s was not baked\n", chunk.c_str());
        for (const std::string& line : lines) std::fprintf(stderr, "  %s\n", line.c_str());
    }
    frost::setLogSink(nullptr);
    return failed == 0 ? 0 : 1;
}
