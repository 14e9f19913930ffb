#pragma once
// The base of every widget: a node that can take touches, shows a normal,
// pressed or disabled look, and keeps its own pictures as internal children.
//
// Defaults: anchor (0.5, 0.5), colour and opacity cascading on (the widget's
// own pictures follow it), touch disabled, enabled, bright.
//
// Touches: setTouchEnabled(true) registers a swallowing one-touch listener at
// scene-graph priority for the widget. A touch is claimed when the widget and
// all its ancestors are visible, the widget and every ancestor widget are
// enabled, and the point hits the widget (its (0, 0, width, height) in local
// points, edges included) and lies inside every clipping ancestor widget. The
// widget is highlighted (pressed look) while the touch is held on it; a
// release on it sends ENDED and then the click handler, a release elsewhere
// sends CANCELED. Every phase of a claimed touch is also passed to the
// scrolling ancestors (list views), which may take the touch over: the
// widget's highlight goes and it hears CANCELED at once.
//
// Drawing order (also the touch order, reversed): normal children with z < 0,
// internal children with z < 0, the widget itself, internal children with
// z >= 0, normal children with z >= 0. Internal children are linked to the
// widget as their parent (transforms, colour and opacity) but are not listed
// by children() or found by childByTag().
#include <functional>

#include "frost/base/RefVector.h"
#include "frost/core/EventListener.h"
#include "frost/core/Node.h"
#include "frost/ui/LayoutParams.h"
#include "frost/ui/UiTypes.h"

namespace frost::ui {

class Widget : public Node {
public:
    using TouchHandler = std::function<void(Object* sender, TouchEventType type)>;
    using ClickHandler = std::function<void(Object* sender)>;

    // Which picture a widget shows.
    enum class Look { NORMAL, PRESSED, DISABLED };

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // ---- state ----
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return listener_ != nullptr; }
    // A disabled widget is never hit and shows the disabled look; disabling
    // it during a touch takes the highlight away (the release is CANCELED).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Not bright: the disabled look. Bright: the normal look with style
    // NORMAL (or NONE), the pressed look with style HIGHLIGHT.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle brightStyle() const { return brightStyle_; }
    // The pressed look; set while a touch is held on the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    Look look() const;

    // ---- touches ----
    // worldPoint in design points. True when it lies in (0, 0, width, height)
    // of the widget's own space, edges included.
    virtual bool hitTest(Vec2 worldPoint) const;
    // Every condition of a claim, for a touch at worldPoint.
    bool canClaimTouchAt(Vec2 worldPoint) const;
    // The listener's callbacks; overrides call the base.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // One handler each, replacing the previous one.
    void setTouchHandler(TouchHandler handler) { touchHandler_ = std::move(handler); }
    void setClickHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }
    // A scrolling ancestor takes the current touch over: the highlight goes,
    // the handler hears CANCELED now, and the rest of the touch (moves and
    // the release) no longer counts for this widget.
    void cancelTouchForScroll();
    // True while a claimed touch is held and still counts for the widget.
    bool isTouchActive() const { return touchActive_ && !takenOver_; }
    // Scrolling widgets override this to follow touches claimed by their
    // descendants; sender is the descendant that claimed the touch.
    virtual void interceptTouch(TouchEventType phase, Widget* sender, Touch* touch);
    // Whether touches on descendants are limited to this widget's rectangle.
    virtual bool clipsChildren() const { return false; }
    // A child widget's size, anchor or layout parameters changed (layouts
    // place their children again).
    virtual void childLayoutChanged(Widget* /*child*/) {}

    // ---- size and layout ----
    // Calls onSizeChanged() after the size changed and tells the parent
    // layout to place its children again.
    void setContentSize(const Size& size) override;
    void setAnchor(const Vec2& anchor) override;
    // Retained; read by the parent layout.
    void setLayoutParams(LayoutParams* params);
    LayoutParams* layoutParams() const { return layoutParams_; }

    // ---- internal children ----
    // Not added when null or already parented (logged).
    void addInternalChild(Node* child, int z = 0, int tag = NO_TAG);
    void removeInternalChild(Node* child, bool cleanup = true);
    Node* internalChildByTag(int tag) const;
    const RefVector<Node*>& internalChildren() const { return internal_; }

    // ---- node ----
    // Also removes internal children (removeFromParent on one of them lands here).
    void removeChild(Node* child, bool cleanup = true) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void setColorCascades(bool cascades) override;
    void setOpacityCascades(bool cascades) override;
    void visit(Renderer* renderer, const AffineTransform& parentWorld, bool parentDirty) override;
    void forEachInDrawOrder(const std::function<void(Node*)>& fn) override;

protected:
    Widget() = default;

    // After setContentSize changed the size.
    virtual void onSizeChanged() {}
    // The release on the widget: the handler hears ENDED, then the click
    // handler runs. Overrides call the base.
    virtual void onReleasedInside();
    // Whenever the look changes (press, release, bright, style, enabled).
    virtual void onLookChanged(Look look);
    // Calls onLookChanged when the look differs from the last one shown, or
    // always with force (pictures were replaced).
    void refreshLook(bool force = false);
    void sendTouchEvent(TouchEventType type);
    // Around the children's visit, with the widget's node-to-world transform:
    // layouts place their children, open a clip and draw their background.
    virtual void beforeVisitingChildren(Renderer* renderer, const AffineTransform& world);
    virtual void afterVisitingChildren(Renderer* renderer, const AffineTransform& world);
    // Whether the point is inside every clipping ancestor widget.
    bool insideClippingAncestors(Vec2 worldPoint) const;

    void updateDisplayedColor(const Rgb8& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

private:
    void notifyScrollingAncestors(TouchEventType phase, Touch* touch);
    void tellParentLayout();
    void sortInternalChildren();
    void endTouch();

    TouchListener* listener_ = nullptr;  // retained; registered while touch is enabled
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    BrightStyle brightStyle_ = BrightStyle::NONE;
    Look shownLook_ = Look::NORMAL;
    bool lookShown_ = false;

    bool touchActive_ = false;
    bool takenOver_ = false;
    int touchId_ = -1;

    TouchHandler touchHandler_;
    ClickHandler clickHandler_;
    LayoutParams* layoutParams_ = nullptr;  // retained
    RefVector<Node*> internal_;             // z-order ascending, then order of arrival
};

}  // namespace frost::ui
