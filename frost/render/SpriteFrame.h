#pragma once
// A picture inside a texture: usually one frame of a sprite sheet.
//
// rect is in texture points with the picture's upright size. A rotated frame
// is stored turned 90 degrees clockwise, so in the texture it occupies
// rect.size with width and height swapped. A trimmed frame lost its
// transparent border when the sheet was packed: originalSize is the size
// before trimming and offset is how far the trimmed picture's centre lies
// from the original centre (points, y up).
#include "frost/base/Geometry.h"
#include "frost/base/Object.h"

namespace frost {

class Texture;

// Maps points of an upright picture to texture coordinates.
struct TextureRegion {
    Size textureSize;  // points
    Rect rect;         // texture points, upright size
    bool rotated = false;

    // (fromLeft, fromTop) in points of the upright picture -> (u, v), with
    // v = 0 at the texture's top row.
    Vec2 uv(float fromLeft, float fromTop) const {
        if (textureSize.width <= 0 || textureSize.height <= 0) return {0, 0};
        const float x = rotated ? rect.origin.x + (rect.size.height - fromTop) : rect.origin.x + fromLeft;
        const float y = rotated ? rect.origin.y + fromLeft : rect.origin.y + fromTop;
        return {x / textureSize.width, y / textureSize.height};
    }
};

class SpriteFrame : public Object {
public:
    ~SpriteFrame() override;

    // The rectangle of the texture, not rotated, untrimmed. Autoreleased;
    // null without a texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture* texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    bool rotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }
    TextureRegion region() const;

private:
    SpriteFrame() = default;
    Texture* texture_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace frost
