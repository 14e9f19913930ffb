#pragma once
// A scrolling list: a clipped viewport (the list view's own rectangle) over
// an inner container that holds the items.
//
// Items are laid out one after another from the top (VERTICAL, the default)
// or from the left (HORIZONTAL), with no gap, centred across the scroll
// direction; their own positions are overwritten. The inner container is at
// least the viewport's size; the list starts scrolled to the top (left).
// Items are placed again before every draw.
//
// Scrolling: the list follows every touch on it, and every touch that one of
// its descendants claimed (the item's widgets get the touch first and pass
// each phase on). Once a touch has moved more than TAKE_OVER_DISTANCE from
// where it began, the list takes it over: the item widget's highlight goes
// and it hears CANCELED (no click), and the content follows the finger. With
// bounce the content can be pulled past its ends (with resistance) and
// springs back; released content keeps moving with decaying speed. The
// motion is stepped by update(dt), so a fixed-step run repeats exactly.
//
// Selection: SELECT_STARTED when a touch begins on an item, SELECT_ENDED when
// that touch ends; selectedIndex() is that item's index.
#include <functional>
#include <vector>

#include "frost/ui/Layout.h"

namespace frost::ui {

class ListView : public Layout {
public:
    using SelectionHandler = std::function<void(Object* sender, ItemSelectEvent event)>;

    // How far (points) a touch moves before the list takes it over.
    static constexpr float TAKE_OVER_DISTANCE = 8;
    // Released speed lost per second: speed x e^(-FRICTION x seconds).
    static constexpr float FRICTION = 3;
    // Below this speed (points per second) the content stops.
    static constexpr float STOP_SPEED = 5;
    // Spring pulling content back from past an end (per second squared),
    // critically damped.
    static constexpr float SPRING = 150;

    static ListView* create();
    bool init() override;

    void setDirection(ScrollDirection direction);
    ScrollDirection direction() const { return direction_; }
    void setBounce(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }

    // ---- items ----
    // Retained; not added when null or already parented (logged).
    void appendItem(Widget* item);
    // index 0 = top (left); past the end appends.
    void insertItem(Widget* item, long index);
    void removeItem(long index);
    // Removes every item with cleanup (destroyed unless held elsewhere). Safe
    // from a callback running on an item.
    void removeAllItems();
    const RefVector<Widget*>& items() const { return items_; }
    // Null when out of range.
    Widget* getItem(long index) const;
    // -1 when not an item of this list.
    long getIndex(Widget* item) const;
    Layout* innerContainer() const { return container_; }

    void setSelectionHandler(SelectionHandler handler) { selectionHandler_ = std::move(handler); }
    // The item the last touch began on, -1 before any.
    long selectedIndex() const { return selectedIndex_; }

    // ---- scrolling ----
    // Points scrolled from the start (top or left); outside 0..maxScrollOffset()
    // while pulled past an end.
    float scrollOffset() const { return offset_; }
    float maxScrollOffset() const;
    // Jumps there (clamped), stopping any motion.
    void setScrollOffset(float offset);
    // Released content still moving (or springing back).
    bool isMoving() const { return moving_; }
    bool isDragging() const { return drag_.active && drag_.scrolling; }

    // ---- touches and frames ----
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouch(TouchEventType phase, Widget* sender, Touch* touch) override;
    void update(float dt) override;
    void onEnter() override;

protected:
    ListView() = default;
    void layoutChildren() override;
    bool relayoutsEveryDraw() const override { return true; }
    void onSizeChanged() override;

private:
    struct Drag {
        bool active = false;
        bool own = false;  // claimed by the list itself, not by a descendant
        bool scrolling = false;
        int id = -1;
        Vec2 start;
        Vec2 last;
        long item = -1;
        RefVector<Widget*> sender;  // the descendant that claimed the touch, held
    };
    struct Sample {
        double time;
        float offset;
    };

    void beginDrag(Touch* touch, Widget* sender);
    void followDrag(Touch* touch);
    void endDrag();
    void scrollBy(Vec2 delta);
    void step(float seconds);
    void applyOffset();
    float viewLength() const;
    float releaseSpeed() const;
    long itemIndexOf(Widget* sender, Vec2 worldPoint) const;
    void notifySelection(ItemSelectEvent event);

    Layout* container_ = nullptr;  // internal child
    RefVector<Widget*> items_;
    ScrollDirection direction_ = ScrollDirection::VERTICAL;
    bool bounce_ = false;
    float contentLength_ = 0;  // the items' total length along the scroll direction, points

    float offset_ = 0;
    float velocity_ = 0;  // points per second, along the offset
    bool moving_ = false;
    double clock_ = 0;  // seconds of update(dt) so far
    std::vector<Sample> samples_;
    Drag drag_;

    SelectionHandler selectionHandler_;
    long selectedIndex_ = -1;
};

}  // namespace frost::ui
