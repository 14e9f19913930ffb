#pragma once
// Does nothing for its duration: a pause inside a sequence.
#include "frost/core/action/IntervalAction.h"

namespace frost {

class Delay : public IntervalAction {
public:
    // duration in seconds.
    static Delay* create(float duration);

    Delay* clone() const override;
    Delay* reverse() const override;

protected:
    Delay() = default;
};

}  // namespace frost
