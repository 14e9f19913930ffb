#pragma once
// Base64 and zlib/gzip helpers for map layer data and tools.
//
// Buffers handed out through `unsigned char** out` come from malloc; the
// caller frees them with free().
#include <cstddef>
#include <string>
#include <vector>

namespace frost {

// Decodes standard Base64 ("A-Z a-z 0-9 + /"). Characters outside the alphabet
// (line breaks, spaces, tabs) are skipped, so text gathered from several
// character chunks can be decoded as it stands; decoding stops at the first
// '='. Returns the number of bytes written to *out; 0 with *out null when
// there is no output.
int base64Decode(const unsigned char* in, unsigned inLength, unsigned char** out);

// Standard Base64 with '=' padding and no line breaks.
std::string base64Encode(const unsigned char* in, std::size_t inLength);
std::string base64Encode(const std::vector<unsigned char>& in);

// Inflates zlib or gzip data; the stream header decides which. The output
// buffer starts at outLengthHint bytes (clamped to something sensible when the
// hint is zero or absurd) and grows as needed. Returns the inflated length;
// 0 with *out null on corrupt, truncated or empty input.
std::size_t inflateWithHint(const unsigned char* in, std::size_t inLength, unsigned char** out,
                            std::size_t outLengthHint);

// The other direction, for tools and tests. Empty result on failure.
std::vector<unsigned char> deflateZlib(const unsigned char* in, std::size_t inLength);
std::vector<unsigned char> deflateGzip(const unsigned char* in, std::size_t inLength);

// Refuses to inflate past this many bytes, so a hostile stream cannot eat the
// machine's memory (a full map layer is a few hundred kilobytes).
inline constexpr std::size_t kInflateMaxOutput = std::size_t(256) << 20;

}  // namespace frost
