#pragma once
// Reading the built asset pack for the checks: where it is, the manifest
// rows, and plain readers for the file formats in it (PNG, property-list
// sheets, BMFont text files, WAV). The readers report what a file holds
// without judging it; the tests judge.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assets_test {

namespace fs = std::filesystem;

fs::path sourceDir();
fs::path buildDir();
fs::path packRoot();     // build/assets
fs::path contactDir();   // build/assets-contact
fs::path manifestPath(); // tools/assetgen/manifest.tsv (committed copy)

struct ManifestRow {
    std::string kind, name, usedBy, notes;
};
const std::vector<ManifestRow>& manifest();
std::vector<const ManifestRow*> rowsOfKind(const std::string& kind);
// "sheet plist/x.plist;" or "(suggested by prefix: plist/ui/x.plist)", else "".
std::string sheetNamedBy(const ManifestRow& frame);

std::string readFile(const fs::path& path);

struct Png {
    bool ok = false;
    std::string error;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;             // straight alpha, rows top to bottom
    std::vector<std::string> chunkTypes;   // every chunk in file order
    uint32_t at(int x, int y) const;       // 0xRRGGBBAA
    uint8_t alpha(int x, int y) const { return static_cast<uint8_t>(at(x, y) & 0xff); }
};
Png readPng(const fs::path& path);

struct PlistFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    int sourceW = 0, sourceH = 0;
    std::string offset;
    bool rotated = true;
};
struct Sheet {
    bool ok = false;
    int format = -1;
    std::string textureFileName;
    int width = 0, height = 0;  // metadata size
    std::vector<PlistFrame> frames;
};
// plist is relative to the pack root.
Sheet readSheet(const std::string& plist);
// "{{x,y},{w,h}}" / "{w,h}" number lists, in order.
std::vector<int> numbersIn(const std::string& text);

struct FntChar {
    int id = 0, x = 0, y = 0, width = 0, height = 0, xadvance = 0, page = -1;
};
struct Fnt {
    bool ok = false;
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::map<int, std::string> pageFiles;
    int declaredCount = -1;
    std::map<int, FntChar> chars;
};
Fnt readFnt(const fs::path& path);

struct Wav {
    bool ok = false;
    std::string error;
    int format = 0, channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::vector<int16_t> samples;
    double seconds() const { return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0; }
};
Wav readWav(const fs::path& path);

// Frame-name parts: "c_tavo_normal_run_01.png" -> stem "c_tavo_normal_run", index 1.
struct NameParts {
    std::string stem;
    int index = -1;
};
NameParts splitFrameName(const std::string& name);

}  // namespace assets_test
