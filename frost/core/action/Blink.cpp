/*
 * Works out visibility from progress alone, with no toggle kept between steps, and uses start and
 * stop to save and restore the original value.
 */
#include "frost/core/action/Blink.h"

#include <cmath>

#include "frost/base/Log.h"
#include "frost/core/Node.h"

namespace frost {

Blink* Blink::create(float duration, int times) {
    auto* action = new Blink();
    action->init(duration, times);
    return autoreleased(action);
}

bool Blink::init(float duration, int times) {
    if (times < 1) log("Blink: %d blinks asked, the node will not blink", times);
    times_ = times;
    return IntervalAction::init(duration);
}

void Blink::start(Node* target) {
    IntervalAction::start(target);
    if (!target_) return;
    visibleAtStart_ = target_->isVisible();
}

void Blink::update(float t) {
    if (!target_ || times_ < 1) return;
    // With times 3, t = 0.6 gives 1.8 slices, remainder 0.8, so the node shows. At t = 1 the
    // remainder is 0 and the node is hidden until stop restores it.
    const float slices = t * static_cast<float>(times_);
    const float withinSlice = slices - std::floor(slices);
    target_->setVisible(withinSlice > 0.5f);
}

void Blink::stop() {
    if (target_) target_->setVisible(visibleAtStart_);
    IntervalAction::stop();
}

Blink* Blink::clone() const { return create(getDuration(), times_); }

Blink* Blink::reverse() const { return clone(); }

}  // namespace frost
