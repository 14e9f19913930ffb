#pragma once
// A TrueType (or OpenType) font at one size, through FreeType.
//
// One TtfFont per font file and size is shared by every label that uses it
// (get() hands out the cached one), and so is its glyph atlas: glyphs are
// rasterised the first time a text needs them and stay in the atlas pages.
// Kerning comes from the font's kerning table. Sizes are points
// (= pixels at content scale 1).
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "frost/base/Data.h"
#include "frost/text/Font.h"
#include "frost/text/GlyphAtlas.h"

struct FT_FaceRec_;

namespace frost {

class TtfFont : public Font {
public:
    // The shared font of that file (found through the file system) at that
    // size; null, logged once per file, when the file is missing or is not a
    // font FreeType can read. The cache keeps its reference; retain the font
    // to keep it.
    static TtfFont* get(const std::string& fontFile, float fontSize);
    // Drops the cache's references.
    static void purgeCache();
    // Sizes outside this range are clamped (a face needs at least a pixel,
    // and a glyph must fit an atlas page).
    static constexpr float MIN_SIZE = 1;
    static constexpr float MAX_SIZE = 512;

    ~TtfFont() override;

    float fontSize() const { return size_; }
    // The full path of the font file.
    const std::string& path() const { return path_; }

    float lineHeight() const override { return lineHeight_; }
    float ascent() const override { return ascent_; }
    void prepare(std::u32string_view text) override;
    const Glyph* glyph(char32_t character) const override;
    float kerning(char32_t left, char32_t right) const override;
    Texture* page(int index) override { return atlas_.texture(index); }
    Size pageSize(int) const override { return {float(atlas_.side()), float(atlas_.side())}; }
    const std::string& name() const override { return name_; }

    // The coverage (0-255) of an atlas pixel, for drawing text on the CPU.
    unsigned char coverageAt(int page, int x, int y) const;

private:
    TtfFont(std::shared_ptr<const Data> bytes, std::string path, float size);
    bool open();
    void rasterise(char32_t character);
    unsigned glyphIndex(char32_t character) const;

    std::shared_ptr<const Data> bytes_;  // FreeType reads the face from this memory
    std::string path_;
    std::string name_;
    float size_;
    FT_FaceRec_* face_ = nullptr;
    float lineHeight_ = 0;
    float ascent_ = 0;
    GlyphAtlas atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_set<char32_t> missing_;  // characters the face lacks
};

}  // namespace frost
