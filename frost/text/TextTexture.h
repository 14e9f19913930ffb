#pragma once
// Text drawn into a texture of its own, for sprites that show text.
//
// The text is laid out as a label would lay it out (line feeds, wrapping in
// a box width, alignments; see TextLayout.h) in the system font of that
// name, falling back to the default font (SystemFonts.h), and drawn white
// with premultiplied alpha so a sprite's colour tints it. Zero dimensions
// size the texture to the text; text that shows nothing in a zero box gives
// a 1 x 1 transparent texture (GL has no empty textures). Sizes are points.
//
// Texture::initFromText (declared with the render room's Texture) forwards
// here; a program calling it links frost_text.
#include <string>

#include "frost/base/Geometry.h"
#include "frost/text/TextAlignment.h"

namespace frost {

class Texture;

// False (logged) without a texture or when no font at all can be had; the
// texture is then left as it was.
bool initTextureFromText(Texture* texture, const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                         TextVAlignment vAlignment = TextVAlignment::TOP);

}  // namespace frost
