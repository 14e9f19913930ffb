/*
 * Loads JSON documents for the tables and offers tolerant field readers. readJsonFile finds and
 * reads the text, parseJsonText parses it and passes the root to the virtual jsonParse, and a
 * derived table picks its values out there with the read functions. Failures at any step before
 * jsonParse end in the same log line and a false result.
 */
#include "data/BaseTable.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"

namespace {

constexpr std::size_t kExcerptBytes = 48;

// The first line of jsoncpp's report ("* Line 3, Column 7") and its message.
std::string firstError(const std::string& errors) {
    std::string first;
    std::size_t lines = 0;
    // Takes at most two lines, the position and the message, and joins them with a colon. A line
    // made only of spaces becomes empty and adds nothing.
    for (std::size_t start = 0; start < errors.size() && lines < 2; ++lines) {
        const std::size_t end = std::min(errors.find('\n', start), errors.size());
        std::string line = errors.substr(start, end - start);
        line.erase(0, line.find_first_not_of(' '));
        if (!first.empty() && !line.empty()) first += ": ";
        first += line;
        start = end + 1;
    }
    return first.empty() ? std::string("empty or unreadable") : first;
}

// A few bytes of the text from the line and column the report names (the
// start when it names none), on one line.
std::string excerptAt(const std::string& text, const std::string& errors) {
    int line = 1, column = 1;
    if (const auto at = errors.find("Line "); at != std::string::npos)
        std::sscanf(errors.c_str() + at, "Line %d, Column %d", &line, &column);
    std::size_t offset = 0;
    for (int l = 1; l < line && offset < text.size(); ++l) {
        const std::size_t feed = text.find('\n', offset);
        offset = feed == std::string::npos ? text.size() : feed + 1;
    }
    offset = std::min(text.size(), offset + static_cast<std::size_t>(std::max(column - 1, 0)));
    std::string excerpt = text.substr(offset, kExcerptBytes);
    for (char& c : excerpt)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return excerpt;
}

}  // namespace

void BaseTable::jsonParse(const Json::Value&) {}

bool BaseTable::readJsonFile(const char* name) {
    // Empty text does not parse, so a null name is logged and refused like a missing file.
    if (!name) return parseJsonText("", "(no file name)");
    frost::FileSystem* files = frost::FileSystem::instance();
    const std::string path = files->resolve(name);
    return parseJsonText(path.empty() ? std::string() : files->readText(path), name);
}

bool BaseTable::parseJsonText(const std::string& text, const std::string& source) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    bool parsed = false;
    // jsoncpp reports a document nested too deeply by throwing; the table
    // treats it like any other malformed file.
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception& error) {
        parsed = false;
        errors = error.what();
    }
    if (!parsed) {
        frost::log("parser failed : \n %s (%s), near \"%s\"", source.c_str(), firstError(errors).c_str(),
                   excerptAt(text, errors).c_str());
        return false;
    }
    // Runs outside the try block, so an exception thrown by a table's own jsonParse reaches the
    // caller.
    jsonParse(root);
    return true;
}

int BaseTable::readInt(const Json::Value& row, const char* key) {
    // jsoncpp allows lookup by key only on objects and null; a missing key then gives a null
    // value, which falls through to 0.
    if (!row.isObject()) return 0;
    const Json::Value& value = row[key];
    if (value.isBool()) return value.asBool() ? 1 : 0;
    // The range check keeps asInt() from throwing: 3000000000 reads as 0, while 2.9 is accepted
    // and cut to 2.
    if (!value.isNumeric() || !value.isConvertibleTo(Json::intValue)) return 0;
    return value.asInt();
}

bool BaseTable::readNonZero(const Json::Value& row, const char* key) {
    if (!row.isObject()) return false;
    const Json::Value& value = row[key];
    if (value.isBool()) return value.asBool();
    // Any number but 0 - also one too large for an int.
    if (value.isNumeric()) return value.asDouble() != 0.0;
    return false;
}

std::string BaseTable::readString(const Json::Value& row, const char* key) {
    if (!row.isObject()) return {};
    const Json::Value& value = row[key];
    return value.isString() ? value.asString() : std::string();
}
