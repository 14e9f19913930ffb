/*
 * Maps font names to file paths by scanning the font folders, with a default font as the last
 * resort. systemFontPath() asks findSystemFont() first and defaultFontPath() second. The index
 * behind findSystemFont() is built on the first lookup that needs it and kept until the program
 * ends, so fonts installed meanwhile are not found.
 */
#include "frost/text/SystemFonts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "frost/text/Font.h"

namespace frost {

namespace {

namespace fs = std::filesystem;

// Tried in this order; the first that is a regular file wins.
const char* const DEFAULT_FONT_FILES[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
const char* const PACK_FONT = "fonts/SeoulNamsan.ttf";

std::string lowered(const std::string& text) {
    std::string out;
    // std::tolower is undefined for negative values other than EOF, which a plain char could give
    // for non-ASCII bytes; hence unsigned char.
    for (unsigned char c : text) out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

// "DejaVu Sans-Bold" -> "dejavusansbold".
std::string normalised(const std::string& name) {
    std::string out;
    for (unsigned char c : name)
        if (c != ' ' && c != '-' && c != '_') out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

// Ignores case, so "A.TTF" passes; a bare ".ttf" does not, as something must precede the
// extension.
bool hasFontExtension(const std::string& name) {
    const std::string lower = lowered(name);
    for (const char* ext : {".ttf", ".otf", ".ttc"})
        if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ext) == 0) return true;
    return false;
}

std::vector<fs::path> fontFolders() {
    std::vector<fs::path> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(fs::path(home) / ".local/share/fonts");
        folders.push_back(fs::path(home) / ".fonts");
    }
    return folders;
}

// Normalised file stem -> path. Files are visited in sorted order so the
// same machine always gives the same answer for a name.
const std::map<std::string, std::string>& fontIndex() {
    static const std::map<std::string, std::string> index = [] {
        std::vector<std::string> files;
        for (const fs::path& folder : fontFolders()) {
            std::error_code error;
            if (!fs::is_directory(folder, error)) continue;
            constexpr int MAX_DEPTH = 4;
            auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
            // An error while opening or advancing ends the walk of this folder only, and the files
            // found so far are kept.
            for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
                // Entries directly in the folder have depth 0. Files at depth 4 are still
                // collected, but folders there are not entered.
                if (it.depth() >= MAX_DEPTH) it.disable_recursion_pending();
                if (it->is_regular_file(error) && hasFontExtension(it->path().filename().string()))
                    files.push_back(it->path().string());
            }
        }
        std::sort(files.begin(), files.end());
        std::map<std::string, std::string> made;
        // emplace() keeps the first path for a key, so of two equal stems the one sorted first
        // wins: /usr/local/share/fonts/A.ttf beats /usr/share/fonts/A.ttf.
        for (const std::string& file : files) made.emplace(normalised(fs::path(file).stem().string()), file);
        return made;
    }();
    return index;
}

}  // namespace

std::string findSystemFont(const std::string& name) {
    if (name.empty()) return {};
    if (hasFontExtension(name)) {
        const std::string file = FileSystem::instance()->resolve(name);
        if (!file.empty()) return file;
    }
    // A plain name only: folders and parent steps are not font names.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return {};
    std::string key = normalised(name);
    // Index keys come from stems, so the extension must go: "DejaVu Sans.ttf" is looked up as
    // "dejavusans".
    if (hasFontExtension(name)) key = normalised(fs::path(name).stem().string());
    const auto& index = fontIndex();
    auto found = index.find(key);
    return found == index.end() ? std::string() : found->second;
}

std::string defaultFontPath() {
    for (const char* file : DEFAULT_FONT_FILES) {
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        std::error_code error;
        if (fs::is_regular_file(file, error)) return file;
    }
    return FileSystem::instance()->resolve(PACK_FONT);
}

// Returns an empty path only when there is no default font either.
std::string systemFontPath(const std::string& name) {
    std::string path = findSystemFont(name);
    if (!path.empty()) return path;
    path = defaultFontPath();
    if (text_detail::firstTime("system-font:" + name)) {
        if (path.empty())
            log("SystemFonts: no font named \"%s\" and no default font; text will not show", name.c_str());
        else
            log("SystemFonts: no font named \"%s\"; using %s", name.c_str(), path.c_str());
    }
    return path;
}

}  // namespace frost
