#pragma once
// Static string helpers: case, search and replace, number formatting,
// trimming, zero padding and splitting.
#include <cstdint>
#include <string>
#include <vector>

namespace nsKWEngine {

class KWStringUtils {
public:
    // In place, byte by byte (ASCII letters only change).
    static void toUpper(std::string& s);
    static void toLower(std::string& s);
    // Position of the first occurrence, or -1.
    static int indexOf(const std::string& s, const std::string& sub);
    // Every occurrence of `from` replaced by `to`, scanning on after each
    // inserted `to`; an empty `from` changes nothing.
    static std::string replace(const std::string& s, const std::string& from, const std::string& to);

    static std::string int32ToString(int32_t v);    // "%d"
    static std::string int32ToString2(int32_t v);   // "%02d": 7 -> "07"
    static std::string uint32ToString(uint32_t v);  // "%u"
    static std::string uint64ToString(uint64_t v);  // "%llu"
    // "%f" (six decimals), with '.' whatever the process locale.
    static std::string float32ToString(float v);

    // `s` without its trailing run of `c` ("1.500", '0' -> "1.5").
    static std::string trimCharacterFromLast(const std::string& s, char c);
    // Pads with '0' on the left up to `width`; a leading '-' stays in front
    // and counts toward the width ("-5", 4 -> "-005").
    static void zfill(std::string* s, int width);
    // Cuts `text` at every `delimiter`; always at least one piece, and a
    // trailing delimiter gives a trailing empty piece ("a,b," -> a, b, "").
    static void split(std::vector<std::string>& out, const std::string& text, const std::string& delimiter);
    // The decimal text of `value` with its digits grouped by three with ","
    // ("1,234,567"), whatever the process locale: the score fonts only have
    // digits and commas. `localeName` is kept for callers and ignored.
    static std::string FormatWithCommas(int64_t value, const std::string& localeName = "");
};

}  // namespace nsKWEngine
