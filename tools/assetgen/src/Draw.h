#pragma once
// Small drawing vocabulary shared by every painter: paths, fills, glows and
// text. All coordinates are pixels, y downwards (cairo's convention).
#include <cairo.h>

#include <string>

#include "Color.h"

namespace assetgen::draw {

void setColor(cairo_t* cr, const Color& color);

// Paths (they only build the path; fill or stroke afterwards).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void rectangle(cairo_t* cr, double x, double y, double w, double h);
// Rounded at the top corners only (tabs).
void topRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void polygon(cairo_t* cr, const double* xy, int pointCount);

// Fills the current path with a vertical gradient from top (y0) to bottom (y1).
void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom, bool preserve = false);
// Fills the current path with a radial gradient from the centre colour to the edge colour.
void fillRadial(cairo_t* cr, double cx, double cy, double r, const Color& centre, const Color& edge,
                bool preserve = false);
void fill(cairo_t* cr, const Color& color, bool preserve = false);
void stroke(cairo_t* cr, const Color& color, double width, bool preserve = false);
// Fill then outline of the current path.
void fillAndOutline(cairo_t* cr, const Color& fillColor, const Color& lineColor, double lineWidth);

// A soft round light: colour at the centre fading to transparent at r.
void glow(cairo_t* cr, double cx, double cy, double r, const Color& color);
// A six-armed snowflake of radius r.
void snowflake(cairo_t* cr, double cx, double cy, double r, const Color& color, double lineWidth);
// A thick line with round ends.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& color, double width);

// Text in the pack's font (DejaVu Sans Bold). align: 0 left, 0.5 centre, 1 right
// of x; y is the vertical centre of the capital letters.
struct TextStyle {
    double size = 16;
    Color fill = Color::hex(0xffffff);
    Color outline = Color::hex(0x000000, 0);
    double outlineWidth = 0;
    double align = 0.5;
    Color shadow = Color::hex(0x000000, 0);
    double shadowDy = 0;
};
void text(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style);
// Advance width of the text at size, in pixels.
double textWidth(cairo_t* cr, const std::string& utf8, double size);
// Largest size up to maxSize at which the text fits maxWidth.
double fitTextSize(cairo_t* cr, const std::string& utf8, double maxSize, double maxWidth);

// The font file used by text(); set once before drawing starts.
void setFontFile(const std::string& path);
const std::string& fontFile();

}  // namespace assetgen::draw
