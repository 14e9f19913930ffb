#include "frost/render/PngFastPath.h"

#include <spng.h>

#include <cstdint>
#include <memory>

#include "frost/render/Image.h"

namespace frost::png_fast {

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

constexpr int CHANNELS = 4;
// Deflate turns one byte into at most 1032: a file whose header promises
// more pixels than its bytes could ever hold is refused before any buffer.
constexpr std::size_t MAX_DEFLATE_RATIO = 1032;

// 8-bit RGBA without interlacing, within the size the renderer can use.
bool isTakenKind(const spng_ihdr& header, int maxSide) {
    const auto side = static_cast<std::uint32_t>(maxSide);
    if (header.width == 0 || header.height == 0 || header.width > side || header.height > side) return false;
    return header.bit_depth == 8 && header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA &&
           header.interlace_method == SPNG_INTERLACE_NONE;
}

// libpng would correct these files' colours; leave them to it so both paths
// give the same pixels.
bool changesColours(spng_ctx* context) {
    double gamma = 0;
    spng_chrm chromaticities{};
    spng_iccp profile{};
    std::uint8_t intent = 0;
    return spng_get_gama(context, &gamma) == 0 || spng_get_chrm(context, &chromaticities) == 0 ||
           spng_get_iccp(context, &profile) == 0 || spng_get_srgb(context, &intent) == 0;
}

}  // namespace

bool decodeRgba8(const unsigned char* bytes, std::size_t length, int maxSide, std::vector<unsigned char>& pixels,
                 int& width, int& height) {
    if (!bytes || length == 0 || maxSide <= 0) return false;
    Context context(spng_ctx_new(0));
    if (!context) return false;
    // A damaged file must be refused, never read around.
    spng_set_crc_action(context.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    spng_set_image_limits(context.get(), static_cast<std::uint32_t>(maxSide), static_cast<std::uint32_t>(maxSide));
    if (spng_set_png_buffer(context.get(), bytes, length) != 0) return false;

    spng_ihdr header{};
    if (spng_get_ihdr(context.get(), &header) != 0 || !isTakenKind(header, maxSide)) return false;
    if (changesColours(context.get())) return false;

    std::size_t size = 0;
    if (spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0) return false;
    const std::size_t pixelCount = static_cast<std::size_t>(header.width) * header.height;
    if (size != pixelCount * CHANNELS || size / MAX_DEFLATE_RATIO > length) return false;
    pixels.resize(size);
    if (spng_decode_image(context.get(), pixels.data(), size, SPNG_FMT_RGBA8, 0) != 0) return false;

    premultiplyAlpha(pixels.data(), pixelCount);
    width = static_cast<int>(header.width);
    height = static_cast<int>(header.height);
    return true;
}

}  // namespace frost::png_fast
