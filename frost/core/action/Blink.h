#pragma once
// Toggles the target's visibility `times` times over the duration: each of
// the `times` equal slices shows the node in its second half only. At stop,
// at the end or when stopped early, the visibility the target had at start
// is put back.
#include "frost/core/action/IntervalAction.h"

namespace frost {

class Blink : public IntervalAction {
public:
    // duration in seconds; times < 1 is logged and leaves the visibility alone.
    static Blink* create(float duration, int times);
    bool init(float duration, int times);

    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;  // blinking is symmetric

protected:
    Blink() = default;

private:
    int times_ = 1;
    bool visibleAtStart_ = true;
};

}  // namespace frost
