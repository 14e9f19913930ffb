/*
 * Passes the duration to the timed base and makes reversal opt-in.
 */
#include "frost/core/action/IntervalAction.h"

namespace frost {

bool IntervalAction::init(float duration) {
    setDuration(duration);
    return true;
}

IntervalAction* IntervalAction::reverse() const { return nullptr; }

}  // namespace frost
