#pragma once
// A node that shows text: in a TrueType font file, in a system font by name,
// or in an AngelCode bitmap font.
//
// The label's content size is its text box: as large as the text with zero
// dimensions, or the fixed dimensions (a zero height there means "as high as
// the wrapped text"). It is computed in every setter, so contentSize() is
// right on the line after setText(). Anchor (0.5, 0.5) by default.
//
// Drawn colour = text colour x the node's displayed colour and opacity
// (premultiplied). Glyphs of one font share atlas pages, so a label is one
// batch per page it uses, and labels of the same font and blend function
// batch together. Blend function default: (ONE, ONE_MINUS_SRC_ALPHA).
//
// A TrueType file that cannot be used falls back to the default font (see
// SystemFonts.h), logged; a bitmap label whose font file is empty or unknown
// shows nothing (logged) and has a zero size (or its fixed dimensions).
//
// Text is UTF-8; line feeds start new lines. Sizes and positions are points.
#include <string>
#include <vector>

#include "frost/base/Color.h"
#include "frost/core/Node.h"
#include "frost/core/Protocols.h"
#include "frost/render/GlRenderer.h"
#include "frost/text/TextAlignment.h"
#include "frost/text/TextLayout.h"

namespace frost {

class Font;

class Label : public Node, public BlendProtocol {
public:
    // An empty label without a font; give it one with setTtfFont,
    // setSystemFont or setFontFile.
    static Label* create();
    // Text in a TrueType font file (through the file system) at fontSize points.
    static Label* createTtf(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    // Text in an installed font by name ("Arial"); unknown names use the
    // default font.
    static Label* createSystem(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                               TextVAlignment vAlignment = TextVAlignment::TOP);
    // Text in a bitmap font (".fnt" text file).
    static Label* createBitmap(const std::string& text, const std::string& fntFile,
                               TextHAlignment hAlignment = TextHAlignment::LEFT);

    ~Label() override;
    bool init() override;

    // ---- text ----
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    // Glyph colour, white by default; its alpha scales the opacity.
    void setTextColor(const Rgba8& color) { textColor_ = color; }
    const Rgba8& textColor() const { return textColor_; }
    // Points between neighbouring characters, on top of the font's own
    // spacing and kerning (negative tightens).
    void setExtraKerning(float points);
    float extraKerning() const { return style_.extraKerning; }

    // ---- font ----
    enum class FontKind { NONE, TTF, SYSTEM, BITMAP };
    FontKind fontKind() const { return kind_; }
    // The font file or name the label was given.
    const std::string& fontFile() const { return fontFile_; }
    void setTtfFont(const std::string& fontFile, float fontSize);
    void setSystemFont(const std::string& fontName, float fontSize);
    // Switches to the bitmap font of the ".fnt" file; an empty or unknown
    // file shows nothing (logged).
    void setFontFile(const std::string& fntFile);
    // Points. TrueType and system labels render again at the new size;
    // bitmap fonts come in the size they were drawn at, so a bitmap label
    // keeps it (logged once).
    float fontSize() const { return fontSize_; }
    void setFontSize(float points);
    // The font in use (shared with other labels), or null.
    Font* font() const { return font_; }

    // ---- box ----
    // Zero: the box follows the text. A width wraps longer lines.
    void setDimensions(const Size& dimensions);
    const Size& dimensions() const { return style_.dimensions; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment hAlignment() const { return style_.hAlignment; }
    TextVAlignment vAlignment() const { return style_.vAlignment; }
    int lineCount() const { return layout_.lineCount(); }
    // Where every glyph with a picture is, in the label's own coordinates.
    const TextLayout& layout() const { return layout_; }

    // ---- drawing ----
    void setBlendFunc(const BlendFunc& blendFunc) override { blend_ = blendFunc; }
    BlendFunc blendFunc() const override { return blend_; }
    void draw(Renderer* renderer, const AffineTransform& world) override;

protected:
    Label() = default;

private:
    struct PageRun {
        int page = 0;
        std::size_t first = 0, count = 0;
    };
    void useFont(Font* font);
    void loadTtf(const std::string& path, const std::string& asked);
    void relayout();
    void buildQuads();
    Rgba8 vertexColor() const;

    std::string text_;
    std::u32string characters_;
    Rgba8 textColor_{255, 255, 255, 255};
    FontKind kind_ = FontKind::NONE;
    std::string fontFile_;
    float fontSize_ = 0;
    Font* font_ = nullptr;  // retained
    TextStyle style_;
    TextLayout layout_;
    std::vector<SpriteQuad> localQuads_;  // sorted by page
    std::vector<PageRun> runs_;
    std::vector<SpriteQuad> worldQuads_;  // reused while drawing
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace frost
