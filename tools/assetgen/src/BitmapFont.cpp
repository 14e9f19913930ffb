/*
 * Builds one bitmap number font from a TTF. The .fnt file name gives the cell size and colour
 * style, from which writeBitmapFont derives the outline, pixel size and baseline shared by the
 * whole font. Each character then goes from FreeType coverage to an A8 mask to a coloured Canvas,
 * and the pictures are packed into one page. The page PNG is saved before the text descriptor that
 * names it. Glyph order matters throughout, because the packer's placements are matched to glyphs
 * by index.
 */
#include "BitmapFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "Color.h"
#include "Draw.h"
#include "Palette.h"
#include "ShelfPacker.h"

namespace assetgen {
namespace {

struct FontStyle {
    Color top, bottom, outline;
};

// Any letter other than b or c, including a, gets the white style, so an unknown style in a file
// name is not an error.
FontStyle styleFor(char style) {
    switch (style) {
    case 'b': return {palette::lamp.lighter(0.3), palette::amber, Color::hex(0x4a2210)};
    case 'c': return {palette::ice.lighter(0.4), palette::iceMid, palette::iceNight};
    default: return {palette::white, Color::hex(0xc6e8ff), palette::ink};
    }
}

// Frees FreeType on each return path of writeBitmapFont. The face goes first because it belongs to
// the library, and the null checks cover an open that failed halfway.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Move-only, because Canvas cannot be copied. The 1 x 1 picture is a placeholder, since Canvas has
// no default constructor; width 0, not the picture's size, marks a glyph without ink.
struct Glyph {
    int id = 0;
    Canvas picture{1, 1};
    int width = 0;   // 0 for a glyph with no picture (space)
    int height = 0;
    int xadvance = 0;
    int x = 0, y = 0;
};

// An A8 surface holding the FreeType coverage bitmap at (left, top) of a cell.
cairo_surface_t* coverageSurface(const FT_Bitmap& bitmap, int cellW, int cellH, int left, int top) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, cellW, cellH);
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
            // Coverage outside the cell is dropped rather than written out of bounds. With left =
            // -1, column 0 lands at x = -1 and is skipped, while column 1 fills x = 0.
            if (x < 0 || y < 0 || x >= cellW || y >= cellH) continue;
            data[y * stride + x] = bitmap.buffer[row * bitmap.pitch + col];
        }
    // cairo has to be told that the bytes changed behind its back before the surface is used as a
    // mask.
    cairo_surface_mark_dirty(mask);
    return mask;
}

// The glyph in its colours: the coverage spread by the outline radius in the
// outline colour, then the coverage itself with a top-to-bottom gradient.
Canvas paintGlyph(cairo_surface_t* mask, int cellW, int cellH, const FontStyle& style, double outline,
                  double capTop, double baseline) {
    Canvas cell(cellW, cellH);
    cairo_t* cr = cell.cr();
    draw::setColor(cr, style.outline);
    const int reach = static_cast<int>(std::ceil(outline));
    // Stamps the mask at each whole-pixel offset inside a disc. For outline 2 the limit is 4.5, so
    // (2, 0) with 4 and (1, 1) with 2 are stamped, but (2, 1) with 5 is not. The 0.5 slack keeps
    // the disc from looking pinched at small radii.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (dx * dx + dy * dy <= outline * outline + 0.5) cairo_mask_surface(cr, mask, dx, dy);
    // The gradient runs in cell coordinates, so all characters shade alike whatever their height.
    // Parts below the baseline, such as a comma's tail, keep the bottom colour.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, capTop, 0, baseline);
    cairo_pattern_add_color_stop_rgba(gradient, 0, style.top.r, style.top.g, style.top.b, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 1, style.bottom.r, style.bottom.g, style.bottom.b, 1);
    cairo_set_source(cr, gradient);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_pattern_destroy(gradient);
    return cell;
}

// Offsets are 0 because each cell already includes its side space and outline. pageFile is a bare
// file name, so the page has to sit in the same directory as the .fnt.
std::string fntText(const std::string& pageFile, const BitmapFontName& name, int pixelSize, int outline,
                    int baseline, int pageW, int pageH, const std::vector<Glyph>& glyphs) {
    std::ostringstream out;
    out << "info face=\"DejaVu Sans Bold\" size=" << pixelSize
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline="
        << outline << "\n";
    out << "common lineHeight=" << name.cellHeight << " base=" << baseline << " scaleW=" << pageW
        << " scaleH=" << pageH << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pageFile << "\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        out << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
            << " xoffset=0 yoffset=0 xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    return out.str();
}

}  // namespace

std::optional<BitmapFontName> parseBitmapFontName(const std::string& fntPath) {
    const std::string file = std::filesystem::path(fntPath).filename().string();
    BitmapFontName name;
    char style = 0;
    char tail[8] = {};
    // All four conversions must succeed. %3s stores at most three characters and a terminator,
    // which fits in tail.
    if (std::sscanf(file.c_str(), "f_%dx%d_%c.%3s", &name.cellWidth, &name.cellHeight, &style, tail) != 4)
        return std::nullopt;
    if (std::string(tail) != "fnt" || name.cellWidth < 6 || name.cellHeight < 6 || name.cellWidth > 128 ||
        name.cellHeight > 128)
        return std::nullopt;
    name.style = style;
    return name;
}

bool writeBitmapFont(const std::string& packRoot, const std::string& fntPath, const std::string& ttfPath,
                     Canvas* page, std::string& error) {
    const auto name = parseBitmapFontName(fntPath);
    if (!name) {
        error = fntPath + ": not a f_<W>x<H>_<style>.fnt name";
        return false;
    }
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.library) != 0 || FT_New_Face(ft.library, ttfPath.c_str(), 0, &ft.face) != 0) {
        error = "cannot open the font " + ttfPath;
        return false;
    }
    const FontStyle style = styleFor(name->style);
    const int W = name->cellWidth, H = name->cellHeight;
    const double outline = std::max(1.0, H / 14.0);
    // Digits of DejaVu Sans Bold are 0.73 em tall and about 0.62 em wide with
    // their side bearings; the size is the largest that fits the cell with the outline.
    const double bySize = (H * 0.9 - 2 * outline) / 0.73;
    // Example for a 20 x 28 cell: outline is 2, the height allows (25.2 - 4) / 0.73 = 29.0 and the
    // width (20 - 4) / 0.62 = 25.8, so the pixel size becomes 25.
    const double byWidth = (W - 2 * outline) / 0.62;
    const int pixelSize = std::max(4, static_cast<int>(std::floor(std::min(bySize, byWidth))));
    FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(pixelSize));
    const double capHeight = pixelSize * 0.73;
    // Centres the capitals vertically. In the 20 x 28 example capHeight is 18.25, so the baseline
    // is round(23.125) = 23.
    const int baseline = static_cast<int>(std::round((H + capHeight) / 2.0));

    std::vector<Glyph> glyphs;
    for (const char* c = kBitmapFontCharacters; *c; ++c) {
        Glyph glyph;
        glyph.id = static_cast<unsigned char>(*c);
        if (*c == ' ') {
            glyph.xadvance = W / 2;
            glyphs.push_back(std::move(glyph));
            continue;
        }
        if (FT_Load_Char(ft.face, static_cast<FT_ULong>(glyph.id), FT_LOAD_RENDER) != 0) {
            error = fntPath + ": FreeType cannot render '" + std::string(1, *c) + "'";
            return false;
        }
        // FreeType reuses this slot at the next FT_Load_Char, so the coverage must be copied into
        // the mask within this pass.
        const FT_GlyphSlot slot = ft.face->glyph;
        const bool digit = *c >= '0' && *c <= '9';
        const int advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
        // Digits take the full cell so that changing numbers do not shift. Signs take the larger
        // of their advance and their ink plus outline and a pixel each side, but never more than
        // W.
        const int cellW = digit ? W : std::min(W, std::max(static_cast<int>(slot->bitmap.width) + 2 * static_cast<int>(std::ceil(outline)) + 2, advance));
        const int left = (cellW - static_cast<int>(slot->bitmap.width)) / 2;
        // bitmap_top counts up from the baseline to the first bitmap row, while cell rows count
        // down.
        const int top = baseline - slot->bitmap_top;
        cairo_surface_t* mask = coverageSurface(slot->bitmap, cellW, H, left, top);
        glyph.picture = paintGlyph(mask, cellW, H, style, outline, baseline - capHeight, baseline);
        cairo_surface_destroy(mask);
        glyph.width = cellW;
        glyph.height = H;
        glyph.xadvance = cellW;
        glyphs.push_back(std::move(glyph));
    }

    std::vector<PackSize> sizes;
    // One entry per glyph keeps the indexes in step with placements. The space is passed as 1 x 1
    // because its real size is 0.
    for (const Glyph& g : glyphs) sizes.push_back({std::max(1, g.width), std::max(1, g.height)});
    const PackResult packed = packShelves(sizes, 1, 1024);
    if (!packed.ok) {
        error = fntPath + ": glyphs do not fit a page";
        return false;
    }
    Canvas pagePicture(packed.width, packed.height);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& g = glyphs[i];
        if (g.width == 0) continue;  // the space has no picture; its rectangle stays empty
        g.x = packed.placements[i].x;
        g.y = packed.placements[i].y;
        pagePicture.copyFrom(g.picture, g.x, g.y);
    }

    const std::filesystem::path fnt = std::filesystem::path(packRoot) / fntPath;
    std::error_code ec;
    std::filesystem::create_directories(fnt.parent_path(), ec);
    const std::string pageFile = fnt.filename().replace_extension(".png").string();
    if (!pagePicture.savePng((fnt.parent_path() / pageFile).string(), error)) return false;
    std::ofstream out(fnt, std::ios::binary | std::ios::trunc);
    out << fntText(pageFile, *name, pixelSize, static_cast<int>(std::ceil(outline)), baseline, packed.width,
                   packed.height, glyphs);
    if (!out) {
        error = "cannot write " + fnt.string();
        return false;
    }
    // Moved out only after both files are written, so on failure the caller's page is left
    // untouched.
    if (page) *page = std::move(pagePicture);
    return true;
}

}  // namespace assetgen
