#pragma once
// Placing the glyphs of a text: lines, wrapping and alignment.
//
// Line feeds start new lines ("\r" is ignored). With a box width, lines
// longer than it wrap at the last space before the overflow (the spaces at
// the break are dropped) or next to a CJK ideograph, and a word wider than
// the box is broken where it overflows. Lines are aligned horizontally inside
// the box width, or inside the widest line when there is none. The block of
// lines sits at the top, centre or bottom of the box height; without a box
// height the box is as high as the lines. Characters the font lacks are left
// out. Extra kerning goes between every two neighbouring characters.
//
// Coordinates are points in the box, origin at its lower-left corner, y up.
// Pen positions and line origins are whole points, so glyph pictures land on
// whole pixels at content scale 1.
#include <string_view>
#include <vector>

#include "frost/base/Geometry.h"
#include "frost/text/TextAlignment.h"

namespace frost {

class Font;

struct TextStyle {
    // Zero width: no wrapping, as wide as the widest line. Zero height: as
    // high as the lines.
    Size dimensions = Size::ZERO;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    // Points added between neighbouring characters (negative tightens).
    float extraKerning = 0;
};

struct PlacedGlyph {
    char32_t character = 0;
    int page = 0;
    Rect texRect;  // pixels in the page, from its top-left corner
    Rect box;      // where the picture goes, in the box
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // only glyphs with a picture, in text order
    Size size;                        // the box
    std::vector<float> lineWidths;    // one per line, points
    int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

// Prepares the font for the text's characters, then lays it out.
TextLayout layoutText(Font& font, std::u32string_view text, const TextStyle& style);

}  // namespace frost
