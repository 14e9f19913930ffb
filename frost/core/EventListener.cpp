/*
 * Factories for the three listener kinds; the result is autoreleased, so a caller must register or
 * retain it for it to last.
 */
#include "frost/core/EventListener.h"

namespace frost {

TouchListener* TouchListener::create() { return autoreleased(new TouchListener()); }

KeyboardListener* KeyboardListener::create() { return autoreleased(new KeyboardListener()); }

CustomEventListener* CustomEventListener::create(const std::string& eventName,
                                                 std::function<void(CustomEvent*)> callback) {
    return autoreleased(new CustomEventListener(eventName, std::move(callback)));
}

}  // namespace frost
