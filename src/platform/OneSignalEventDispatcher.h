#pragma once
// Carries the push service's reports to the listeners that registered for
// them.
//
// Each report goes to the listeners that have a callable for it, in
// registration order, taken into a retained snapshot first so a callable may
// add or remove listeners (itself included) without disturbing the others.
// After a report the listeners that got it are removed unless marked
// forever.
//
// Main thread only. The host's reports arrive on its own threads and are
// handed over to the main thread before they reach a dispatcher
// (OneSignalHelper::report), so no listener ever runs on another thread.
#include <functional>
#include <memory>
#include <string>

#include "frost/base/Object.h"
#include "frost/base/RefVector.h"

namespace frost {
class Node;
}

class OneSignalEventDispatcher {
public:
    // One party interested in push reports: the callables it wants (any may
    // be empty), the screen node that owns it (retained, so a screen can drop
    // all of its listeners at once) and whether it stays registered after a
    // delivery (forever).
    class Listener : public frost::Object {
    public:
        // Autoreleased.
        static Listener* create();

        ~Listener() override;
        virtual frost::Node* getTarget() const { return target; }
        // Retains the new node and releases the old one.
        virtual void setTarget(frost::Node* node);
        virtual bool isForever() const { return forever; }
        virtual void setForever(bool value) { forever = value; }

        std::function<void(bool success, std::string key, std::string message)> onSendTag;
        std::function<void(std::string json)> onGetTags;
        std::function<void(std::string userId, std::string pushToken)> onIdsAvailable;
        std::function<void(bool success, std::string message)> onPostNotification;
        std::function<void(bool active, std::string message, std::string additionalData)> onNotification;
        std::function<void(std::string json)> onNotificationOpened;
        std::function<void(std::string json)> onNotificationReceived;

    protected:
        Listener() = default;

    private:
        frost::Node* target = nullptr;  // retained
        bool forever = false;
    };

    OneSignalEventDispatcher();
    virtual ~OneSignalEventDispatcher();
    OneSignalEventDispatcher(const OneSignalEventDispatcher&) = delete;
    OneSignalEventDispatcher& operator=(const OneSignalEventDispatcher&) = delete;

    // The push service's reports, delivered at once.
    virtual void onSendTag(bool success, const std::string& key, const std::string& message);
    virtual void onGetTags(const std::string& json);
    virtual void onIdsAvailable(const std::string& userId, const std::string& pushToken);
    virtual void onPostNotification(bool success, const std::string& message);
    virtual void onNotification(bool active, const std::string& message, const std::string& additionalData);
    virtual void onNotificationOpened(const std::string& json);
    virtual void onNotificationReceived(const std::string& json);

    // Appends (retained) unless already present; null is ignored.
    void addListener(Listener* listener);
    // Removes (and releases) it when present.
    void removeListener(Listener* listener);
    // Removes every listener whose target is the node.
    void removeListener(frost::Node* target);
    // Removes each of them, except those marked forever when keepForever.
    void removeListeners(const frost::RefVector<Listener*>& listeners, bool keepForever);

    const frost::RefVector<Listener*>& getListeners() const { return listeners; }

private:
    template <typename Callable, typename... Args>
    void deliver(Callable Listener::*slot, const Args&... args);

    frost::RefVector<Listener*> listeners;
    // Lets a delivery notice that a callable destroyed the dispatcher.
    std::shared_ptr<bool> alive;
};
