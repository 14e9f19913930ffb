#pragma once
// A bar picture that shows a share of itself: setPercent(p) shows p % of
// the picture's length, filling from the left (LEFT, the default) or from
// the right (RIGHT).
//
// Without nine slices the bar shows the cut picture: its texture rectangle
// is cut to p % of the width (the part on the filling side), and the widget
// has the picture's size (a size set later scales the bar). With nine
// slices the picture is stretched by its cap insets to p % of the widget's
// width and the full height.
//
// Subclasses may cut the bar themselves: the protected state below is kept
// current (the renderer anchored at its left middle at (0, height / 2) when
// filling from the left, at its right middle at (width, height / 2) when
// filling from the right).
#include <string>

#include "frost/render/NineSliceSprite.h"
#include "frost/ui/Widget.h"

namespace frost::ui {

class LoadingBar : public Widget {
public:
    ~LoadingBar() override;
    static LoadingBar* create();
    // percent 0-100. Null when the picture cannot be loaded.
    static LoadingBar* create(const std::string& name, ImageSource source = ImageSource::FILE, float percent = 0);
    bool init() override;

    // False (logged) when the picture cannot be loaded; nothing is shown then.
    bool loadTexture(const std::string& name, ImageSource source = ImageSource::FILE);

    void setDirection(LoadingBarDirection direction);
    LoadingBarDirection direction() const { return direction_; }
    // 0-100 (clamped).
    virtual void setPercent(float percent);
    virtual float getPercent() const { return percent_; }

    void setNineSlice(bool enabled);
    bool isNineSlice() const { return nineSlice_; }
    // Picture points from the top-left corner, marking the centre slice.
    void setCapInsets(const Rect& capInsets);
    const Rect& capInsets() const { return capInsets_; }

    NineSliceSprite* barRenderer() const { return barRenderer_; }

protected:
    LoadingBar() = default;
    void onSizeChanged() override;
    // Places and cuts the renderer for the current percent.
    virtual void updateBar();

    NineSliceSprite* barRenderer_ = nullptr;  // internal child; anchored at its filling side's middle
    Size barPictureSize_;                     // the picture's own size before any cut or stretch, points
    float barLength_ = 0;                     // the full bar's length: the widget's width, points
    bool nineSlice_ = false;
    Rect capInsets_;
    float percent_ = 0;
    LoadingBarDirection direction_ = LoadingBarDirection::LEFT;

private:
    void cutRegion(float share);

    SpriteFrame* picture_ = nullptr;  // retained: the whole picture, to cut again from
};

}  // namespace frost::ui
