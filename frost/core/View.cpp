/*
 * Fits a design rectangle, in points with y up, onto a window frame, in pixels with y down, and
 * converts positions between them. The size setters ignore non-positive values, which keeps the
 * later divisions away from zero. The picture rectangle is worked out afresh from the stored sizes
 * and policy, and the hit test, stretch and both conversions start from it, so they agree after a
 * change.
 */
#include "frost/core/View.h"

#include <algorithm>
#include <cmath>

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

Rect View::pictureIn(Size framePixels, Size designPoints, ResolutionPolicy policy) {
    if (policy == ResolutionPolicy::EXACT_FIT || designPoints.width <= 0 || designPoints.height <= 0)
        return {Vec2::ZERO, framePixels};
    // The tighter axis sets the scale: a 480x320 design in a 1000x480 frame gets min(2.08, 1.5) =
    // 1.5, so a 720x480 picture at x = 140, y = 0.
    const float scale = std::min(framePixels.width / designPoints.width, framePixels.height / designPoints.height);
    // Whole pixels, at least one, never more than the frame.
    const float width = std::clamp(std::round(designPoints.width * scale), 1.0f, std::max(1.0f, framePixels.width));
    const float height =
        std::clamp(std::round(designPoints.height * scale), 1.0f, std::max(1.0f, framePixels.height));
    // Rounding down puts an odd spare pixel in the right or bottom bar.
    const float x = std::floor(std::max(0.0f, framePixels.width - width) / 2);
    const float y = std::floor(std::max(0.0f, framePixels.height - height) / 2);
    return {x, y, width, height};
}

bool View::isOutsidePicture(Vec2 windowPixels) const {
    if (policy_ == ResolutionPolicy::EXACT_FIT) return false;
    const Rect rect = picture();
    // Right and bottom edges are exclusive: for a picture from x = 140 to 860, 140 is inside and
    // 860 is not.
    return windowPixels.x < rect.minX() || windowPixels.x >= rect.maxX() || windowPixels.y < rect.minY() ||
           windowPixels.y >= rect.maxY();
}

Vec2 View::stretch() const {
    const Rect rect = picture();
    return {rect.size.width / designSize_.width, rect.size.height / designSize_.height};
}

Vec2 View::windowToDesign(Vec2 windowPixels) const {
    const Rect rect = picture();
    const Vec2 s = stretch();
    // The subtraction flips y: with that 720x480 picture, window (500, 240) becomes (360 / 1.5,
    // 320 - 240 / 1.5) = (240, 160).
    Vec2 design{(windowPixels.x - rect.origin.x) / s.x, designSize_.height - (windowPixels.y - rect.origin.y) / s.y};
    if (policy_ == ResolutionPolicy::LETTERBOX) {
        design.x = std::clamp(design.x, 0.0f, designSize_.width);
        design.y = std::clamp(design.y, 0.0f, designSize_.height);
    }
    return design;
}

Vec2 View::designToWindow(Vec2 designPoint) const {
    const Rect rect = picture();
    const Vec2 s = stretch();
    // Nothing is clamped here, so a point outside the design rectangle lands outside the picture.
    return {rect.origin.x + designPoint.x * s.x, rect.origin.y + (designSize_.height - designPoint.y) * s.y};
}

void View::setContextAttributes(ContextAttributes attributes) { g_contextAttributes = attributes; }

ContextAttributes View::contextAttributes() { return g_contextAttributes; }

}  // namespace frost
