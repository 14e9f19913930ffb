#pragma once
// A decoded picture: 8-bit RGBA pixels, rows from the top, colour
// premultiplied by alpha (the blend the engine draws with expects that).
#include <cstddef>
#include <string>
#include <vector>

#include "frost/base/Object.h"

namespace frost {

class Image : public Object {
public:
    // The largest side a picture may have, pixels: the largest texture the
    // renderer can use on the phones it runs on. Larger headers are refused
    // before anything is allocated.
    static constexpr int MAX_SIDE = 4096;

    Image() = default;
    // An empty image, autoreleased.
    static Image* create();

    // Reads and decodes a PNG found through the file system's search paths.
    // False (with a log line) when the file is missing or is not a PNG.
    bool initWithFile(const std::string& path);
    // Decodes an in-memory PNG. False (with a log line) when it is not one,
    // is larger than MAX_SIDE either way, or its header promises more pixels
    // than its bytes can hold.
    bool decode(const unsigned char* bytes, std::size_t length);
    // Takes `width` x `height` RGBA pixels, top row first. Straight alpha is
    // premultiplied here; pass premultiplied = true when it already is.
    bool initWithRgba(const unsigned char* rgba, int width, int height, bool premultiplied);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    // width * height * 4 bytes, premultiplied RGBA, top row first.
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    std::vector<unsigned char> takePixels() { return std::move(pixels_); }

    // Encodes RGBA rows (top first) as a PNG. With dropAlpha the file is RGB
    // (screenshots: the framebuffer's alpha is not meant to be seen).
    static std::vector<unsigned char> encodePng(const unsigned char* rgba, int width, int height,
                                                bool dropAlpha);

private:
    bool fail(const char* what, const std::string& detail);

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

// Multiplies colour by alpha in place (RGBA bytes).
void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount);

}  // namespace frost
