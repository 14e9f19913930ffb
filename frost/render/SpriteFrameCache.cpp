/*
 * Loads sprite sheets from property lists and keeps their frames by name, holding one reference
 * for each entry. addSheet() resolves the path, reads the list, settles the format and loads the
 * texture, then passes each entry through readFrame() and addFrame(). Names are shared between
 * sheets, so a later sheet replaces an earlier frame of the same name.
 */
#include "frost/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "frost/base/Log.h"
#include "frost/base/Value.h"
#include "frost/io/FileSystem.h"
#include "frost/render/SpriteFrame.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"

namespace frost {

namespace {

// Every number in a text such as "{{1,2},{3,4}}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            // strtof moves end past the number it read. A lone sign or dot leaves end at p, and
            // the scan then steps on by one character. "{{1,2},{3,-4}}" yields 1, 2, 3, -4.
            const float value = std::strtof(p, &end);
            if (end != p) {
                numbers.push_back(value);
                p = end;
                continue;
            }
        }
        ++p;
    }
    return numbers;
}

// Fewer than four numbers give the zero rectangle, which readFrame() then rejects.
Rect rectFrom(const Value& value) {
    const auto n = numbersIn(value.toString());
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

// Unreadable text counts as no offset, which leaves a trimmed picture centred in its original
// size.
Vec2 pointFrom(const Value& value) {
    const auto n = numbersIn(value.toString());
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

// A zero size is not an error: SpriteFrame::create() puts the trimmed size in its place.
Size sizeFrom(const Value& value) {
    const auto n = numbersIn(value.toString());
    return n.size() >= 2 ? Size(n[0], n[1]) : Size::ZERO;
}

struct FrameFields {
    Rect rect;
    Vec2 offset;
    Size originalSize;
    bool rotated = false;
};

// Translates the key names of each format into the same fields. False for an unknown format or a
// rectangle without positive width and height; out may already be partly filled by then.
bool readFrame(const ValueMap& d, int format, FrameFields& out) {
    switch (format) {
        case 0:
            out.rect = Rect(valueAt(d, "x").toFloat(), valueAt(d, "y").toFloat(), valueAt(d, "width").toFloat(),
                            valueAt(d, "height").toFloat());
            out.offset = {valueAt(d, "offsetX").toFloat(), valueAt(d, "offsetY").toFloat()};
            // The sign is dropped, so an original width of -64 reads as 64.
            out.originalSize = {std::fabs(valueAt(d, "originalWidth").toFloat()),
                                std::fabs(valueAt(d, "originalHeight").toFloat())};
            break;
        case 1:
        case 2:
            out.rect = rectFrom(valueAt(d, "frame"));
            out.offset = pointFrom(valueAt(d, "offset"));
            out.originalSize = sizeFrom(valueAt(d, "sourceSize"));
            // Formats 1 and 2 share their keys, but rotation counts only in format 2.
            out.rotated = format == 2 && valueAt(d, "rotated").toBool();
            break;
        case 3:
            out.rect = rectFrom(valueAt(d, "textureRect"));
            out.offset = pointFrom(valueAt(d, "spriteOffset"));
            out.originalSize = sizeFrom(valueAt(d, "spriteSourceSize"));
            out.rotated = valueAt(d, "textureRotated").toBool();
            break;
        default: return false;
    }
    return out.rect.size.width > 0 && out.rect.size.height > 0;
}

// The sheet names its texture, so it may only name one at or below its own
// folder; "" (logged) when it names one elsewhere.
std::string textureNameFor(const std::string& sheetPath, const ValueMap& metadata) {
    const std::string named = valueAt(metadata, "textureFileName").toString();
    if (!named.empty()) return FileSystem::pathBeside(sheetPath, named);
    const std::string suffix = ".plist";
    // "ui/hud.plist" gives "ui/hud.png", while a path without the suffix just gets ".png"
    // appended.
    if (sheetPath.size() > suffix.size() && sheetPath.compare(sheetPath.size() - suffix.size(), suffix.size(), suffix) == 0)
        return sheetPath.substr(0, sheetPath.size() - suffix.size()) + ".png";
    return sheetPath + ".png";
}

// The metadata's format; sheets without one are recognised by their keys.
int formatOf(const ValueMap& metadata, const ValueMap& frames) {
    const Value& declared = valueAt(metadata, "format");
    // A declared format is passed on unchecked; addSheet() rejects values outside 0 to 3.
    if (!declared.isNull()) return declared.toInt();
    // Only the first entry is examined, since the loop ends after one pass. A "frame" key is read
    // as format 2, which also covers format 1 entries that have no rotation. No frames at all
    // gives 0.
    for (const auto& entry : frames) {
        const ValueMap& fields = entry.second.map();
        if (fields.count("textureRect")) return 3;
        if (fields.count("frame")) return 2;
        break;
    }
    return 0;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return &cache;
}

SpriteFrameCache::~SpriteFrameCache() { removeAll(); }

// Gives the number of frames stored. Each failure that returns 0 early comes before the loop, so
// the frames already cached stay as they were.
int SpriteFrameCache::addSheet(const std::string& plistPath) {
    const std::string sheetPath = FileSystem::instance()->resolve(plistPath);
    if (sheetPath.empty()) {
        log("SpriteFrameCache: sheet not found: %s", plistPath.c_str());
        return 0;
    }
    const ValueMap sheet = FileSystem::instance()->readPropertyList(sheetPath);
    const Value& frames = valueAt(sheet, "frames");
    if (frames.type() != Value::Type::MAP) {
        log("SpriteFrameCache: %s has no frames", sheetPath.c_str());
        return 0;
    }
    const ValueMap& metadata = valueAt(sheet, "metadata").map();
    const int format = formatOf(metadata, frames.map());
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: %s has unknown format %d", sheetPath.c_str(), format);
        return 0;
    }
    const std::string textureName = textureNameFor(sheetPath, metadata);
    Texture* texture = textureName.empty() ? nullptr : textureCache()->load(textureName);
    if (!texture) {
        log("SpriteFrameCache: no texture for sheet %s", sheetPath.c_str());
        return 0;
    }

    int added = 0;
    for (const auto& [name, entry] : frames.map()) {
        FrameFields fields;
        if (entry.type() != Value::Type::MAP || !readFrame(entry.map(), format, fields)) {
            log("SpriteFrameCache: frame %s of %s is malformed; skipped", name.c_str(), sheetPath.c_str());
            // One bad entry does not stop the rest of the sheet from loading.
            continue;
        }
        addFrame(name, SpriteFrame::create(texture, fields.rect, fields.rotated, fields.offset, fields.originalSize));
        // Counts accepted entries, including those that replaced a frame of the same name.
        ++added;
    }
    return added;
}

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame) {
    if (!frame) return;
    // Retaining first matters when the same frame is added again under its name: releasing first
    // could destroy it while it is being stored.
    frame->retain();
    auto found = frames_.find(name);
    if (found != frames_.end()) {
        found->second->release();
        found->second = frame;
        return;
    }
    frames_.emplace(name, frame);
}

SpriteFrame* SpriteFrameCache::find(const std::string& name) const {
    auto found = frames_.find(name);
    // The pointer is not retained for the caller, who must retain it to keep it beyond a later
    // remove() or replacement.
    if (found != frames_.end()) return found->second;
    log("SpriteFrameCache: no frame named %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::remove(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    SpriteFrame* frame = found->second;
    // The entry goes before the release, so the map does not hold a pointer to a destroyed frame.
    frames_.erase(found);
    frame->release();
}

void SpriteFrameCache::removeAll() {
    // The frames move to a local map first, so the cache is already empty while they are being
    // released.
    auto old = std::move(frames_);
    frames_.clear();
    for (auto& entry : old) entry.second->release();
}

}  // namespace frost
