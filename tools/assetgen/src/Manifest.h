#pragma once
// The asset manifest: one row per named item (kind, name, users, notes),
// tab separated, with a header row. The generator takes from it which items
// to make and which sheet each frame belongs to.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct ManifestItem {
    std::string kind;
    std::string name;
    std::string usedBy;
    std::string notes;
};

class Manifest {
public:
    // Empty optional with a message when the file is missing or has no rows.
    static std::optional<Manifest> load(const std::string& path, std::string& error);
    static Manifest parse(const std::string& text);

    const std::vector<ManifestItem>& items() const { return items_; }
    std::vector<const ManifestItem*> ofKind(const std::string& kind) const;

    // The sheet a frame row names: "sheet plist/x.plist;" for frames tied to a
    // sheet, else the suggested home "(suggested by prefix: plist/ui/x.plist)".
    // "" when the row names neither.
    static std::string sheetOf(const ManifestItem& frame);

    // Sheet path -> its frame names, in manifest order; every sheet row is
    // present, with no frames when the manifest gives it none.
    std::map<std::string, std::vector<std::string>> framesBySheet() const;

private:
    std::vector<ManifestItem> items_;
};

}  // namespace assetgen
