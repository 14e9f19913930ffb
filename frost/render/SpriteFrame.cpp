/*
 * Creates sprite frames that each hold a reference to their texture, and packs their fields into
 * the region that sprites map texture coordinates with.
 */
#include "frost/render/SpriteFrame.h"

#include "frost/base/Log.h"
#include "frost/render/Texture.h"

namespace frost {

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    texture->retain();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    // An original size lacking a positive side falls back to the trimmed size: 0x40 with a 60x40
    // rectangle becomes 60x40.
    frame->originalSize_ = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return autoreleased(frame);
}

TextureRegion SpriteFrame::region() const {
    return TextureRegion{texture_ ? texture_->contentSize() : Size::ZERO, rect_, rotated_};
}

}  // namespace frost
