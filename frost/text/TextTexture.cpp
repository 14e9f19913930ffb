/*
 * Draws text into a picture in main memory and hands that picture to a texture. A font is looked
 * up first, the decoded text is laid out with it, and each placed glyph is copied out of the
 * font's atlas into one RGBA buffer. Layout boxes measure y upward while the buffer stores its top
 * row first, so the copy flips the vertical axis.
 */
#include "frost/text/TextTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frost/base/Log.h"
#include "frost/render/Texture.h"
#include "frost/text/SystemFonts.h"
#include "frost/text/TextLayout.h"
#include "frost/text/TtfFont.h"
#include "frost/text/Utf8.h"

namespace frost {

namespace {

// Tries the named font, then the default when the name has no path or its file gives no font. The
// second try is skipped if both paths are the same, as it would fail again. The caller gets a
// borrowed pointer.
TtfFont* fontNamed(const std::string& fontName, float fontSize) {
    TtfFont* font = nullptr;
    const std::string path = systemFontPath(fontName);
    if (!path.empty()) font = TtfFont::get(path, fontSize);
    if (!font) {
        const std::string fallback = defaultFontPath();
        if (!fallback.empty() && fallback != path) font = TtfFont::get(fallback, fontSize);
    }
    return font;
}

// Copies the glyph's coverage from the font's atlas into the picture (rows
// from the top), keeping the stronger value where glyphs touch.
void drawGlyph(const TtfFont& font, const PlacedGlyph& glyph, int width, int height, std::vector<unsigned char>& rgba) {
    const int left = static_cast<int>(std::lround(glyph.box.minX()));
    // maxY is the glyph's upper edge counted from the bottom: in a picture 40 high, a maxY of 36
    // gives top row 4.
    const int top = height - static_cast<int>(std::lround(glyph.box.maxY()));
    const int srcX = static_cast<int>(glyph.texRect.minX()), srcY = static_cast<int>(glyph.texRect.minY());
    const int w = static_cast<int>(glyph.texRect.size.width), h = static_cast<int>(glyph.texRect.size.height);
    for (int row = 0; row < h; ++row) {
        const int y = top + row;
        // Rounding or a tight box can put part of a glyph outside the picture; those pixels are
        // skipped, since their index would miss the buffer or land in a neighbouring row.
        if (y < 0 || y >= height) continue;
        for (int column = 0; column < w; ++column) {
            const int x = left + column;
            if (x < 0 || x >= width) continue;
            const unsigned char c = font.coverageAt(glyph.page, srcX + column, srcY + row);
            unsigned char* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The four channels are equal, so alpha alone tells what is there: 90 drawn over 200
            // leaves 200.
            const unsigned char value = std::max(pixel[3], c);
            std::fill(pixel, pixel + 4, value);  // white, premultiplied
        }
    }
}

}  // namespace

bool initTextureFromText(Texture* texture, const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!texture) {
        log("initTextureFromText: no texture");
        return false;
    }
    TtfFont* font = fontNamed(fontName, fontSize);
    if (!font) {
        log("initTextureFromText: no font for \"%s\"; texture unchanged", fontName.c_str());
        return false;
    }
    // Holds the font through layout and drawing, which both use it and its atlas.
    RetainGuard<TtfFont> keep(font);
    TextStyle style;
    style.dimensions = dimensions;
    style.hAlignment = hAlignment;
    style.vAlignment = vAlignment;
    const TextLayout layout = layoutText(*font, decodeUtf8(text), style);
    // Rounded up so a fraction of a pixel is not cut off: 41.2 becomes 42, and 0 becomes 1.
    const int width = std::max(1, static_cast<int>(std::ceil(layout.size.width)));
    const int height = std::max(1, static_cast<int>(std::ceil(layout.size.height)));
    // The cast comes first so that the whole product is computed in size_t, not int. Zero bytes
    // are transparent.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (const PlacedGlyph& glyph : layout.glyphs) drawGlyph(*font, glyph, width, height, rgba);
    return texture->initWithRgba(rgba.data(), width, height);
}

// The render room's Texture declares this member; it lives here because the
// text room is the one that links FreeType.
bool Texture::initFromText(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return initTextureFromText(this, text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

}  // namespace frost
