#pragma once
// The contents of an AngelCode bitmap font in its text form (".fnt"):
//
//   info face="Numbers" size=18 ...
//   common lineHeight=20 base=16 scaleW=128 scaleH=64 pages=1 ...
//   page id=0 file="numbers.png"
//   chars count=10
//   char id=48 x=0 y=0 width=12 height=16 xoffset=0 yoffset=2 xadvance=13 page=0 chnl=15
//   kernings count=1
//   kerning first=49 second=48 amount=-1
//
// Keys a line does not need are ignored, and so are unknown lines. Values
// are pixels of the page images; y grows downwards from a line's top.
#include <string>
#include <vector>

namespace frost {

struct BitmapFontFile {
    struct Char {
        char32_t id = 0;
        int x = 0, y = 0, width = 0, height = 0;
        int xoffset = 0, yoffset = 0, xadvance = 0;
        int page = 0;
    };
    struct Kerning {
        char32_t first = 0, second = 0;
        int amount = 0;
    };
    struct Page {
        int id = 0;
        std::string file;  // relative to the .fnt file's directory
    };

    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;  // from a line's top to its baseline
    int scaleW = 0, scaleH = 0;
    int pageCount = 0;
    std::vector<Page> pages;
    std::vector<Char> chars;
    std::vector<Kerning> kernings;

    // Chars dropped because a value was out of range.
    int charsLeftOut = 0;

    // Largest page id accepted (fonts have a handful of pages).
    static constexpr int MAX_PAGES = 64;
    // The largest page side a char may lie on, pixels (the largest texture
    // the renderer takes).
    static constexpr int MAX_PAGE_SIDE = 4096;
    // Bound of offsets, advances, kerning amounts, lineHeight and base, pixels.
    static constexpr int MAX_OFFSET = 4096;

    // Reads the text form. False, with the reason in *error, when the text
    // is not such a font: the binary and XML forms, no "common" line, or no
    // positive lineHeight (or one, or a base, beyond MAX_OFFSET). Chars are
    // left out (counted in charsLeftOut) when their id is outside Unicode,
    // their rectangle does not fit the page (scaleW x scaleH when the
    // "common" line before them gives it, else MAX_PAGE_SIDE), an offset or
    // advance is beyond MAX_OFFSET, or their page id is bad.
    static bool parse(const std::string& text, BitmapFontFile& out, std::string* error);
};

}  // namespace frost
