#pragma once
// Shakes a node around where it stood at start: every step puts it at a
// random offset of up to the whole-number part of the strength on each axis
// (points), so strengths below 1 do not move it. At stop it is back exactly
// where it started.
#include "frost/base/Geometry.h"
#include "frost/core/action/IntervalAction.h"

class ActionShake : public frost::IntervalAction {
public:
    // duration in seconds, strengths in points.
    static ActionShake* create(float duration, float strengthX, float strengthY);
    static ActionShake* create(float duration, float strength);

    bool initWithDuration(float duration, float strengthX, float strengthY);

    void start(frost::Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionShake* clone() const override;
    // Shaking has no direction: a copy.
    ActionShake* reverse() const override;

    const frost::Vec2& getStartPosition() const { return startPosition; }

protected:
    ActionShake() = default;

private:
    frost::Vec2 startPosition;
    float strengthX = 0;
    float strengthY = 0;
};
