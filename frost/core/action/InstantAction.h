#pragma once
// An action that takes no time: it does its work in update(1) at its first
// step (or, inside a sequence, in the step that reaches it) and is done.
#include "frost/core/action/TimedAction.h"

namespace frost {

class InstantAction : public TimedAction {
public:
    InstantAction* clone() const override = 0;

protected:
    InstantAction() = default;
};

}  // namespace frost
