/*
 * Implements the scene tree: child order, entering and leaving the running scene, transforms,
 * cascading colour and drawing. Children are kept sorted by z and then by arrival, and both visit
 * and forEachInDrawOrder rely on that. Timers, actions and listeners live in managers reached
 * through the SceneRunner, which must exist whenever a node enters, exits or is destroyed.
 * Lifecycle steps run code that may change the tree, so they loop over copies of the child list
 * and check the parent again.
 */
#include "frost/core/Node.h"

#include <algorithm>

#include "frost/base/Log.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/Scheduler.h"
#include "frost/core/action/ActionManager.h"

namespace frost {

namespace {

Scheduler* scheduler() { return SceneRunner::instance()->scheduler(); }
ActionManager* actionManager() { return SceneRunner::instance()->actionManager(); }
EventDispatcher* eventDispatcher() { return SceneRunner::instance()->eventDispatcher(); }

// Global arrival counter: later additions (and z changes) sort after earlier
// ones among children of equal z.
uint64_t g_nextArrival = 0;

// Treats 255 as one: 255 leaves the other value unchanged, and 128 with 128 gives 16384 / 255 =
// 64, rounded down. The product is computed as int, so it does not overflow.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

Rgb8 multiply(const Rgb8& a, const Rgb8& b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

bool drawsBefore(const Node* a, const Node* b, uint64_t arrivalA, uint64_t arrivalB) {
    if (a->zOrder() != b->zOrder()) return a->zOrder() < b->zOrder();
    return arrivalA < arrivalB;
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    if (node->init()) return autoreleased(node);
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

Node::~Node() {
    // The subclass destructor has run; what remains registered for this node
    // goes now, before the children are let go.
    SceneRunner* runner = SceneRunner::instance();
    runner->scheduler()->unscheduleAll(this);
    runner->actionManager()->removeAllActionsFromTarget(this);
    runner->eventDispatcher()->removeListenersForNode(this);

    RefVector<Node*> children;
    // The list is moved out and the parent links are cleared before any child is released, so a
    // child that lives on, or runs code while dying, does not see a half-destroyed parent.
    children.swap(children_);
    for (Node* child : children) child->parent_ = nullptr;
    children.clear();

    if (programState_) programState_->release();
}

// ---------------------------------------------------------------- hierarchy

void Node::addChild(Node* child) {
    if (!child) return;
    addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int z) {
    if (!child) return;
    addChild(child, z, child->tag_);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // A node has one parent at most; to move it, remove it from the old parent first. Longer
    // cycles than a node added to itself are not detected.
    if (child == this || child->parent_) {
        log("Node::addChild: the node already has a parent; not added again");
        return;
    }
    child->tag_ = tag;
    insertChild(child, z);
    // Set before the colour calls, since parentDisplayedColor and parentDisplayedOpacity read
    // parent_.
    child->parent_ = this;
    child->updateDisplayedColor(child->parentDisplayedColor());
    child->updateDisplayedOpacity(child->parentDisplayedOpacity());
    // Comes last, so that the child enters with its place, parent and colours settled. If this
    // node is not running, the child enters later through this node's onEnter.
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int z) {
    child->zOrder_ = z;
    // Searches from the back, passing siblings with a larger z. Adding z 0 to a list of 0, 0, 5
    // puts it just before the 5, after its equals.
    child->arrival_ = ++g_nextArrival;
    size_t index = children_.size();
    while (index > 0 && children_[index - 1]->zOrder_ > z) --index;
    children_.insert(index, child);
}

void Node::sortChildren() {
    children_.stableSort([](const Node* a, const Node* b) { return drawsBefore(a, b, a->arrival_, b->arrival_); });
}

void Node::setZOrder(int z) {
    // Setting the same z keeps the arrival number, so the node does not jump in front of its
    // equals.
    if (z == zOrder_) return;
    zOrder_ = z;
    arrival_ = ++g_nextArrival;
    if (parent_) parent_->reorderChild(this);
}

void Node::reorderChild(Node* child) {
    const long index = children_.indexOf(child);
    // An internal child has a parent but no entry in children_, so there is nothing to move.
    if (index < 0) return;
    // The rest of the list stays in order: take the child out and put it
    // back after every sibling of the same or a lower z (it is the newest).
    RetainGuard<Node> keep(child);
    // Taking the child out may drop the list's reference; the guard above keeps it alive until it
    // is back in.
    children_.eraseAt(static_cast<size_t>(index));
    const auto& siblings = children_.raw();
    // Finds the first sibling with a greater z: for z 2 among 0, 2, 2, 3 that is index 3, just
    // before the 3.
    const auto at = std::upper_bound(siblings.begin(), siblings.end(), child->zOrder_,
                                     [](int z, const Node* other) { return z < other->zOrder_; });
    children_.insert(static_cast<size_t>(at - siblings.begin()), child);
}

void Node::linkInternalChild(Node* child) {
    if (!child || child == this || child->parent_) return;
    // Sets the parent link without retaining the child or listing it. Transforms and displayed
    // colours see the parent, but visit, onEnter, onExit and cleanup here do not reach the child,
    // so the owner has to call them.
    child->parent_ = this;
    refreshInternalChild(child);
}

void Node::unlinkInternalChild(Node* child) {
    if (!child || child->parent_ != this) return;
    child->parent_ = nullptr;
    // White and 255 are the neutral factors, so a node without a parent shows its own colour and
    // opacity.
    child->updateDisplayedColor(Rgb8::WHITE);
    child->updateDisplayedOpacity(255);
}

void Node::refreshInternalChild(Node* child) {
    if (!child || child->parent_ != this) return;
    child->updateDisplayedColor(child->parentDisplayedColor());
    child->updateDisplayedOpacity(child->parentDisplayedOpacity());
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Erasing from children_ may drop the last reference, and the child is still used after onExit
    // and cleanup have run outside code.
    RetainGuard<Node> keep(child);
    if (child->running_) child->onExit();
    // The exit step may already have taken the child out (game overrides
    // remove nodes from inside onExit).
    if (child->parent_ != this) return;
    // Without cleanup the timers and actions stay registered but paused, so a node added again
    // later carries on where it was.
    if (cleanup) child->cleanup();
    if (child->parent_ != this) return;
    child->parent_ = nullptr;
    child->updateDisplayedColor(Rgb8::WHITE);
    child->updateDisplayedOpacity(255);
    children_.erase(child);
}

void Node::removeChildWithTag(int tag, bool cleanup) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Works on a copy that holds the children; one that an earlier exit step removed or moved
    // elsewhere is skipped by the parent test.
    const RefVector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

Node* Node::childByTag(int tag) const {
    // Looks at direct children and returns the first match in list order, so with duplicate tags
    // the lowest in drawing order wins.
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    running_ = true;
    // Entering ends an earlier pause(), so a node paused before it was added starts running with
    // its scene.
    paused_ = false;
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    eventDispatcher()->resumeListenersForNode(this);
    const RefVector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        // running_ is already true, so a child added during this step has entered through
        // addChild; the test keeps it from entering twice.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    eventDispatcher()->pauseListenersForNode(this);
    // Cleared before the children exit, so a child added from one of their exit steps does not
    // enter a parent that is leaving.
    running_ = false;
    const RefVector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    // Removes actions and timers for the whole subtree. Event listeners stay registered until they
    // are removed or the node is destroyed.
    actionManager()->removeAllActionsFromTarget(this);
    scheduler()->unscheduleAll(this);
    const RefVector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->cleanup();
}

// ---------------------------------------------------------------- transforms

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchor(const Vec2& anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

Vec2 Node::anchorInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The pivot is the anchor times the size, so a new size can shift the result though position
    // and scale stay the same.
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setVisible(bool visible) { visible_ = visible; }

AffineTransform Node::localTransform() const {
    if (!transformDirty_) return localTransform_;
    // With size 100 x 50 and anchor 0.5, 0.5 the pivot is 50, 25. A node ignoring its anchor at
    // position 0, 0 is then placed at 50, 25, which puts its unscaled corner at 0, 0.
    const Vec2 pivot = anchorInPoints();
    // Nodes placed by their lower-left corner still scale and turn about
    // their anchor: the pivot sits at position + pivot instead of position.
    const Vec2 placed = ignoreAnchor_ ? position_ + pivot : position_;
    AffineTransform skew;
    if (skewX_ != 0 || skewY_ != 0) {
        const float toRadians = 3.14159265358979f / 180.0f;
        skew = {1, std::tan(skewY_ * toRadians), std::tan(skewX_ * toRadians), 1, 0, 0};
    }
    // Read from right to left: the pivot is moved to the origin, then scaling, skew and rotation
    // are applied, and last the node is moved into place. Another order would make it turn or
    // scale about the wrong point.
    localTransform_ = AffineTransform::translation(placed.x, placed.y) * AffineTransform::rotation(rotation_) *
                      skew * AffineTransform::scaling(scaleX_, scaleY_) *
                      AffineTransform::translation(-pivot.x, -pivot.y);
    transformDirty_ = false;
    return localTransform_;
}

AffineTransform Node::worldTransform() const {
    // Built from the local transforms up the parent chain rather than from world_, which is
    // refreshed just by visit; the answer is therefore right between frames and for hidden nodes.
    AffineTransform world = localTransform();
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        world = ancestor->localTransform() * world;
    }
    return world;
}

Vec2 Node::toWorld(Vec2 local) const { return worldTransform().transformPoint(local); }

Vec2 Node::toLocal(Vec2 world) const { return worldTransform().inverse().transformPoint(world); }

Rect Node::boundsInParent() const {
    // Covers this node's own content rectangle; children reaching outside it are not counted.
    return localTransform().transformRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---------------------------------------------------------------- colour

Rgb8 Node::parentDisplayedColor() const {
    return parent_ && parent_->colorCascades_ ? parent_->displayedColor_ : Rgb8::WHITE;
}

uint8_t Node::parentDisplayedOpacity() const {
    return parent_ && parent_->opacityCascades_ ? parent_->displayedOpacity_ : uint8_t{255};
}

void Node::setColor(const Rgb8& color) {
    color_ = color;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::updateDisplayedColor(const Rgb8& parentColor) {
    displayedColor_ = multiply(color_, parentColor);
    // Children of a node that does not cascade do not depend on its colour, so the walk can stop
    // here.
    if (!colorCascades_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiply(opacity_, parentOpacity);
    if (!opacityCascades_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColorCascades(bool cascades) {
    if (cascades == colorCascades_) return;
    colorCascades_ = cascades;
    // When cascading is switched off, the children are recomputed with the neutral value, so they
    // lose the tint they had taken from this node.
    const Rgb8 passed = cascades ? displayedColor_ : Rgb8::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

void Node::setOpacityCascades(bool cascades) {
    if (cascades == opacityCascades_) return;
    opacityCascades_ = cascades;
    const uint8_t passed = cascades ? displayedOpacity_ : uint8_t{255};
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setProgramStateObject(Object* state) {
    if (state == programState_) return;
    // The new state is retained before the old one is released, in case the old one holds the last
    // reference to it.
    if (state) state->retain();
    if (programState_) programState_->release();
    programState_ = state;
}

// ---------------------------------------------------------------- scheduling

void Node::enableUpdate() { scheduler()->scheduleUpdate(this, 0, !running_ || paused_); }

void Node::disableUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float /*dt*/) {}

void Node::schedule(Selector selector, float interval) {
    // Scheduled as paused when the node is not running or is paused; onEnter or resume starts it
    // later.
    scheduler()->schedule(selector, this, interval, Scheduler::REPEAT_FOREVER, 0, !running_ || paused_);
}

void Node::unschedule(Selector selector) { scheduler()->unschedule(selector, this); }

void Node::pause() {
    // Affects this node alone; its children keep their timers, actions and listeners going.
    paused_ = true;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    eventDispatcher()->pauseListenersForNode(this);
}

void Node::resume() {
    paused_ = false;
    // A node that is not running stays paused until it enters.
    if (!running_) return;
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    eventDispatcher()->resumeListenersForNode(this);
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node outside the running scene waits, paused, until the node enters.
    actionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) actionManager()->removeAction(action);
}

void Node::stopActionWithTag(int tag) { actionManager()->removeActionByTag(tag, this); }

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

Action* Node::actionWithTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

size_t Node::runningActionCount() const { return actionManager()->numberOfRunningActions(this); }

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer* renderer, const AffineTransform& parentWorld, bool parentDirty) {
    // Skips the whole subtree. worldDirty_ is left as it is, so a change made while hidden is
    // picked up on the next visible visit.
    if (!visible_) return;
    // The flag from above is a hint only (widgets pass their own parent's):
    // the cached transform is reused when the parent's is the very same.
    const bool dirty = parentDirty || worldDirty_ || !(parentWorld == worldParent_);
    if (dirty) {
        world_ = parentWorld * localTransform();
        worldParent_ = parentWorld;
        worldDirty_ = false;
    }
    const AffineTransform world = world_;
    // Index walk with the child held: layout code may change the list during
    // the visit, and a child must not die while it is being visited.
    size_t i = 0;
    // Children with negative z are drawn behind this node. The list is sorted by z, so this loop
    // stops at the first child that is not negative, and the second loop goes on from the same
    // index.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        RetainGuard<Node> keep(children_[i]);
        // Passing dirty down makes the children rebuild their world transforms in the same visit.
        keep.get()->visit(renderer, world, dirty);
    }
    draw(renderer, world);
    for (; i < children_.size(); ++i) {
        RetainGuard<Node> keep(children_[i]);
        keep.get()->visit(renderer, world, dirty);
    }
}

void Node::draw(Renderer* /*renderer*/, const AffineTransform& /*world*/) {}

void Node::forEachInDrawOrder(const std::function<void(Node*)>& fn) {
    // Follows the order of visit but includes invisible nodes. Nothing is held or copied here, so
    // fn must not change the tree; the event dispatcher just collects pointers in it.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->forEachInDrawOrder(fn);
    fn(this);
    for (; i < children_.size(); ++i) children_[i]->forEachInDrawOrder(fn);
}

}  // namespace frost
