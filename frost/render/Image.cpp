/*
 * Turns PNG bytes or raw RGBA into a premultiplied pixel buffer with its size, and turns RGBA rows
 * back into PNG bytes. initWithFile resolves and reads a file and hands it to decode, which tries
 * the quick decoder first and libpng second; initWithRgba copies pixels the caller already has.
 * Whichever way is taken, pixels_, width_ and height_ end up describing the same picture, or
 * fail() empties all three. encodePng is separate from that state and works just on its arguments.
 */
#include "frost/render/Image.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "frost/render/PngFastPath.h"

namespace frost {

namespace {

// Deflate packs at most about 1032 bytes into one, and a PNG row holds at
// least its filter byte and one bit per pixel: a header promising more rows
// than its bytes can carry is a damaged or hostile file, refused before the
// pixel buffer is allocated.
constexpr std::uint64_t MAX_DEFLATE_RATIO = 1032;
// At 4096 x 4096 a row takes at least 1 + 4103 / 8 = 513 bytes, 2101248 in all, so a file under
// 2037 bytes is refused. The sums are done in 64 bits, and decode has bounded both sides by then,
// so the product cannot overflow.
bool dataCanHold(png_uint_32 width, png_uint_32 height, std::size_t length) {
    const std::uint64_t leastRowBytes = 1 + (std::uint64_t(width) + 7) / 8;
    return leastRowBytes * height <= std::uint64_t(length) * MAX_DEFLATE_RATIO;
}

}  // namespace

// Not repeatable: a second pass over the same translucent pixels would darken them again, so each
// path into pixels_ runs it once.
void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        const unsigned a = rgba[3];
        if (a == 255) continue;
        if (a == 0) {  // what the rounding below gives, without it
            rgba[0] = rgba[1] = rgba[2] = 0;
            continue;
        }
        // Rounded x * a / 255.
        for (int c = 0; c < 3; ++c) {
            // Divides by 255 with shifts and rounds to nearest. For x = 203, a = 100: v = 20300 +
            // 128 = 20428, v >> 8 = 79, and (20428 + 79) >> 8 = 80, where 20300 / 255 is 79.6.
            const unsigned v = rgba[c] * a + 128;
            rgba[c] = static_cast<unsigned char>((v + (v >> 8)) >> 8);
        }
    }
}

Image* Image::create() { return autoreleased(new Image()); }

// Returns false so that callers can return its result directly. Whatever picture the image held
// before the failed call is dropped too.
bool Image::fail(const char* what, const std::string& detail) {
    log("Image: %s: %s", what, detail.c_str());
    width_ = height_ = 0;
    pixels_.clear();
    return false;
}

bool Image::initWithFile(const std::string& path) {
    const std::string full = FileSystem::instance()->resolve(path);
    if (full.empty()) return fail("file not found", path);
    const Data data = FileSystem::instance()->readData(full);
    if (data.empty()) return fail("empty or unreadable file", full);
    // decode has already logged the reason; this second line adds which file it was.
    if (!decode(data.bytes(), data.size())) return fail("cannot decode", full);
    return true;
}

bool Image::decode(const unsigned char* bytes, std::size_t length) {
    // The length test must come before png_sig_cmp, which reads eight bytes.
    if (!bytes || length < 8 || png_sig_cmp(bytes, 0, 8) != 0) return fail("decode", "not a PNG");

    // The game's own sheets go the quick way; every other file, and any
    // doubt, goes through libpng below.
    int fastWidth = 0;
    int fastHeight = 0;
    // A refused file may leave pixels_ half written. That does no harm: the libpng path below
    // either replaces the buffer or ends in fail(), which clears it. Pixels from here are already
    // premultiplied, hence the early return.
    if (png_fast::decodeRgba8(bytes, length, MAX_SIDE, pixels_, fastWidth, fastHeight)) {
        width_ = fastWidth;
        height_ = fastHeight;
        return true;
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, length)) return fail("decode", image.message);
    constexpr png_uint_32 maxSide = MAX_SIDE;
    if (image.width == 0 || image.height == 0 || image.width > maxSide || image.height > maxSide) {
        // After a successful begin, libpng keeps its read state inside image until the read is
        // finished or it is freed, so an early return has to free it.
        png_image_free(&image);
        return fail("decode", "unsupported size");
    }
    if (!dataCanHold(image.width, image.height, length)) {
        png_image_free(&image);
        return fail("decode", "the file is too short for the size in its header");
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer from it. libpng
    // converts palette, grey and 16-bit files to this layout, with straight alpha.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        return fail("decode", message);
    }
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    pixels_ = std::move(pixels);
    premultiplyAlpha(pixels_.data(), static_cast<std::size_t>(width_) * height_);
    return true;
}

bool Image::initWithRgba(const unsigned char* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
        return fail("initWithRgba", "bad size or no pixels");
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // The pixels are copied, so the caller keeps its own buffer and premultiplying does not touch
    // it.
    pixels_.assign(rgba, rgba + count * 4);
    width_ = width;
    height_ = height;
    if (!premultiplied) premultiplyAlpha(pixels_.data(), count);
    return true;
}

// Colours are written as passed, without undoing any premultiplication. An empty vector means
// failure.
std::vector<unsigned char> Image::encodePng(const unsigned char* rgba, int width, int height,
                                            bool dropAlpha) {
    if (!rgba || width <= 0 || height <= 0) return {};
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<unsigned char> rgb;
    const unsigned char* source = rgba;
    if (dropAlpha) {
        rgb.resize(count * 3);
        for (std::size_t i = 0; i < count; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        source = rgb.data();
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = dropAlpha ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;

    png_alloc_size_t size = 0;
    // With a null buffer libpng just reports the bytes needed in size; the second call writes
    // them. A row stride of 0 means tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, source, 0, nullptr)) {
        log("Image: PNG encoding failed: %s", image.message);
        return {};
    }
    std::vector<unsigned char> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source, 0, nullptr)) {
        log("Image: PNG encoding failed: %s", image.message);
        return {};
    }
    out.resize(size);
    return out;
}

}  // namespace frost
