/*
 * Owns a cairo image surface and its drawing context, and gives access to the pixels in both
 * cairo's premultiplied form and straight RGBA. Drawing goes through the context, while pixel,
 * setPixel and rgba reach into the surface memory and so flush pending drawing first. savePng
 * converts the whole picture with rgba and hands the bytes to the PNG writer. Moving transfers the
 * handles, and a moved-from Canvas may only be destroyed or assigned to.
 */
#include "Canvas.h"

#include <algorithm>
#include <utility>

#include "PngWriter.h"

namespace assetgen {

Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() { release(); }

// Nulling the source's handles leaves one owner, so the source's destructor frees nothing.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)), cr_(std::exchange(other.cr_, nullptr)),
      meantEdges_(other.meantEdges_) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        // The old handles must be freed before they are overwritten; the self-assignment check
        // keeps this from destroying the picture being moved.
        release();
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
        meantEdges_ = other.meantEdges_;
    }
    return *this;
}

void Canvas::release() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

void Canvas::paint(const Canvas& other, double x, double y, double alpha) {
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void Canvas::copyFrom(const Canvas& other, int x, int y) {
    cairo_save(cr_);
    // SOURCE also copies transparent pixels, where the default operator would let the old content
    // show through. The rectangle limits the replacement to other's area.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr_, x, y, other.width_, other.height_);
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

uint32_t Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // Rows are stride bytes apart, which cairo chooses and may exceed width * 4.
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

void Canvas::setPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = argb;
    // Without this cairo could go on using content it cached before the write.
    cairo_surface_mark_dirty(surface_);
}

std::vector<uint8_t> Canvas::rgba() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The output has no row padding, unlike the surface, so rows are copied one by one.
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        uint8_t* dst = out.data() + static_cast<size_t>(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Example: a = 128 with stored r = 64 gives (64 * 255 + 64) / 128 = 128. The min
            // guards against a channel larger than its alpha, as setPixel accepts any value.
            // Opaque pixels need no change.
            if (a != 0 && a != 255) {
                // Undo cairo's premultiplication, rounding to nearest.
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            } else if (a == 0) {
                r = g = b = 0;
            }
            dst[x * 4 + 0] = static_cast<uint8_t>(r);
            dst[x * 4 + 1] = static_cast<uint8_t>(g);
            dst[x * 4 + 2] = static_cast<uint8_t>(b);
            dst[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

bool Canvas::savePng(const std::string& path, std::string& error) const {
    const std::vector<uint8_t> pixels = rgba();
    return writePng(path, width_, height_, pixels.data(), error);
}

}  // namespace assetgen
