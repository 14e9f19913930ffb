/*
 * Keeps listeners in registration order and calls the ones that fit each incoming touch, key or
 * named event. A dispatch takes an ordered snapshot from orderedListeners, then asks isActive just
 * before a callback, since an earlier callback may have changed anything. Touches have state:
 * touchBegan records the listeners that accepted a touch in claims_ under its id, and
 * touchFollowUp sends later phases to those listeners without computing the order again. Callbacks
 * are copied before they run and the listener's node is held, so a handler may replace itself or
 * remove its node.
 */
#include "frost/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "frost/base/Log.h"
#include "frost/core/Node.h"

namespace frost {

namespace {

// Strictly less, so equal priorities count as ties and the stable sorts leave them in registration
// order.
bool byPriority(const EventListener* a, const EventListener* b) {
    return a->fixedPriority() < b->fixedPriority();
}

// Keeps the listener's node alive while its callback runs: a handler may
// remove (and release) the node or one of its ancestors.
class NodeHold {
public:
    // Fixed-priority listeners have no node, and a node whose count has already reached zero must
    // not be retained again; both cases store null, which makes the destructor do nothing.
    explicit NodeHold(Node* node) : node_(node && node->referenceCount() > 0 ? node : nullptr) {
        if (node_) node_->retain();
    }
    // A copy would release the node a second time for a single retain.
    NodeHold(const NodeHold&) = delete;
    NodeHold& operator=(const NodeHold&) = delete;
    ~NodeHold() {
        if (node_) node_->release();
    }

private:
    Node* node_;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

// Listeners can outlive the dispatcher through other references, so their registered and node
// fields are reset here.
EventDispatcher::~EventDispatcher() { removeAllListeners(); }

// ---------------------------------------------------------------- registration

void EventDispatcher::addForNode(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher::addForNode: null listener or node ignored");
        return;
    }
    if (listener->registered_) {
        log("EventDispatcher::addForNode: listener already registered");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->order_ = nextOrder_++;
    // Copies just the node's own pause flag. A node that is not running yet needs nothing here,
    // because isActive tests isRunning at dispatch time.
    listener->paused_ = node->isPaused();
    listeners_.push(listener);
}

void EventDispatcher::addWithPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (listener->registered_) {
        log("EventDispatcher::addWithPriority: listener already registered");
        return;
    }
    listener->registered_ = true;
    // A null node is what marks a fixed-priority listener; orderedListeners and isActive both
    // branch on it.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->order_ = nextOrder_++;
    listener->paused_ = false;
    listeners_.push(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // The fields are cleared before the erase, which may drop the last reference. Clearing
    // registered_ also stops a dispatch in progress: its snapshot still holds the listener, but
    // isActive now rejects it.
    listener->registered_ = false;
    listener->node_ = nullptr;
    listeners_.erase(listener);
}

void EventDispatcher::removeListenersForNode(Node* node) {
    if (!node) return;
    // Matches are collected first because removeListener erases from listeners_, which would upset
    // a loop running over it.
    std::vector<EventListener*> doomed;
    for (EventListener* listener : listeners_) {
        if (listener->node_ == node) doomed.push_back(listener);
    }
    for (EventListener* listener : doomed) removeListener(listener);
}

void EventDispatcher::removeAllListeners() {
    for (EventListener* listener : listeners_) {
        listener->registered_ = false;
        listener->node_ = nullptr;
    }
    listeners_.clear();
    // Touches under way are forgotten without a cancelled callback; their later moves and ends
    // find no claim and are ignored.
    claims_.clear();
}

void EventDispatcher::pauseListenersForNode(Node* node) {
    for (EventListener* listener : listeners_) {
        if (listener->node_ == node) listener->paused_ = true;
    }
}

void EventDispatcher::resumeListenersForNode(Node* node) {
    for (EventListener* listener : listeners_) {
        if (listener->node_ == node) listener->paused_ = false;
    }
}

// ---------------------------------------------------------------- order

bool EventDispatcher::isActive(const EventListener* listener) const {
    // Registration, the enabled switch and pausing are separate conditions, and one failing is
    // enough to skip the listener. A node listener also needs a running node with a live reference
    // count.
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    const Node* node = listener->node_;
    return !node || (node->isRunning() && node->referenceCount() > 0);
}

RefVector<EventListener*> EventDispatcher::orderedListeners(EventListener::Kind kind) const {
    // Splits listeners of this kind into three groups in one pass: negative priorities, node
    // listeners, and priorities from 0 up. With priorities 5, -1, 0 and -3 the result is -3, -1,
    // node listeners, 0, 5.
    std::vector<EventListener*> before, after;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    for (EventListener* listener : listeners_) {
        if (listener->kind_ != kind) continue;
        if (listener->node_) {
            byNode[listener->node_].push_back(listener);
        } else if (listener->fixedPriority_ < 0) {
            before.push_back(listener);
        } else {
            after.push_back(listener);
        }
    }
    // Registration order breaks ties: listeners_ is in that order already.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    // The returned list holds its listeners, so one removed by a callback stays a valid object
    // until the dispatch is over.
    RefVector<EventListener*> ordered;
    for (EventListener* listener : before) ordered.push(listener);
    // Without a root, node listeners are left out altogether, as are those whose node the walk
    // from root_ does not reach. The walk is skipped when no listener of this kind has a node.
    if (root_ && !byNode.empty()) {
        // The tree is walked for every event, so the order always reflects
        // the tree as the previous callback left it.
        std::vector<Node*> drawOrder;
        // If a parent P has child A at z -1 and child B at z 0, the walk gives A, P, B; read
        // backwards, B is asked first, then P, then A.
        root_->forEachInDrawOrder([&drawOrder](Node* node) { drawOrder.push_back(node); });
        for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
            auto found = byNode.find(*it);
            if (found == byNode.end()) continue;
            for (EventListener* listener : found->second) ordered.push(listener);
        }
    }
    for (EventListener* listener : after) ordered.push(listener);
    return ordered;
}

// ---------------------------------------------------------------- touches

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 designPoint) {
    if (phase == TouchPhase::BEGAN) {
        touchBegan(id, designPoint);
    } else {
        touchFollowUp(phase, id, designPoint);
    }
}

void EventDispatcher::touchBegan(int id, Vec2 point) {
    // A touch that begins again without having ended is cancelled first.
    if (claims_.count(id)) touchFollowUp(TouchPhase::CANCELLED, id, point);

    Claim claim;
    // The new touch starts with one reference. The claim takes its own and the first is released,
    // so the claim alone keeps the touch alive, and it dies with the claim if nobody accepts it.
    auto* touch = new Touch(id, point);
    claim.touch.push(touch);
    touch->release();
    Event event(Event::Type::TOUCH);
    const RefVector<EventListener*> ordered = orderedListeners(EventListener::Kind::TOUCH);
    for (EventListener* listener : ordered) {
        if (!isActive(listener)) continue;
        auto* touchListener = static_cast<TouchListener*>(listener);
        if (!touchListener->onTouchBegan) continue;
        NodeHold hold(listener->node_);
        // Called through a copy, since the handler may assign a new onTouchBegan and so destroy
        // the function object that is running.
        const auto began = touchListener->onTouchBegan;
        // A listener that unregistered itself inside its callback neither claims nor swallows the
        // touch, even if it returned true.
        if (!began(touch, &event) || !listener->registered_) continue;
        claim.claimers.push(listener);
        if (touchListener->swallows()) break;
    }
    // Stored after the loop, and just when someone claimed. For an unclaimed touch, later phases
    // return early in touchFollowUp.
    if (!claim.claimers.empty()) claims_[id] = std::move(claim);
}

void EventDispatcher::touchFollowUp(TouchPhase phase, int id, Vec2 point) {
    auto found = claims_.find(id);
    if (found == claims_.end()) return;
    // Held locally: an ended touch is forgotten before the callbacks run, so a
    // callback may start a new touch with the same id.
    const RefVector<Touch*> touchHolder = found->second.touch;
    // The claimers are copied too, because the erase below destroys the claim and a callback may
    // clear claims_.
    const RefVector<EventListener*> claimers = found->second.claimers;
    if (phase != TouchPhase::MOVED) claims_.erase(found);

    Touch* touch = touchHolder.front();
    // The claimers share one Touch, so it is moved once, before the first callback.
    touch->moveTo(point);
    Event event(Event::Type::TOUCH);
    for (EventListener* listener : claimers) {
        // A paused or disabled claimer misses this phase but keeps its claim while the touch is
        // moving, so it can receive later phases once active again.
        if (!isActive(listener)) continue;
        auto* touchListener = static_cast<TouchListener*>(listener);
        std::function<void(Touch*, Event*)> callback;
        switch (phase) {
            case TouchPhase::MOVED: callback = touchListener->onTouchMoved; break;
            case TouchPhase::ENDED: callback = touchListener->onTouchEnded; break;
            case TouchPhase::CANCELLED: callback = touchListener->onTouchCancelled; break;
            case TouchPhase::BEGAN: break;
        }
        if (!callback) continue;
        NodeHold hold(listener->node_);
        callback(touch, &event);
    }
}

void EventDispatcher::cancelAllTouches() {
    // Ids are copied because touchFollowUp erases from claims_. Each is looked up again, as a
    // cancelled callback may have removed other claims.
    std::vector<int> ids;
    for (const auto& [id, claim] : claims_) ids.push_back(id);
    for (int id : ids) {
        auto found = claims_.find(id);
        if (found == claims_.end()) continue;
        touchFollowUp(TouchPhase::CANCELLED, id, found->second.touch.front()->location());
    }
}

// ---------------------------------------------------------------- keys and custom events

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    Event event(Event::Type::KEYBOARD);
    const RefVector<EventListener*> ordered = orderedListeners(EventListener::Kind::KEYBOARD);
    for (EventListener* listener : ordered) {
        if (!isActive(listener)) continue;
        auto* keyboard = static_cast<KeyboardListener*>(listener);
        // Copies the one callback that matches the direction of the key, so a handler may reassign
        // it while it runs.
        const auto callback = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (!callback) continue;
        NodeHold hold(listener->node_);
        callback(key, &event);
    }
}

void EventDispatcher::dispatchCustom(const std::string& name, void* userData) {
    // The event lives on the stack for this dispatch; a callback must not keep the pointer.
    CustomEvent event(name, userData);
    const RefVector<EventListener*> ordered = orderedListeners(EventListener::Kind::CUSTOM);
    for (EventListener* listener : ordered) {
        if (!isActive(listener)) continue;
        auto* custom = static_cast<CustomEventListener*>(listener);
        // The snapshot holds custom listeners of all names, so the name is compared here, at the
        // time of the call.
        if (custom->eventName() != name || !custom->onEvent) continue;
        NodeHold hold(listener->node_);
        const auto callback = custom->onEvent;
        callback(&event);
    }
}

}  // namespace frost
