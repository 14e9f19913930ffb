/*
 * Turns the tab-separated manifest into rows and answers queries over them. Loading reads the
 * whole file as text, parses it line by line and rejects a result without rows. Grouping by sheet
 * then looks in each frame row's notes for the sheet it belongs to.
 */
#include "Manifest.h"

#include <fstream>
#include <sstream>

namespace assetgen {
namespace {

// An empty field between two tabs is kept, but nothing is added after a trailing tab: "a\t\tb"
// gives three fields, "a\t" gives one.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

// The text after marker up to the first character in stops.
std::string valueAfter(const std::string& notes, const std::string& marker, const std::string& stops) {
    const size_t at = notes.find(marker);
    if (at == std::string::npos) return "";
    const size_t start = at + marker.size();
    const size_t end = notes.find_first_of(stops, start);
    return notes.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::optional<Manifest> Manifest::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the manifest " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    Manifest manifest = parse(buffer.str());
    if (manifest.items_.empty()) {
        error = "the manifest " + path + " has no rows";
        return std::nullopt;
    }
    return manifest;
}

Manifest Manifest::parse(const std::string& text) {
    Manifest manifest;
    std::istringstream in(text);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // A file with CRLF line ends leaves a carriage return here, which would otherwise stick to
        // the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (header) {
            header = false;
            // The first line is skipped only when it looks like the header, so text that starts
            // straight with data keeps its first row.
            if (line.rfind("kind\t", 0) == 0) continue;
        }
        const std::vector<std::string> fields = splitTabs(line);
        // Blank lines and rows lacking a kind or a name are dropped silently; the other two fields
        // are optional.
        if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) continue;
        ManifestItem item;
        item.kind = fields[0];
        item.name = fields[1];
        if (fields.size() > 2) item.usedBy = fields[2];
        if (fields.size() > 3) item.notes = fields[3];
        manifest.items_.push_back(std::move(item));
    }
    return manifest;
}

// The pointers lead into items_, so they are good only while this Manifest lives.
std::vector<const ManifestItem*> Manifest::ofKind(const std::string& kind) const {
    std::vector<const ManifestItem*> found;
    for (const ManifestItem& item : items_)
        if (item.kind == kind) found.push_back(&item);
    return found;
}

std::string Manifest::sheetOf(const ManifestItem& frame) {
    // The stops end the path: "sheet plist/x.plist; more" gives "plist/x.plist".
    if (frame.notes.rfind("sheet ", 0) == 0) return valueAfter(frame.notes, "sheet ", "; ");
    return valueAfter(frame.notes, "suggested by prefix: ", ")");
}

std::map<std::string, std::vector<std::string>> Manifest::framesBySheet() const {
    std::map<std::string, std::vector<std::string>> sheets;
    // Indexing alone creates the entry, which is how a sheet without frames still appears in the
    // map.
    for (const ManifestItem& item : items_)
        if (item.kind == "sheet") sheets[item.name];
    for (const ManifestItem& item : items_) {
        if (item.kind != "frame") continue;
        const std::string sheet = sheetOf(item);
        // A frame may name a sheet that has no row of its own; that sheet gets its entry here.
        if (!sheet.empty()) sheets[sheet].push_back(item.name);
    }
    return sheets;
}

}  // namespace assetgen
