#pragma once
// One sprite sheet: named pictures packed into a PNG atlas, described by an
// XML property list in the "frames/metadata" format 2 (frame rectangle,
// offset {0,0}, not rotated, source size = frame size).
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct SheetFrame {
    std::string name;
    Canvas picture;
    int x = 0;  // position in the atlas once packed
    int y = 0;
};

class SpriteSheet {
public:
    // plistPath is relative to the pack root, e.g. "plist/ui/u_lobby.plist".
    explicit SpriteSheet(std::string plistPath);

    void add(std::string frameName, Canvas picture);
    const std::string& plistPath() const { return plistPath_; }
    // The atlas file name beside the list ("u_lobby.png").
    std::string textureFileName() const;
    const std::vector<SheetFrame>& frames() const { return frames_; }

    // Packs the frames and writes the atlas and the list under packRoot.
    bool write(const std::string& packRoot, std::string& error);

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }

    static constexpr int kMaxAtlasSide = 2048;
    static constexpr int kPadding = 2;

private:
    bool pack(std::string& error);
    Canvas compose() const;
    std::string propertyList() const;

    std::string plistPath_;
    std::vector<SheetFrame> frames_;
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
};

}  // namespace assetgen
