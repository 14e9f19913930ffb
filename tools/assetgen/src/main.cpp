// assetgen: writes the game's binary asset pack (sprite sheets, plain images,
// bitmap fonts, the TTF, sound effects, the music as WAV for the encoder) and
// review contact sheets. Run by the build; see tools/assetgen/CMakeLists.txt.
#include <cstdio>
#include <cstring>
#include <string>

#include "PackBuilder.h"

namespace {

void printUsage() {
    std::fprintf(stderr,
                 "usage: assetgen --manifest FILE --out DIR --font TTF [--font-license FILE]\n"
                 "                [--contact DIR] [--music-wav FILE] [--jobs N]\n");
}

}  // namespace

int main(int argc, char** argv) {
    assetgen::PackOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--manifest" && hasValue) {
            options.manifestPath = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.packRoot = argv[++i];
        } else if (arg == "--contact" && hasValue) {
            options.contactDir = argv[++i];
        } else if (arg == "--font" && hasValue) {
            options.fontPath = argv[++i];
        } else if (arg == "--font-license" && hasValue) {
            options.fontLicensePath = argv[++i];
        } else if (arg == "--music-wav" && hasValue) {
            options.musicWavPath = argv[++i];
        } else if (arg == "--jobs" && hasValue) {
            options.jobs = std::atoi(argv[++i]);
        } else {
            printUsage();
            return 2;
        }
    }
    if (options.manifestPath.empty() || options.packRoot.empty() || options.fontPath.empty()) {
        printUsage();
        return 2;
    }
    return assetgen::buildPack(options) ? 0 : 1;
}
