// A sprite sheet (XML property list) from outside text beside a real
// texture in a scratch asset root: its frames are added or refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "TextureCheck.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/render/SpriteFrameCache.h"

namespace {
std::string sheetPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    const std::string root = fuzzsupport::scratchRoot() + "assets/";
    // The seeds' sheets name these textures; one real picture stands for all.
    for (const char* name : {"c_thorn.png", "c_fly.png", "u_record.png", "sheet.png"})
        fuzzsupport::copyData("plist/c_thorn.png", root + "plist/" + name);
    fuzzsupport::copyData("plist/c_thorn.png", fuzzsupport::scratchRoot() + "outside.png");
    frost::FileSystem::instance()->setSearchPaths({root});
    sheetPath = root + "plist/sheet.plist";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    fuzzsupport::writeFile(sheetPath, data, size);
    frost::SpriteFrameCache::instance()->addSheet(sheetPath);
    if (fuzzsupport::textureOutside(fuzzsupport::scratchRoot() + "assets/"))
        fuzzsupport::finding("a sheet loaded a texture outside the asset root");
    frost::SpriteFrameCache::instance()->removeAll();
    frost::AutoreleasePool::current().drain();
    return 0;
}
