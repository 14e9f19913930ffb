#pragma once
// A picture being drawn: a cairo ARGB image surface with its drawing context.
// Sizes are pixels (one pixel is one point at the game's content scale 1).
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class Canvas {
public:
    // A transparent picture; width and height are clamped to at least 1.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Sides the drawing is meant to reach (FrameEdge bits, FrameEdges.h): a tile or
    // a panel fills its frame, a figure stays clear of it. The edge check
    // lets these sides through.
    void setMeantEdges(unsigned edges) { meantEdges_ = edges; }
    unsigned meantEdges() const { return meantEdges_; }

    // Paints other over this picture with its top-left corner at (x, y).
    void paint(const Canvas& other, double x, double y, double alpha = 1.0);
    // Replaces the pixels under other's rectangle at (x, y) with other's.
    void copyFrom(const Canvas& other, int x, int y);

    // Straight (not premultiplied) RGBA bytes, rows top to bottom.
    std::vector<uint8_t> rgba() const;
    // Premultiplied ARGB pixel at (x, y), as cairo stores it.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t argb);

    // Writes the picture as an 8-bit RGBA PNG. False with a message on failure.
    bool savePng(const std::string& path, std::string& error) const;

private:
    void release();

    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    unsigned meantEdges_ = 0;
};

}  // namespace assetgen
