/*
 * Converts, copies and compares variant values. type_ tells where the payload is: the union for
 * booleans and numbers, string_ for text, or one of three heap containers for nested data.
 * Conversions switch on it and fall back to zero, false or empty text for kinds that have no
 * sensible result, while the container accessors test their own pointer.
 */
#include "frost/base/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace frost {

const Value Value::Null;

namespace {
// The const accessors return these by reference when a value holds another kind, so they must
// outlive the call.
const ValueMap kEmptyMap;
const ValueList kEmptyList;
const IntValueMap kEmptyIntMap;

// Formats a number the short way: the fewest digits that read back as the
// same value of its own type, so 0.1f is "0.1", 3.0 is "3".
template <typename Number>
std::string numberText(Number v) {
    // The template keeps a float a float: widened to double first, 0.1f would print as
    // 0.10000000149011612.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, v);
    if (result.ec != std::errc()) return "0";
    return std::string(text, result.ptr);
}

int clampedInt(double v) {
    // NaN compares false with both limits, so without this test it would reach the cast, where the
    // result is undefined.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(v);
}

// The "leading decimal number" rule: optional spaces and sign, then digits
// with an optional fraction and exponent; the first other character ends it
// ("12.7px" is 12.7, "1e" is 1). Hexadecimal, "inf" and "nan" are not
// decimal numbers and give 0. from_chars is locale-free, so the decimal
// point is always '.'.
const char* skipSpaceAndSign(const char* p, const char* end, bool* negative) {
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    *negative = false;
    // The sign is consumed here because from_chars does not accept a leading '+'.
    if (p < end && (*p == '+' || *p == '-')) *negative = *p++ == '-';
    return p;
}

// Accepts "5" and ".5" but not "." or "inf".
bool startsDecimal(const char* p, const char* end) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (p < end && isDigit(*p)) return true;
    return p + 1 < end && *p == '.' && isDigit(p[1]);
}

double leadingNumber(const std::string& s) {
    const char* end = s.data() + s.size();
    bool negative = false;
    const char* p = skipSpaceAndSign(s.data(), end, &negative);
    // from_chars would itself accept "inf" and "nan", so they have to be turned away beforehand.
    if (!startsDecimal(p, end)) return 0.0;
    double v = 0;
    // A number beyond what a double holds (either way) reads as 0 too.
    if (std::from_chars(p, end, v, std::chars_format::general).ec != std::errc()) return 0.0;
    return negative ? -v : v;
}

// Stops at a point or exponent, so "1e3" is 1 here while leadingNumber() gives 1000.
int leadingInteger(const std::string& s) {
    const char* end = s.data() + s.size();
    bool negative = false;
    const char* p = skipSpaceAndSign(s.data(), end, &negative);
    // The wider type holds values just past the int range: "3000000000" is read in full, then
    // clamped to 2147483647.
    long long v = 0;
    const auto result = std::from_chars(p, end, v, 10);
    // Too long even for long long, so no value was stored and the sign alone picks the limit.
    if (result.ec == std::errc::result_out_of_range)
        return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    if (result.ec != std::errc()) return 0;
    return clampedInt(static_cast<double>(negative ? -v : v));
}
}  // namespace

Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueList v) : type_(Type::VECTOR), list_(std::make_unique<ValueList>(std::move(v))) {}
Value::Value(IntValueMap v) : type_(Type::INT_KEY_MAP), intMap_(std::make_unique<IntValueMap>(std::move(v))) {}

// The containers sit behind unique_ptr and need copying by hand; their elements come back through
// this constructor, which makes the copy deep at every level.
Value::Value(const Value& o) : type_(o.type_), number_(o.number_), string_(o.string_) {
    if (o.map_) map_ = std::make_unique<ValueMap>(*o.map_);
    if (o.list_) list_ = std::make_unique<ValueList>(*o.list_);
    if (o.intMap_) intMap_ = std::make_unique<IntValueMap>(*o.intMap_);
}

Value& Value::operator=(const Value& o) {
    if (this == &o) return *this;
    // The source may live inside this value's own map or list, so it is copied in full before the
    // assignment frees the old containers.
    Value copy(o);
    *this = std::move(copy);
    return *this;
}

Value::~Value() = default;

int Value::toInt() const {
    switch (type_) {
        case Type::BOOL: return number_.b ? 1 : 0;
        case Type::INT: return number_.i;
        case Type::FLOAT: return clampedInt(number_.f);
        case Type::DOUBLE: return clampedInt(number_.d);
        case Type::STRING: return leadingInteger(string_);
        default: return 0;
    }
}

double Value::toDouble() const {
    switch (type_) {
        case Type::BOOL: return number_.b ? 1.0 : 0.0;
        case Type::INT: return number_.i;
        case Type::FLOAT: return number_.f;
        case Type::DOUBLE: return number_.d;
        case Type::STRING: return leadingNumber(string_);
        default: return 0.0;
    }
}

float Value::toFloat() const { return static_cast<float>(toDouble()); }

bool Value::toBool() const {
    switch (type_) {
        case Type::BOOL: return number_.b;
        case Type::INT: return number_.i != 0;
        case Type::FLOAT: return number_.f != 0;
        case Type::DOUBLE: return number_.d != 0;
        // The comparison is exact, so empty text, "0.0" and "FALSE" all count as true.
        case Type::STRING: return !(string_ == "0" || string_ == "false");
        default: return false;
    }
}

std::string Value::toString() const {
    switch (type_) {
        case Type::BOOL: return number_.b ? "true" : "false";
        case Type::INT: return std::to_string(number_.i);
        case Type::FLOAT: return numberText(number_.f);
        case Type::DOUBLE: return numberText(number_.d);
        case Type::STRING: return string_;
        default: return "";
    }
}

const ValueMap& Value::map() const { return map_ ? *map_ : kEmptyMap; }
ValueMap& Value::map() {
    if (!map_) {
        // A value of another kind does not become a map here. Writes go to a per-thread scratch
        // map that the next such call empties, so they are lost; construct the Value from a
        // ValueMap before filling it. list() and intKeyMap() work the same way.
        static thread_local ValueMap scratch;
        scratch.clear();
        return scratch;
    }
    return *map_;
}
const ValueList& Value::list() const { return list_ ? *list_ : kEmptyList; }
ValueList& Value::list() {
    if (!list_) {
        static thread_local ValueList scratch;
        scratch.clear();
        return scratch;
    }
    return *list_;
}
const IntValueMap& Value::intKeyMap() const { return intMap_ ? *intMap_ : kEmptyIntMap; }
IntValueMap& Value::intKeyMap() {
    if (!intMap_) {
        static thread_local IntValueMap scratch;
        scratch.clear();
        return scratch;
    }
    return *intMap_;
}

bool Value::operator==(const Value& o) const {
    // Kinds are not converted: Value(1) and Value(1.0) are unequal.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::NONE: return true;
        case Type::BOOL: return number_.b == o.number_.b;
        case Type::INT: return number_.i == o.number_.i;
        case Type::FLOAT: return number_.f == o.number_.f;
        case Type::DOUBLE: return number_.d == o.number_.d;
        case Type::STRING: return string_ == o.string_;
        case Type::MAP: return *map_ == *o.map_;
        case Type::VECTOR: return *list_ == *o.list_;
        case Type::INT_KEY_MAP: return *intMap_ == *o.intMap_;
    }
    return false;
}

const Value& valueAt(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    // A found entry is returned by reference into the map, so it is valid only until that entry is
    // erased or the map is destroyed.
    return it == map.end() ? Value::Null : it->second;
}

}  // namespace frost
