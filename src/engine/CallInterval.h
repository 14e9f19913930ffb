#pragma once
// An interval action that hands its progress (0 to 1) to a function at
// every step, for effects driven by code rather than by node properties.
#include <functional>

#include "frost/core/action/IntervalAction.h"

namespace nsKWEngine {

class CallInterval : public frost::IntervalAction {
public:
    // duration in seconds.
    static CallInterval* create(float duration, std::function<void(float)> function);
    bool initWithDuration(float duration, std::function<void(float)> function);

    void update(float t) override;
    CallInterval* clone() const override;
    // Not reversible: null.
    CallInterval* reverse() const override;

protected:
    CallInterval() = default;

private:
    std::function<void(float)> function_;
};

}  // namespace nsKWEngine
