/*
 * Lays pictures out in rows on one sheet, each over a checkerboard that shows its transparency,
 * with its name and pixel size below. The work takes two passes: the first measures labels, places
 * cells and finds the sheet size, and the second draws into the finished sheet. The cells vector
 * links the passes by item index. Pictures are borrowed through pointers, which must be non-null
 * and stay valid during the call.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Palette.h"

namespace assetgen {
namespace {

constexpr int kMaxRowWidth = 1800;
constexpr int kMargin = 12;
constexpr int kLabelHeight = 30;
constexpr int kTitleHeight = 40;
constexpr int kMinCellWidth = 150;
constexpr double kLabelSize = 9;
constexpr double kTitleSize = 18;
// Very large pictures are shown scaled down so a sheet stays readable.
constexpr int kMaxShownSide = 800;

// Place and shown size in sheet pixels; scale turns picture pixels into shown ones.
struct Cell {
    int x = 0, y = 0, w = 0, h = 0;
    double scale = 1;
};

void checkerboard(cairo_t* cr, int x, int y, int w, int h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Cuts the last squares at the picture's edge: a width of 20 gets squares at 0, 8 and 16, the
    // last only 4 wide.
    cairo_clip(cr);
    for (int cy = y; cy < y + h; cy += 8)
        for (int cx = x; cx < x + w; cx += 8) {
            cairo_rectangle(cr, cx, cy, 8, 8);
            draw::fill(cr, ((cx - x) / 8 + (cy - y) / 8) % 2 ? Color::hex(0x5a5e7a) : Color::hex(0x6c7090));
        }
    cairo_restore(cr);
}

std::string sizeLabel(const Canvas& picture) {
    return std::to_string(picture.width()) + " x " + std::to_string(picture.height());
}

}  // namespace

Canvas makeContactSheet(const std::string& title, const std::vector<ContactItem>& items) {
    // Text is measured before the sheet exists: a cell is as wide as its
    // picture or its name, whichever is wider, so names never run into the
    // next cell, and the sheet is as wide as its title.
    Canvas measure(1, 1);
    auto widthOf = [&](const std::string& text, double size) {
        return static_cast<int>(std::ceil(draw::textWidth(measure.cr(), text, size)));
    };
    std::vector<Cell> cells(items.size());
    int x = kMargin, y = kTitleHeight, rowHeight = 0;
    int width = widthOf(title, kTitleSize) + 2 * kMargin;
    for (size_t i = 0; i < items.size(); ++i) {
        const Canvas& picture = *items[i].picture;
        const int side = std::max(picture.width(), picture.height());
        // Only shrinks, never enlarges. A 1600 x 400 picture gets scale 0.5 and is shown as 800 x
        // 200.
        const double scale = side > kMaxShownSide ? static_cast<double>(kMaxShownSide) / side : 1.0;
        const int w = static_cast<int>(picture.width() * scale), h = static_cast<int>(picture.height() * scale);
        const int labelW = std::max(widthOf(items[i].label, kLabelSize), widthOf(sizeLabel(picture), kLabelSize));
        const int cellW = std::max({w, labelW, kMinCellWidth}) + kMargin;
        // The second test keeps a cell wider than a whole row from wrapping when it is already
        // first, which would only repeat the same position.
        if (x + cellW > kMaxRowWidth && x > kMargin) {
            x = kMargin;
            y += rowHeight;
            rowHeight = 0;
        }
        cells[i] = {x, y, w, h, scale};
        x += cellW;
        rowHeight = std::max(rowHeight, h + kLabelHeight + kMargin);
        // x already includes the margin after the cell, so the widest row needs no extra space on
        // the right.
        width = std::max(width, x);
    }
    const int height = y + rowHeight + kMargin;
    // With no items the height is 40 + 0 + 12 = 52, enough for the title alone.
    Canvas sheet(std::max(width, 400), std::max(height, kTitleHeight + kMargin));
    cairo_t* cr = sheet.cr();
    cairo_rectangle(cr, 0, 0, sheet.width(), sheet.height());
    draw::fill(cr, palette::ink);
    draw::TextStyle titleStyle;
    titleStyle.size = kTitleSize;
    titleStyle.align = 0;
    draw::text(cr, title, kMargin, kTitleHeight / 2.0, titleStyle);

    draw::TextStyle labelStyle;
    labelStyle.size = kLabelSize;
    labelStyle.align = 0;
    labelStyle.fill = palette::snowShade;
    for (size_t i = 0; i < items.size(); ++i) {
        const Cell& cell = cells[i];
        const Canvas& picture = *items[i].picture;
        checkerboard(cr, cell.x, cell.y, cell.w, cell.h);
        // The scaling must end before the labels are drawn, or they would shrink with a large
        // picture.
        cairo_save(cr);
        cairo_translate(cr, cell.x, cell.y);
        cairo_scale(cr, cell.scale, cell.scale);
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // Text is centred vertically on y, so the two lines sit at 9 and 21 within the 30 pixels
        // reserved under the picture.
        draw::text(cr, items[i].label, cell.x, cell.y + cell.h + 9, labelStyle);
        draw::text(cr, sizeLabel(picture), cell.x, cell.y + cell.h + 21, labelStyle);
    }
    return sheet;
}

}  // namespace assetgen
