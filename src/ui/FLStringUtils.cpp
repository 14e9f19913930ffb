/*
 * Converts, trims, splits, joins and escapes text, and moves bytes between files, strings and
 * textures. The functions hold no state. Character counting and splitting both work on UTF-8 by
 * telling continuation bytes from the bytes that start a character, without checking that the text
 * is valid. Both floatToString forms first ask isInteger whether to drop the decimals, and only
 * then apply their own format or cut.
 */
#include "ui/FLStringUtils.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frost/io/FileSystem.h"
#include "frost/render/Image.h"
#include "engine/Logger.h"

namespace {

constexpr const char* TRIMMED = " \t\v\n";

// In UTF-8 these values occur only after the first byte of a multi-byte character.
bool isContinuationByte(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The text up to its first zero byte.
std::string beforeZero(const std::string& text) {
    const size_t zero = text.find('\0');
    return zero == std::string::npos ? text : text.substr(0, zero);
}

// The whole part of x as decimal text (x whole by isInteger).
std::string wholeText(float x) {
    const auto magnitude = static_cast<uint64_t>(std::fabs(x));
    // The sign is dropped when the whole part is 0, so -0.04 gives "0" and not "-0".
    return (x < 0 && magnitude > 0 ? "-" : "") + std::to_string(magnitude);
}

}  // namespace

std::string FLStringUtils::toCommaString(uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string result;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three. For 1234567 that is at
        // i = 1 (six left) and i = 4 (three left); the i > 0 test keeps 123456 from starting with
        // a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) result.push_back(',');
        result.push_back(digits[i]);
    }
    return result;
}

std::string FLStringUtils::replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // An empty `from` would match at every position and the loop would not end.
    if (from.empty()) return text;
    std::string result = text;
    // The search resumes after the inserted text, so replacing "a" with "aa" ends.
    for (size_t at = result.find(from); at != std::string::npos; at = result.find(from, at + to.size()))
        result.replace(at, from.size(), to);
    return result;
}

std::string FLStringUtils::toUpper(const std::string& text) {
    std::string result = text;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::string FLStringUtils::toLower(const std::string& text) {
    std::string result = text;
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string FLStringUtils::trimLeft(const std::string& text) {
    const size_t first = text.find_first_not_of(TRIMMED);
    return first == std::string::npos ? text : text.substr(first);
}

std::string FLStringUtils::trimRight(const std::string& text) {
    const size_t last = text.find_last_not_of(TRIMMED);
    return last == std::string::npos ? text : text.substr(0, last + 1);
}

std::string FLStringUtils::trim(const std::string& text) { return trimLeft(trimRight(text)); }

std::string FLStringUtils::insert(const std::vector<std::string>& items, const std::string& separator) {
    std::string result;
    for (size_t i = 0; i < items.size(); ++i) {
        // Empty items still get their separators: "a", "" and "b" joined with "," give "a,,b".
        if (i > 0) result += separator;
        result += items[i];
    }
    return result;
}

std::string FLStringUtils::readTextFile(const std::string& path) {
    return frost::FileSystem::instance()->readText(path);
}

void FLStringUtils::writeTextFile(const std::string& path, const std::string& text) {
    frost::FileSystem::instance()->writeData(path, text.data(), text.size());
}

// A sign, a space or a decimal point makes the result false. Length is not limited, so a true
// result does not mean the number fits an integer type.
bool FLStringUtils::isInteger(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool FLStringUtils::isInteger(float x) {
    // Only the first decimal counts: 2.04 is taken as whole. A negative
    // value is judged by its magnitude (the conversion is undefined below 0).
    const auto tenths = static_cast<uint64_t>(std::fabs(x) * 10);
    return tenths % 10 == 0;
}

size_t FLStringUtils::calcCharCount(const std::string& text) {
    size_t count = 0;
    // Counts code points, not bytes: a two-byte letter counts once, while a separate combining
    // accent counts as one more.
    for (char c : beforeZero(text))
        if (!isContinuationByte(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::string FLStringUtils::toString(const std::vector<char>* bytes) {
    if (!bytes) return "";
    return std::string(bytes->begin(), bytes->end());
}

frost::Texture* FLStringUtils::toTexture(const std::vector<char>* bytes) {
    // Undecodable bytes are logged below; null or empty input returns quietly.
    if (!bytes || bytes->empty()) return nullptr;
    frost::Image* image = frost::Image::create();
    if (!image || !image->decode(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size())) {
        nsKWEngine::Logger::getInstance()->w("FLStringUtils", "bytes are not a picture (%zu bytes)", bytes->size());
        return nullptr;
    }
    frost::Texture* texture = frost::Texture::create();
    if (!texture || !texture->initFromImage(image)) return nullptr;
    return texture;
}

// With "%.2f", 2.5 gives "2.50" but 2 gives "2", as whole values bypass the format. Output longer
// than 63 characters is cut to fit the buffer.
std::string FLStringUtils::floatToString(const std::string& format, float x) {
    if (isInteger(x)) return wholeText(x);
    char text[64];
    // The format is the program's own (never outside input).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(text, sizeof text, format.c_str(), static_cast<double>(x));
#pragma GCC diagnostic pop
    return text;
}

std::string FLStringUtils::floatToString(int places, float x) {
    if (isInteger(x)) return wholeText(x);
    if (places != -1) {
        const float factor = std::pow(10.0f, static_cast<float>(places));
        // Shifts the wanted decimals in front of the point, cuts the rest and shifts back: 3.789
        // with two places becomes 378.9, 378, then 3.78. Trailing zeros are not added, so 2.5
        // stays "2.5".
        x = std::trunc(x * factor) / factor;
    }
    return toString(x);
}

std::vector<std::string> FLStringUtils::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    // Empty pieces in the middle are kept: "a,,b," split at "," gives "a", "" and "b".
    for (std::string piece; std::getline(in, piece, separator);) pieces.push_back(piece);
    return pieces;
}

std::vector<std::string> FLStringUtils::toArray(const std::string& text) {
    std::vector<std::string> pieces;
    for (char c : beforeZero(text)) {
        // A continuation byte at the very start has no piece to join, so it opens one; back() is
        // never called on an empty list.
        if (isContinuationByte(static_cast<unsigned char>(c)) && !pieces.empty())
            pieces.back().push_back(c);
        else
            pieces.emplace_back(1, c);
    }
    return pieces;
}

// Meant for raw text, once: a second pass would escape the ampersands of the entities made by the
// first.
std::string FLStringUtils::encodeHTMLEntities(const std::string& text) {
    // The ampersand first, so the entities' own ampersands stay as they are.
    std::string result = replaceAll(text, "&", "&amp;");
    // Both quotes, so the text is safe inside an attribute of either kind.
    result = replaceAll(result, "\"", "&quot;");
    result = replaceAll(result, "'", "&apos;");
    result = replaceAll(result, "<", "&lt;");
    return replaceAll(result, ">", "&gt;");
}
