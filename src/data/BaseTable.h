#pragma once
// Base of the game's static tables. A table is filled once during loading
// from a JSON file in the asset pack (comments allowed) or, for the tables
// built in code, by its own loader.
#include <string>

namespace Json {
class Value;
}

class BaseTable {
public:
    BaseTable() = default;
    BaseTable(const BaseTable&) = delete;
    BaseTable& operator=(const BaseTable&) = delete;

    // Fills the table from the parsed document; the base ignores it.
    // Declared before the destructor so it takes the first virtual slot.
    virtual void jsonParse(const Json::Value& root);
    virtual ~BaseTable() = default;

    // Reads the packaged file `name` and hands its document to jsonParse.
    // A missing or malformed file logs "parser failed" with its name, the
    // parser's first error and a short excerpt from where it stopped (never
    // the whole file), and leaves the table as it was. True when the
    // document parsed.
    bool readJsonFile(const char* name);
    // The same from text already in memory; `source` names it in the log.
    bool parseJsonText(const std::string& text, const std::string& source = "JSON text");

protected:
    // Field readers that never throw: a missing key or a value of another
    // type reads as 0 / false / "".
    static int readInt(const Json::Value& row, const char* key);
    static bool readNonZero(const Json::Value& row, const char* key);
    static std::string readString(const Json::Value& row, const char* key);
};
