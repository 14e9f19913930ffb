#pragma once
// A bitmap font from an AngelCode text ".fnt" file and its page images.
//
// get() shares one font per file. Page images are named inside the .fnt,
// relative to its directory, and load through the texture cache; a page
// name that is absolute or climbs out with ".." is refused. Characters the
// font has no picture for are left out of the text. Kerning pairs of the
// file adjust the pen between their two characters.
#include <string>
#include <unordered_map>
#include <vector>

#include "frost/text/BitmapFontFile.h"
#include "frost/text/Font.h"

namespace frost {

class BitmapFont : public Font {
public:
    // The shared font of that file (found through the file system); null,
    // logged once per name, when the name is empty, the file is missing or
    // is not a text bitmap font. The cache keeps its reference.
    static BitmapFont* get(const std::string& fntFile);
    // A font from parsed contents, with pages relative to `directory` (an
    // absolute directory ending in "/"). Autoreleased. Pages that cannot be
    // loaded are logged and their characters left out.
    static BitmapFont* create(const BitmapFontFile& contents, const std::string& directory, const std::string& name);
    // Drops the cache's references.
    static void purgeCache();

    ~BitmapFont() override;

    float lineHeight() const override { return lineHeight_; }
    float ascent() const override { return base_; }
    const Glyph* glyph(char32_t character) const override;
    float kerning(char32_t left, char32_t right) const override;
    Texture* page(int index) override;
    Size pageSize(int index) const override;
    const std::string& name() const override { return name_; }

    // The size the font was drawn at (the "info" line), points.
    int nominalSize() const { return nominalSize_; }

private:
    BitmapFont() = default;
    void load(const BitmapFontFile& contents, const std::string& directory);
    static uint64_t pairKey(char32_t left, char32_t right) { return (uint64_t(left) << 32) | right; }

    std::string name_;
    float lineHeight_ = 0;
    float base_ = 0;
    int nominalSize_ = 0;
    std::vector<Texture*> pages_;  // by page id; retained, null where missing
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kernings_;
};

}  // namespace frost
