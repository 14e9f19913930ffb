#pragma once
// Delivers named events to the listeners registered for the name.
//
// Delivery is synchronous and in registration order: when dispatchEvent
// returns every listener has run and the event is gone. The listeners of a
// delivery are fixed when it starts: one added during it waits for the next
// event, and one removed during it is still called by it (its listener
// object is kept alive for the delivery) - so a handler must not destroy
// another object registered for the name being delivered.
#include <map>
#include <string>
#include <type_traits>

#include "engine/KWEvent.h"
#include "engine/KWEventListener.h"
#include "engine/KWObject.h"

namespace nsKWEngine {

class KWIEventDispatcher {
public:
    virtual ~KWIEventDispatcher() = default;
    virtual void addEventListener(const std::string& name, frost::Object* target, KWEventHandler handler) = 0;
    virtual void dispatchEvent(KWEvent* event) = 0;
    virtual void removeEventListener(const std::string& name) = 0;
    virtual void removeEventListener(frost::Object* target) = 0;
    virtual void removeEventListener(const std::string& name, frost::Object* target) = 0;
    virtual bool hasEventListener(const std::string& name) const = 0;
};

class KWEventDispatcher : public KWObject, public KWIEventDispatcher {
public:
    KWEventDispatcher() = default;
    // Releases every listener.
    ~KWEventDispatcher() override;
    KWEventDispatcher(const KWEventDispatcher&) = delete;
    KWEventDispatcher& operator=(const KWEventDispatcher&) = delete;

    // A second registration of the same target and handler under the name
    // is ignored.
    void addEventListener(const std::string& name, frost::Object* target, KWEventHandler handler) override;
    // addEventListener("onGameStart", this, &GameLogic::gameStartHandler).
    // The handler may be a member of a base class of the target's class.
    template <typename T, typename Owner>
        requires std::is_base_of_v<frost::Object, Owner> && std::is_base_of_v<Owner, T>
    void addEventListener(const std::string& name, T* target, void (Owner::*handler)(KWEvent*)) {
        addEventListener(name, static_cast<frost::Object*>(target), static_cast<KWEventHandler>(handler));
    }
    // Takes ownership of the event: delivers it, then destroys it.
    void dispatchEvent(KWEvent* event) override;
    // Every listener of the name, whatever its target.
    void removeEventListener(const std::string& name) override;
    // Every listener of the target, under any name.
    void removeEventListener(frost::Object* target) override;
    void removeEventListener(const std::string& name, frost::Object* target) override;
    bool hasEventListener(const std::string& name) const override;

    // Shorthand for dispatchEvent(new KWEvent(name, data)).
    void dispatch(const std::string& name, void* data = nullptr) { dispatchEvent(new KWEvent(name, data)); }

private:
    template <typename Matches>
    void removeWhere(Matches matches);

    // Ordered by byte-wise comparison of the names; entries of one name keep
    // their registration order.
    std::multimap<std::string, KWEventListener*> listeners;
};

}  // namespace nsKWEngine
