/*
 * Folds steps into a single action. Each step method creates an engine action and hands it to
 * link(), which joins it to the result so far and returns the same object for chaining. The result
 * so far is always the first half of the join, so three sequential steps nest as
 * Sequence(Sequence(a, b), c).
 */
#include "engine/QuickAction.h"

#include "frost/core/action/Call.h"
#include "frost/core/action/Delay.h"
#include "frost/core/action/Fade.h"
#include "frost/core/action/MoveTo.h"
#include "frost/core/action/Parallel.h"
#include "frost/core/action/ScaleTo.h"
#include "frost/core/action/Sequence.h"

namespace nsKWEngine {

QuickAction& QuickAction::link(frost::TimedAction* next) {
    if (!next) return *this;
    // A first step has nothing to be joined to and is kept as it is.
    if (!action) {
        action = next;
        return *this;
    }
    // Read at every join, so changing `parallel` midway affects later steps only.
    if (parallel)
        action = frost::Parallel::create(action, next);
    else
        action = frost::Sequence::create(action, next);
    return *this;
}

QuickAction& QuickAction::scaleTo(float duration, float scale) { return link(frost::ScaleTo::create(duration, scale)); }

QuickAction& QuickAction::scaleTo(float duration, float scaleX, float scaleY) {
    return link(frost::ScaleTo::create(duration, scaleX, scaleY));
}

QuickAction& QuickAction::delayTime(float duration) { return link(frost::Delay::create(duration)); }

QuickAction& QuickAction::callFunc(std::function<void()> function) {
    return link(frost::Call::create(std::move(function)));
}

QuickAction& QuickAction::moveTo(float duration, const frost::Vec2& point) {
    return link(frost::MoveTo::create(duration, point));
}

QuickAction& QuickAction::fadeIn(float duration) { return link(frost::FadeIn::create(duration)); }
QuickAction& QuickAction::fadeOut(float duration) { return link(frost::FadeOut::create(duration)); }

}  // namespace nsKWEngine
