/*
 * Tracks an action's target and bumps the run token whenever a run starts, stops or loses its
 * target.
 */
#include "frost/core/action/Action.h"

namespace frost {

void Action::start(Node* target) {
    target_ = target;
    ++runToken_;
}

void Action::update(float) {}

void Action::stop() {
    target_ = nullptr;
    ++runToken_;
}

void Action::forgetTarget() {
    target_ = nullptr;
    ++runToken_;
}

}  // namespace frost
