/*
 * Edits strings and turns numbers into text without keeping any state between calls. The case
 * helpers and zfill change the caller's string, split refills the caller's vector, and the rest
 * return new strings. Formatting integers goes through one fixed-size buffer helper, while floats
 * and comma grouping have their own paths.
 */
#include "engine/KWStringUtils.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace nsKWEngine {

namespace {
constexpr size_t NUMBER_BUFFER = 32;  // bytes, as wide as any 64-bit integer needs

// snprintf does not convert its arguments, so each caller must pair the value's type with the
// matching PRI macro. The longest result, 20 digits for the largest uint64_t, fits with its
// terminator.
template <typename... Args>
std::string formatNumber(const char* format, Args... args) {
    char buffer[NUMBER_BUFFER] = {};
    std::snprintf(buffer, sizeof(buffer), format, args...);
    return buffer;
}
}  // namespace

// ASCII only, so UTF-8 text survives under any process locale.
void KWStringUtils::toUpper(std::string& s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void KWStringUtils::toLower(std::string& s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// An empty sub is found at position 0, even in an empty string.
int KWStringUtils::indexOf(const std::string& s, const std::string& sub) {
    const size_t at = s.find(sub);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

std::string KWStringUtils::replace(const std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    std::string out = s;
    size_t at = 0;
    while ((at = out.find(from, at)) != std::string::npos) {
        out.replace(at, from.size(), to);
        // Without this step a `to` that contains `from` would match itself forever. Replacing "a"
        // by "aa" in "aba" resumes at 2, then at 5, and ends with "aabaa".
        at += to.size();
    }
    return out;
}

std::string KWStringUtils::int32ToString(int32_t v) { return formatNumber("%" PRId32, v); }
std::string KWStringUtils::int32ToString2(int32_t v) { return formatNumber("%02" PRId32, v); }
std::string KWStringUtils::uint32ToString(uint32_t v) { return formatNumber("%" PRIu32, v); }
std::string KWStringUtils::uint64ToString(uint64_t v) { return formatNumber("%" PRIu64, v); }

std::string KWStringUtils::float32ToString(float v) {
    // to_chars never consults the locale and never truncates (a float in
    // fixed notation can need 46 characters).
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), v, std::chars_format::fixed, 6);
    if (result.ec != std::errc()) return "0.000000";
    // to_chars writes no terminator, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

std::string KWStringUtils::trimCharacterFromLast(const std::string& s, char c) {
    const size_t last = s.find_last_not_of(c);
    // Reached when s is empty or consists of c alone, so "000" trimmed of '0' becomes "".
    if (last == std::string::npos) return "";
    return s.substr(0, last + 1);
}

void KWStringUtils::zfill(std::string* s, int width) {
    if (!s || width <= 0 || s->size() >= static_cast<size_t>(width)) return;
    const bool negative = !s->empty() && (*s)[0] == '-';
    std::string digits = negative ? s->substr(1) : *s;
    // The sign uses up one column: "-42" at width 6 leaves 5 for the digits, so three zeros give
    // "-00042".
    const size_t wanted = static_cast<size_t>(width) - (negative ? 1 : 0);
    if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
    *s = negative ? "-" + digits : digits;
}

void KWStringUtils::split(std::vector<std::string>& out, const std::string& text, const std::string& delimiter) {
    out.clear();
    if (delimiter.empty()) {
        out.push_back(text);
        return;
    }
    size_t start = 0;
    size_t at;
    while ((at = text.find(delimiter, start)) != std::string::npos) {
        out.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    // The rest after the last delimiter is added even when empty, so an empty text yields one
    // empty piece.
    out.push_back(text.substr(start));
}

std::string KWStringUtils::FormatWithCommas(int64_t value, const std::string& /*localeName*/) {
    // The magnitude in unsigned arithmetic, so the most negative value works.
    const bool negative = value < 0;
    uint64_t magnitude = negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    std::string reversed;
    int digits = 0;
    // The body runs at least once, so 0 gives "0".
    do {
        // The comma goes in just before a further digit, so none can end up in front. -1234 builds
        // "432,1-", which reads backwards as "-1,234".
        if (digits > 0 && digits % 3 == 0) reversed.push_back(',');
        reversed.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (negative) reversed.push_back('-');
    return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace nsKWEngine
