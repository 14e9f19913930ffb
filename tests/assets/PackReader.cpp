/*
 * Locates the built pack through two environment variables and turns its files into plain structs
 * that tests can inspect. The parsers all go through readFile, which loads a whole file into a
 * string, and then work on that string in memory. The manifest is parsed once and kept for the
 * life of the process, and row lookups hand out pointers into it, so the source directory variable
 * must be set before the first lookup. A PNG, sheet or WAV that fails a check comes back early
 * with ok still false, so callers test ok before relying on the other fields.
 */
#include "PackReader.h"

#include <png.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "frost/base/Value.h"
#include "frost/io/PropertyList.h"

namespace assets_test {
namespace {

// getenv returns null for an unset variable, which becomes an empty path here. Joining onto it, as
// packRoot does, then gives a relative path looked up from the working directory.
fs::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

// Empty fields between tabs are kept, but getline yields nothing after a final tab, so a row with
// empty last columns comes back shorter. Callers must check the count before indexing.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

// stops is a set of characters, not a phrase: the nearest one ends the result. Without a stop
// character the rest of the text is returned, and without the marker an empty string.
std::string after(const std::string& text, const std::string& marker, const std::string& stops) {
    const size_t at = text.find(marker);
    if (at == std::string::npos) return "";
    const size_t start = at + marker.size();
    const size_t end = text.find_first_of(stops, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Reads little-endian; the caller must have checked that four bytes exist from at. Going through
// uint8_t keeps a byte of 0x80 or more from being sign-extended over the others.
uint32_t le32(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}
uint16_t le16(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// key=value pairs of one BMFont line; quoted values keep their spaces.
std::map<std::string, std::string> fntFields(const std::string& line) {
    std::map<std::string, std::string> fields;
    // Skips the tag before the first space. A line with no space has no fields, and the loop
    // doesn't run.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        const std::string key = line.substr(i, eq - i);
        size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            // Searching from eq + 2 passes over the opening quote. A missing closing quote takes
            // the rest of the line as the value, and the npos left in end stops the outer loop.
            end = line.find('"', eq + 2);
            value = line.substr(eq + 2, end == std::string::npos ? std::string::npos : end - eq - 2);
            if (end != std::string::npos) ++end;
        } else {
            end = line.find(' ', eq + 1);
            value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        fields[key] = value;
        i = end;
    }
    return fields;
}

// A missing key gives the fallback, while a value that isn't a number gives 0 from atoi.
int toInt(const std::map<std::string, std::string>& fields, const std::string& key, int fallback = -1) {
    const auto found = fields.find(key);
    return found == fields.end() ? fallback : std::atoi(found->second.c_str());
}

}  // namespace

fs::path sourceDir() { return fromEnvironment("FLURRIO_SOURCE_DIR"); }
fs::path buildDir() { return fromEnvironment("FLURRIO_BUILD_DIR"); }
fs::path packRoot() { return buildDir() / "assets"; }
fs::path contactDir() { return buildDir() / "assets-contact"; }
fs::path manifestPath() { return sourceDir() / "tools" / "assetgen" / "manifest.tsv"; }

const std::vector<ManifestRow>& manifest() {
    static const std::vector<ManifestRow> rows = [] {
        std::vector<ManifestRow> list;
        std::istringstream in(readFile(manifestPath()));
        std::string line;
        while (std::getline(in, line)) {
            const std::vector<std::string> f = splitTabs(line);
            // Skips the header row, blank lines and lines without a name column. The last two
            // columns may be absent and default to empty.
            if (f.size() < 2 || f[0] == "kind") continue;
            list.push_back({f[0], f[1], f.size() > 2 ? f[2] : "", f.size() > 3 ? f[3] : ""});
        }
        return list;
    }();
    return rows;
}

// The pointers stay valid because the vector behind manifest() is static and isn't changed once
// built. Rows keep their manifest order.
std::vector<const ManifestRow*> rowsOfKind(const std::string& kind) {
    std::vector<const ManifestRow*> rows;
    for (const ManifestRow& row : manifest())
        if (row.kind == kind) rows.push_back(&row);
    return rows;
}

std::string sheetNamedBy(const ManifestRow& frame) {
    if (frame.notes.rfind("sheet ", 0) == 0) return after(frame.notes, "sheet ", "; ");
    return after(frame.notes, "suggested by prefix: ", ")");
}

// Binary mode keeps the bytes as they are on disk, which the offsets in the PNG and WAV readers
// depend on. A file that can't be opened looks the same as an empty one.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

uint32_t Png::at(int x, int y) const {
    // Outside the picture reads as transparent black. A PNG that failed to decode has zero width
    // and height, so this test also keeps the lookup off its pixel buffer.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    // The red byte is widened before its shift, since shifting it by 24 as an int could reach the
    // sign bit. Bytes 255, 128, 0, 255 give 0xFF8000FF.
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

Png readPng(const fs::path& path) {
    Png png;
    const std::string bytes = readFile(path);
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        png.error = path.string() + ": not a PNG";
        return png;
    }
    // Chunk types straight from the file (to spot time stamps and text).
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const uint32_t length = static_cast<uint8_t>(bytes[at]) << 24 | static_cast<uint8_t>(bytes[at + 1]) << 16 |
                                static_cast<uint8_t>(bytes[at + 2]) << 8 | static_cast<uint8_t>(bytes[at + 3]);
        png.chunkTypes.push_back(bytes.substr(at + 4, 4));
        // A chunk is 4 length bytes, 4 type bytes, the data and a 4-byte CRC. IHDR at 8 with 13
        // data bytes puts the next chunk at 33.
        at += 12 + static_cast<size_t>(length);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        png.error = path.string() + ": " + image.message;
        return png;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which derives the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    png.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, png.rgba.data(), 0, nullptr)) {
        png.error = path.string() + ": " + image.message;
        png_image_free(&image);
        return png;
    }
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    png.ok = true;
    return png;
}

std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> numbers;
    for (size_t i = 0; i < text.size();) {
        // A minus sign counts only directly before a digit. "{{2,4},{54,74}}" gives 2, 4, 54, 74.
        if (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '-' && i + 1 < text.size() &&
                                                                  std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            char* end = nullptr;
            numbers.push_back(static_cast<int>(std::strtol(text.c_str() + i, &end, 10)));
            i = static_cast<size_t>(end - text.c_str());
        } else {
            ++i;
        }
    }
    return numbers;
}

Sheet readSheet(const std::string& plist) {
    Sheet sheet;
    const std::string xml = readFile(packRoot() / plist);
    if (xml.empty()) return sheet;
    const frost::Value top = frost::parsePropertyList(xml.data(), xml.size(), plist);
    if (top.type() != frost::Value::Type::MAP) return sheet;
    const frost::ValueMap& root = top.map();
    const frost::ValueMap& metadata = frost::valueAt(root, "metadata").map();
    sheet.format = frost::valueAt(metadata, "format").toInt();
    sheet.textureFileName = frost::valueAt(metadata, "textureFileName").toString();
    const std::vector<int> size = numbersIn(frost::valueAt(metadata, "size").toString());
    // A string with any other count of numbers leaves the zero defaults, never a half-filled size;
    // the frame fields below follow the same rule.
    if (size.size() == 2) sheet.width = size[0], sheet.height = size[1];
    for (const auto& [name, value] : frost::valueAt(root, "frames").map()) {
        const frost::ValueMap& f = value.map();
        PlistFrame frame;
        frame.name = name;
        const std::vector<int> rect = numbersIn(frost::valueAt(f, "frame").toString());
        const std::vector<int> source = numbersIn(frost::valueAt(f, "sourceSize").toString());
        if (rect.size() == 4) frame.x = rect[0], frame.y = rect[1], frame.w = rect[2], frame.h = rect[3];
        if (source.size() == 2) frame.sourceW = source[0], frame.sourceH = source[1];
        frame.offset = frost::valueAt(f, "offset").toString();
        frame.rotated = frost::valueAt(f, "rotated").toBool();
        sheet.frames.push_back(frame);
    }
    sheet.ok = true;
    return sheet;
}

Fnt readFnt(const fs::path& path) {
    Fnt fnt;
    std::istringstream in(readFile(path));
    std::string line;
    bool sawCommon = false;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file, which would otherwise end up in the
        // line's last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string tag = line.substr(0, line.find(' '));
        const auto fields = fntFields(line);
        if (tag == "common") {
            sawCommon = true;
            fnt.lineHeight = toInt(fields, "lineHeight");
            fnt.base = toInt(fields, "base");
            fnt.scaleW = toInt(fields, "scaleW");
            fnt.scaleH = toInt(fields, "scaleH");
            fnt.pages = toInt(fields, "pages");
        } else if (tag == "page") {
            const auto file = fields.find("file");
            if (file != fields.end()) fnt.pageFiles[toInt(fields, "id")] = file->second;
        } else if (tag == "chars") {
            fnt.declaredCount = toInt(fields, "count");
        } else if (tag == "char") {
            FntChar c{toInt(fields, "id"),     toInt(fields, "x"),        toInt(fields, "y"),   toInt(fields, "width"),
                      toInt(fields, "height"), toInt(fields, "xadvance"), toInt(fields, "page")};
            // A repeated id replaces the earlier glyph, so chars.size() counts distinct ids while
            // declaredCount keeps the number the file states.
            fnt.chars[c.id] = c;
        }
    }
    fnt.ok = sawCommon && !fnt.pageFiles.empty();
    return fnt;
}

Wav readWav(const fs::path& path) {
    Wav wav;
    const std::string bytes = readFile(path);
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        wav.error = "no RIFF/WAVE header";
        return wav;
    }
    // The RIFF size leaves out the first 8 bytes of the file, so a 1044-byte file must state 1036.
    if (le32(bytes, 4) != bytes.size() - 8) {
        wav.error = "RIFF size does not match the file";
        return wav;
    }
    bool sawFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = le32(bytes, at + 4);
        if (at + 8 + size > bytes.size()) {
            wav.error = "chunk " + id + " runs past the end";
            return wav;
        }
        if (id == "fmt " && size >= 16) {
            wav.format = le16(bytes, at + 8);
            wav.channels = le16(bytes, at + 10);
            wav.sampleRate = static_cast<int>(le32(bytes, at + 12));
            wav.bitsPerSample = le16(bytes, at + 22);
            sawFormat = true;
        } else if (id == "data") {
            // The format chunk has to come first, because the loop below decodes two bytes per
            // sample and needs the depth confirmed.
            if (!sawFormat || wav.bitsPerSample != 16) {
                wav.error = "data before a 16-bit format chunk";
                return wav;
            }
            // Samples of several channels stay interleaved, and an odd last byte is dropped.
            for (uint32_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<int16_t>(le16(bytes, at + 8 + i)));
        }
        // RIFF pads chunks to an even length without counting the pad byte in size: a 5-byte chunk
        // moves at by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    wav.ok = sawFormat && !wav.samples.empty();
    if (!wav.ok && wav.error.empty()) wav.error = "no format or no samples";
    return wav;
}

NameParts splitFrameName(const std::string& name) {
    std::string base = name;
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
    const size_t n = base.size();
    // Exactly two digits after an underscore make an index: _01 gives 1, while _1 and _123 leave
    // the whole name as the stem with index -1.
    if (n >= 3 && base[n - 3] == '_' && std::isdigit(static_cast<unsigned char>(base[n - 2])) &&
        std::isdigit(static_cast<unsigned char>(base[n - 1])))
        return {base.substr(0, n - 3), (base[n - 2] - '0') * 10 + (base[n - 1] - '0')};
    return {base, -1};
}

}  // namespace assets_test
