#pragma once
// Opacity fades. They change only the target's own opacity; its children
// follow only when the target cascades opacity.
#include <cstdint>

#include "frost/core/action/IntervalAction.h"

namespace frost {

// From opacity 0 (set at start, so the node does not flash at full opacity
// before the first step) rising linearly to 255.
class FadeIn : public IntervalAction {
public:
    // duration in seconds.
    static FadeIn* create(float duration);

    void start(Node* target) override;
    void update(float t) override;
    FadeIn* clone() const override;
    IntervalAction* reverse() const override;  // a FadeOut

protected:
    FadeIn() = default;
};

// From the opacity at start down to 0; the node stays in the tree.
class FadeOut : public IntervalAction {
public:
    // duration in seconds.
    static FadeOut* create(float duration);

    void start(Node* target) override;
    void update(float t) override;
    FadeOut* clone() const override;
    IntervalAction* reverse() const override;  // a FadeIn

protected:
    FadeOut() = default;

private:
    uint8_t startOpacity_ = 255;
};

}  // namespace frost
