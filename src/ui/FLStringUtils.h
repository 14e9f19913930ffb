#pragma once
// Text helpers: number-to-text conversions, trimming, splitting, joining,
// UTF-8 character counts, text files, and bytes turned into a string or a
// texture. Every operation returns a new value and leaves its arguments as
// they were.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "frost/render/Texture.h"

class FLStringUtils {
public:
    // "1,234,567".
    static std::string toCommaString(uint64_t number);
    // Text produced by a replacement is never searched again; an empty
    // `from` changes nothing.
    static std::string replaceAll(const std::string& text, const std::string& from, const std::string& to);
    // ASCII letters only.
    static std::string toUpper(const std::string& text);
    static std::string toLower(const std::string& text);
    // Space, tab, vertical tab and line feed (not carriage return or form
    // feed). A text of nothing else comes back unchanged.
    static std::string trimLeft(const std::string& text);
    static std::string trimRight(const std::string& text);
    static std::string trim(const std::string& text);
    static std::string insert(const std::vector<std::string>& items, const std::string& separator);
    // "" for a missing file.
    static std::string readTextFile(const std::string& path);
    // Creates or truncates the file; failures are not reported.
    static void writeTextFile(const std::string& path, const std::string& text);
    // Not empty, and only the digits '0' to '9'.
    static bool isInteger(const std::string& text);
    // The first decimal of x is 0 (x >= 0).
    static bool isInteger(float x);
    // UTF-8 characters before the first zero byte.
    static size_t calcCharCount(const std::string& text);
    static std::string toString(const std::vector<char>* bytes);
    // A PNG in memory as a new autoreleased texture; null when it cannot be
    // decoded.
    static frost::Texture* toTexture(const std::vector<char>* bytes);

    // The standard stream form (floats with six significant digits).
    template <typename T>
    static std::string toString(T value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    // Whole numbers without decimals, others by the printf-style `format`
    // (one floating-point conversion).
    static std::string floatToString(const std::string& format, float x);
    // Whole numbers without decimals, others cut (not rounded) to `places`
    // decimals; -1 keeps them all.
    static std::string floatToString(int places, float x);
    // Pieces between separators; a separator at the very end adds no empty
    // piece; an empty text gives no piece.
    static std::vector<std::string> split(const std::string& text, char separator);
    // One piece per UTF-8 character, up to the first zero byte.
    static std::vector<std::string> toArray(const std::string& text);
    // &, ", ', < and > as entities.
    static std::string encodeHTMLEntities(const std::string& text);
};
