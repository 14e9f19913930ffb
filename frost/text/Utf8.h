#pragma once
// UTF-8 decoding for text shown on screen.
#include <string>
#include <string_view>

namespace frost {

// The code points of UTF-8 text. Every malformed sequence (stray continuation
// bytes, truncated or overlong forms, surrogates, values past U+10FFFF)
// becomes one U+FFFD, so bad text still shows what it can.
std::u32string decodeUtf8(std::string_view text);

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

}  // namespace frost
