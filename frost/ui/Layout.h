#pragma once
// A widget that holds other widgets and places them.
//
// ABSOLUTE (the default) leaves children where they are. HORIZONTAL places
// the widget children that carry LinearLayoutParams left to right in child
// order from x = 0: a child's left edge is at the running x plus its left
// margin, and x then moves on by its width plus its right margin. Across,
// the gravity decides: TOP or NONE (and the horizontal-only gravities) put
// its top edge at the layout's top (less its top margin), CENTER_VERTICAL
// centres it, BOTTOM puts its bottom edge at 0 (plus its bottom margin).
// VERTICAL works top to bottom from the layout's top edge with the top and
// bottom margins; LEFT or NONE (and the vertical-only gravities) put the left
// edge at 0 (plus the left margin), CENTER_HORIZONTAL centres it, RIGHT puts
// the right edge at the width (less the right margin). Sizes are the
// children's content sizes times their scale, and each child's anchor is
// respected. Other children keep their positions.
//
// Children are placed again before the layout is next drawn after children,
// sizes, anchors or parameters changed (invalidateLayout() asks for it);
// updateLayout() places them at once. A linear layout places them before
// every draw, so changes nobody reported still show.
//
// Optional: a solid background of the layout's size behind everything, and
// clipping (children drawn and touched only inside the layout's rectangle).
#include "frost/base/Color.h"
#include "frost/ui/Widget.h"

namespace frost::ui {

class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;

    void setLayoutType(LayoutType type);
    LayoutType getLayoutType() const { return type_; }

    void setBackgroundFill(BackgroundFill fill) { backgroundFill_ = fill; }
    BackgroundFill backgroundFill() const { return backgroundFill_; }
    void setBackgroundColor(const Rgb8& color) { backgroundColor_ = color; }
    const Rgb8& backgroundColor() const { return backgroundColor_; }
    // The background's own opacity, on top of the layout's displayed opacity.
    void setBackgroundOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t backgroundOpacity() const { return backgroundOpacity_; }

    // Children outside the layout's rectangle are not drawn, and not hit.
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }

    void invalidateLayout() { layoutDirty_ = true; }
    // Places the children now when anything changed (always for linear layouts).
    void updateLayout();

    using Widget::addChild;
    void addChild(Node* child, int z, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    void childLayoutChanged(Widget* child) override;

protected:
    Layout() = default;
    // Places the children (the linear rules above); list views lay out their items.
    virtual void layoutChildren();
    // Whether the children are placed before every draw, changed or not.
    virtual bool relayoutsEveryDraw() const { return type_ != LayoutType::ABSOLUTE; }
    void onSizeChanged() override;
    void beforeVisitingChildren(Renderer* renderer, const AffineTransform& world) override;
    void afterVisitingChildren(Renderer* renderer, const AffineTransform& world) override;

private:
    void placeHorizontally();
    void placeVertically();

    LayoutType type_ = LayoutType::ABSOLUTE;
    BackgroundFill backgroundFill_ = BackgroundFill::NONE;
    Rgb8 backgroundColor_ = Rgb8::WHITE;
    uint8_t backgroundOpacity_ = 255;
    bool clipping_ = false;
    bool clipOpen_ = false;  // a clip was begun in this visit
    bool layoutDirty_ = true;
};

}  // namespace frost::ui
