/*
 * Shows a percentage as the visible part of one picture, growing from the left or the right end.
 * Loading, resizing and the setters for percent, direction and slicing lead to updateBar(), which
 * either stretches a nine-slice picture or has cutRegion() trim a plain one. The bar holds its own
 * reference to the whole picture, because the renderer may be showing only a part of it.
 */
#include "frost/ui/LoadingBar.h"

#include <algorithm>

#include "frost/base/Log.h"
#include "frost/render/SpriteFrame.h"
#include "frost/ui/Picture.h"

namespace frost::ui {

LoadingBar* LoadingBar::create() {
    auto* bar = new LoadingBar();
    if (bar->init()) return autoreleased(bar);
    delete bar;
    return nullptr;
}

LoadingBar* LoadingBar::create(const std::string& name, ImageSource source, float percent) {
    auto* bar = new LoadingBar();
    if (bar->init() && bar->loadTexture(name, source)) {
        bar->setPercent(percent);
        return autoreleased(bar);
    }
    delete bar;
    return nullptr;
}

LoadingBar::~LoadingBar() {
    if (picture_) picture_->release();
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    if (barRenderer_) return true;
    barRenderer_ = NineSliceSprite::create();
    if (!barRenderer_) return false;
    addInternalChild(barRenderer_, -1, NO_TAG);
    updateBar();
    return true;
}

bool LoadingBar::loadTexture(const std::string& name, ImageSource source) {
    const bool loaded = loadPicture(barRenderer_, name, source);
    SpriteFrame* frame = loaded ? barRenderer_->frame() : nullptr;
    // The new frame is retained before the old one is released, as both may be the same object.
    if (frame) frame->retain();
    if (picture_) picture_->release();
    picture_ = frame;
    // After a failed load the size is zero, and without nine slices the widget shrinks to zero
    // with it.
    barPictureSize_ = frame ? frame->rect().size : Size::ZERO;
    barRenderer_->setCapInsets(capInsets_);
    if (!nineSlice_) setContentSize(barPictureSize_);
    updateBar();
    return loaded;
}

void LoadingBar::setDirection(LoadingBarDirection direction) {
    if (direction == direction_) return;
    direction_ = direction;
    updateBar();
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    updateBar();
}

void LoadingBar::setNineSlice(bool enabled) {
    if (enabled == nineSlice_) return;
    nineSlice_ = enabled;
    // Switching slices off returns the widget to the picture's size; switching them on keeps the
    // current size.
    if (!nineSlice_) setContentSize(barPictureSize_);
    updateBar();
}

void LoadingBar::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    barRenderer_->setCapInsets(capInsets);
}

void LoadingBar::onSizeChanged() {
    Widget::onSizeChanged();
    updateBar();
}

void LoadingBar::updateBar() {
    barLength_ = contentSize().width;
    const float height = contentSize().height;
    const bool fromLeft = direction_ == LoadingBarDirection::LEFT;
    // Anchoring at the end the bar grows from keeps that end fixed while the length changes.
    barRenderer_->setAnchor({fromLeft ? 0.0f : 1.0f, 0.5f});
    barRenderer_->setPosition(fromLeft ? 0 : barLength_, height / 2);
    if (!picture_) return;
    const float share = percent_ / 100;
    if (nineSlice_) {
        // cutRegion() may have left the renderer on a part of the picture, so the whole frame is
        // put back before it is stretched.
        if (barRenderer_->frame() != picture_) barRenderer_->setFrame(picture_);
        barRenderer_->setScale(1);
        barRenderer_->setContentSize({barLength_ * share, height});
        return;
    }
    cutRegion(share);
    // The scale compares the whole picture with the widget, not the cut part: a picture 100 wide
    // in a bar of 200 at 25% is cut to 25 and drawn 50 wide.
    const float sx = barPictureSize_.width > 0 ? barLength_ / barPictureSize_.width : 1;
    const float sy = barPictureSize_.height > 0 ? height / barPictureSize_.height : 1;
    barRenderer_->setScale(sx, sy);
}

void LoadingBar::cutRegion(float share) {
    const Rect full = picture_->rect();
    if (picture_->rotated()) {
        // A picture stored turned in its sheet cannot be cut by a plain
        // texture rectangle; it is squeezed to the share instead.
        if (barRenderer_->frame() != picture_) barRenderer_->setFrame(picture_);
        // Shared by all loading bars, so the message is logged once per run.
        static bool logged = false;
        if (!logged) log("LoadingBar: rotated sheet frames are squeezed, not cut");
        logged = true;
        barRenderer_->setContentSize({full.size.width * share, full.size.height});
        return;
    }
    const float width = full.size.width * share;
    // Keeps the part of the picture next to the fixed end: for a picture at x 10 and 100 wide, 25%
    // covers 10 to 35 from the left, or 85 to 110 from the right.
    const float x = direction_ == LoadingBarDirection::LEFT ? full.origin.x : full.maxX() - width;
    barRenderer_->setTextureRegion(Rect(x, full.origin.y, width, full.size.height));
    barRenderer_->setContentSize({width, full.size.height});
}

}  // namespace frost::ui
