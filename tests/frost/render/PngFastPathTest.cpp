// The quick PNG path must give exactly libpng's pixels (premultiplied as
// Image keeps them) for every row filter, and leave every file it does not
// take - other formats, chunks that change pixels, damage - to libpng.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "frost/io/Codec.h"
#include "frost/render/Image.h"
#include "frost/render/PngFastPath.h"

namespace frost::test {
namespace {

using Bytes = std::vector<unsigned char>;

// Pixels with every kind of alpha: clear, opaque and in between.
Bytes noisyPixels(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    Bytes rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<unsigned char>(random());
        // A third of the pixels on average are clear, a third opaque and the rest random. Clear
        // pixels keep random colour bytes, which premultiplying has to turn into zeros. A given
        // seed repeats the same pixels.
        const unsigned pick = random() % 3;
        rgba[i + 3] = pick == 0 ? 0 : pick == 1 ? 255 : static_cast<unsigned char>(random());
    }
    return rgba;
}

void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// An 8-bit RGBA PNG written by libpng with the given row filters.
Bytes encodeWithFilters(const Bytes& rgba, int width, int height, int filters) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The caller sees an empty result and must check
    // for it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * width * 4));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// libpng's own reading, premultiplied: what Image gave before the quick path.
bool libpngReference(const Bytes& file, Bytes& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // The simplified API needs a zeroed struct with the version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
    // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    pixels.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // libpng returns straight alpha for this format, while Image keeps premultiplied pixels.
    premultiplyAlpha(pixels.data(), pixels.size() / 4);
    return true;
}

// False means only that the quick path declined the file; Image may still decode it through
// libpng.
bool takenQuickly(const Bytes& file) {
    Bytes pixels;
    int width = 0, height = 0;
    return png_fast::decodeRgba8(file.data(), file.size(), Image::MAX_SIDE, pixels, width, height);
}

// Decoded through Image, and compared with libpng's reading.
void expectSameAsLibpng(const Bytes& file) {
    Bytes expected;
    ASSERT_TRUE(libpngReference(file, expected));
    Image image;
    ASSERT_TRUE(image.decode(file.data(), file.size()));
    // Compared with == inside EXPECT_TRUE so that a mismatch does not print both buffers.
    EXPECT_TRUE(image.pixels() == expected);
}

TEST(PngFastPath, EveryRowFilterGivesLibpngsPixels) {
    const struct {
        const char* name;
        int filters;
    } cases[] = {{"none", PNG_FILTER_NONE}, {"sub", PNG_FILTER_SUB},     {"up", PNG_FILTER_UP},
                 {"average", PNG_FILTER_AVG}, {"paeth", PNG_FILTER_PAETH}, {"adaptive", PNG_ALL_FILTERS}};
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {7, 5}, {33, 17}};
    // Each of the 6 * 3 files gets a seed of its own, and a rerun gets the same ones.
    unsigned seed = 1;
    for (const auto& c : cases) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
            const Bytes file = encodeWithFilters(noisyPixels(size.width, size.height, seed++), size.width, size.height,
                                                 c.filters);
            ASSERT_FALSE(file.empty());
            // Without this check a file that fell back to libpng would only be compared with
            // libpng itself.
            EXPECT_TRUE(takenQuickly(file));
            expectSameAsLibpng(file);
        }
    }
}

void appendBe32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
}

void appendChunk(Bytes& png, const char* type, const Bytes& body) {
    appendBe32(png, static_cast<uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    appendBe32(png, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A hand-made 4x3 PNG (filter byte 0 rows) with its stream split over
// `pieces` IDAT chunks and `extra` chunks just after the header.
Bytes handMade(uint8_t colourType, int pieces, const std::vector<std::pair<const char*, Bytes>>& extra) {
    const int width = 4, height = 3;
    // Colour type 6 is RGBA, so the raw stream is 3 * (1 + 4 * 4) = 51 bytes; with type 2 the
    // alpha byte is left out and it is 3 * (1 + 4 * 3) = 39.
    const int channels = colourType == 6 ? 4 : 3;
    Bytes rows;
    const Bytes pixels = noisyPixels(width, height, 99);
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) rows.push_back(pixels[static_cast<std::size_t>(y * width + x) * 4 + c]);
    }
    const Bytes stream = deflateZlib(rows.data(), rows.size());
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    appendBe32(header, width);
    appendBe32(header, height);
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    // Extra chunks go before the image data, where PNG requires gAMA to be.
    for (const auto& [type, body] : extra) appendChunk(png, type, body);
    // Rounded up so that no more than the asked number of chunks comes out: a stream of 50 bytes
    // in 3 pieces has a step of 17 and gives 17, 17 and 16.
    const std::size_t step = stream.size() / static_cast<std::size_t>(pieces) + 1;
    for (std::size_t at = 0; at < stream.size(); at += step)
        appendChunk(png, "IDAT", Bytes(stream.begin() + static_cast<long>(at),
                                       stream.begin() + static_cast<long>(std::min(stream.size(), at + step))));
    appendChunk(png, "IEND", {});
    return png;
}

TEST(PngFastPath, SplitDataAndTextChunksAreTakenFilesThatCouldLookDifferentGoToLibpng) {
    const Bytes gamma = {0, 0, 0xAF, 0xC8};  // 1/2.2 as stored, 45000
    const struct {
        const char* name;
        Bytes file;
        bool quick;
    } cases[] = {
        {"one IDAT", handMade(6, 1, {}), true},
        {"three IDATs and a text chunk", handMade(6, 3, {{"tEXt", Bytes{'a', 0, 'b'}}}), true},
        {"gamma chunk", handMade(6, 1, {{"gAMA", gamma}}), false},
        {"RGB without alpha", handMade(2, 1, {}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(takenQuickly(c.file), c.quick);
        // Whichever path a file takes, the pixels must agree with libpng's.
        expectSameAsLibpng(c.file);
    }
}

TEST(PngFastPath, DamagedFilesAreLeftToLibpngAndRefusedAsBefore) {
    const Bytes good = handMade(6, 1, {});
    Bytes badCrc = good;
    // Counting back from the end: 12 bytes of IEND, then the 4 CRC bytes of IDAT, so the last data
    // byte is the 17th from the end.
    badCrc[good.size() - 12 - 5] ^= 0x01;  // the last byte of the IDAT data: its CRC no longer matches
    // Removes IEND, the IDAT CRC and the last 4 bytes of the stream.
    Bytes cut(good.begin(), good.end() - 20);
    for (const auto* file : {&badCrc, &cut}) {
        EXPECT_FALSE(takenQuickly(*file));
        Bytes reference;
        Image image;
        // Compares the two verdicts, so Image has to accept or refuse the file just as libpng
        // does.
        EXPECT_EQ(image.decode(file->data(), file->size()), libpngReference(*file, reference));
    }
    // A stream that inflates to fewer bytes than the rows need.
    const Bytes shortRows = deflateZlib(Bytes(5, 0).data(), 5);
    // 8 bytes of signature and 25 of IHDR: length, type, 13 bytes of body and CRC. The header
    // still promises 4x3 RGBA, which needs 51 bytes where the new stream holds 5. The new chunks
    // carry correct CRCs, so the shortage alone must cause the refusal.
    Bytes png(good.begin(), good.begin() + 33);  // signature and header
    appendChunk(png, "IDAT", shortRows);
    appendChunk(png, "IEND", {});
    EXPECT_FALSE(takenQuickly(png));
    Image image;
    EXPECT_FALSE(image.decode(png.data(), png.size()));
}

}  // namespace
}  // namespace frost::test
