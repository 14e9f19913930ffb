#pragma once
// A small variant for map attributes, properties and property lists.
// Copies are deep.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace frost {

class Value;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueList = std::vector<Value>;
using IntValueMap = std::unordered_map<int, Value>;

class Value {
public:
    enum class Type { NONE, BOOL, INT, FLOAT, DOUBLE, STRING, MAP, VECTOR, INT_KEY_MAP };

    Value() = default;
    Value(bool v) : type_(Type::BOOL) { number_.b = v; }
    Value(int v) : type_(Type::INT) { number_.i = v; }
    Value(float v) : type_(Type::FLOAT) { number_.f = v; }
    Value(double v) : type_(Type::DOUBLE) { number_.d = v; }
    Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
    Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
    Value(ValueMap v);
    Value(ValueList v);
    Value(IntValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    // null -> 0, bool -> 0/1, numbers truncated, text -> its leading decimal
    // integer; values beyond the int range clamp to it.
    int toInt() const;
    // null -> 0, numbers converted, text -> its leading decimal number.
    float toFloat() const;
    double toDouble() const;
    // null -> false, numbers -> non-zero, text -> false only for "0" and "false".
    bool toBool() const;
    // null -> "", text -> itself, numbers -> the shortest decimal text that
    // reads back as the same value (0.1f -> "0.1").
    std::string toString() const;

    // The contained map or list; an empty one for other kinds.
    const ValueMap& map() const;
    ValueMap& map();
    const ValueList& list() const;
    ValueList& list();
    const IntValueMap& intKeyMap() const;
    IntValueMap& intKeyMap();

    bool operator==(const Value& other) const;

    static const Value Null;

private:
    Type type_ = Type::NONE;
    union {
        bool b;
        int i;
        float f;
        double d;
    } number_{};
    std::string string_;
    std::unique_ptr<ValueMap> map_;
    std::unique_ptr<ValueList> list_;
    std::unique_ptr<IntValueMap> intMap_;
};

// Looks a key up without inserting it; a missing key yields a null value.
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace frost
