#pragma once
// Listeners registered with the event dispatcher. Callbacks are plain public
// function members; an unset callback is skipped.
#include <cstdint>
#include <functional>
#include <string>

#include "frost/base/Object.h"
#include "frost/core/Event.h"
#include "frost/core/KeyCode.h"
#include "frost/core/Touch.h"

namespace frost {

class Node;

// Custom event dispatched after the graphics context was recreated and the
// engine's own textures and programs were rebuilt.
inline constexpr const char* EVENT_GRAPHICS_RESTORED = "frost_graphics_restored";

class EventListener : public Object {
public:
    enum class Kind { TOUCH, KEYBOARD, CUSTOM };

    Kind kind() const { return kind_; }
    // A disabled listener is skipped (it stays registered).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    bool isPaused() const { return paused_; }
    // The node a scene-graph listener belongs to, or null.
    Node* node() const { return node_; }
    // Fixed priority (0 for scene-graph listeners).
    int fixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
};

// One touch at a time. A began callback that returns true claims the touch:
// its moved, ended and cancelled callbacks follow; with swallowing on, no
// listener after it sees that began.
class TouchListener : public EventListener {
public:
    static TouchListener* create();

    void setSwallows(bool swallows) { swallows_ = swallows; }
    bool swallows() const { return swallows_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    TouchListener() : EventListener(Kind::TOUCH) {}
    bool swallows_ = false;
};

// Every active keyboard listener gets every key; nothing is swallowed.
class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    KeyboardListener() : EventListener(Kind::KEYBOARD) {}
};

// Called for every dispatch of its event name.
class CustomEventListener : public EventListener {
public:
    static CustomEventListener* create(const std::string& eventName, std::function<void(CustomEvent*)> callback);

    const std::string& eventName() const { return eventName_; }
    std::function<void(CustomEvent*)> onEvent;

private:
    CustomEventListener(std::string eventName, std::function<void(CustomEvent*)> callback)
        : EventListener(Kind::CUSTOM), onEvent(std::move(callback)), eventName_(std::move(eventName)) {}
    std::string eventName_;
};

}  // namespace frost
