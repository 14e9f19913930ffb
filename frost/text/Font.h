#pragma once
// What a label lays text out with and draws from: glyph metrics, kerning
// and the texture pages the glyph pictures live in. TrueType fonts
// (TtfFont, rasterised on demand by FreeType) and bitmap fonts (BitmapFont,
// AngelCode text files) both provide it.
//
// Units are points (= pixels at content scale 1), y up from the baseline.
#include <string>
#include <string_view>

#include "frost/base/Geometry.h"
#include "frost/base/Object.h"

namespace frost {

class Texture;

struct Glyph {
    // How far the pen moves on after this glyph, in points.
    float advance = 0;
    // The picture's box relative to the pen on the baseline (origin = its
    // lower-left corner, y up). Empty for blanks such as the space.
    Rect ink;
    // The texture page holding the picture, and where in it (pixels from
    // the page's top-left corner, upright).
    int page = 0;
    Rect texRect;
};

class Font : public Object {
public:
    // Distance between the baselines of two lines, in points.
    virtual float lineHeight() const = 0;
    // From the top of a line to its baseline, in points.
    virtual float ascent() const = 0;
    // Makes the glyphs of these characters ready before they are looked up
    // (a TrueType font rasterises the new ones into its atlas here).
    virtual void prepare(std::u32string_view) {}
    // The glyph of a character, or null when the font has none for it.
    virtual const Glyph* glyph(char32_t character) const = 0;
    // Extra pen movement between two neighbouring characters, in points
    // (negative moves them closer).
    virtual float kerning(char32_t left, char32_t right) const = 0;
    // The texture of a page, with every glyph prepared so far on it; null
    // when the page could not be had.
    virtual Texture* page(int index) = 0;
    // A page's size in pixels, for texture coordinates.
    virtual Size pageSize(int index) const = 0;
    // Which font this is, for log lines.
    virtual const std::string& name() const = 0;
};

// Drops the shared TrueType and bitmap fonts (tests, memory warnings). Labels
// still holding a font keep it alive; later requests load it again.
void purgeFontCaches();

namespace text_detail {
// True the first time a key is seen in this process: for log lines that
// would otherwise repeat with every label.
bool firstTime(const std::string& key);
}  // namespace text_detail

}  // namespace frost
