// The text bitmap-font parser and the font built from it over real pages,
// then the lookups a label makes for every character it could show.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "TextureCheck.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/render/TextureCache.h"
#include "frost/text/BitmapFont.h"
#include "frost/text/BitmapFontFile.h"

namespace {
// Parses the input as a font description, builds a font over the pages copied at start-up, and
// asks it for each listed glyph and kerning pair. The directory set by the initializer is where
// the font looks for its pages. Input the parser refuses ends the run early.
std::string fontDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    fontDir = fuzzsupport::scratchRoot() + "assets/number/";
    fuzzsupport::copyData("number/f_18x18_a.png", fontDir + "f_18x18_a.png");
    fuzzsupport::copyData("number/f_20x18_a.png", fontDir + "f_20x18_a.png");
    // A page named "../../outside.png" leads from assets/number/ to this real picture, so an
    // escape would find something to load.
    fuzzsupport::copyData("number/f_18x18_a.png", fuzzsupport::scratchRoot() + "outside.png");
    frost::FileSystem::instance()->setSearchPaths({fuzzsupport::scratchRoot() + "assets/"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    frost::BitmapFontFile contents;
    std::string error;
    if (!frost::BitmapFontFile::parse(std::string(reinterpret_cast<const char*>(data), size), contents, &error))
        return 0;
    {
        frost::BitmapFont* font = frost::BitmapFont::create(contents, fontDir, "fuzz");
        // This reference keeps the font alive through the drain below, until the release at the
        // end.
        font->retain();
        frost::AutoreleasePool::current().drain();
        for (const auto& c : contents.chars) {
            if (const frost::Glyph* glyph = font->glyph(c.id)) {
                const frost::Size page = font->pageSize(glyph->page);
                // Touching the edge is allowed: a right edge of 18 passes on a page 18 wide.
                if (glyph->texRect.maxX() > page.width || glyph->texRect.maxY() > page.height)
                    fuzzsupport::finding("a glyph lies outside its page");
            }
        }
        for (const auto& k : contents.kernings) (void)font->kerning(k.first, k.second);
        // Only live textures are examined, so this runs while the font is still held.
        if (fuzzsupport::textureOutside(fuzzsupport::scratchRoot() + "assets/"))
            fuzzsupport::finding("a font loaded a page outside the asset root");
        font->release();
    }
    return 0;
}
