/*
 * Keeps the registered listeners and passes each push report to those that want it. The report
 * methods all go through deliver, which is told by a member pointer which callable to look for,
 * calls it on each match and then drops the listeners that are not forever.
 */
#include "platform/OneSignalEventDispatcher.h"

#include "frost/core/Node.h"

using Listener = OneSignalEventDispatcher::Listener;

Listener* Listener::create() { return frost::autoreleased(new Listener()); }

Listener::~Listener() {
    if (target) target->release();
}

void Listener::setTarget(frost::Node* node) {
    if (node == target) return;
    // Retaining first matters when the old node holds the last reference to the new one: releasing
    // it first could destroy both.
    if (node) node->retain();
    if (target) target->release();
    target = node;
}

OneSignalEventDispatcher::OneSignalEventDispatcher() : alive(std::make_shared<bool>(true)) {}

OneSignalEventDispatcher::~OneSignalEventDispatcher() = default;

void OneSignalEventDispatcher::addListener(Listener* listener) {
    if (!listener || listeners.contains(listener)) return;
    listeners.push(listener);
}

void OneSignalEventDispatcher::removeListener(Listener* listener) {
    if (!listener) return;
    listeners.erase(listener);
}

void OneSignalEventDispatcher::removeListener(frost::Node* target) {
    if (!target) return;
    // Collected first because erasing from listeners while looping over it would upset the loop.
    frost::RefVector<Listener*> owned;
    for (Listener* listener : listeners)
        if (listener->getTarget() == target) owned.push(listener);
    removeListeners(owned, false);
}

void OneSignalEventDispatcher::removeListeners(const frost::RefVector<Listener*>& doomed, bool keepForever) {
    for (Listener* listener : doomed) {
        // The flag is read after the callables have run, so a listener can still change whether it
        // stays from inside its own callable.
        if (keepForever && listener->isForever()) continue;
        removeListener(listener);
    }
}

template <typename Callable, typename... Args>
void OneSignalEventDispatcher::deliver(Callable Listener::*slot, const Args&... args) {
    frost::RefVector<Listener*> selected;
    // A listener with only onGetTags set is passed over by an onSendTag report, and so stays
    // registered for its own.
    for (Listener* listener : listeners)
        if (listener->*slot) selected.push(listener);
    // Held as a local, since the member itself is gone once a callable destroys the dispatcher.
    std::weak_ptr<bool> token = alive;
    for (Listener* listener : selected) {
        // A copy: the callable may replace or clear itself while it runs.
        Callable callable = listener->*slot;
        // An earlier callable may have emptied this one since the selection. A listener it merely
        // removed is still called, because the snapshot holds it.
        if (callable) callable(args...);
    }
    // From here on members are touched again, which a destroyed dispatcher no longer has; the loop
    // above needs only locals.
    if (token.expired()) return;
    removeListeners(selected, true);
}

void OneSignalEventDispatcher::onSendTag(bool success, const std::string& key, const std::string& message) {
    deliver(&Listener::onSendTag, success, key, message);
}

void OneSignalEventDispatcher::onGetTags(const std::string& json) { deliver(&Listener::onGetTags, json); }

void OneSignalEventDispatcher::onIdsAvailable(const std::string& userId, const std::string& pushToken) {
    deliver(&Listener::onIdsAvailable, userId, pushToken);
}

void OneSignalEventDispatcher::onPostNotification(bool success, const std::string& message) {
    deliver(&Listener::onPostNotification, success, message);
}

void OneSignalEventDispatcher::onNotification(bool active, const std::string& message,
                                              const std::string& additionalData) {
    deliver(&Listener::onNotification, active, message, additionalData);
}

void OneSignalEventDispatcher::onNotificationOpened(const std::string& json) {
    deliver(&Listener::onNotificationOpened, json);
}

void OneSignalEventDispatcher::onNotificationReceived(const std::string& json) {
    deliver(&Listener::onNotificationReceived, json);
}
