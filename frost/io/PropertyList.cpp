/*
 * Turns the events of one XML parse into a single Value tree. parsePropertyList keeps a builder
 * and a SaxParser on its own stack, and the parser calls the builder while parseText runs, so the
 * tree is ready when that call returns. Text gathers in one shared buffer between a scalar's start
 * and end tags; the end tag converts it and passes it to add, which stores it in the innermost
 * open container. A container joins its own parent when its end tag arrives.
 */
#include "frost/io/PropertyList.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frost/base/Log.h"
#include "frost/io/Codec.h"
#include "frost/io/SaxParser.h"

namespace frost {

namespace {

bool isScalarElement(const std::string& name) {
    return name == "key" || name == "string" || name == "integer" || name == "real" || name == "date" ||
           name == "data";
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

Value integerValue(const std::string& text) {
    // strtoll sets errno on overflow but does not reset it on success, so a stale ERANGE would be
    // mistaken for one from this call.
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    // "3000000000" fits a long long but not an int, so it is read again as the double
    // 3000000000.0. Text beyond the long long range takes the same path through ERANGE.
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX) return Value(std::strtod(text.c_str(), nullptr));
    return Value(static_cast<int>(number));
}

Value dataValue(const std::string& text) {
    unsigned char* bytes = nullptr;
    const int length = base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                    static_cast<unsigned>(text.size()), &bytes);
    // The explicit length keeps zero bytes inside the decoded data; without a buffer the length is
    // taken as 0.
    std::string decoded(reinterpret_cast<const char*>(bytes), bytes ? static_cast<std::size_t>(length) : 0);
    std::free(bytes);
    return Value(std::move(decoded));
}

// Builds the value tree from the element events. Containers under
// construction sit on a stack; each keeps the key its next child goes under.
class PropertyListBuilder : public SaxDelegate {
public:
    explicit PropertyListBuilder(std::string source) : source_(std::move(source)) {}

    void onStartElement(void*, const char* name, const char**) override {
        const std::string element(name);
        text_.clear();
        collecting_ = isScalarElement(element);
        if (element == "dict") open(Value(ValueMap()));
        else if (element == "array") open(Value(ValueList()));
    }

    void onEndElement(void*, const char* name) override {
        const std::string element(name);
        collecting_ = false;
        if (element == "dict" || element == "array") close();
        else if (element == "key") pendingKey() = text_;
        else if (element == "string") add(Value(text_));
        else if (element == "date") add(Value(trimmed(text_)));
        else if (element == "integer") add(integerValue(trimmed(text_)));
        else if (element == "real") add(Value(std::strtod(trimmed(text_).c_str(), nullptr)));
        else if (element == "true") add(Value(true));
        else if (element == "false") add(Value(false));
        else if (element == "data") add(dataValue(text_));
        else if (element != "plist") warnOnce("unknown element <" + element + ">");
        text_.clear();
    }

    void onText(void*, const char* text, int length) override {
        if (collecting_) text_.append(text, static_cast<std::size_t>(length));
    }

    Value takeRoot() { return std::move(root_); }

private:
    struct Open {
        Value container;
        std::string key;
        bool hasKey = false;
    };

    // Gives onEndElement a string to assign the key text to. A misplaced key still needs a target,
    // so it goes to discardedKey_ and no container changes.
    std::string& pendingKey() {
        if (stack_.empty() || stack_.back().container.type() != Value::Type::MAP) {
            warnOnce("a <key> outside a <dict>");
            return discardedKey_;
        }
        stack_.back().hasKey = true;
        return stack_.back().key;
    }

    void open(Value container) { stack_.push_back(Open{std::move(container), {}, false}); }

    void close() {
        if (stack_.empty()) return;
        // The container is moved out before pop_back destroys its entry, and popped before add so
        // that add sees the parent on top. For a dict inside an array, add then finds the array.
        Value finished = std::move(stack_.back().container);
        stack_.pop_back();
        add(std::move(finished));
    }

    void add(Value value) {
        if (stack_.empty()) {
            // The first value finished outside all containers becomes the root; a later one is
            // dropped without a log line.
            if (root_.isNull()) root_ = std::move(value);
            return;
        }
        Open& parent = stack_.back();
        if (parent.container.type() == Value::Type::VECTOR) {
            parent.container.list().push_back(std::move(value));
            return;
        }
        if (!parent.hasKey) {
            warnOnce("a value without a <key> in a <dict>");
            return;
        }
        // A repeated key replaces the earlier value. Clearing hasKey makes the next value need a
        // key of its own, so a second value in a row is ignored instead of overwriting this one.
        parent.container.map()[parent.key] = std::move(value);
        parent.hasKey = false;
    }

    void warnOnce(const std::string& what) {
        if (warned_) return;
        warned_ = true;
        log("PropertyList: %s: ignoring %s", source_.c_str(), what.c_str());
    }

    std::string source_;
    std::vector<Open> stack_;
    Value root_;
    std::string text_;
    std::string discardedKey_;
    bool collecting_ = false;
    bool warned_ = false;
};

}  // namespace

Value parsePropertyList(const char* xml, std::size_t length, const std::string& source) {
    PropertyListBuilder builder(source);
    SaxParser parser;
    parser.init("UTF-8");
    parser.setDelegate(&builder);
    if (!parser.parseText(xml, length)) {
        // The builder may already hold the elements read before the error; returning null keeps
        // that partial tree from the caller.
        log("PropertyList: %s is not a well-formed property list", source.c_str());
        return Value();
    }
    return builder.takeRoot();
}

}  // namespace frost
