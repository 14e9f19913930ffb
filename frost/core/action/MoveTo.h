#pragma once
// Moves the target to an absolute position: each step sets
// position = start + (end - start) x t, so anything else that moved the node
// in between is overwritten.
#include "frost/base/Geometry.h"
#include "frost/core/action/IntervalAction.h"

namespace frost {

class MoveTo : public IntervalAction {
public:
    // duration in seconds, position in the parent's points.
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    void start(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

protected:
    MoveTo() = default;

private:
    Vec2 startPosition_;
    Vec2 endPosition_;
};

}  // namespace frost
