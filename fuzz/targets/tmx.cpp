// The TMX reader over outside XML, with an external tile set in a scratch
// asset root, followed by the conversion a loaded chunk goes through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "frost/io/FileSystem.h"
#include "map/TiledManager.h"
#include "map/TiledMapInfo.h"

namespace {
std::string tiledDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    const std::string root = fuzzsupport::scratchRoot() + "assets/";
    tiledDir = root + "tiled";
    fuzzsupport::copyData("tiled/guide.tsx", tiledDir + "/guide.tsx");
    fuzzsupport::copyData("tiled/guide.png", tiledDir + "/guide.png");
    // Something outside the asset root for sources that try to climb out.
    fuzzsupport::copyData("tiled/guide.tsx", fuzzsupport::scratchRoot() + "outside.tsx");
    frost::FileSystem::instance()->setSearchPaths({root});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    const std::string xml(reinterpret_cast<const char*>(data), size);
    auto* tmx = new TiledMapInfo();
    if (tmx->initWithXML(xml, tiledDir)) {
        const auto chunk = TiledManager::convert(*tmx);
        if (chunk && static_cast<int>(chunk->lines.size()) != chunk->width)
            fuzzsupport::finding("a converted chunk's columns do not match its width");
    }
    tmx->release();
    return 0;
}
