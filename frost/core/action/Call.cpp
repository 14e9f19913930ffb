#include "frost/core/action/Call.h"

#include <utility>

namespace frost {

Call* Call::create(std::function<void()> function) {
    auto* action = new Call();
    action->function_ = std::move(function);
    return autoreleased(action);
}

Call* Call::create(std::function<void(Node*)> function) {
    auto* action = new Call();
    action->targetFunction_ = std::move(function);
    return autoreleased(action);
}

void Call::start(Node* target) {
    InstantAction::start(target);
    called_ = false;
}

void Call::update(float) {
    if (called_ || !target_) return;
    called_ = true;
    // The function may drop the last reference to this action (by removing
    // the target with cleanup, for instance); the stored function must stay
    // alive while it runs.
    RetainGuard<Call> keepAlive(this);
    if (targetFunction_) {
        targetFunction_(target_);
    } else if (function_) {
        function_();
    }
}

Call* Call::clone() const {
    if (targetFunction_) return create(targetFunction_);
    return create(function_);
}

Call* Call::reverse() const { return clone(); }

}  // namespace frost
