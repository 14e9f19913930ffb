/*
 * Resolves a picture name to a sprite frame, puts it on a widget's sprite and later fits that
 * sprite to the widget. Files and cached frames both end up as a SpriteFrame, so the fitting code
 * measures them alike through the frame's original size. Load before fitting: the natural size is
 * zero until the sprite has a frame.
 */
#include "frost/ui/Picture.h"

#include "frost/base/Log.h"
#include "frost/render/SpriteFrame.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"

namespace frost::ui {

namespace {

// A frame over the whole image, so every picture has a sprite frame (game
// code copies a button's picture through its frame).
SpriteFrame* frameOfFile(const std::string& file) {
    Texture* texture = textureCache()->load(file);
    if (!texture) return nullptr;
    return SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->contentSize()));
}

}  // namespace

bool loadPicture(NineSliceSprite* sprite, const std::string& name, ImageSource source) {
    if (!sprite) return false;
    if (name.empty()) {
        sprite->init();
        return false;
    }
    SpriteFrame* frame =
        source == ImageSource::FRAME ? SpriteFrameCache::instance()->find(name) : frameOfFile(name);
    if (!frame) {
        log("ui: picture \"%s\" (%s) cannot be loaded; nothing is shown", name.c_str(),
            source == ImageSource::FRAME ? "sprite frame" : "file");
        sprite->init();
        return false;
    }
    sprite->setFrame(frame);
    return true;
}

Size naturalSize(const NineSliceSprite* sprite) {
    if (!sprite || !sprite->frame()) return Size::ZERO;
    return sprite->frame()->originalSize();
}

void fitPicture(NineSliceSprite* sprite, const Size& size, bool nineSlice, float zoom) {
    if (!sprite) return;
    sprite->setAnchor({0.5f, 0.5f});
    sprite->setPosition(size.width / 2, size.height / 2);
    if (nineSlice) {
        sprite->setContentSize(size);
        // The content size already fills the widget, so the scale carries zoom alone and replaces
        // one left by an unsliced fit.
        sprite->setScale(zoom);
        return;
    }
    const Size natural = naturalSize(sprite);
    sprite->setContentSize(natural);
    // A 50 x 20 picture in a 100 x 60 widget gets sx 2 and sy 3. A zero side keeps scale 1 instead
    // of dividing by zero.
    const float sx = natural.width > 0 ? size.width / natural.width : 1;
    const float sy = natural.height > 0 ? size.height / natural.height : 1;
    sprite->setScale(sx * zoom, sy * zoom);
}

}  // namespace frost::ui
