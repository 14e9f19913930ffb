#pragma once
// Named sprite frames, mostly from property-list sprite sheets.
//
// Sheet format (XML property list): a dictionary with "frames" (frame name ->
// frame dictionary) and "metadata" ("format", "textureFileName").
//   format 0: "x", "y", "width", "height", "offsetX", "offsetY",
//             "originalWidth", "originalHeight" (numbers);
//   formats 1 and 2: "frame" "{{x,y},{w,h}}", "offset" "{x,y}",
//             "sourceSize" "{w,h}", and in format 2 "rotated" (bool);
//   format 3: "textureRect", "spriteOffset", "spriteSourceSize",
//             "textureRotated" (other keys are ignored).
// Rectangles are in texture points from the top-left, with the frame's
// upright size (see SpriteFrame for rotation and trimming).
#include <string>
#include <unordered_map>

namespace frost {

class SpriteFrame;

class SpriteFrameCache {
public:
    static SpriteFrameCache* instance();

    // Reads the sheet, loads its texture through the texture cache (the
    // metadata's "textureFileName" relative to the sheet's folder, refused
    // when absolute or climbing out of it with ".."; without one, the
    // sheet's path with ".plist" replaced by ".png") and adds every
    // frame under its name, replacing frames of the same name. A missing
    // sheet or texture logs and adds nothing. Returns the number of frames
    // added.
    int addSheet(const std::string& plistPath);
    // Retained; replaces a frame of the same name.
    void addFrame(const std::string& name, SpriteFrame* frame);
    // Null, with a log line, when there is no frame of that name.
    SpriteFrame* find(const std::string& name) const;
    bool contains(const std::string& name) const { return frames_.count(name) != 0; }
    void remove(const std::string& name);
    // Forgets every frame (tests).
    void removeAll();
    std::size_t size() const { return frames_.size(); }

    ~SpriteFrameCache();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, SpriteFrame*> frames_;  // retained
};

}  // namespace frost
