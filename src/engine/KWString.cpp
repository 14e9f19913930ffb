/*
 * Implements the string value's formatting, splitting, hashing and parsing, leaving the stored
 * text unchanged. Replacement is delegated to KWStringUtils, and file contents come from the
 * engine's file system.
 */
#include "engine/KWString.h"

#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <sstream>

#include "engine/KWStringUtils.h"
#include "frost/io/FileSystem.h"

namespace nsKWEngine {

KWString KWString::withFormat(const char* format, ...) {
    if (!format) return KWString();
    char buffer[FORMAT_BUFFER] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return KWString(buffer);
}

std::vector<KWString> KWString::split(char separator) const {
    std::vector<KWString> pieces;
    std::istringstream in(text_);
    std::string piece;
    while (std::getline(in, piece, separator)) pieces.emplace_back(piece);
    return pieces;
}

uint32_t KWString::hash() const {
    uint32_t h = 5381;
    // The signed char cast gives the same hash whether plain char is signed or not. "a" gives 5381
    // * 33 + 97 = 177670, while a byte 0xFF adds -1 and gives 177572.
    for (char byte : text_) h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(byte)));
    return h;
}

bool KWString::contains(const KWString& part) const { return text_.find(part.text_) != std::string::npos; }

KWString KWString::replace(const KWString& from, const KWString& to) const {
    return KWString(KWStringUtils::replace(text_, from.text_, to.text_));
}

float KWString::toFloat() const {
    size_t start = 0;
    while (start < text_.size() && std::isspace(static_cast<unsigned char>(text_[start]))) ++start;
    // from_chars accepts neither leading white space nor a plus sign, so both are skipped by hand.
    if (start < text_.size() && text_[start] == '+') ++start;
    float value = 0;
    const char* first = text_.data() + start;
    const auto result = std::from_chars(first, text_.data() + text_.size(), value, std::chars_format::general);
    // Covers out-of-range numbers as well as missing ones, so "1e50" also gives 0.
    if (result.ec != std::errc()) return 0;
    return value;
}

char KWString::charAt(size_t index) const { return index < text_.size() ? text_[index] : '\0'; }

KWString KWString::fromFile(const std::string& path) { return KWString(frost::FileSystem::instance()->readText(path)); }

}  // namespace nsKWEngine
