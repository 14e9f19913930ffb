#pragma once
// Drifts a node: every step moves it by the same offset (points), whatever
// the progress, so the distance covered is the offset times the number of
// steps the action gets (one more than its counted frames, as the first
// step counts no time).
#include "frost/base/Geometry.h"
#include "frost/core/action/IntervalAction.h"

class ActionPostion : public frost::IntervalAction {
public:
    // duration in seconds, offset in points per step.
    static ActionPostion* create(float duration, const frost::Vec2& offset);

    bool initWithDuration(float duration, const frost::Vec2& offset);

    void update(float t) override;

    ActionPostion* clone() const override;
    // No way back: null.
    ActionPostion* reverse() const override;

    const frost::Vec2& getOffset() const { return offset; }

protected:
    ActionPostion() = default;

private:
    frost::Vec2 offset;
};
