#pragma once
// Text widgets: a label wrapped as a widget (touchable, cascading, placed by
// layouts), whose size is the label's text box, current right after every
// setter.
//
// Text shows TrueType text (a font file through the file system, or a system
// font by name when the file is empty); BitmapText shows text in an AngelCode
// bitmap font (an empty or unknown font file shows nothing, logged).
#include <string>

#include "frost/base/Color.h"
#include "frost/text/Label.h"
#include "frost/ui/Widget.h"

namespace frost::ui {

// Common part: the label as an internal child, centred, and the size rule.
class TextWidget : public Widget {
public:
    bool init() override;

    void setText(const std::string& text);
    const std::string& text() const;
    // Glyph colour (white by default).
    void setTextColor(const Rgba8& color);
    // The inner label, for extra kerning, alignment and the like.
    Label* renderer() const { return label_; }

protected:
    TextWidget() = default;
    // Takes the label's size (after any change made through renderer()).
    void followLabel();
    void beforeVisitingChildren(Renderer* renderer, const AffineTransform& world) override;
    void onSizeChanged() override;

    Label* label_ = nullptr;  // internal child
};

class Text : public TextWidget {
public:
    static Text* create();
    // fontSize in points; an empty fontFile uses the default system font.
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);

    void setFontFile(const std::string& fontFile);
    const std::string& fontFile() const { return fontFile_; }
    // Points.
    void setFontSize(float size);
    float fontSize() const;
    // A fixed text box (points; zero follows the text, a width wraps lines).
    void setTextAreaSize(const Size& size);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment = TextVAlignment::TOP);

private:
    Text() = default;
    void applyFont(float size);
    std::string fontFile_;
};

class BitmapText : public TextWidget {
public:
    static BitmapText* create();
    // Shows nothing (logged) when the font file is empty or unknown.
    static BitmapText* create(const std::string& text, const std::string& fntFile);

    void setFontFile(const std::string& fntFile);
    const std::string& fontFile() const { return fontFile_; }

private:
    BitmapText() = default;
    std::string fontFile_;
};

}  // namespace frost::ui
