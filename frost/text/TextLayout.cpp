#include "frost/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "frost/text/Font.h"

namespace frost {

namespace {

// One character of a paragraph. A space the font has no glyph for is kept
// (without a glyph) because lines may still break there.
struct Item {
    char32_t character;
    const Glyph* glyph;
};

struct Span {
    std::size_t begin = 0, end = 0;
};

// Pen positions of a line's items and the horizontal extent of its ink and
// advances. Trailing spaces do not count: they neither widen the line nor
// push it off its alignment.
struct LineMeasure {
    std::vector<float> x;  // per item of the span
    float left = 0;        // <= 0: ink reaching left of the pen's start
    float right = 0;
    float width() const { return right - left; }
};

bool isSpace(char32_t c) { return c == ' ' || c == 0x3000; }

// CJK ideographs, kana and full-width forms: lines may break beside them.
bool isIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

LineMeasure measure(const Font& font, const std::vector<Item>& items, Span span, float extraKerning) {
    LineMeasure m;
    m.x.resize(span.end - span.begin);
    std::size_t visibleEnd = span.end;
    while (visibleEnd > span.begin && isSpace(items[visibleEnd - 1].character)) --visibleEnd;
    float pen = 0;
    const Item* previous = nullptr;
    for (std::size_t i = span.begin; i < span.end; ++i) {
        const Item& item = items[i];
        if (!item.glyph) {
            m.x[i - span.begin] = std::round(pen);
            continue;
        }
        if (previous) pen += font.kerning(previous->character, item.character) + extraKerning;
        const float x = std::round(pen);
        m.x[i - span.begin] = x;
        if (i < visibleEnd) {
            m.right = std::max(m.right, x + item.glyph->advance);
            const Rect& ink = item.glyph->ink;
            if (ink.size.width > 0 && ink.size.height > 0) {
                m.left = std::min(m.left, x + ink.minX());
                m.right = std::max(m.right, x + ink.maxX());
            }
        }
        pen += item.glyph->advance;
        previous = &item;
    }
    return m;
}

// Can a line end just before items[p] (with start < p)?
bool canBreakBefore(const std::vector<Item>& items, std::size_t p) {
    const char32_t before = items[p - 1].character, at = items[p].character;
    if (isSpace(at)) return false;
    return isSpace(before) || isIdeograph(before) || isIdeograph(at);
}

void wrapParagraph(const Font& font, const std::vector<Item>& items, Span paragraph, float maxWidth,
                   float extraKerning, std::vector<Span>& lines) {
    if (maxWidth <= 0) {
        lines.push_back(paragraph);
        return;
    }
    std::size_t start = paragraph.begin;
    do {
        std::size_t end = start;
        std::size_t lastBreak = start;  // start itself means "none yet"
        for (; end < paragraph.end; ++end) {
            if (end > start && canBreakBefore(items, end)) lastBreak = end;
            // Only a character with ink can overflow: trailing spaces never do.
            if (end == start || isSpace(items[end].character)) continue;
            if (measure(font, items, {start, end + 1}, extraKerning).width() > maxWidth) break;
        }
        if (end == paragraph.end) {
            lines.push_back({start, end});
            return;
        }
        // Break at the last opportunity, or inside a word too wide for the box.
        const std::size_t cut = lastBreak > start ? lastBreak : end;
        lines.push_back({start, cut});
        start = cut;
    } while (start < paragraph.end);
}

float alignedX(TextHAlignment alignment, float boxWidth, float lineWidth) {
    switch (alignment) {
        case TextHAlignment::CENTER: return (boxWidth - lineWidth) / 2;
        case TextHAlignment::RIGHT: return boxWidth - lineWidth;
        case TextHAlignment::LEFT: break;
    }
    return 0;
}

float blockTop(TextVAlignment alignment, float boxHeight, float textHeight) {
    switch (alignment) {
        case TextVAlignment::CENTER: return (boxHeight + textHeight) / 2;
        case TextVAlignment::BOTTOM: return textHeight;
        case TextVAlignment::TOP: break;
    }
    return boxHeight;
}

// Paragraph spans over the items; "\n" separates them (so "a\n" is two).
std::vector<Span> readItems(Font& font, std::u32string_view text, std::vector<Item>& items) {
    std::u32string printable;
    for (char32_t c : text)
        if (c >= 0x20 && c != 0x7F) printable.push_back(c);
    font.prepare(printable);

    std::vector<Span> paragraphs;
    if (text.empty()) return paragraphs;
    Span current{0, 0};
    for (char32_t c : text) {
        if (c == '\n') {
            current.end = items.size();
            paragraphs.push_back(current);
            current = {items.size(), 0};
            continue;
        }
        if (c == '\t') c = ' ';
        if (c < 0x20 || c == 0x7F) continue;
        const Glyph* glyph = font.glyph(c);
        if (!glyph && !isSpace(c)) continue;  // left out
        items.push_back({c, glyph});
    }
    current.end = items.size();
    paragraphs.push_back(current);
    return paragraphs;
}

}  // namespace

TextLayout layoutText(Font& font, std::u32string_view text, const TextStyle& style) {
    TextLayout layout;
    std::vector<Item> items;
    const std::vector<Span> paragraphs = readItems(font, text, items);

    std::vector<Span> lines;
    for (const Span& paragraph : paragraphs)
        wrapParagraph(font, items, paragraph, style.dimensions.width, style.extraKerning, lines);

    std::vector<LineMeasure> measures;
    float widest = 0;
    for (const Span& line : lines) {
        measures.push_back(measure(font, items, line, style.extraKerning));
        layout.lineWidths.push_back(measures.back().width());
        widest = std::max(widest, measures.back().width());
    }

    const float lineHeight = font.lineHeight();
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    const Size box{style.dimensions.width > 0 ? style.dimensions.width : widest,
                   style.dimensions.height > 0 ? style.dimensions.height : textHeight};
    layout.size = box;

    const float top = blockTop(style.vAlignment, box.height, textHeight);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineMeasure& m = measures[i];
        const float baseline = std::round(top - font.ascent() - lineHeight * static_cast<float>(i));
        const float originX = std::round(alignedX(style.hAlignment, box.width, m.width()) - m.left);
        for (std::size_t k = lines[i].begin; k < lines[i].end; ++k) {
            const Glyph* glyph = items[k].glyph;
            if (!glyph || glyph->ink.size.width <= 0 || glyph->ink.size.height <= 0) continue;
            const float x = originX + m.x[k - lines[i].begin] + glyph->ink.minX();
            layout.glyphs.push_back({items[k].character, glyph->page, glyph->texRect,
                                     Rect(x, baseline + glyph->ink.minY(), glyph->ink.size.width,
                                          glyph->ink.size.height)});
        }
    }
    return layout;
}

}  // namespace frost
