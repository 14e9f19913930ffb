/*
 * Shows one picture as a widget, using a single nine-slice sprite as an internal child. Without
 * nine slices the view takes the picture's natural size on loading; with them it keeps its own
 * size. Loading, resizing and switching modes all finish by fitting the sprite to the content
 * size.
 */
#include "frost/ui/ImageView.h"

#include "frost/ui/Picture.h"

namespace frost::ui {

ImageView* ImageView::create() {
    auto* view = new ImageView();
    if (view->init()) return autoreleased(view);
    delete view;
    return nullptr;
}

ImageView* ImageView::create(const std::string& name, ImageSource source) {
    auto* view = new ImageView();
    if (view->init(name, source)) return autoreleased(view);
    delete view;
    return nullptr;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    // A repeated call keeps the first sprite instead of adding a second.
    if (renderer_) return true;
    renderer_ = NineSliceSprite::create();
    if (!renderer_) return false;
    addInternalChild(renderer_, -1, NO_TAG);
    fit();
    return true;
}

// A picture that cannot be loaded makes this false, so create() with a name then returns null.
bool ImageView::init(const std::string& name, ImageSource source) {
    return init() && loadTexture(name, source);
}

bool ImageView::loadTexture(const std::string& name, ImageSource source) {
    const bool loaded = loadPicture(renderer_, name, source);
    renderer_->setCapInsets(capInsets_);
    // Comes before fit(), which reads the content size.
    if (!nineSlice_) setContentSize(naturalSize(renderer_));
    fit();
    return loaded;
}

void ImageView::setNineSlice(bool enabled) {
    if (enabled == nineSlice_) return;
    nineSlice_ = enabled;
    if (!nineSlice_) setContentSize(naturalSize(renderer_));
    fit();
}

// Kept as well as applied, because loadTexture() sets the insets again on each new picture.
void ImageView::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    renderer_->setCapInsets(capInsets);
}

void ImageView::onSizeChanged() {
    Widget::onSizeChanged();
    fit();
}

void ImageView::fit() { fitPicture(renderer_, contentSize(), nineSlice_); }

}  // namespace frost::ui
