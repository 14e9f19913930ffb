#include "frost/core/View.h"

#include "frost/base/Log.h"

namespace frost {

namespace {
ContextAttributes g_contextAttributes;
}

View::View(std::string title) : title_(std::move(title)) {}

View* View::create(const std::string& title) { return autoreleased(new View(title)); }

void View::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("View::setDesignResolution: ignored non-positive size %gx%g", width, height);
        return;
    }
    designSize_ = {width, height};
    designSet_ = true;
    policy_ = policy;
}

void View::setFrameSize(float widthPixels, float heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("View::setFrameSize: ignored non-positive size %gx%g", widthPixels, heightPixels);
        return;
    }
    frameSize_ = {widthPixels, heightPixels};
    // Until the game picks a design resolution, one point is one pixel.
    if (!designSet_) designSize_ = frameSize_;
}

Vec2 View::stretch() const {
    return {frameSize_.width / designSize_.width, frameSize_.height / designSize_.height};
}

Vec2 View::windowToDesign(Vec2 windowPixels) const {
    const Vec2 s = stretch();
    return {windowPixels.x / s.x, designSize_.height - windowPixels.y / s.y};
}

Vec2 View::designToWindow(Vec2 designPoint) const {
    const Vec2 s = stretch();
    return {designPoint.x * s.x, (designSize_.height - designPoint.y) * s.y};
}

void View::setContextAttributes(ContextAttributes attributes) { g_contextAttributes = attributes; }

ContextAttributes View::contextAttributes() { return g_contextAttributes; }

}  // namespace frost
