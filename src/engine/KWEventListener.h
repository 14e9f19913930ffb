#pragma once
// One registration: a target object and the member function to call on it.
// The target is not retained; it must remove its registrations before it is
// destroyed.
#include "engine/KWObject.h"

namespace nsKWEngine {

class KWEvent;

// A member function of any engine object taking the event. Obtain it with
// static_cast from the derived class's member, or let the templated
// KWEventDispatcher::addEventListener do the cast.
using KWEventHandler = void (frost::Object::*)(KWEvent*);

class KWEventListener : public KWObject {
public:
    KWEventListener(frost::Object* target, KWEventHandler handler) : target(target), handler(handler) {}
    ~KWEventListener() override = default;

    void call(KWEvent* event) const {
        if (target && handler) (target->*handler)(event);
    }

    frost::Object* target = nullptr;
    KWEventHandler handler = nullptr;
};

}  // namespace nsKWEngine
