/*
 * Passes the action's progress straight to a stored function; an empty function makes it a plain
 * delay.
 */
#include "engine/CallInterval.h"

namespace nsKWEngine {

CallInterval* CallInterval::create(float duration, std::function<void(float)> function) {
    auto* action = new CallInterval();
    if (!action->initWithDuration(duration, std::move(function))) {
        delete action;
        return nullptr;
    }
    return frost::autoreleased(action);
}

bool CallInterval::initWithDuration(float duration, std::function<void(float)> function) {
    if (!init(duration)) return false;
    function_ = std::move(function);
    return true;
}

void CallInterval::update(float t) {
    if (function_) function_(t);
}

// The clone gets its own copy of the function object, so state captured by value is not shared
// between the two.
CallInterval* CallInterval::clone() const { return create(getDuration(), function_); }

CallInterval* CallInterval::reverse() const { return nullptr; }

}  // namespace nsKWEngine
