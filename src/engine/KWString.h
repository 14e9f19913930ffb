#pragma once
// A small string value with formatting, splitting and hashing helpers.
// Comparison is byte-wise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nsKWEngine {

class KWString {
public:
    static constexpr size_t FORMAT_BUFFER = 256;  // bytes, terminator included

    KWString() = default;
    KWString(const std::string& text) : text_(text) {}
    KWString(const char* text) : text_(text ? text : "") {}
    virtual ~KWString() = default;

    const char* c_str() const { return text_.c_str(); }
    // Bytes.
    size_t length() const { return text_.size(); }
    std::string str() const { return text_; }

    bool operator==(const KWString& other) const { return text_ == other.text_; }
    bool operator!=(const KWString& other) const { return text_ != other.text_; }
    bool operator<(const KWString& other) const { return text_ < other.text_; }

    // printf-style; the result is cut to 255 bytes.
    static KWString withFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Pieces separated by `separator`, read like lines: "a,,b" gives "a", ""
    // and "b"; a trailing separator adds no empty piece; "" gives none.
    std::vector<KWString> split(char separator) const;
    std::vector<KWString> lines() const { return split('\n'); }

    // djb2 over the bytes taken as signed chars, in 32-bit arithmetic.
    uint32_t hash() const;
    bool contains(const KWString& part) const;
    // Every occurrence of `from`, left to right, replaced by `to`; the scan
    // goes on after each inserted `to`. An empty `from` changes nothing.
    KWString replace(const KWString& from, const KWString& to) const;
    KWString concat(const KWString& other) const { return KWString(text_ + other.text_); }
    // The leading decimal number ("2.5kg" -> 2.5), 0 when there is none.
    // Always reads '.' as the decimal point, whatever the process locale.
    float toFloat() const;
    // The byte at `index`, or 0 past the end.
    char charAt(size_t index) const;
    // The whole file, read through the engine's file system ("" when missing).
    static KWString fromFile(const std::string& path);

private:
    std::string text_;
};

}  // namespace nsKWEngine
