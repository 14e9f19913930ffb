#pragma once
// The drawing surface as the engine sees it: the window's frame size in
// pixels and the design resolution in points that is stretched onto it.
#include <string>

#include "frost/base/Geometry.h"
#include "frost/base/Object.h"

namespace frost {

enum class ResolutionPolicy {
    // The design rectangle fills the whole frame, each axis stretched on its
    // own: nothing is cropped, the aspect ratio is not kept.
    EXACT_FIT,
    // The design rectangle scaled evenly to the largest size the frame holds
    // and centred: the aspect ratio is kept, bars fill the rest of the frame.
    LETTERBOX,
};

// Bit depths of the GL context the backend creates.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    bool operator==(const ContextAttributes&) const = default;
};

class View : public Object {
public:
    // Window size in pixels used until the host reports another.
    static constexpr int DEFAULT_WIDTH_PIXELS = 768;
    static constexpr int DEFAULT_HEIGHT_PIXELS = 480;

    static View* create(const std::string& title);

    const std::string& title() const { return title_; }

    // Design size in points.
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size designSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // Changes the fit and keeps the design size (a host's choice of fit).
    void setResolutionPolicy(ResolutionPolicy policy) { policy_ = policy; }
    // Frame (window drawable) size in pixels.
    void setFrameSize(float widthPixels, float heightPixels);
    Size frameSize() const { return frameSize_; }

    // Both fits show the whole design rectangle.
    Size visibleSize() const { return designSize_; }
    Vec2 visibleOrigin() const { return Vec2::ZERO; }
    // Pixels per design point on each axis.
    Vec2 stretch() const;

    // The frame pixels the design rectangle is drawn on (origin top-left, y
    // down): the whole frame with exact fit, the picture between the bars
    // with letterbox (whole pixels, so drawing and touches agree).
    Rect picture() const { return pictureIn(frameSize_, designSize_, policy_); }
    static Rect pictureIn(Size framePixels, Size designPoints, ResolutionPolicy policy);
    // True for a frame position outside the picture (in a letterbox bar or
    // beyond the frame); never with exact fit.
    bool isOutsidePicture(Vec2 windowPixels) const;

    // A window position (pixels, origin top-left, y down) in design points
    // (origin bottom-left, y up), undoing the fit. With letterbox a position
    // outside the picture comes out on its nearest edge.
    Vec2 windowToDesign(Vec2 windowPixels) const;
    Vec2 designToWindow(Vec2 designPoint) const;

    // Set by the application before the view (and the GL context) exists.
    static void setContextAttributes(ContextAttributes attributes);
    static ContextAttributes contextAttributes();

private:
    explicit View(std::string title);

    std::string title_;
    Size frameSize_{DEFAULT_WIDTH_PIXELS, DEFAULT_HEIGHT_PIXELS};
    Size designSize_{DEFAULT_WIDTH_PIXELS, DEFAULT_HEIGHT_PIXELS};
    bool designSet_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
};

}  // namespace frost
