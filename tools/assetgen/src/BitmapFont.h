#pragma once
// Bitmap number fonts in the AngelCode BMFont text format, glyphs rendered
// with FreeType from the pack's TTF. A font named f_<W>x<H>_<style>.fnt has
// W x H digit cells (monospaced digits) and one page image beside it.
#include <optional>
#include <string>

#include "Canvas.h"

namespace assetgen {

struct BitmapFontName {
    int cellWidth = 0;   // pixels
    int cellHeight = 0;  // pixels
    char style = 'a';    // a white, b gold, c ice blue
};

// nullopt when the file name does not follow f_<W>x<H>_<style>.fnt.
std::optional<BitmapFontName> parseBitmapFontName(const std::string& fntPath);

// The characters every number font carries: digits and the signs the game
// prints (thousands separator, clock colon, decimal point, percent, the
// "x" of counts, plus, slash, minus, space) and "X" and "m" for value forms.
inline constexpr const char* kBitmapFontCharacters = "0123456789,:.%x+/- Xm";

// Writes <packRoot>/<fntPath> and its page PNG. page, when given, receives
// the page picture for the contact sheet.
bool writeBitmapFont(const std::string& packRoot, const std::string& fntPath, const std::string& ttfPath,
                     Canvas* page, std::string& error);

}  // namespace assetgen
