#include "frost/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace frost {

const Value Value::Null;

namespace {
const ValueMap kEmptyMap;
const ValueList kEmptyList;
const IntValueMap kEmptyIntMap;

// Formats a number the short way: 0.5 -> "0.5", 3.0 -> "3".
std::string numberText(double v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(15);
    out << v;
    return out.str();
}

// strtol/strtod read the leading number and stop at the first other character,
// which is exactly the "leading decimal number" rule; the C locale keeps the
// decimal point a '.'.
long leadingInteger(const std::string& s) {
    return std::strtol(s.c_str(), nullptr, 10);
}
double leadingNumber(const std::string& s) {
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    return in.fail() ? 0.0 : v;
}
}  // namespace

Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueList v) : type_(Type::VECTOR), list_(std::make_unique<ValueList>(std::move(v))) {}
Value::Value(IntValueMap v) : type_(Type::INT_KEY_MAP), intMap_(std::make_unique<IntValueMap>(std::move(v))) {}

Value::Value(const Value& o) : type_(o.type_), number_(o.number_), string_(o.string_) {
    if (o.map_) map_ = std::make_unique<ValueMap>(*o.map_);
    if (o.list_) list_ = std::make_unique<ValueList>(*o.list_);
    if (o.intMap_) intMap_ = std::make_unique<IntValueMap>(*o.intMap_);
}

Value& Value::operator=(const Value& o) {
    if (this == &o) return *this;
    Value copy(o);
    *this = std::move(copy);
    return *this;
}

Value::~Value() = default;

int Value::toInt() const {
    switch (type_) {
        case Type::BOOL: return number_.b ? 1 : 0;
        case Type::INT: return number_.i;
        case Type::FLOAT: return static_cast<int>(number_.f);
        case Type::DOUBLE: return static_cast<int>(number_.d);
        case Type::STRING: return static_cast<int>(leadingInteger(string_));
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
    return it == map.end() ? Value::Null : it->second;
}

}  // namespace frost
