#pragma once
// Square texture pages that glyph pictures are packed into, row by row.
//
// Pictures are 8-bit coverage; a page's texture shows them as white with
// that coverage as alpha, premultiplied (so the vertex colour tints them).
// Every picture keeps a one-pixel transparent gap to its neighbours, so
// filtering never bleeds one glyph into another. Pictures never move once
// placed: texture coordinates handed out stay valid as pages fill up, and a
// full page is followed by a new one. Textures are uploaded lazily, when a
// page is asked for after it changed.
#include <memory>
#include <vector>

namespace frost {

class Texture;

class GlyphAtlas {
public:
    // Pages of side x side pixels.
    explicit GlyphAtlas(int side);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Placement {
        int page = 0;
        int x = 0;  // pixels from the page's left edge
        int y = 0;  // pixels from the page's top edge
    };
    // Copies a width x height coverage picture (rows `pitch` bytes apart,
    // top row first) into free space. False when it is larger than a page.
    bool add(const unsigned char* coverage, int width, int height, int pitch, Placement& out);

    int side() const { return side_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The page's texture, brought up to date first; null for a bad index.
    // The atlas keeps its reference.
    Texture* texture(int page);
    // A page's coverage bytes (side x side, top row first).
    const std::vector<unsigned char>* coverage(int page) const;

private:
    struct Page;
    Page& pageWithRoom(int width, int height);

    int side_;
    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace frost
