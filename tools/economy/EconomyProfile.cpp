/*
 * Turns the JSON text of a player profile into an stEconomyProfile. load reads the file and hands
 * its text to parse, which checks that the root is an object and then fills the struct through one
 * Reader per nesting level. A Reader changes a field only when its key is present and usable, so
 * the caller's struct supplies the defaults. Bad values don't fail the parse: they leave a note in
 * the profile's warnings, where the prefix names the section.
 */
#include "EconomyProfile.h"

#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

class Reader {
public:
    Reader(const Json::Value& object, std::vector<std::string>& warnings, std::string prefix)
        : object_(object), warnings_(warnings), prefix_(std::move(prefix)) {}

    // Goes through the double overload. The current value travels along, so a missing key hands it
    // back unchanged; a fraction is cut off after clamping, so 3.9 becomes 3.
    void number(const char* key, int& out, int low, int high) {
        double value = out;
        number(key, value, low, high);
        out = static_cast<int>(value);
    }
    void number(const char* key, long& out, long low, long high) {
        double value = static_cast<double>(out);
        number(key, value, static_cast<double>(low), static_cast<double>(high));
        out = static_cast<long>(value);
    }
    void number(const char* key, double& out, double low, double high) {
        if (!object_.isMember(key)) return;
        const Json::Value& value = object_[key];
        if (!value.isNumeric()) {
            warnings_.push_back(prefix_ + key + " is not a number; kept " + std::to_string(out));
            return;
        }
        const double read = value.asDouble();
        // Clamping comes before the comparison, so only a changed value is noted: 30 for
        // sessionsPerDay becomes 24 with a warning, 24 passes silently.
        out = std::clamp(read, low, high);
        if (out != read) warnings_.push_back(prefix_ + key + " brought into " + std::to_string(low) + " ... " +
                                             std::to_string(high));
    }
    void flag(const char* key, bool& out) {
        if (!object_.isMember(key)) return;
        if (object_[key].isBool()) out = object_[key].asBool();
        else warnings_.push_back(prefix_ + key + " is not true or false");
    }
    void codes(const char* key, std::vector<int>& out, int low, int high) {
        if (!object_.isMember(key)) return;
        const Json::Value& list = object_[key];
        if (!list.isArray()) {
            warnings_.push_back(prefix_ + key + " is not a list");
            return;
        }
        // A list in the file replaces the default instead of adding to it, so an empty list means
        // no codes at all.
        out.clear();
        for (const Json::Value& item : list) {
            if (item.isInt() && item.asInt() >= low && item.asInt() <= high) out.push_back(item.asInt());
            else warnings_.push_back(prefix_ + key + ": an entry that is no code from " + std::to_string(low) +
                                     " to " + std::to_string(high) + " was left out");
        }
    }
    const Json::Value& child(const char* key) const {
        // Static because a reference to it is returned and kept by the Reader. A missing section
        // thus reads as an object without keys, and all its defaults stay.
        static const Json::Value empty(Json::objectValue);
        return object_.isMember(key) && object_[key].isObject() ? object_[key] : empty;
    }

private:
    // Both are references: the JSON root and the warnings vector must outlive the Reader.
    const Json::Value& object_;
    std::vector<std::string>& warnings_;
    std::string prefix_;
};

// Boosters the ready window sells.
bool isBooster(int code) { return code == 5003 || code == 5004 || code == 5006; }

}  // namespace

namespace nsEconomyProfile {

bool parse(const std::string& text, stEconomyProfile& out, std::string& error) {
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    std::istringstream in(text);
    if (!Json::parseFromStream(builder, in, &root, &errors)) {
        error = "not JSON: " + errors;
        return false;
    }
    if (!root.isObject()) {
        error = "a profile is a JSON object";
        return false;
    }
    if (root.isMember("name") && root["name"].isString()) out.name = root["name"].asString();
    Reader top(root, out.warnings, "");
    top.number("sessionsPerDay", out.sessionsPerDay, 1, 24);
    top.number("runsPerSession", out.runsPerSession, 1, 100);
    top.number("firstSessionHour", out.firstSessionHour, 0, 23);
    top.number("lastSessionHour", out.lastSessionHour, 0, 23);
    // Both hours are already within 0 to 23 here. With first 20 and last 8, last becomes 20, so
    // the span between sessions is never negative.
    if (out.lastSessionHour < out.firstSessionHour) {
        out.warnings.push_back("lastSessionHour before firstSessionHour: both the first");
        out.lastSessionHour = out.firstSessionHour;
    }
    Reader skill(top.child("skill"), out.warnings, "skill.");
    skill.number("horizon", out.skill.horizon, 20, 600);
    skill.number("frameBudget", out.skill.frameBudget, 0L, 1000000L);
    skill.number("replanFrames", out.skill.replanFrames, 1, 600);
    skill.number("slipsPerMinute", out.skill.slipsPerMinute, 0.0, 60.0);
    skill.number("maxRunSeconds", out.skill.maxRunSeconds, 10.0, 7200.0);
    Reader spend(top.child("spending"), out.warnings, "spending.");
    spend.flag("nextRunner", out.spending.nextRunner);
    spend.flag("gemsForRunners", out.spending.gemsForRunners);
    spend.flag("saveForRunner", out.spending.saveForRunner);
    spend.flag("abilityLevels", out.spending.abilityLevels);
    spend.codes("boosters", out.spending.boosters, 5003, 5006);
    // The range 5003 to 5006 lets 5005 through, which is no booster, so it is taken out here with
    // its own note.
    std::erase_if(out.spending.boosters, [&](int code) {
        if (isBooster(code)) return false;
        out.warnings.push_back("spending.boosters: " + std::to_string(code) + " is no booster");
        return true;
    });
    spend.number("boosterGoldReserve", out.spending.boosterGoldReserve, 0, 100000000);
    spend.flag("potionsForGold", out.spending.potionsForGold);
    spend.flag("waitForPotions", out.spending.waitForPotions);
    return true;
}

// An unreadable file and bad JSON both give false with error set, and out is left untouched in
// either case.
bool load(const std::string& path, stEconomyProfile& out, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), out, error);
}

}  // namespace nsEconomyProfile
