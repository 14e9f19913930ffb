#pragma once
// A sprite stretched by nine slices: the four corners keep their size, the
// edges stretch along one axis and the centre along both.
//
// The cap insets rectangle (x, y, width, height) is measured in the picture's
// own points from its top-left corner and marks the centre slice. A zero
// rectangle means the middle third on each axis. When the size is smaller
// than the two caps of an axis, those caps shrink proportionally (and the
// centre vanishes). setContentSize (the preferred size) applies at once;
// showing another picture keeps the size. For a trimmed sheet frame the
// slices are taken from the trimmed picture. Flips do not apply.
#include <string>
#include <vector>

#include "frost/render/Sprite.h"

namespace frost {

enum class NineSliceRendering {
    SIMPLE,  // the whole picture scaled to the size
    SLICE,   // nine slices (the default)
};

class NineSliceSprite : public Sprite {
public:
    static NineSliceSprite* create();
    // Null when the image cannot be loaded.
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    // Null when the frame name is unknown.
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    bool initWithFile(const std::string& file, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets);
    const Rect& capInsets() const { return capInsets_; }
    void setRenderingType(NineSliceRendering type);
    NineSliceRendering renderingType() const { return rendering_; }

    // The stretched size (points); the geometry follows at once.
    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    // Size of the picture before stretching, points.
    Size pictureSize() const { return region().rect.size; }

    void draw(Renderer* renderer, const AffineTransform& world) override;
    // The quads of the current slicing in local coordinates (tests).
    const std::vector<SpriteQuad>& sliceQuads() const { return slices_; }

protected:
    NineSliceSprite() = default;
    void applyPictureSize(const Size& size) override;
    void updateGeometry() override;

private:
    void addSlice(float x0, float x1, float y0, float y1, float left, float right, float top, float bottom);

    Rect capInsets_;
    NineSliceRendering rendering_ = NineSliceRendering::SLICE;
    bool sizeChosen_ = false;  // the size was set by the user, not taken from the picture
    std::vector<SpriteQuad> slices_;
};

}  // namespace frost
