// PNG headers are outside input: a picture larger than a texture can be, or
// one whose header promises more pixels than its bytes can carry, is refused
// before its pixel buffer is allocated.
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "frost/io/Codec.h"
#include "frost/render/Image.h"

// Under AddressSanitizer the allocator reports every allocation to these
// hooks; elsewhere the weak declaration stays null and only results count.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace frost::test {
namespace {

// Atomic because the allocator may call the hook from more than one thread.
std::atomic<std::size_t> largestAllocation{0};

void onMalloc(const volatile void*, std::size_t size) {
    std::size_t seen = largestAllocation.load();
    // A failed exchange reloads seen, so the loop ends when this size is stored or another thread
    // has stored one at least as large. Nothing in here allocates, which would call the hook
    // again.
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
}
void onFree(const volatile void*) {}

bool watchAllocations() {
    // The static installs the hooks once per process, however often this is called; the peak below
    // is reset on every call, so each picture is measured by itself.
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks && __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    largestAllocation = 0;
    return installed;
}

void appendBe32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void appendChunk(std::string& png, const char* type, const std::string& body) {
    // The length counts the body alone, while the CRC covers the four type letters and the body.
    appendBe32(png, static_cast<uint32_t>(body.size()));
    const std::string typed = std::string(type, 4) + body;
    png += typed;
    appendBe32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// A well-formed PNG head (8-bit RGBA) over a few compressed zero rows.
std::string pngWithHeader(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBe32(header, width);
    appendBe32(header, height);
    // The explicit length 5 keeps the zero bytes; a plain C string would end after the second
    // byte.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    appendChunk(png, "IHDR", header);
    const std::vector<unsigned char> rows(64, 0);
    const std::vector<unsigned char> packed = deflateZlib(rows.data(), rows.size());
    appendChunk(png, "IDAT", std::string(packed.begin(), packed.end()));
    appendChunk(png, "IEND", "");
    return png;
}

bool decodes(const std::string& png) {
    Image image;
    return image.decode(reinterpret_cast<const unsigned char*>(png.data()), png.size());
}

TEST(ImageDecode, HeadersBeyondATextureOrBeyondTheirDataAreRefusedBeforeAllocating) {
    // 4096 x 4096 would need 4096 * (1 + 4096 * 4) = 67112960 bytes of filtered rows, and the file
    // packs 64. For 4097 x 1 the pixels would take just 16388 bytes, so there the refusal itself
    // is what counts, not the allocation limit.
    const struct {
        uint32_t width, height;
    } refused[] = {{16384, 16384}, {4096, 4096}, {4097, 1}, {1, 4097}, {0xFFFFFFFFu, 1}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string png = pngWithHeader(c.width, c.height);
        // Reset after the file is built, so that building it does not count towards the peak.
        const bool watched = watchAllocations();
        EXPECT_FALSE(decodes(png));
        if (watched) {
            EXPECT_LT(largestAllocation.load(), std::size_t(1) << 20);
        }
    }
}

TEST(ImageDecode, PicturesUpToTheLargestTextureSideDecode) {
    for (const int side : {1, Image::MAX_SIDE}) {
        // The same bytes serve as one row of side pixels or as a column of side rows. The other
        // dimension is 1, so width times height equals side for both.
        const std::vector<unsigned char> row(static_cast<std::size_t>(side) * 4, 200);
        const std::vector<unsigned char> wide = Image::encodePng(row.data(), side, 1, false);
        const std::vector<unsigned char> tall = Image::encodePng(row.data(), 1, side, false);
        for (const auto* png : {&wide, &tall}) {
            Image image;
            ASSERT_TRUE(image.decode(png->data(), png->size())) << side;
            EXPECT_EQ(image.width() * image.height(), side);
        }
    }
    // One pixel past the limit, with complete and valid data, so the size is the only reason left
    // to refuse it.
    const std::vector<unsigned char> row(std::size_t(Image::MAX_SIDE + 1) * 4, 200);
    const std::vector<unsigned char> tooWide = Image::encodePng(row.data(), Image::MAX_SIDE + 1, 1, false);
    Image image;
    EXPECT_FALSE(image.decode(tooWide.data(), tooWide.size()));
}

}  // namespace
}  // namespace frost::test
