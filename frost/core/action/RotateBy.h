#pragma once
// Turns the target by a number of degrees (positive clockwise) relative to
// its rotation at start.
#include "frost/core/action/IntervalAction.h"

namespace frost {

class RotateBy : public IntervalAction {
public:
    // duration in seconds, angle in degrees.
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void start(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    // The same turn the other way.
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;

private:
    float startRotation_ = 0;
    float degrees_ = 0;
};

}  // namespace frost
