/*
 * Gives a node touch handling, a look that follows its state, and a second child list for its own
 * pictures. A claim in onTouchBegan() sets touchActive_ and touchId_, the later phases are matched
 * against them, and endTouch() clears them. State setters store their flag and call refreshLook(),
 * which passes a changed look to onLookChanged(). Size, anchor and layout parameter changes are
 * reported to the parent widget. Handlers and ancestors may drop the widget in the middle of a
 * touch, so the touch methods hold a RetainGuard while calling them.
 */
#include "frost/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "frost/base/Log.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/SceneRunner.h"

namespace frost::ui {

namespace {

EventDispatcher* dispatcher() { return SceneRunner::instance()->eventDispatcher(); }

bool byZ(const Node* a, const Node* b) { return a->zOrder() < b->zOrder(); }

}  // namespace

Widget* Widget::create() {
    auto* widget = new Widget();
    if (widget->init()) return autoreleased(widget);
    delete widget;
    return nullptr;
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchor({0.5f, 0.5f});
    setColorCascades(true);
    setOpacityCascades(true);
    return true;
}

Widget::~Widget() {
    if (listener_) {
        dispatcher()->removeListener(listener_);
        listener_->release();
    }
    if (layoutParams_) layoutParams_->release();
    RefVector<Node*> internal;
    // The list moves to a local first, so internal_ is already empty while the children are
    // unlinked, and the local holds them until the destructor ends.
    internal.swap(internal_);
    for (Node* child : internal) unlinkInternalChild(child);
}

// ---------------------------------------------------------------- state

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        dispatcher()->removeListener(listener_);
        listener_->release();
        listener_ = nullptr;
        // With the listener gone no later phase would arrive to clear a held touch, so it is ended
        // here.
        if (touchActive_) {
            setHighlighted(false);
            endTouch();
        }
        return;
    }
    listener_ = TouchListener::create();
    listener_->retain();
    listener_->setSwallows(true);
    // The dispatcher drops the listener when the widget is destroyed, so the
    // captured pointer is alive whenever a callback runs.
    listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    dispatcher()->addForNode(listener_, this);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Written directly so that the one refreshLook() below covers both changes. A release that
    // follows finds highlighted_ false and sends CANCELED instead of a click.
    if (!enabled_) highlighted_ = false;
    refreshLook();
}

void Widget::setBright(bool bright) {
    if (bright == bright_) return;
    bright_ = bright;
    refreshLook();
}

void Widget::setBrightStyle(BrightStyle style) {
    if (style == brightStyle_) return;
    brightStyle_ = style;
    refreshLook();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    refreshLook();
}

// Disabled or not bright wins over pressed: a highlighted widget with bright_ false still shows
// DISABLED. Style HIGHLIGHT keeps the pressed look after the touch has ended.
Widget::Look Widget::look() const {
    if (!enabled_ || !bright_) return Look::DISABLED;
    if (highlighted_ || brightStyle_ == BrightStyle::HIGHLIGHT) return Look::PRESSED;
    return Look::NORMAL;
}

void Widget::refreshLook(bool force) {
    const Look now = look();
    // lookShown_ lets the very first call through even when the look is NORMAL, the value
    // shownLook_ starts with.
    if (!force && lookShown_ && now == shownLook_) return;
    // Stored before the callback, so an unforced refresh from inside onLookChanged() sees the
    // current look and stops.
    shownLook_ = now;
    lookShown_ = true;
    onLookChanged(now);
}

void Widget::onLookChanged(Look /*look*/) {}

// ---------------------------------------------------------------- touches

bool Widget::hitTest(Vec2 worldPoint) const {
    const AffineTransform world = worldTransform();
    // A widget scaled to nothing covers no point.
    if (std::fabs(world.a * world.d - world.b * world.c) < 1e-12f) return false;
    // The point is taken into the widget's own space, so rotation and scale need no special case.
    // For a 100 x 40 widget scaled by 2 with its corner at (10, 10), world point (110, 50) becomes
    // (50, 20), which is inside.
    const Vec2 local = world.inverse().transformPoint(worldPoint);
    return Rect(Vec2::ZERO, contentSize()).contains(local);
}

bool Widget::insideClippingAncestors(Vec2 worldPoint) const {
    for (const Node* node = parent(); node; node = node->parent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && widget->clipsChildren() && !widget->hitTest(worldPoint)) return false;
    }
    return true;
}

// Visibility is checked on every ancestor node, the enabled flag only on those that are widgets.
// bright_ plays no part: a widget that is not bright can still claim touches.
bool Widget::canClaimTouchAt(Vec2 worldPoint) const {
    if (!isTouchEnabled() || !enabled_ || !isVisible() || !isRunning()) return false;
    for (const Node* node = parent(); node; node = node->parent()) {
        if (!node->isVisible()) return false;
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && !widget->isEnabled()) return false;
    }
    return hitTest(worldPoint) && insideClippingAncestors(worldPoint);
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    if (touchActive_) return false;  // one touch at a time
    if (!canClaimTouchAt(touch->location())) return false;
    RetainGuard<Widget> keep(this);
    touchActive_ = true;
    takenOver_ = false;
    touchId_ = touch->id();
    setHighlighted(true);
    // Ancestors hear the touch before the handler does. If one takes it over at once, CANCELED has
    // already been sent and BEGAN must not follow it. The claim still returns true, so the later
    // phases keep coming and reach the ancestors.
    notifyScrollingAncestors(TouchEventType::BEGAN, touch);
    if (isTouchActive()) sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (!touchActive_ || touch->id() != touchId_) return;
    RetainGuard<Widget> keep(this);
    notifyScrollingAncestors(TouchEventType::MOVED, touch);
    // After a takeover touchActive_ is still true, so ancestors go on receiving the moves above
    // while the widget itself ignores them.
    if (!isTouchActive()) return;
    const Vec2 point = touch->location();
    // Sliding off drops the highlight and sliding back restores it. onTouchEnded() reads this flag
    // to tell a release inside from one outside, so it must be current after every move.
    setHighlighted(enabled_ && hitTest(point) && insideClippingAncestors(point));
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    if (!touchActive_ || touch->id() != touchId_) return;
    RetainGuard<Widget> keep(this);
    notifyScrollingAncestors(TouchEventType::ENDED, touch);
    // Read before endTouch(), which clears the flags behind isTouchActive() and would make every
    // release look uncounted.
    const bool counted = isTouchActive();
    endTouch();
    if (!counted) return;  // a scrolling ancestor took it and said CANCELED already
    if (highlighted_) {
        setHighlighted(false);
        onReleasedInside();
    } else {
        sendTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    if (!touchActive_ || touch->id() != touchId_) return;
    RetainGuard<Widget> keep(this);
    notifyScrollingAncestors(TouchEventType::CANCELED, touch);
    const bool counted = isTouchActive();
    endTouch();
    if (!counted) return;
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::endTouch() {
    touchActive_ = false;
    takenOver_ = false;
    touchId_ = -1;
}

// Only takenOver_ changes; touchActive_ stays set until the real release or cancel, so the widget
// refuses a second touch meanwhile. The flag is set before the handler runs, so a nested call
// returns at the check above.
void Widget::cancelTouchForScroll() {
    if (!isTouchActive()) return;
    RetainGuard<Widget> keep(this);
    takenOver_ = true;
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::onReleasedInside() {
    // Held across both handlers, since the ENDED handler may remove the widget before the click
    // runs.
    RetainGuard<Widget> keep(this);
    sendTouchEvent(TouchEventType::ENDED);
    if (clickHandler_) {
        const ClickHandler click = clickHandler_;  // the handler may replace itself
        click(this);
    }
}

void Widget::sendTouchEvent(TouchEventType type) {
    if (!touchHandler_) return;
    RetainGuard<Widget> keep(this);
    // A copy, so a handler that replaces itself does not destroy the function being run.
    const TouchHandler handler = touchHandler_;
    handler(this, type);
}

void Widget::interceptTouch(TouchEventType /*phase*/, Widget* /*sender*/, Touch* /*touch*/) {}

void Widget::notifyScrollingAncestors(TouchEventType phase, Touch* touch) {
    // Held: an ancestor's reaction may change the tree.
    RefVector<Widget*> ancestors;
    // Collected from the nearest ancestor outwards, and told in that order.
    for (Node* node = parent(); node; node = node->parent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) ancestors.push(widget);
    }
    for (Widget* ancestor : ancestors) ancestor->interceptTouch(phase, this, touch);
}

// ---------------------------------------------------------------- size and layout

void Widget::setContentSize(const Size& size) {
    const bool changed = !(size == contentSize());
    Node::setContentSize(size);
    // An equal size stops here, which also ends the recursion when onSizeChanged() or a layout
    // sets the same size again.
    if (!changed) return;
    onSizeChanged();
    tellParentLayout();
}

void Widget::setAnchor(const Vec2& anchor) {
    Node::setAnchor(anchor);
    tellParentLayout();
}

void Widget::setLayoutParams(LayoutParams* params) {
    if (params == layoutParams_) return;
    if (params) params->retain();
    if (layoutParams_) layoutParams_->release();
    layoutParams_ = params;
    tellParentLayout();
}

void Widget::tellParentLayout() {
    // The cast gives null for a missing parent or one that is not a widget, so nothing is reported
    // then.
    if (auto* layout = dynamic_cast<Widget*>(parent())) layout->childLayoutChanged(this);
}

// ---------------------------------------------------------------- internal children

void Widget::addInternalChild(Node* child, int z, int tag) {
    if (!child || child == this || child->parent()) {
        log("Widget::addInternalChild: null or already parented node ignored");
        return;
    }
    child->setTag(tag);
    child->setZOrder(z);
    // Searches from the back past strictly greater z, so equal z keeps the order of arrival.
    // Adding z 0 to -1, 0, 0, 2 inserts at index 3.
    size_t index = internal_.size();
    while (index > 0 && internal_[index - 1]->zOrder() > z) --index;
    internal_.insert(index, child);
    linkInternalChild(child);
    // A running widget has already had its own onEnter(), so the new child must be started here.
    if (isRunning()) child->onEnter();
}

void Widget::removeInternalChild(Node* child, bool cleanup) {
    if (!child || !internal_.contains(child)) return;
    // Keeps the child alive through its exit, cleanup and unlinking, whatever those calls release.
    RetainGuard<Node> keep(child);
    if (child->isRunning()) child->onExit();
    if (cleanup) child->cleanup();
    unlinkInternalChild(child);
    internal_.erase(child);
}

Node* Widget::internalChildByTag(int tag) const {
    for (Node* child : internal_) {
        if (child->tag() == tag) return child;
    }
    return nullptr;
}

void Widget::sortInternalChildren() {
    // A child's z may have been changed after it was added.
    if (std::is_sorted(internal_.begin(), internal_.end(), byZ)) return;
    // Stable, so children with equal z are not reshuffled between frames.
    internal_.stableSort(byZ);
}

// ---------------------------------------------------------------- node

void Widget::removeChild(Node* child, bool cleanup) {
    if (internal_.contains(child)) {
        removeInternalChild(child, cleanup);
        return;
    }
    Node::removeChild(child, cleanup);
}

void Widget::onEnter() {
    Node::onEnter();
    // Walks a copy because onEnter() may change the list. The parent test skips children removed
    // meanwhile, and the running test those already started by addInternalChild().
    const RefVector<Node*> snapshot = internal_;
    for (Node* child : snapshot) {
        if (child->parent() == this && !child->isRunning()) child->onEnter();
    }
    refreshLook();
}

void Widget::onExit() {
    // A touch held when the widget leaves the scene is dropped here, so the widget can claim a new
    // one after it enters again.
    if (touchActive_) {
        setHighlighted(false);
        endTouch();
    }
    Node::onExit();
    const RefVector<Node*> snapshot = internal_;
    for (Node* child : snapshot) {
        if (child->parent() == this && child->isRunning()) child->onExit();
    }
}

void Widget::cleanup() {
    Node::cleanup();
    const RefVector<Node*> snapshot = internal_;
    for (Node* child : snapshot) child->cleanup();
}

void Widget::updateDisplayedColor(const Rgb8& parentColor) {
    Node::updateDisplayedColor(parentColor);
    // Internal children are not listed by children(), so they are refreshed separately, after the
    // base call.
    for (Node* child : internal_) refreshInternalChild(child);
}

void Widget::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    for (Node* child : internal_) refreshInternalChild(child);
}

void Widget::setColorCascades(bool cascades) {
    Node::setColorCascades(cascades);
    for (Node* child : internal_) refreshInternalChild(child);
}

void Widget::setOpacityCascades(bool cascades) {
    Node::setOpacityCascades(cascades);
    for (Node* child : internal_) refreshInternalChild(child);
}

// ---------------------------------------------------------------- drawing

void Widget::beforeVisitingChildren(Renderer* /*renderer*/, const AffineTransform& /*world*/) {}

void Widget::afterVisitingChildren(Renderer* /*renderer*/, const AffineTransform& /*world*/) {}

void Widget::visit(Renderer* renderer, const AffineTransform& parentWorld, bool parentDirty) {
    if (!isVisible()) return;
    RetainGuard<Widget> keepSelf(this);
    const AffineTransform world = parentWorld * localTransform();
    // Runs before the sort, so internal children added or given a new z by an override are drawn
    // in the right place in this same visit.
    beforeVisitingChildren(renderer, world);
    sortInternalChildren();
    const RefVector<Node*>& normal = children();
    // Index walks with each child held: a visit may change the lists.
    size_t n = 0, i = 0;
    for (; n < normal.size() && normal[n]->zOrder() < 0; ++n) {
        RetainGuard<Node> keep(normal[n]);
        keep.get()->visit(renderer, world, parentDirty);
    }
    for (; i < internal_.size() && internal_[i]->zOrder() < 0; ++i) {
        RetainGuard<Node> keep(internal_[i]);
        keep.get()->visit(renderer, world, parentDirty);
    }
    draw(renderer, world);
    // i continues from where the negative loop stopped. With z -2, -1, 0 that loop ends at i = 2
    // and this one visits only the last child.
    for (; i < internal_.size(); ++i) {
        RetainGuard<Node> keep(internal_[i]);
        keep.get()->visit(renderer, world, parentDirty);
    }
    for (; n < normal.size(); ++n) {
        RetainGuard<Node> keep(normal[n]);
        keep.get()->visit(renderer, world, parentDirty);
    }
    // Pairs with beforeVisitingChildren(): an invisible widget returns before either, so a clip
    // opened there is closed here.
    afterVisitingChildren(renderer, world);
}

void Widget::forEachInDrawOrder(const std::function<void(Node*)>& fn) {
    sortInternalChildren();
    // Both lists are copied, so fn may add or remove children during the walk. The order must stay
    // the same as in visit(), or touches would no longer match what is drawn on top. Unlike
    // visit(), invisible widgets are passed to fn too.
    const RefVector<Node*> normal = children();
    const RefVector<Node*> internal = internal_;
    size_t n = 0, i = 0;
    for (; n < normal.size() && normal[n]->zOrder() < 0; ++n) normal[n]->forEachInDrawOrder(fn);
    for (; i < internal.size() && internal[i]->zOrder() < 0; ++i) internal[i]->forEachInDrawOrder(fn);
    fn(this);
    for (; i < internal.size(); ++i) internal[i]->forEachInDrawOrder(fn);
    for (; n < normal.size(); ++n) normal[n]->forEachInDrawOrder(fn);
}

}  // namespace frost::ui
