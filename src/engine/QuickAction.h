#pragma once
// Builds a chained engine action step by step, on the stack:
//
//   QuickAction fade(nullptr, true);          // parallel steps
//   fade.scaleTo(0.3f, 1.0f).fadeIn(0.3f);
//   QuickAction show(nullptr, false);         // one step after another
//   show.link(fade).callFunc([] { ... });
//   node->runAction(show.action);
//
// Each step joins the action built so far with the new one, as a Parallel
// when `parallel` is set and as a Sequence otherwise. The actions are
// autoreleased: run the result within the frame that built it.
#include <functional>

#include "frost/base/Geometry.h"

namespace frost {
class TimedAction;
}

namespace nsKWEngine {

class QuickAction {
public:
    explicit QuickAction(frost::TimedAction* start = nullptr, bool parallel = false)
        : action(start), parallel(parallel) {}

    QuickAction& link(frost::TimedAction* next);
    // Links another accumulator's action as one step.
    QuickAction& link(const QuickAction& other) { return link(other.action); }

    // Durations in seconds.
    QuickAction& scaleTo(float duration, float scale);
    QuickAction& scaleTo(float duration, float scaleX, float scaleY);
    QuickAction& delayTime(float duration);
    QuickAction& callFunc(std::function<void()> function);
    // Points in the parent's space.
    QuickAction& moveTo(float duration, const frost::Vec2& point);
    QuickAction& fadeIn(float duration);
    QuickAction& fadeOut(float duration);

    frost::TimedAction* action = nullptr;
    bool parallel = false;
};

}  // namespace nsKWEngine
