/*
 * Builds the quads that stretch one picture over a chosen size and queues them for drawing. The
 * init methods store the cap insets and let the base class take the picture; updateGeometry then
 * derives slices_ from the insets, the rendering type, the picture size and the content size.
 * Setters that change one of these inputs call it again, so draw just queues what is there.
 * sizeChosen_ decides whether a new picture may still change the size.
 */
#include "frost/render/NineSliceSprite.h"

#include <algorithm>

#include "frost/base/Log.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"

namespace frost {

namespace {

// Takes ownership of a freshly made sprite: a successful init hands it to the autorelease pool, a
// failed one deletes it and gives null.
template <typename Init>
NineSliceSprite* made(NineSliceSprite* sprite, Init init) {
    if (init(sprite)) return autoreleased(sprite);
    delete sprite;
    return nullptr;
}

// Sizes of the two caps of one axis drawn into `length` points.
struct AxisCaps {
    float low = 0;
    float high = 0;
};

// Caps that do not fit are scaled by one factor, keeping their proportion: 20 and 10 into 15
// points give k = 0.5, so 10 and 5. A negative length counts as zero, and the test for both <= 0
// keeps the division away from zero.
AxisCaps fitCaps(float low, float high, float length) {
    const float both = low + high;
    if (both <= length || both <= 0) return {low, high};
    const float k = std::max(0.0f, length) / both;
    return {low * k, high * k};
}

}  // namespace

NineSliceSprite* NineSliceSprite::create() {
    return made(new NineSliceSprite(), [](NineSliceSprite* s) { return s->init(); });
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    return made(new NineSliceSprite(), [&](NineSliceSprite* s) { return s->initWithFile(file, capInsets); });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::instance()->find(frameName);
    return frame ? createWithSpriteFrame(frame, capInsets) : nullptr;
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return made(new NineSliceSprite(), [&](NineSliceSprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

bool NineSliceSprite::initWithFile(const std::string& file, const Rect& capInsets) {
    // Stored before the base class takes the picture, so a geometry update during initialising
    // already uses these insets.
    capInsets_ = capInsets;
    Texture* texture = textureCache()->load(file);
    if (!texture) return false;
    return initFromTexture(texture, Rect(Vec2::ZERO, texture->contentSize()));
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    capInsets_ = capInsets;
    return initFromFrame(frame);
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    updateGeometry();
}

void NineSliceSprite::setRenderingType(NineSliceRendering type) {
    rendering_ = type;
    updateGeometry();
}

void NineSliceSprite::setContentSize(const Size& size) {
    sizeChosen_ = true;
    Sprite::setContentSize(size);
    updateGeometry();
}

// Until setContentSize is called, a picture passed here sets the size; from then on the chosen
// size stays.
void NineSliceSprite::applyPictureSize(const Size& size) {
    // The first picture gives the size; later pictures are stretched to it.
    if (sizeChosen_) return;
    // The base version is named on purpose: this class's own override would set sizeChosen_ and
    // pin the size as if the user had picked it.
    Sprite::setContentSize(size);
}

// The first four values are local edges with y up, the last four are picture points from its
// top-left corner, so the upper edge y1 goes with top.
void NineSliceSprite::addSlice(float x0, float x1, float y0, float y1, float left, float right, float top,
                               float bottom) {
    // Empty or inverted slices are skipped, so slices_ may hold fewer than nine quads, as when a
    // cap is zero.
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
    const TextureRegion& r = region();
    SpriteQuad q{};
    q.bl = {{x0, y0}, {}, r.uv(left, bottom)};
    q.br = {{x1, y0}, {}, r.uv(right, bottom)};
    q.tl = {{x0, y1}, {}, r.uv(left, top)};
    q.tr = {{x1, y1}, {}, r.uv(right, top)};
    slices_.push_back(q);
}

void NineSliceSprite::updateGeometry() {
    Sprite::updateGeometry();
    // Cleared before the early return below, so a sprite without a usable picture keeps no quads
    // from the last one.
    slices_.clear();
    const Size picture = pictureSize();
    const Size size = contentSize();
    if (picture.width <= 0 || picture.height <= 0) return;
    if (rendering_ == NineSliceRendering::SIMPLE) {
        addSlice(0, size.width, 0, size.height, 0, picture.width, 0, picture.height);
        return;
    }

    Rect centre = capInsets_;
    // One missing side is enough to replace the whole rectangle: a 30 x 30 picture then gets (10,
    // 10, 10, 10).
    if (centre.size.width <= 0 || centre.size.height <= 0)
        centre = Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
    // Insets reaching outside the picture are cut back to it.
    const float left = std::clamp(centre.minX(), 0.0f, picture.width);
    // The right cap may take just what the left one leaves, so the two cannot overlap. In a
    // picture 30 wide, insets from x = 20 to 40 give left = 20 and right = 0.
    const float right = std::clamp(picture.width - centre.maxX(), 0.0f, picture.width - left);
    const float top = std::clamp(centre.minY(), 0.0f, picture.height);
    const float bottom = std::clamp(picture.height - centre.maxY(), 0.0f, picture.height - top);

    // Only the drawn caps shrink; the texture edges below still use the full insets, so tight
    // corners are scaled rather than cropped.
    const AxisCaps h = fitCaps(left, right, size.width);
    const AxisCaps v = fitCaps(bottom, top, size.height);
    // Local x and y edges of the columns and rows (y up), and where they
    // come from in the picture (from its left, from its top).
    const float xs[4] = {0, h.low, size.width - h.high, size.width};
    // A picture 30 wide with caps of 10, drawn 100 wide, has xs = 0, 10, 90, 100 and us = 0, 10,
    // 20, 30: the middle 10 points stretch over 80.
    const float us[4] = {0, left, picture.width - right, picture.width};
    const float ys[4] = {0, v.low, size.height - v.high, size.height};
    // Runs downwards because row 0 is the bottom row, which is why the loop passes vs[row + 1] as
    // top and vs[row] as bottom.
    const float vs[4] = {picture.height, picture.height - bottom, top, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            addSlice(xs[col], xs[col + 1], ys[row], ys[row + 1], us[col], us[col + 1], vs[row + 1], vs[row]);
}

void NineSliceSprite::draw(Renderer* renderer, const AffineTransform& world) {
    if (!hasPicture() || slices_.empty()) return;
    GlRenderer* gl = GlRenderer::from(renderer);
    if (!gl) return;
    queueQuads(*gl, world, slices_.data(), slices_.size());
}

}  // namespace frost
