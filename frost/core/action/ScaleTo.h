#pragma once
// Scales the target from its scale at start to the given one, on each axis.
// With duration 0 the end scale is set at the first step.
#include "frost/core/action/IntervalAction.h"

namespace frost {

class ScaleTo : public IntervalAction {
public:
    // duration in seconds; the same scale on both axes.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void start(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    ScaleTo() = default;

private:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

}  // namespace frost
