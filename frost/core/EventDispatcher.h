#pragma once
// Delivers touches, keys and custom events to listeners.
//
// Order: fixed-priority listeners below 0 (ascending), then scene-graph
// listeners front-most first — the reverse of drawing order over the whole
// running scene, recomputed for every event so a node added by the previous
// callback is already in line — then fixed priorities of 0 and above
// (ascending). Equal places keep registration order. Visibility is not
// checked. A scene-graph listener is active while its node is running and not
// paused.
//
// Changes during a dispatch: a removed listener is not called again in that
// dispatch; one added during it is first called for the next event.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frost/base/Geometry.h"
#include "frost/base/RefVector.h"
#include "frost/core/EventListener.h"
#include "frost/core/KeyCode.h"
#include "frost/core/Touch.h"

namespace frost {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The tree whose nodes give scene-graph order (the running scene; set by
    // the scene runner). Not retained.
    void setSceneRoot(Node* root) { root_ = root; }
    Node* sceneRoot() const { return root_; }

    // Retains the listener; it lives and dies with the node (paused while the
    // node is not running or paused, removed when it is destroyed).
    void addForNode(EventListener* listener, Node* node);
    // Retains the listener; active until removed. Priority 0 counts as after
    // the scene-graph listeners.
    void addWithPriority(EventListener* listener, int priority);
    // Unregisters and releases; nothing when not registered.
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);
    void removeAllListeners();
    void pauseListenersForNode(Node* node);
    void resumeListenersForNode(Node* node);
    size_t listenerCount() const { return listeners_.size(); }

    // designPoint: design points, y up. Each touch id is handled separately.
    void dispatchTouch(TouchPhase phase, int id, Vec2 designPoint);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchCustom(const std::string& name, void* userData = nullptr);
    // Ends every claimed touch with cancelled (the view lost focus).
    void cancelAllTouches();

private:
    RefVector<EventListener*> orderedListeners(EventListener::Kind kind) const;
    bool isActive(const EventListener* listener) const;
    void touchBegan(int id, Vec2 point);
    void touchFollowUp(TouchPhase phase, int id, Vec2 point);

    // The listeners that claimed one touch, in dispatch order.
    struct Claim {
        RefVector<Touch*> touch;  // the one touch, held
        RefVector<EventListener*> claimers;
    };

    Node* root_ = nullptr;
    RefVector<EventListener*> listeners_;  // registration order
    uint64_t nextOrder_ = 0;
    std::map<int, Claim> claims_;
};

}  // namespace frost
