/*
 * Parses the text form of a bitmap font, line by line, into plain records. Each line is split into
 * a tag and string values, and numbers are converted only when asked for, with a fallback for what
 * is missing or unreadable. Chars, pages and kernings out of range are dropped singly, while an
 * unsupported form or unusable common line fails the whole parse. The page size applies only to
 * chars that come after the common line.
 */
#include "frost/text/BitmapFontFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <sstream>
#include <string_view>

namespace frost {

namespace {

// One line: its tag and its key=value pairs (values may be "quoted").
struct Line {
    std::string tag;
    std::map<std::string, std::string, std::less<>> values;

    // Reads the leading integer and ignores what follows, so "12px" gives 12. Text with no number,
    // or one too big for an int, gives the fallback. from_chars does not accept a plus sign, so
    // one is stepped over first.
    int number(std::string_view key, int fallback = 0) const {
        auto found = values.find(key);
        if (found == values.end()) return fallback;
        int value = fallback;
        const std::string& text = found->second;
        const char* begin = text.data();
        if (!text.empty() && text[0] == '+') ++begin;
        const auto result = std::from_chars(begin, text.data() + text.size(), value);
        return result.ec == std::errc() ? value : fallback;
    }
    std::string text(std::string_view key) const {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
};

// Carriage return counts as blank, so lines ending in CRLF do not leave one in the last value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Walks the line once with one index: the tag up to the first blank, then pairs until the end.
// Quoted values may hold blanks, and an unclosed quote runs to the end of the line. A key without
// "=" gets an empty value.
Line parseLine(std::string_view source) {
    Line line;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < source.size() && isBlank(source[i])) ++i;
    };
    skipBlanks();
    while (i < source.size() && !isBlank(source[i])) line.tag.push_back(source[i++]);
    while (true) {
        skipBlanks();
        if (i >= source.size()) break;
        std::string key;
        while (i < source.size() && !isBlank(source[i]) && source[i] != '=') key.push_back(source[i++]);
        std::string value;
        if (i < source.size() && source[i] == '=') {
            ++i;
            if (i < source.size() && source[i] == '"') {
                ++i;
                while (i < source.size() && source[i] != '"') value.push_back(source[i++]);
                if (i < source.size()) ++i;  // the closing quote
            } else {
                while (i < source.size() && !isBlank(source[i])) value.push_back(source[i++]);
            }
        }
        // A repeated key keeps its last value; a stray "=" with no key before it is consumed and
        // dropped.
        if (!key.empty()) line.values[key] = value;
    }
    return line;
}

bool fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

bool within(int value, int low, int high) { return value >= low && value <= high; }

// True when [start, start + length) fits on a page side of `side` pixels
// (or of the largest side when the file gives none).
bool fitsOnPage(int start, int length, int side) {
    const int limit = side > 0 ? std::min(side, BitmapFontFile::MAX_PAGE_SIDE) : BitmapFontFile::MAX_PAGE_SIDE;
    // On a side of 128, start 116 with length 12 fits exactly and start 117 does not. The sum is
    // taken in 64 bits.
    return within(start, 0, limit) && within(length, 0, limit) && int64_t(start) + length <= limit;
}

void readChar(const Line& line, BitmapFontFile& out) {
    // A missing id becomes -1, which the range check below refuses; the other keys read as 0 when
    // missing.
    const int id = line.number("id", -1);
    BitmapFontFile::Char c;
    c.x = line.number("x");
    c.y = line.number("y");
    c.width = line.number("width");
    c.height = line.number("height");
    c.xoffset = line.number("xoffset");
    c.yoffset = line.number("yoffset");
    c.xadvance = line.number("xadvance");
    c.page = line.number("page");
    constexpr int reach = BitmapFontFile::MAX_OFFSET;
    const bool usable = within(id, 0, 0x10FFFF) && fitsOnPage(c.x, c.width, out.scaleW) &&
                        fitsOnPage(c.y, c.height, out.scaleH) && within(c.xoffset, -reach, reach) &&
                        within(c.yoffset, -reach, reach) && within(c.xadvance, -reach, reach) &&
                        within(c.page, 0, BitmapFontFile::MAX_PAGES - 1);
    if (!usable) {
        ++out.charsLeftOut;
        return;
    }
    c.id = static_cast<char32_t>(id);
    out.chars.push_back(c);
}

}  // namespace

bool BitmapFontFile::parse(const std::string& text, BitmapFontFile& out, std::string* error) {
    // Cleared first so nothing of an earlier parse remains; after a failure it may be partly
    // filled.
    out = BitmapFontFile{};
    if (text.compare(0, 3, "BMF") == 0) return fail(error, "binary bitmap fonts are not supported");
    const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");  // BOM and blanks
    if (first != std::string::npos && text[first] == '<') return fail(error, "XML bitmap fonts are not supported");

    bool sawCommon = false;
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        const Line line = parseLine(raw);
        if (line.tag == "info") {
            out.face = line.text("face");
            out.size = line.number("size");
        } else if (line.tag == "common") {
            sawCommon = true;
            out.lineHeight = line.number("lineHeight");
            out.base = line.number("base");
            // A negative size becomes 0, which fitsOnPage takes as not given.
            out.scaleW = std::max(0, line.number("scaleW"));
            out.scaleH = std::max(0, line.number("scaleH"));
            out.pageCount = line.number("pages");
        } else if (line.tag == "page") {
            const int id = line.number("id", -1);
            // Ids outside the range are dropped here because BitmapFont indexes its pages by them.
            if (id >= 0 && id < MAX_PAGES) out.pages.push_back({id, line.text("file")});
        } else if (line.tag == "char") {
            readChar(line, out);
        } else if (line.tag == "kerning") {
            const int first = line.number("first", -1), second = line.number("second", -1);
            const int amount = line.number("amount");
            // Pairs out of range are dropped without being counted, unlike chars.
            if (within(first, 0, 0x10FFFF) && within(second, 0, 0x10FFFF) && within(amount, -MAX_OFFSET, MAX_OFFSET))
                out.kernings.push_back({char32_t(first), char32_t(second), amount});
        }
    }
    if (!sawCommon) return fail(error, "no \"common\" line");
    if (out.lineHeight <= 0) return fail(error, "no positive lineHeight");
    if (out.lineHeight > MAX_OFFSET || !within(out.base, -MAX_OFFSET, MAX_OFFSET))
        return fail(error, "lineHeight or base out of range");
    return true;
}

}  // namespace frost
