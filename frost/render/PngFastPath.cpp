#include "frost/render/PngFastPath.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "frost/render/Image.h"

namespace frost::png_fast {

namespace {

constexpr unsigned char SIGNATURE[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr std::uint32_t MAX_CHUNK = 0x7fffffffu;  // the largest length a PNG chunk may state
constexpr int CHANNELS = 4;
// Deflate turns one byte into at most 1032: a smaller stream cannot fill
// the rows, so it is not worth a buffer.
constexpr std::uint64_t MAX_DEFLATE_RATIO = 1032;

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool isType(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Chunks that carry no pixel meaning; any other ancillary chunk (gamma,
// colour profile, transparency, ...) sends the file to libpng.
bool isHarmless(const unsigned char* type) {
    return isType(type, "tEXt") || isType(type, "zTXt") || isType(type, "iTXt") || isType(type, "tIME") ||
           isType(type, "pHYs");
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// 8-bit RGBA, deflate, adaptive filters, no interlace: the only kind taken.
bool readHeader(const unsigned char* data, std::uint32_t length, int maxSide, Header& out) {
    if (length != 13) return false;
    out.width = be32(data);
    out.height = be32(data + 4);
    const auto side = static_cast<std::uint32_t>(maxSide);
    if (out.width == 0 || out.height == 0 || out.width > side || out.height > side) return false;
    return data[8] == 8 && data[9] == 6 && data[10] == 0 && data[11] == 0 && data[12] == 0;
}

// a: left, b: above, c: above left.
inline unsigned char paeth(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    const int pick = pb < pa ? b : a;  // ties go to a, then b
    return static_cast<unsigned char>(pc < pa && pc < pb ? c : pick);
}

// Undoes one row's filter. `in` and `out` may share a buffer as long as
// `out` lies at or before `in`: every byte is read before anything at or
// after it is written. `prev` is the row above, already unfiltered (zeros
// for the first row). The first pixel has no left neighbour; the loops
// after it need no test.
bool unfilterRow(int filter, const unsigned char* in, unsigned char* out, const unsigned char* prev, std::size_t bytes) {
    constexpr std::size_t bpp = CHANNELS;
    switch (filter) {
        case 0: std::memmove(out, in, bytes); return true;
        case 1:
            for (std::size_t x = 0; x < bpp; ++x) out[x] = in[x];
            for (std::size_t x = bpp; x < bytes; ++x) out[x] = static_cast<unsigned char>(in[x] + out[x - bpp]);
            return true;
        case 2:
            for (std::size_t x = 0; x < bytes; ++x) out[x] = static_cast<unsigned char>(in[x] + prev[x]);
            return true;
        case 3:
            for (std::size_t x = 0; x < bpp; ++x) out[x] = static_cast<unsigned char>(in[x] + (prev[x] >> 1));
            for (std::size_t x = bpp; x < bytes; ++x)
                out[x] = static_cast<unsigned char>(in[x] + ((unsigned(out[x - bpp]) + prev[x]) >> 1));
            return true;
        case 4:
            for (std::size_t x = 0; x < bpp; ++x) out[x] = static_cast<unsigned char>(in[x] + prev[x]);
            for (std::size_t x = bpp; x < bytes; ++x)
                out[x] = static_cast<unsigned char>(in[x] + paeth(out[x - bpp], prev[x], prev[x - bpp]));
            return true;
        default: return false;
    }
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

bool decodeRgba8(const unsigned char* bytes, std::size_t length, int maxSide, std::vector<unsigned char>& pixels,
                 int& width, int& height) {
    if (!bytes || length < sizeof SIGNATURE || std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE) != 0) return false;

    Header header;
    bool sawHeader = false;
    bool sawEnd = false;
    std::vector<unsigned char> joined;  // only when the data is split over several IDAT chunks
    const unsigned char* stream = nullptr;
    std::size_t streamLength = 0;

    std::size_t offset = sizeof SIGNATURE;
    while (!sawEnd) {
        if (length - offset < 12) return false;
        const std::uint32_t chunkLength = be32(bytes + offset);
        if (chunkLength > MAX_CHUNK || length - offset - 12 < chunkLength) return false;
        const unsigned char* type = bytes + offset + 4;
        const unsigned char* data = type + 4;
        if (libdeflate_crc32(0, type, chunkLength + 4u) != be32(data + chunkLength)) return false;
        offset += 12u + chunkLength;

        if (!sawHeader) {
            if (!isType(type, "IHDR") || !readHeader(data, chunkLength, maxSide, header)) return false;
            sawHeader = true;
        } else if (isType(type, "IDAT")) {
            if (!stream) {
                stream = data;
                streamLength = chunkLength;
            } else {
                if (joined.empty()) joined.assign(stream, stream + streamLength);
                joined.insert(joined.end(), data, data + chunkLength);
            }
        } else if (isType(type, "IEND")) {
            sawEnd = true;
        } else if (!isHarmless(type)) {
            return false;
        }
    }
    if (!joined.empty()) {
        stream = joined.data();
        streamLength = joined.size();
    }
    if (!stream) return false;

    const std::size_t rowBytes = std::size_t(header.width) * CHANNELS;
    const std::size_t rawBytes = (rowBytes + 1) * header.height;
    if (rawBytes > std::uint64_t(streamLength) * MAX_DEFLATE_RATIO) return false;

    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return false;
    pixels.resize(rawBytes);
    // Null for the written length: anything but a stream that fills the
    // rows exactly is refused.
    if (libdeflate_zlib_decompress(inflater.get(), stream, streamLength, pixels.data(), rawBytes, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return false;

    // Unfiltered in place: row y moves from y * (rowBytes + 1) + 1 down to
    // y * rowBytes, so every write lands before the bytes still to be read.
    const std::vector<unsigned char> zeros(rowBytes, 0);
    for (std::uint32_t y = 0; y < header.height; ++y) {
        const unsigned char* in = pixels.data() + std::size_t(y) * (rowBytes + 1);
        unsigned char* out = pixels.data() + std::size_t(y) * rowBytes;
        const unsigned char* prev = y == 0 ? zeros.data() : out - rowBytes;
        if (!unfilterRow(in[0], in + 1, out, prev, rowBytes)) return false;
        // The row above has served as this row's neighbour: premultiplied
        // now, while it is still in the cache.
        if (y > 0) premultiplyAlpha(out - rowBytes, header.width);
    }
    premultiplyAlpha(pixels.data() + (std::size_t(header.height) - 1) * rowBytes, header.width);
    pixels.resize(rowBytes * header.height);
    width = static_cast<int>(header.width);
    height = static_cast<int>(header.height);
    return true;
}

}  // namespace frost::png_fast
