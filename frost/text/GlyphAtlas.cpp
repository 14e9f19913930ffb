/*
 * Packs 8-bit coverage pictures into square pages kept in memory and makes a texture of a page
 * only when one is asked for. add() gets its spot from pageWithRoom(), copies the rows there and
 * then moves the page's pen; texture() later expands a dirty page to RGBA and uploads it whole.
 * Only the newest page takes pictures, so room left in earlier pages stays unused.
 */
#include "frost/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "frost/render/Texture.h"

namespace frost {

namespace {
constexpr int GAP = 1;  // transparent pixels around every picture
}

struct GlyphAtlas::Page {
    explicit Page(int side) : coverage(static_cast<std::size_t>(side) * side, 0) {}
    ~Page() {
        if (texture) texture->release();
    }
    std::vector<unsigned char> coverage;
    Texture* texture = nullptr;  // owned reference
    bool dirty = true;
    // Shelf packing: pictures go left to right along the current row.
    int penX = GAP;
    int penY = GAP;
    int rowHeight = 0;
};

GlyphAtlas::GlyphAtlas(int side) : side_(std::max(side, 16)) {}

GlyphAtlas::~GlyphAtlas() = default;

// Moves the pen to a new row or page where needed but reserves nothing: add() advances it
// afterwards. With side 64, penX 50 and width 20, 50 + 20 + 1 > 64 starts a row; a row height of
// 12 takes penY from 1 to 14.
GlyphAtlas::Page& GlyphAtlas::pageWithRoom(int width, int height) {
    if (!pages_.empty()) {
        Page& page = *pages_.back();
        if (page.penX + width + GAP > side_) {  // start the next row
            page.penX = GAP;
            page.penY += page.rowHeight + GAP;
            page.rowHeight = 0;
        }
        if (page.penY + height + GAP <= side_) return page;
    }
    pages_.push_back(std::make_unique<Page>(side_));
    return *pages_.back();
}

bool GlyphAtlas::add(const unsigned char* coverage, int width, int height, int pitch, Placement& out) {
    // Counts a gap on both sides, so a picture that passes fits a fresh page: at side 64 the limit
    // is 62.
    if (width < 0 || height < 0 || width + 2 * GAP > side_ || height + 2 * GAP > side_) return false;
    Page& page = pageWithRoom(width, height);
    out.page = pageCount() - 1;
    out.x = page.penX;
    out.y = page.penY;
    // A null picture still takes up its spot, which stays transparent.
    for (int row = 0; row < height && coverage; ++row) {
        std::memcpy(&page.coverage[static_cast<std::size_t>(out.y + row) * side_ + out.x],
                    coverage + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(width));
    }
    page.penX += width + GAP;
    page.rowHeight = std::max(page.rowHeight, height);
    page.dirty = page.dirty || (width > 0 && height > 0);
    return true;
}

Texture* GlyphAtlas::texture(int index) {
    if (index < 0 || index >= pageCount()) return nullptr;
    Page& page = *pages_[static_cast<std::size_t>(index)];
    if (!page.texture) page.texture = new Texture();
    if (page.dirty) {
        // White with the coverage as alpha, premultiplied: every channel is
        // the coverage.
        std::vector<unsigned char> rgba(page.coverage.size() * 4);
        for (std::size_t i = 0; i < page.coverage.size(); ++i) std::memset(&rgba[i * 4], page.coverage[i], 4);
        // A failed upload leaves the page dirty, so the next call tries again.
        if (page.texture->initWithRgba(rgba.data(), side_, side_)) page.dirty = false;
    }
    return page.texture;
}

const std::vector<unsigned char>* GlyphAtlas::coverage(int page) const {
    if (page < 0 || page >= pageCount()) return nullptr;
    return &pages_[static_cast<std::size_t>(page)]->coverage;
}

}  // namespace frost
