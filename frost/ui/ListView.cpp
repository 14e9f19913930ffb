/*
 * Scrolls a stack of items by moving one inner container inside a clipped view. Touches arrive
 * either through the list's own handlers or through interceptTouch() for touches a descendant
 * claimed; both feed beginDrag(), followDrag() and endDrag(), which change offset_ and record
 * samples for the release speed. After release, update() advances offset_ with step() while
 * moving_ is set. Layout, dragging and motion all finish in applyOffset(), which turns offset_
 * into the container's position.
 */
#include "frost/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "frost/base/Log.h"

namespace frost::ui {

namespace {

// Samples older than this (seconds) do not count for the release speed.
constexpr double SPEED_WINDOW = 0.1;
// Motion is integrated in steps no longer than this (seconds).
constexpr float MAX_STEP = 1.0f / 120;
// Resistance while pulled past an end: the content follows this share of
// the finger's movement outwards.
constexpr float PULL_RESISTANCE = 0.5f;

Size placedSize(const Node* node) {
    const Size& size = node->contentSize();
    return {size.width * std::fabs(node->scaleX()), size.height * std::fabs(node->scaleY())};
}

void placeAt(Node* node, float left, float bottom) {
    const Size size = placedSize(node);
    node->setPosition(left + node->anchor().x * size.width, bottom + node->anchor().y * size.height);
}

}  // namespace

ListView* ListView::create() {
    auto* list = new ListView();
    if (list->init()) return autoreleased(list);
    delete list;
    return nullptr;
}

bool ListView::init() {
    if (!Layout::init()) return false;
    // A repeated init() keeps the existing container and its items.
    if (container_) return true;
    setClippingEnabled(true);
    container_ = Layout::create();
    if (!container_) return false;
    // With a zero anchor the container's position is its lower-left corner, which applyOffset()
    // relies on.
    container_->setAnchor(Vec2::ZERO);
    addInternalChild(container_, 0, NO_TAG);
    return true;
}

void ListView::onEnter() {
    Layout::onEnter();
    // Here rather than in init: a removal with cleanup unschedules it.
    enableUpdate();
}

void ListView::setDirection(ScrollDirection direction) {
    if (direction == direction_) return;
    direction_ = direction;
    // The offset is measured along the old direction and means nothing along the new one, so
    // scrolling restarts at the beginning.
    offset_ = 0;
    velocity_ = 0;
    moving_ = false;
    invalidateLayout();
    updateLayout();
}

// ---------------------------------------------------------------- items

void ListView::appendItem(Widget* item) { insertItem(item, static_cast<long>(items_.size())); }

void ListView::insertItem(Widget* item, long index) {
    if (!item || item->parent()) {
        log("ListView::insertItem: null or already parented item ignored");
        return;
    }
    // A negative index becomes 0. The order in items_ decides the placing, not the container's
    // child order.
    items_.insert(static_cast<size_t>(std::max(0L, index)), item);
    container_->addChild(item);
    invalidateLayout();
}

void ListView::removeItem(long index) {
    Widget* item = getItem(index);
    if (!item) return;
    // Keeps the item alive through both removals, since the list and the container each give up
    // their hold on it.
    RetainGuard<Widget> keep(item);
    items_.eraseAt(static_cast<size_t>(index));
    container_->removeChild(item, true);
    invalidateLayout();
}

void ListView::removeAllItems() {
    RetainGuard<ListView> keepSelf(this);
    RefVector<Widget*> removed;
    // Emptying items_ first means that code run by a removal sees an empty list, and items it adds
    // are not caught by this loop.
    removed.swap(items_);
    for (Widget* item : removed) {
        if (item->parent() == container_) container_->removeChild(item, true);
    }
    invalidateLayout();
    // `removed` lets the items go here; one whose callback is running is
    // still held by whoever runs it.
}

Widget* ListView::getItem(long index) const {
    // Checked before the cast, which would turn a negative index into a huge one.
    if (index < 0) return nullptr;
    return items_.at(static_cast<size_t>(index));
}

long ListView::getIndex(Widget* item) const { return items_.indexOf(item); }

// ---------------------------------------------------------------- layout

float ListView::viewLength() const {
    return direction_ == ScrollDirection::VERTICAL ? contentSize().height : contentSize().width;
}

float ListView::maxScrollOffset() const { return std::max(0.0f, contentLength_ - viewLength()); }

void ListView::layoutChildren() {
    const Size view = contentSize();
    const bool vertical = direction_ == ScrollDirection::VERTICAL;
    float total = 0;
    // The lengths are summed first because vertical placing starts at the container's top, which
    // depends on the total. Three items 200 high in a view of 300 give an inner height of 600 and
    // item bottoms at 400, 200 and 0.
    for (Widget* item : items_) {
        const Size size = placedSize(item);
        total += vertical ? size.height : size.width;
    }
    contentLength_ = total;
    const Size inner = vertical ? Size(view.width, std::max(view.height, total))
                                : Size(std::max(view.width, total), view.height);
    container_->setContentSize(inner);
    float run = vertical ? inner.height : 0;
    for (Widget* item : items_) {
        const Size size = placedSize(item);
        if (vertical) {
            run -= size.height;
            placeAt(item, (inner.width - size.width) / 2, run);
        } else {
            placeAt(item, run, (inner.height - size.height) / 2);
            run += size.width;
        }
    }
    // During a drag the offset is left to the finger; otherwise a list without bounce is pulled
    // into range at once.
    if (!bounce_ && !drag_.active) offset_ = std::clamp(offset_, 0.0f, maxScrollOffset());
    // Content that shrank below the offset springs back.
    if (bounce_ && !drag_.active && (offset_ < 0 || offset_ > maxScrollOffset())) moving_ = true;
    applyOffset();
}

void ListView::applyOffset() {
    const Size view = contentSize();
    const Size inner = container_->contentSize();
    if (direction_ == ScrollDirection::VERTICAL) {
        // Offset 0 lines up the container's top with the view's top: view 300 and inner 600 give y
        // = -300, and the full offset of 300 brings y to 0.
        container_->setPosition(0, view.height - inner.height + offset_);
    } else {
        container_->setPosition(-offset_, 0);
    }
}

void ListView::onSizeChanged() {
    Layout::onSizeChanged();
    updateLayout();
}

void ListView::setScrollOffset(float offset) {
    // Items added or resized since the last layout must count in contentLength_ before the offset
    // is clamped against it.
    updateLayout();
    offset_ = std::clamp(offset, 0.0f, maxScrollOffset());
    velocity_ = 0;
    moving_ = false;
    applyOffset();
}

// ---------------------------------------------------------------- touches

bool ListView::onTouchBegan(Touch* touch, Event* event) {
    // One drag at a time: a second finger is refused until the first drag ends.
    if (drag_.active) return false;
    updateLayout();  // items added this frame are hit where they will be drawn
    if (!Layout::onTouchBegan(touch, event)) return false;
    beginDrag(touch, nullptr);
    return true;
}

void ListView::onTouchMoved(Touch* touch, Event* event) {
    // The base handler may run callbacks that release the list, and drag_ is read afterwards.
    RetainGuard<ListView> keep(this);
    Layout::onTouchMoved(touch, event);
    if (drag_.active && drag_.own && touch->id() == drag_.id) followDrag(touch);
}

void ListView::onTouchEnded(Touch* touch, Event* event) {
    RetainGuard<ListView> keep(this);
    Layout::onTouchEnded(touch, event);
    if (drag_.active && drag_.own && touch->id() == drag_.id) endDrag();
}

void ListView::onTouchCancelled(Touch* touch, Event* event) {
    RetainGuard<ListView> keep(this);
    Layout::onTouchCancelled(touch, event);
    if (drag_.active && drag_.own && touch->id() == drag_.id) endDrag();
}

void ListView::interceptTouch(TouchEventType phase, Widget* sender, Touch* touch) {
    RetainGuard<ListView> keep(this);
    if (phase == TouchEventType::BEGAN) {
        if (drag_.active || !isTouchEnabled() || !isEnabled()) return;
        beginDrag(touch, sender);
        return;
    }
    // Drags the list claimed itself are driven by its own touch handlers, so they are ignored
    // here, as are other fingers.
    if (!drag_.active || drag_.own || touch->id() != drag_.id) return;
    if (phase == TouchEventType::MOVED) {
        followDrag(touch);
    } else {
        endDrag();
    }
}

void ListView::beginDrag(Touch* touch, Widget* sender) {
    drag_ = Drag{};
    drag_.active = true;
    drag_.own = sender == nullptr;
    drag_.id = touch->id();
    drag_.start = touch->location();
    drag_.last = drag_.start;
    // Held for the whole drag, because followDrag() may call it much later to cancel its touch.
    if (sender) drag_.sender.push(sender);
    drag_.item = itemIndexOf(sender, drag_.start);
    // A touch stops content that is still moving.
    velocity_ = 0;
    moving_ = false;
    samples_.clear();
    samples_.push_back({clock_, offset_});
    // A touch that hits no item leaves selectedIndex_ as it was and sends no event.
    if (drag_.item < 0) return;
    selectedIndex_ = drag_.item;
    notifySelection(ItemSelectEvent::SELECT_STARTED);
}

void ListView::followDrag(Touch* touch) {
    const Vec2 point = touch->location();
    if (!drag_.scrolling && point.distance(drag_.start) > TAKE_OVER_DISTANCE) {
        drag_.scrolling = true;
        if (Widget* sender = drag_.sender.front()) sender->cancelTouchForScroll();
    }
    // Scrolls by the last movement only, so the content does not jump at take-over: two moves of 5
    // points pass the limit at 10, and the content then moves by 5.
    if (drag_.scrolling) scrollBy(point - drag_.last);
    drag_.last = point;
    samples_.push_back({clock_, offset_});
    while (samples_.size() > 2 && samples_.front().time < clock_ - SPEED_WINDOW) samples_.erase(samples_.begin());
}

void ListView::endDrag() {
    const bool wasScrolling = drag_.scrolling;
    const long item = drag_.item;
    // The speed has to be read before the samples are cleared, and the item index is copied before
    // drag_ is reset. The handler is called last, when the list is already out of the drag.
    const float speed = wasScrolling ? releaseSpeed() : 0;
    drag_ = Drag{};
    samples_.clear();
    velocity_ = speed;
    // Content released past an end must move even without speed, so that it springs back.
    moving_ = speed != 0 || offset_ < 0 || offset_ > maxScrollOffset();
    if (item >= 0) notifySelection(ItemSelectEvent::SELECT_ENDED);
}

float ListView::releaseSpeed() const {
    // The offset's change over the last moments of the drag; a finger that
    // rested before letting go gives no speed.
    const Sample* first = nullptr;
    // Finds the oldest sample still inside the window. Offsets 0 and 30 taken 0.05 s apart give
    // 600 points per second.
    for (const Sample& sample : samples_) {
        if (sample.time >= clock_ - SPEED_WINDOW) {
            first = &sample;
            break;
        }
    }
    if (!first || samples_.empty()) return 0;
    const Sample& last = samples_.back();
    const double elapsed = last.time - first->time;
    // Samples taken between two updates share one clock_ value; this avoids dividing by zero.
    if (elapsed <= 1e-6) return 0;
    return static_cast<float>((last.offset - first->offset) / elapsed);
}

void ListView::scrollBy(Vec2 delta) {
    // The offset grows when the finger moves up in a vertical list, or left in a horizontal one.
    const float along = direction_ == ScrollDirection::VERTICAL ? delta.y : -delta.x;
    const float max = maxScrollOffset();
    float next = offset_ + along;
    if (!bounce_) {
        next = std::clamp(next, 0.0f, max);
    } else if ((next < 0 && along < 0) || (next > max && along > 0)) {
        // Only outward pulls are damped, and the step that crosses the end is damped whole: offset
        // 2 with a movement of -10 becomes -3. Moving back inwards follows the finger fully.
        next = offset_ + along * PULL_RESISTANCE;
    }
    offset_ = next;
    applyOffset();
}

long ListView::itemIndexOf(Widget* sender, Vec2 worldPoint) const {
    if (sender) {
        // Climbs from the claiming widget to the container's direct child that holds it; a sender
        // outside the container gives -1.
        Node* node = sender;
        while (node && node->parent() != container_) node = node->parent();
        return node ? items_.indexOf(dynamic_cast<Widget*>(node)) : -1;
    }
    const Vec2 local = container_->toLocal(worldPoint);
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->boundsInParent().contains(local)) return static_cast<long>(i);
    }
    return -1;
}

void ListView::notifySelection(ItemSelectEvent event) {
    if (!selectionHandler_) return;
    // Calls a copy, so a handler that replaces selectionHandler_ does not destroy the function
    // being run.
    const SelectionHandler handler = selectionHandler_;
    handler(this, event);
}

// ---------------------------------------------------------------- motion

void ListView::update(float dt) {
    // Runs even while dragging or at rest, because the drag samples are timed by it.
    clock_ += dt;
    if (drag_.active || !moving_ || dt <= 0) return;
    float left = dt;
    // A long frame is cut up so the spring never takes one large step: 0.02 s becomes two steps of
    // 1/120 s and a remainder of about 0.0033 s.
    while (left > 0 && moving_) {
        const float h = std::min(left, MAX_STEP);
        step(h);
        left -= h;
    }
    applyOffset();
}

void ListView::step(float seconds) {
    const float max = maxScrollOffset();
    // The nearest offset in range; over is the signed distance past it, and zero means free
    // coasting.
    const float edge = std::clamp(offset_, 0.0f, max);
    const float over = offset_ - edge;
    if (over != 0) {
        if (!bounce_) {
            offset_ = edge;
            velocity_ = 0;
            moving_ = false;
            return;
        }
        const float damping = 2 * std::sqrt(SPRING);
        // Velocity is updated first and the new value moves the offset. Damping is about 24.5 for
        // a spring of 150.
        velocity_ += (-SPRING * over - damping * velocity_) * seconds;
        offset_ += velocity_ * seconds;
        // Reaching the edge ends the motion there, so the spring does not carry content back into
        // the list.
        const bool crossedBack = (over > 0 && offset_ <= edge) || (over < 0 && offset_ >= edge);
        const bool settled = std::fabs(offset_ - edge) < 0.5f && std::fabs(velocity_) < STOP_SPEED;
        if (crossedBack || settled) {
            offset_ = edge;
            velocity_ = 0;
            moving_ = false;
        }
        return;
    }
    // Exponential decay: about 5% of the speed is left after one second, so 600 points per second
    // falls below STOP_SPEED after roughly 1.6 s.
    velocity_ *= std::exp(-FRICTION * seconds);
    offset_ += velocity_ * seconds;
    if (!bounce_ && (offset_ < 0 || offset_ > max)) {
        offset_ = std::clamp(offset_, 0.0f, max);
        velocity_ = 0;
    }
    // Slow content that has just passed an end keeps moving_, so the next step can start the
    // spring.
    const bool inside = offset_ >= 0 && offset_ <= max;
    if (inside && std::fabs(velocity_) < STOP_SPEED) {
        velocity_ = 0;
        moving_ = false;
    }
}

}  // namespace frost::ui
