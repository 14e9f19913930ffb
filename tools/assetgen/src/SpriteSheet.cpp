/*
 * Collects named pictures, packs them into one atlas and writes a PNG with a matching property
 * list. write() drives the order: pack() sets the atlas size and the frame positions, then
 * compose() and propertyList() read them, so neither gives a useful result before pack() has
 * succeeded. A failing step puts a message in error and ends the write with false.
 */
#include "SpriteSheet.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShelfPacker.h"

namespace assetgen {
namespace {

// Frame and file names go into the XML as text; without this a name holding & or < would make the
// list malformed.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Repeats each picture's outermost pixels into the padding ring next to it, so
// linear filtering at a scaled edge samples the picture's own colour rather
// than transparent black (no seams between tiles drawn at scale 2).
void extrudeEdges(Canvas& atlas, const SheetFrame& frame) {
    const int w = frame.picture.width(), h = frame.picture.height();
    for (int x = 0; x < w; ++x) {
        atlas.setPixel(frame.x + x, frame.y - 1, atlas.pixel(frame.x + x, frame.y));
        atlas.setPixel(frame.x + x, frame.y + h, atlas.pixel(frame.x + x, frame.y + h - 1));
    }
    // Runs from -1 to h so it also copies the rows just added above and below, which fills the
    // four corners; it must therefore follow the first loop. The ring is one pixel wide, and with
    // kPadding = 2 around each picture the rings of two neighbours stay two pixels apart.
    for (int y = -1; y <= h; ++y) {
        atlas.setPixel(frame.x - 1, frame.y + y, atlas.pixel(frame.x, frame.y + y));
        atlas.setPixel(frame.x + w, frame.y + y, atlas.pixel(frame.x + w - 1, frame.y + y));
    }
}

}  // namespace

SpriteSheet::SpriteSheet(std::string plistPath) : plistPath_(std::move(plistPath)) {}

void SpriteSheet::add(std::string frameName, Canvas picture) {
    frames_.push_back({std::move(frameName), std::move(picture), 0, 0});
}

std::string SpriteSheet::textureFileName() const {
    return std::filesystem::path(plistPath_).replace_extension(".png").filename().string();
}

bool SpriteSheet::pack(std::string& error) {
    std::vector<PackSize> sizes;
    sizes.reserve(frames_.size());
    for (const SheetFrame& frame : frames_) sizes.push_back({frame.picture.width(), frame.picture.height()});
    const PackResult result = packShelves(sizes, kPadding, kMaxAtlasSide);
    if (!result.ok) {
        error = plistPath_ + ": the frames do not fit one " + std::to_string(kMaxAtlasSide) + " atlas";
        return false;
    }
    atlasWidth_ = result.width;
    atlasHeight_ = result.height;
    // Placements come back in the order of sizes, which was filled in the order of frames_, so one
    // index serves both.
    for (size_t i = 0; i < frames_.size(); ++i) {
        frames_[i].x = result.placements[i].x;
        frames_[i].y = result.placements[i].y;
    }
    return true;
}

Canvas SpriteSheet::compose() const {
    Canvas atlas(atlasWidth_, atlasHeight_);
    for (const SheetFrame& frame : frames_) atlas.copyFrom(frame.picture, frame.x, frame.y);
    // Extrusion reads its edge pixels from the atlas, so the pictures must be copied in first.
    for (const SheetFrame& frame : frames_) extrudeEdges(atlas, frame);
    return atlas;
}

std::string SpriteSheet::propertyList() const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const SheetFrame& frame : frames_) {
        // Frames go in whole, neither trimmed nor turned, so the rectangle leaves out the padding
        // and sourceSize repeats its width and height. A 30 x 20 picture at 2,2 gives
        // {{2,2},{30,20}}.
        const int w = frame.picture.width(), h = frame.picture.height();
        out << "        <key>" << xmlEscape(frame.name) << "</key>\n        <dict>\n"
            << "            <key>frame</key>\n            <string>{{" << frame.x << ',' << frame.y << "},{" << w
            << ',' << h << "}}</string>\n"
            << "            <key>offset</key>\n            <string>{0,0}</string>\n"
            << "            <key>rotated</key>\n            <false/>\n"
            << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << w << ',' << h
            << "}}</string>\n"
            << "            <key>sourceSize</key>\n            <string>{" << w << ',' << h << "}</string>\n"
            << "        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key>\n        <integer>2</integer>\n"
        << "        <key>realTextureFileName</key>\n        <string>" << xmlEscape(textureFileName())
        << "</string>\n"
        << "        <key>size</key>\n        <string>{" << atlasWidth_ << ',' << atlasHeight_ << "}</string>\n"
        << "        <key>textureFileName</key>\n        <string>" << xmlEscape(textureFileName()) << "</string>\n"
        << "    </dict>\n</dict>\n</plist>\n";
    return out.str();
}

bool SpriteSheet::write(const std::string& packRoot, std::string& error) {
    if (!pack(error)) return false;
    const std::filesystem::path listPath = std::filesystem::path(packRoot) / plistPath_;
    std::error_code ec;
    std::filesystem::create_directories(listPath.parent_path(), ec);
    const std::filesystem::path texturePath = listPath.parent_path() / textureFileName();
    // The atlas goes out before the list, so a failed PNG write leaves the list file untouched.
    if (!compose().savePng(texturePath.string(), error)) return false;
    // Binary mode keeps the line ends as plain newlines on every platform.
    std::ofstream out(listPath, std::ios::binary | std::ios::trunc);
    out << propertyList();
    if (!out) {
        error = "cannot write " + listPath.string();
        return false;
    }
    return true;
}

}  // namespace assetgen
