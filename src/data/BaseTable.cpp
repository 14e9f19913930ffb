#include "data/BaseTable.h"

#include <json/json.h>

#include <exception>
#include <memory>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"

void BaseTable::jsonParse(const Json::Value&) {}

bool BaseTable::readJsonFile(const char* name) {
    if (!name) return parseJsonText("");
    frost::FileSystem* files = frost::FileSystem::instance();
    const std::string path = files->resolve(name);
    return parseJsonText(path.empty() ? std::string() : files->readText(path));
}

bool BaseTable::parseJsonText(const std::string& text) {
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
    } catch (const std::exception&) {
        parsed = false;
    }
    if (!parsed) {
        frost::log("parser failed : \n %s", text.c_str());
        return false;
    }
    jsonParse(root);
    return true;
}

int BaseTable::readInt(const Json::Value& row, const char* key) {
    if (!row.isObject()) return 0;
    const Json::Value& value = row[key];
    if (value.isBool()) return value.asBool() ? 1 : 0;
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
