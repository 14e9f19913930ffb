/*
 * Drawing helpers on top of cairo: shapes, fills, strokes, gradients and text. The shape functions
 * only add a closed path to the context, and a fill or stroke then paints and clears it, unless
 * preserve keeps it for another pass. Glow, snowflake, line and text build and paint their own
 * paths. Text uses a font face created separately in each thread from the shared font path, so
 * setFontFile must run before a thread's first text call. If the font cannot be opened, text is
 * skipped and shapes still work.
 */
#include "Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace assetgen::draw {
namespace {

// Read once per thread, when its ThreadFont is built; a later change does not affect threads that
// already have their font. It has no lock, so set it before starting threads that draw text.
std::string g_fontFile;

// One FreeType face and cairo font face per thread: FreeType faces must not be
// shared between threads that render at the same time. cairo may keep the
// font face alive in its caches after we let go, so the FreeType objects are
// released by cairo itself when the last reference goes.
struct FreeTypeHandles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// Called by cairo when the font face dies. The FreeType face goes before the library that it
// belongs to.
void releaseFreeType(void* data) {
    auto* handles = static_cast<FreeTypeHandles*>(data);
    if (handles->face) FT_Done_Face(handles->face);
    if (handles->library) FT_Done_FreeType(handles->library);
    delete handles;
}

// Only the address matters: it identifies the user data slot on the font face.
cairo_user_data_key_t g_freeTypeKey;

struct ThreadFont {
    cairo_font_face_t* cairoFace = nullptr;

    ThreadFont() {
        auto handles = std::make_unique<FreeTypeHandles>();
        if (FT_Init_FreeType(&handles->library) != 0) {
            std::fprintf(stderr, "assetgen: FreeType could not start; text is left out\n");
            return;
        }
        if (FT_New_Face(handles->library, g_fontFile.c_str(), 0, &handles->face) != 0) {
            std::fprintf(stderr, "assetgen: cannot open font %s; text is left out\n", g_fontFile.c_str());
            // On this path cairoFace stays null, the library is closed here and the unique_ptr
            // frees the struct, so nothing is left for cairo to release.
            handles->face = nullptr;
            FT_Done_FreeType(handles->library);
            return;
        }
        cairoFace = cairo_ft_font_face_create_for_ft_face(handles->face, 0);
        FreeTypeHandles* owned = handles.release();
        // From here cairo owns the handles and frees them through the callback, which is why the
        // unique_ptr gave them up.
        if (cairo_font_face_set_user_data(cairoFace, &g_freeTypeKey, owned, releaseFreeType) != CAIRO_STATUS_SUCCESS)
            releaseFreeType(owned);
    }
    ~ThreadFont() {
        // Drops only this thread's reference; the FreeType objects live on while cairo still holds
        // the face.
        if (cairoFace) cairo_font_face_destroy(cairoFace);
    }
};

cairo_font_face_t* threadFontFace() {
    // Built on the first call in each thread. A failed load is remembered as null and not tried
    // again, so the message appears once per thread.
    thread_local ThreadFont font;
    return font.cairoFace;
}

void applyFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, threadFontFace());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, glyph shapes and advances scale evenly with the size, which fitTextSize
    // relies on when it scales by proportion.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

void setFontFile(const std::string& path) { g_fontFile = path; }
const std::string& fontFile() { return g_fontFile; }

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Corners can be at most half the shorter side, or the arcs would overlap: a 40 x 10 box with
    // radius 8 gets 5. cairo_arc draws the straight sides itself, by joining each arc to the
    // previous point.
    const double r = std::max(0.0, std::min(radius, std::min(w, h) / 2));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void rectangle(cairo_t* cr, double x, double y, double w, double h) {
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, x, y, w, h);
}

void topRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Only the top is rounded, so one corner may use the full height, while the two still share
    // the width.
    const double r = std::max(0.0, std::min(radius, std::min(w / 2, h)));
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + r);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into an error state that stops all later drawing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path outlives the restore, already in device space. Restoring before any stroke keeps
    // the line width even instead of stretched by rx and ry.
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, std::max(0.0, r), 0, 2 * M_PI);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Starts straight up, as y grows downward, and alternates outer and inner points. Five
        // points give ten vertices, 36 degrees apart.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const double* xy, int pointCount) {
    if (pointCount < 2) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, xy[0], xy[1]);
    for (int i = 1; i < pointCount; ++i) cairo_line_to(cr, xy[i * 2], xy[i * 2 + 1]);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom, bool preserve) {
    // y0 and y1 are coordinates, not bounds of the shape; areas beyond them keep the nearest end
    // colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, const Color& centre, const Color& edge,
                bool preserve) {
    // The small minimum keeps the two circles of the gradient distinct when r is zero or negative.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(0.01, r));
    cairo_pattern_add_color_stop_rgba(p, 0, centre.r, centre.g, centre.b, centre.a);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, edge.a);
    cairo_set_source(cr, p);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void fill(cairo_t* cr, const Color& color, bool preserve) {
    setColor(cr, color);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

void stroke(cairo_t* cr, const Color& color, double width, bool preserve) {
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    preserve ? cairo_stroke_preserve(cr) : cairo_stroke(cr);
}

void fillAndOutline(cairo_t* cr, const Color& fillColor, const Color& lineColor, double lineWidth) {
    // The path is kept for the outline, which is painted second and so covers the fill's edge,
    // half of its width inside the shape.
    fill(cr, fillColor, true);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    stroke(cr, lineColor, lineWidth);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Color& color) {
    circle(cr, cx, cy, r);
    // The edge has the same colour at alpha 0, so the glow fades out exactly at the circle's rim.
    fillRadial(cr, cx, cy, r, color, color.withAlpha(0));
}

void snowflake(cairo_t* cr, double cx, double cy, double r, const Color& color, double lineWidth) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const double dx = std::cos(a), dy = std::sin(a);
        line(cr, cx, cy, cx + dx * r, cy + dy * r, color, lineWidth);
        // Two small barbs on each arm.
        const double bx = cx + dx * r * 0.6, by = cy + dy * r * 0.6;
        // Each barb leaves the arm at 45 degrees, 0.6 of the way out. With r = 10 it starts 6 from
        // the centre and is 3 long, ending about 8.1 along the arm.
        for (int side = -1; side <= 1; side += 2) {
            const double ba = a + side * M_PI / 4;
            line(cr, bx, by, bx + std::cos(ba) * r * 0.3, by + std::sin(ba) * r * 0.3, color, lineWidth * 0.8);
        }
    }
    cairo_restore(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& color, double width) {
    // Restores the line cap and colour, but the path is not part of the saved state: a path still
    // open in the context would be stroked and cleared with this line.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, color, width);
    cairo_restore(cr);
}

void text(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style) {
    if (utf8.empty() || !threadFontFace()) return;
    cairo_save(cr);
    applyFont(cr, style.size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Centre on the cap height (about 0.73 of the em for DejaVu Sans Bold).
    const double capHeight = style.size * 0.73;
    // align is the share of the width left of x: 0 starts the text at x, 0.5 centres it and 1 ends
    // it there.
    const double left = x - (extents.x_advance * style.align);
    // y is the middle of the capitals. At size 100 they are 73 high, so the baseline lies 36.5
    // below y.
    const double baseline = y + capHeight / 2;
    if (style.shadow.a > 0) {
        cairo_move_to(cr, left, baseline + style.shadowDy);
        cairo_text_path(cr, utf8.c_str());
        if (style.outlineWidth > 0) {
            // A stroke is centred on the letter's edge, so doubling the width leaves outlineWidth
            // visible outside; the fill covers the inner half.
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            stroke(cr, style.shadow, style.outlineWidth * 2, true);
        }
        fill(cr, style.shadow);
    }
    // When no shadow was drawn, this drops any path the caller left, which would otherwise be
    // painted with the text.
    cairo_new_path(cr);
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, utf8.c_str());
    if (style.outlineWidth > 0 && style.outline.a > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        stroke(cr, style.outline, style.outlineWidth * 2, true);
    }
    fill(cr, style.fill);
    cairo_restore(cr);
}

// Returns the advance, the same measure that text aligns by, not the extent of the ink. Empty text
// or a missing font gives 0.
double textWidth(cairo_t* cr, const std::string& utf8, double size) {
    if (!threadFontFace() || utf8.empty()) return 0;
    cairo_save(cr);
    applyFont(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_restore(cr);
    return extents.x_advance;
}

double fitTextSize(cairo_t* cr, const std::string& utf8, double maxSize, double maxWidth) {
    const double width = textWidth(cr, utf8, maxSize);
    if (width <= maxWidth || width <= 0) return maxSize;
    // Width grows in proportion to size: text 200 wide at size 40 with room for 150 gets size 30.
    // Zero width returned earlier, so the division is defined.
    return maxSize * maxWidth / width;
}

}  // namespace assetgen::draw
