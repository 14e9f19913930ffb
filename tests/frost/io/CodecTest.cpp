/*
 * Checks base64 decoding and encoding and the inflating of zlib and gzip data, first apart and
 * then chained as for a compressed map layer. Layers come from tileLayer, are packed by the
 * functions of the same codec and must come back byte for byte; fixed texts also pin the base64
 * alphabet, so that matching mistakes in encoder and decoder cannot cancel out. The decoder and
 * the inflater share one contract: they hand over a buffer that the caller releases with
 * std::free, or return 0 and leave the pointer null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frost/io/Codec.h"

using namespace frost;

namespace {

// Decodes text the way map loading does and hands the bytes back as a string.
std::string decode(const std::string& text, int* length = nullptr) {
    // A non-null junk value, so that a null afterwards can only have been written by base64Decode.
    // It must not reach std::free.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    const int n = base64Decode(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size()),
                               &out);
    if (length) *length = n;
    if (n == 0) {
        EXPECT_EQ(out, nullptr) << "no output must leave the buffer null for \"" << text << "\"";
        return "";
    }
    // Built from pointer and length because decoded data may hold zero bytes, at which a C string
    // would end.
    std::string bytes(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
    std::free(out);
    return bytes;
}

std::vector<unsigned char> tileLayer(int width, int height) {
    // Little-endian 32-bit gids, mostly zeros with some runs: like real layers.
    std::vector<unsigned char> bytes;
    for (int i = 0; i < width * height; ++i) {
        // Tiles 0, 7, 14 and so on are filled: tile 7 gets 8, tile 49 gets 50, tile 56 gets 7. The
        // ids stay at or below 50, so the three upper bytes of a tile are zero and the layer packs
        // well.
        const std::uint32_t gid = (i % 7 == 0) ? static_cast<std::uint32_t>(i % 50 + 1) : 0;
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<unsigned char>(gid >> (8 * b)));
    }
    return bytes;
}

struct Base64Case {
    const char* name;
    std::string text;
    std::string bytes;
};

class Base64Decode : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64Decode, DecodesTheAlphabetAndSkipsTheRest) {
    // -1 is no possible result, so the 0 expected for empty output must come from the decoder.
    int length = -1;
    EXPECT_EQ(decode(GetParam().text, &length), GetParam().bytes);
    EXPECT_EQ(length, static_cast<int>(GetParam().bytes.size()));
}

// A trailing group of 3 characters holds 18 bits, so 2 bytes, with or without padding; a lone
// character holds 6 bits, less than a byte, and yields nothing. The last case gives its length
// explicitly since its first byte is zero and would end the string.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Decode,
    testing::Values(
        Base64Case{"empty", "", ""},
        Base64Case{"full_quantum", "TWFu", "Man"},
        Base64Case{"one_pad", "TWE=", "Ma"},
        Base64Case{"two_pads", "TQ==", "M"},
        Base64Case{"missing_padding", "TWE", "Ma"},
        Base64Case{"whitespace_around_tmx_data", "\n   TWFu\n   TWFu\t\r\n  ", "ManMan"},
        Base64Case{"chunks_concatenated_with_breaks", "TW" "\n" "Fu" "\n   " "TQ" "==", "ManM"},
        Base64Case{"garbage_between_characters", "T*W#F!u", "Man"},
        Base64Case{"url_safe_characters_are_not_in_the_alphabet", "-_TWFu", "Man"},
        Base64Case{"stops_at_the_first_pad", "TQ==TWFu", "M"},
        Base64Case{"only_garbage", "!!! ***\n", ""},
        Base64Case{"only_padding", "====", ""},
        Base64Case{"lone_trailing_character_is_dropped", "TWFuT", "Man"},
        Base64Case{"binary_bytes", "AP8Agw==", std::string("\x00\xff\x00\x83", 4)}),
    [](const testing::TestParamInfo<Base64Case>& info) { return info.param.name; });

TEST(Base64, EncodeRoundTripsEveryLengthAndMatchesKnownText) {
    EXPECT_EQ(base64Encode(reinterpret_cast<const unsigned char*>("f"), 1), "Zg==");
    EXPECT_EQ(base64Encode(reinterpret_cast<const unsigned char*>("fo"), 2), "Zm8=");
    EXPECT_EQ(base64Encode(reinterpret_cast<const unsigned char*>("foo"), 3), "Zm9v");
    EXPECT_EQ(base64Encode(reinterpret_cast<const unsigned char*>("foobar"), 6), "Zm9vYmFy");
    std::vector<unsigned char> bytes;
    for (int length = 0; length < 40; ++length) {
        const std::string text = base64Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(decode(text), std::string(bytes.begin(), bytes.end())) << "length " << length;
        // Appended after the check, so the lengths tested are 0 to 39. The cast wraps values above
        // 255 (length 2: 274 becomes 18), mixing low and high bytes.
        bytes.push_back(static_cast<unsigned char>(length * 37 + 200));
    }
}

TEST(Base64, NullArgumentsGiveNoOutput) {
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(base64Decode(nullptr, 4, &out), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(base64Decode(reinterpret_cast<const unsigned char*>("TWFu"), 4, nullptr), 0);
}

enum class Format { ZLIB, GZIP };

struct InflateCase {
    const char* name;
    Format format;
    // Hint as a function of the true size.
    std::size_t (*hint)(std::size_t size);
};

class Inflate : public testing::TestWithParam<InflateCase> {};

TEST_P(Inflate, RestoresTheBytesWhateverTheHint) {
    const std::vector<unsigned char> layer = tileLayer(300, 20);
    const std::vector<unsigned char> packed = GetParam().format == Format::ZLIB
                                                  ? deflateZlib(layer.data(), layer.size())
                                                  : deflateGzip(layer.data(), layer.size());
    ASSERT_FALSE(packed.empty());
    ASSERT_LT(packed.size(), layer.size());

    unsigned char* out = nullptr;
    const std::size_t length = inflateWithHint(packed.data(), packed.size(), &out, GetParam().hint(layer.size()));
    ASSERT_EQ(length, layer.size());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(out, out + length), layer);
    std::free(out);
}

// The layer is 300 x 20 x 4 = 24000 bytes. A fifth of it, 4800, forces output beyond the hint, and
// the huge hints (the gzip one is 2^40 bytes) must still give a length of 24000.
INSTANTIATE_TEST_SUITE_P(
    Hints, Inflate,
    testing::Values(
        InflateCase{"zlib_exact", Format::ZLIB, [](std::size_t size) { return size; }},
        InflateCase{"zlib_too_small", Format::ZLIB, [](std::size_t size) { return size / 5; }},
        InflateCase{"zlib_one_byte", Format::ZLIB, [](std::size_t) { return std::size_t(1); }},
        InflateCase{"zlib_zero", Format::ZLIB, [](std::size_t) { return std::size_t(0); }},
        InflateCase{"zlib_absurd", Format::ZLIB, [](std::size_t) { return SIZE_MAX; }},
        InflateCase{"gzip_exact", Format::GZIP, [](std::size_t size) { return size; }},
        InflateCase{"gzip_too_small", Format::GZIP, [](std::size_t size) { return size / 5; }},
        InflateCase{"gzip_zero", Format::GZIP, [](std::size_t) { return std::size_t(0); }},
        InflateCase{"gzip_absurd", Format::GZIP, [](std::size_t) { return std::size_t(1) << 40; }}),
    [](const testing::TestParamInfo<InflateCase>& info) { return info.param.name; });

TEST(Inflate, BadStreamsGiveZeroAndNull) {
    const std::vector<unsigned char> layer = tileLayer(64, 16);
    const std::vector<unsigned char> zlib = deflateZlib(layer.data(), layer.size());
    const std::vector<unsigned char> gzip = deflateGzip(layer.data(), layer.size());

    std::vector<unsigned char> corrupt = zlib;
    // Flips bits between the 2-byte zlib header and the 4-byte checksum at the end, so the damage
    // lies in the compressed data itself.
    for (std::size_t i = 2; i < corrupt.size() - 4; i += 3) corrupt[i] ^= 0x5a;
    std::vector<unsigned char> badChecksum = gzip;
    // A gzip stream ends in a 4-byte CRC and a 4-byte size; the sixth byte from the end is in the
    // CRC, so the data inflates but fails its check.
    badChecksum[badChecksum.size() - 6] ^= 0xff;
    const std::vector<unsigned char> truncatedZlib(zlib.begin(), zlib.begin() + static_cast<long>(zlib.size() / 2));
    // Cuts off just the size field; the compressed data and the CRC stay complete.
    const std::vector<unsigned char> truncatedGzip(gzip.begin(), gzip.end() - 4);
    const std::string plainText = "not compressed at all";
    const std::vector<unsigned char> notCompressed(plainText.begin(), plainText.end());

    const std::vector<std::pair<const char*, std::vector<unsigned char>>> cases = {
        {"corrupt", corrupt},           {"bad gzip checksum", badChecksum}, {"truncated zlib", truncatedZlib},
        {"truncated gzip", truncatedGzip}, {"no header", notCompressed},     {"empty", {}}};
    for (const auto& [name, bytes] : cases) {
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(inflateWithHint(bytes.data(), bytes.size(), &out, layer.size()), 0u) << name;
        EXPECT_EQ(out, nullptr) << name;
    }
}

TEST(Inflate, Base64ThenInflateLikeACompressedMapLayer) {
    const std::vector<unsigned char> layer = tileLayer(32, 20);
    const std::vector<unsigned char> packed = deflateZlib(layer.data(), layer.size());
    std::string text = base64Encode(packed);
    // Tiled writes the data indented on its own lines.
    text = "\n   " + text.substr(0, 10) + "\n" + text.substr(10) + "\n  ";

    unsigned char* decoded = nullptr;
    const int decodedLength =
        base64Decode(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size()), &decoded);
    ASSERT_EQ(decodedLength, static_cast<int>(packed.size()));
    unsigned char* tiles = nullptr;
    const std::size_t length =
        inflateWithHint(decoded, static_cast<std::size_t>(decodedLength), &tiles, std::size_t(32) * 20 * 4);
    // Freed before the assertion, which would leave the function on failure; tiles is a buffer of
    // its own and stays valid.
    std::free(decoded);
    ASSERT_EQ(length, layer.size());
    EXPECT_EQ(std::vector<unsigned char>(tiles, tiles + length), layer);
    std::free(tiles);
}

}  // namespace
