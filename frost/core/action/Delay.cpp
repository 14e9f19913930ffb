/*
 * Supplies only creation, copying and reversal; a reversed delay is another delay of equal length.
 */
#include "frost/core/action/Delay.h"

namespace frost {

Delay* Delay::create(float duration) {
    auto* action = new Delay();
    action->init(duration);
    return autoreleased(action);
}

Delay* Delay::clone() const { return create(getDuration()); }

Delay* Delay::reverse() const { return clone(); }

}  // namespace frost
