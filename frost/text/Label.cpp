/*
 * Turns a string, a font and a style into textured quads for the renderer. Setters that change the
 * layout store their value and run relayout(), which decodes the text, places the glyphs, rebuilds
 * the local quads and sets the content size. draw() then only transforms and colours those quads.
 * Colour, opacity and blend function are read at draw time, so changing them needs no new layout.
 */
#include "frost/text/Label.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "frost/base/Log.h"
#include "frost/render/ProgramCache.h"
#include "frost/render/ProgramState.h"
#include "frost/render/Sprite.h"
#include "frost/text/BitmapFont.h"
#include "frost/text/SystemFonts.h"
#include "frost/text/TtfFont.h"
#include "frost/text/Utf8.h"

namespace frost {

namespace {

// Multiplies two fractions where 255 stands for one; the 127 rounds to nearest. 128 by 128 gives
// (16384 + 127) / 255 = 64, and a factor of 255 leaves the value as it is.
uint8_t scaled(uint8_t value, uint8_t factor) { return static_cast<uint8_t>((value * factor + 127) / 255); }

// Shared end of the create functions: setup runs only once init() has succeeded, and a failed
// init() gives null. The result is autoreleased, so a caller that wants to keep it must retain it.
template <typename Setup>
Label* made(Label* label, Setup setup) {
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    setup(label);
    return autoreleased(label);
}

}  // namespace

Label* Label::create() {
    return made(new Label(), [](Label*) {});
}

Label* Label::createTtf(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The fields are written directly rather than through their setters, so the text is laid out
    // once, by the font call. That call has to stay last, or the layout would miss the values set
    // after it.
    return made(new Label(), [&](Label* label) {
        label->text_ = text;
        label->style_.dimensions = dimensions;
        label->style_.hAlignment = hAlignment;
        label->style_.vAlignment = vAlignment;
        label->setTtfFont(fontFile, fontSize);
    });
}

Label* Label::createSystem(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return made(new Label(), [&](Label* label) {
        label->text_ = text;
        label->style_.dimensions = dimensions;
        label->style_.hAlignment = hAlignment;
        label->style_.vAlignment = vAlignment;
        label->setSystemFont(fontName, fontSize);
    });
}

Label* Label::createBitmap(const std::string& text, const std::string& fntFile, TextHAlignment hAlignment) {
    return made(new Label(), [&](Label* label) {
        label->text_ = text;
        label->style_.hAlignment = hAlignment;
        label->setFontFile(fntFile);
    });
}

Label::~Label() {
    if (font_) font_->release();
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchor({0.5f, 0.5f});
    if (!programStateObject()) setProgramOf(this, standardSpriteProgram());
    return true;
}

// ---- text ----

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setExtraKerning(float points) {
    if (points == style_.extraKerning) return;
    style_.extraKerning = points;
    relayout();
}

// ---- font ----

void Label::useFont(Font* font) {
    // Retaining comes first because both may be the same font: releasing first could destroy it if
    // the label held the last reference.
    if (font) font->retain();
    if (font_) font_->release();
    font_ = font;
}

// `path` is the file to open; `asked` is the name the caller gave, used for the log. Both lookups
// read fontSize_, so it must be set before this runs. If the default font fails too, useFont()
// gets null and the label has no font.
void Label::loadTtf(const std::string& path, const std::string& asked) {
    TtfFont* font = path.empty() ? nullptr : TtfFont::get(path, fontSize_);
    if (!font) {
        const std::string fallback = defaultFontPath();
        if (text_detail::firstTime("label-fallback:" + asked))
            log("Label: font \"%s\" cannot be used; showing its text in %s", asked.c_str(),
                fallback.empty() ? "(no default font either)" : fallback.c_str());
        if (!fallback.empty()) font = TtfFont::get(fallback, fontSize_);
    }
    useFont(font);
}

void Label::setTtfFont(const std::string& fontFile, float fontSize) {
    kind_ = FontKind::TTF;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    loadTtf(fontFile, fontFile);
    relayout();
}

void Label::setSystemFont(const std::string& fontName, float fontSize) {
    kind_ = FontKind::SYSTEM;
    fontFile_ = fontName;
    fontSize_ = fontSize;
    // The path may already be the default font's, as systemFontPath() falls back by itself;
    // loadTtf() falls back again if the file found cannot be used.
    loadTtf(systemFontPath(fontName), fontName);
    relayout();
}

void Label::setFontFile(const std::string& fntFile) {
    kind_ = FontKind::BITMAP;
    fontFile_ = fntFile;
    BitmapFont* font = BitmapFont::get(fntFile);
    // The font dictates the size here; without one it is 0.
    fontSize_ = font ? static_cast<float>(font->nominalSize()) : 0;
    useFont(font);
    relayout();
}

void Label::setFontSize(float points) {
    if (points == fontSize_) return;
    switch (kind_) {
        // Runs the whole setter again with the stored name, which fetches a font for the new size
        // and lays out the text. fontFile_ is assigned to itself on the way, which std::string
        // allows.
        case FontKind::TTF: setTtfFont(fontFile_, points); return;
        case FontKind::SYSTEM: setSystemFont(fontFile_, points); return;
        case FontKind::BITMAP:
            if (text_detail::firstTime("label-bitmap-size:" + fontFile_))
                log("Label: %s is a bitmap font and keeps its own size", fontFile_.c_str());
            return;
        case FontKind::NONE: fontSize_ = points; return;
    }
}

// ---- box ----

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == style_.dimensions) return;
    style_.dimensions = dimensions;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, style_.vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == style_.hAlignment && vAlignment == style_.vAlignment) return;
    style_.hAlignment = hAlignment;
    style_.vAlignment = vAlignment;
    relayout();
}

// ---- layout and drawing ----

void Label::relayout() {
    // Order matters from here on: the characters feed the layout, and the layout feeds both the
    // quads and the content size.
    characters_ = decodeUtf8(text_);
    if (font_) {
        layout_ = layoutText(*font_, characters_, style_);
    } else {
        // Clears the old glyphs and line widths, so lineCount() is 0 without a font.
        layout_ = TextLayout{};
        layout_.size = style_.dimensions;
    }
    buildQuads();
    setContentSize(layout_.size);
}

// Rebuilds localQuads_ and runs_ together, since each run is an index range into the quads. Glyphs
// on pages 0, 1, 0 become the runs {0, 0, 2} and {1, 2, 1}: two batches instead of three. Colours
// are left empty for draw() to fill in.
void Label::buildQuads() {
    localQuads_.clear();
    runs_.clear();
    if (!font_) return;
    // Page by page, so each page is one batch.
    std::vector<std::size_t> order(layout_.glyphs.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps glyphs of one page in text order, so overlapping ones are submitted in
    // that order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return layout_.glyphs[a].page < layout_.glyphs[b].page; });
    for (std::size_t index : order) {
        const PlacedGlyph& g = layout_.glyphs[index];
        const Size page = font_->pageSize(g.page);
        // Guards the divisions below; a glyph on a page without a size is left out.
        if (page.width <= 0 || page.height <= 0) continue;
        const float u0 = g.texRect.minX() / page.width, u1 = g.texRect.maxX() / page.width;
        const float v0 = g.texRect.minY() / page.height, v1 = g.texRect.maxY() / page.height;  // v0: top row
        const Rect& b = g.box;
        SpriteQuad quad{};
        // Boxes have y up while texture rows run downwards, so the bottom corners take v1 and the
        // top ones v0.
        quad.bl = {{b.minX(), b.minY()}, {}, {u0, v1}};
        quad.br = {{b.maxX(), b.minY()}, {}, {u1, v1}};
        quad.tl = {{b.minX(), b.maxY()}, {}, {u0, v0}};
        quad.tr = {{b.maxX(), b.maxY()}, {}, {u1, v0}};
        // A run is opened only when a quad follows at once, so no run is ever empty.
        if (runs_.empty() || runs_.back().page != g.page) runs_.push_back({g.page, localQuads_.size(), 0});
        localQuads_.push_back(quad);
        ++runs_.back().count;
    }
}

// The colour is multiplied by the final alpha to premultiply it. White text at alpha 255 on a
// white node with opacity 128 gives 128 in all four channels.
Rgba8 Label::vertexColor() const {
    const Rgb8 node = displayedColor();
    const uint8_t alpha = scaled(textColor_.a, displayedOpacity());
    return {scaled(scaled(textColor_.r, node.r), alpha), scaled(scaled(textColor_.g, node.g), alpha),
            scaled(scaled(textColor_.b, node.b), alpha), alpha};
}

void Label::draw(Renderer* renderer, const AffineTransform& world) {
    if (!font_ || localQuads_.empty()) return;
    GlRenderer* gl = GlRenderer::from(renderer);
    if (!gl) return;
    auto* state = programState<ProgramState>();
    if (!state) state = ProgramState::getOrCreate(standardSpriteProgram());
    if (!state) return;
    // Unscaled, unrotated text goes to whole points, so glyphs stay sharp
    // when the anchor falls between pixels.
    AffineTransform t = world;
    if (t.a == 1 && t.d == 1 && t.b == 0 && t.c == 0) {
        t.tx = std::round(t.tx);
        t.ty = std::round(t.ty);
    }
    const Rgba8 color = vertexColor();
    for (const PageRun& run : runs_) {
        Texture* texture = font_->page(run.page);
        if (!texture) continue;
        // The buffer is refilled for every run and keeps its capacity between draws, which saves
        // allocations.
        worldQuads_.resize(run.count);
        for (std::size_t i = 0; i < run.count; ++i) {
            const SpriteQuad& q = localQuads_[run.first + i];
            SpriteQuad& w = worldQuads_[i];
            w.bl = {t.transformPoint(q.bl.position), color, q.bl.texCoord};
            w.br = {t.transformPoint(q.br.position), color, q.br.texCoord};
            w.tl = {t.transformPoint(q.tl.position), color, q.tl.texCoord};
            w.tr = {t.transformPoint(q.tr.position), color, q.tr.texCoord};
        }
        gl->addQuads(texture, state, blend_, worldQuads_.data(), run.count);
    }
}

}  // namespace frost
