#pragma once
// A sprite showing a text rendered into a texture of its own (system font
// by name, points).
#include <string>

#include "frost/render/Sprite.h"
#include "frost/text/TextAlignment.h"

class KWTextSprite : public frost::Sprite {
public:
    // Null when the text cannot be rendered.
    static KWTextSprite* create(const std::string& text, const std::string& fontName, float fontSize,
                                const frost::Size& dimensions = frost::Size::ZERO,
                                frost::TextHAlignment hAlign = frost::TextHAlignment::LEFT,
                                frost::TextVAlignment vAlign = frost::TextVAlignment::TOP);

    // With the font, size, box and alignments of the last text.
    bool setText(const std::string& text);
    bool setText(const std::string& text, const std::string& fontName, float fontSize, const frost::Size& dimensions,
                 frost::TextHAlignment hAlign, frost::TextVAlignment vAlign);

    const std::string& getText() const { return text; }
    const std::string& getFontName() const { return fontName; }
    float getFontSize() const { return fontSize; }
    const frost::Size& getDimensions() const { return dimensions; }

protected:
    KWTextSprite() = default;

private:
    bool render(const std::string& value);

    std::string text;
    std::string fontName;
    float fontSize = 0;
    frost::Size dimensions;
    frost::TextHAlignment hAlign = frost::TextHAlignment::LEFT;
    frost::TextVAlignment vAlign = frost::TextVAlignment::TOP;
};
