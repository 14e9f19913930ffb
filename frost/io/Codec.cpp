/*
 * Converts between bytes and Base64 text, and between raw and zlib or gzip data. Both Base64
 * directions work from one alphabet, the decoder through a reverse table built from it. Inflating
 * runs a loop over a malloc buffer that grows on demand up to a fixed limit, while both deflate
 * functions share one single-call helper and differ only in the window bits they pass.
 */
#include "frost/io/Codec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "frost/base/Log.h"

namespace frost {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 0-63 for alphabet characters, -1 for everything else.
struct DecodeTable {
    signed char value[256];
    DecodeTable() {
        // memset fills bytes, and a byte with all bits set reads as -1 in a signed char.
        std::memset(value, -1, sizeof value);
        for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    }
};

// The table is built on the first call; the language guarantees that this happens once even when
// threads race to it.
const DecodeTable& decodeTable() {
    static const DecodeTable table;
    return table;
}

// Growth starts from here when the caller gives no useful hint.
constexpr std::size_t kMinInflateBuffer = 4096;
// A first allocation larger than this is not trusted to the hint alone.
constexpr std::size_t kMaxInitialInflateBuffer = std::size_t(16) << 20;

// Without a hint, 100 input bytes suggest 400, which is raised to 4096. Inputs above 4 MiB go
// straight to the 16 MiB cap, which also keeps the multiplication by four from overflowing.
std::size_t initialInflateSize(std::size_t inLength, std::size_t hint) {
    if (hint == 0) {
        // Tile data compresses well; four times the input is a fair first guess.
        hint = inLength > kMaxInitialInflateBuffer / 4 ? kMaxInitialInflateBuffer : inLength * 4;
    }
    return std::clamp(hint, kMinInflateBuffer, kMaxInitialInflateBuffer);
}

// zlib counts in uInt; feed it at most this much at a time.
constexpr std::size_t kZlibChunk = UINT_MAX;

// Doubles the buffer, stopping at kInflateMaxOutput. On failure the old block and its capacity
// stay as they were, and the caller still has to free it.
bool growBuffer(unsigned char** buffer, std::size_t* capacity) {
    if (*capacity >= kInflateMaxOutput) {
        log("inflate: output exceeds %zu bytes, giving up", kInflateMaxOutput);
        return false;
    }
    const std::size_t bigger = std::min(*capacity * 2, kInflateMaxOutput);
    auto* grown = static_cast<unsigned char*>(std::realloc(*buffer, bigger));
    if (!grown) {
        log("inflate: out of memory growing the buffer to %zu bytes", bigger);
        return false;
    }
    *buffer = grown;
    *capacity = bigger;
    return true;
}

// Compresses the whole input in one deflate() call. windowBits picks the wrapper as well as the
// window size. Empty input is valid and gives a short stream, so an empty result means failure.
std::vector<unsigned char> deflateWithWindow(const unsigned char* in, std::size_t inLength, int windowBits) {
    std::vector<unsigned char> out;
    if (!in && inLength > 0) return out;
    if (inLength > kZlibChunk) {
        log("deflate: %zu bytes is more than one call handles", inLength);
        return out;
    }
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        log("deflate: zlib could not be set up");
        return out;
    }
    // deflateBound gives the worst-case size for this stream, so Z_FINISH can complete in one
    // call; anything but Z_STREAM_END is then an error.
    out.resize(deflateBound(&stream, static_cast<uLong>(inLength)) + 32);
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(inLength);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const std::size_t written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        log("deflate: failed (%d)", result);
        out.clear();
        return out;
    }
    out.resize(written);
    return out;
}

}  // namespace

int base64Decode(const unsigned char* in, unsigned inLength, unsigned char** out) {
    if (!out) return 0;
    *out = nullptr;
    if (!in || inLength == 0) return 0;

    const DecodeTable& table = decodeTable();
    // Room for every full group of four plus a partial one: 7 characters reserve 6 bytes and
    // decode to 5.
    auto* buffer = static_cast<unsigned char*>(std::malloc(inLength / 4 * 3 + 3));
    if (!buffer) {
        log("base64Decode: out of memory for %u input bytes", inLength);
        return 0;
    }
    std::size_t length = 0;
    unsigned bits = 0;
    int bitCount = 0;
    for (unsigned i = 0; i < inLength && in[i] != '='; ++i) {
        const int sextet = table.value[in[i]];
        if (sextet < 0) continue;
        // Collects six bits per character and emits a byte once eight are there. For "TW" the
        // values 19 and 22 make 1238 in 12 bits; the upper eight give 77 ('M') and the lower four,
        // 6, wait for the next character.
        bits = (bits << 6) | static_cast<unsigned>(sextet);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            buffer[length++] = static_cast<unsigned char>(bits >> bitCount);
            bits &= (1u << bitCount) - 1;
        }
    }
    // A lone trailing character (6 bits) cannot form a byte and is dropped.
    if (length == 0) {
        std::free(buffer);
        return 0;
    }
    *out = buffer;
    return static_cast<int>(length);
}

std::string base64Encode(const unsigned char* in, std::size_t inLength) {
    std::string out;
    if (!in) return out;
    // Rounds up to whole groups: 4 bytes need two groups, so 8 characters.
    out.reserve((inLength + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= inLength; i += 3) {
        const unsigned triple = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        out += kAlphabet[(triple >> 6) & 63];
        out += kAlphabet[triple & 63];
    }
    const std::size_t rest = inLength - i;
    if (rest == 0) return out;
    // One or two bytes are left, padded with zero bits. A single 'M' (77) gives the values 19 and
    // 16, so the output is "TQ==".
    const unsigned triple = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
    out += kAlphabet[(triple >> 18) & 63];
    out += kAlphabet[(triple >> 12) & 63];
    out += rest == 2 ? kAlphabet[(triple >> 6) & 63] : '=';
    out += '=';
    return out;
}

std::string base64Encode(const std::vector<unsigned char>& in) { return base64Encode(in.data(), in.size()); }

// The hint only sets the first allocation, so a wrong one costs time or memory but does not change
// the result. The caller owns *out on success.
std::size_t inflateWithHint(const unsigned char* in, std::size_t inLength, unsigned char** out,
                            std::size_t outLengthHint) {
    if (!out) return 0;
    *out = nullptr;
    if (!in || inLength == 0) return 0;

    z_stream stream{};
    // 15 window bits + 32: let zlib tell zlib and gzip headers apart.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        log("inflate: zlib could not be set up");
        return 0;
    }
    std::size_t capacity = initialInflateSize(inLength, outLengthHint);
    auto* buffer = static_cast<unsigned char*>(std::malloc(capacity));
    if (!buffer) {
        log("inflate: out of memory for %zu bytes", capacity);
        inflateEnd(&stream);
        return 0;
    }

    std::size_t consumed = 0;
    std::size_t produced = 0;
    int result = Z_OK;
    for (;;) {
        const std::size_t inChunk = std::min(inLength - consumed, kZlibChunk);
        const std::size_t outChunk = std::min(capacity - produced, kZlibChunk);
        // The pointers are set again on each pass because growBuffer() may have moved the block
        // and inflate() may have used only part of its chunk.
        stream.next_in = const_cast<Bytef*>(in + consumed);
        stream.avail_in = static_cast<uInt>(inChunk);
        stream.next_out = buffer + produced;
        stream.avail_out = static_cast<uInt>(outChunk);
        result = inflate(&stream, Z_NO_FLUSH);
        consumed += inChunk - stream.avail_in;
        produced += outChunk - stream.avail_out;
        if (result == Z_STREAM_END) break;
        // Z_BUF_ERROR only means that no progress was possible; the checks below tell a full
        // buffer from input that has run out.
        if (result != Z_OK && result != Z_BUF_ERROR) {
            log("inflate: corrupt data (%s)", stream.msg ? stream.msg : "unknown error");
            break;
        }
        // Tested before the end of input, since zlib can have taken all the input and still hold
        // output that did not fit.
        if (produced == capacity) {
            if (!growBuffer(&buffer, &capacity)) break;
            continue;
        }
        if (consumed == inLength) {
            log("inflate: the compressed data ends early (%zu bytes in)", inLength);
            break;
        }
    }
    inflateEnd(&stream);

    // A valid stream that inflates to nothing also returns 0 with *out null.
    if (result != Z_STREAM_END || produced == 0) {
        std::free(buffer);
        return 0;
    }
    // Gives back the unused tail. If realloc fails, the larger block is still valid and is
    // returned instead.
    if (auto* exact = static_cast<unsigned char*>(std::realloc(buffer, produced))) buffer = exact;
    *out = buffer;
    return produced;
}

std::vector<unsigned char> deflateZlib(const unsigned char* in, std::size_t inLength) {
    return deflateWithWindow(in, inLength, 15);
}

std::vector<unsigned char> deflateGzip(const unsigned char* in, std::size_t inLength) {
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    return deflateWithWindow(in, inLength, 15 + 16);
}

}  // namespace frost
