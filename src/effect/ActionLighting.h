#pragma once
// The flash under a second name, for effects that read as lighting up: the
// same flash shader, colour and rise and fall of the amount.
#include "effect/ActionFlash.h"

class ActionLighting : public ActionFlash {
public:
    // duration in seconds.
    static ActionLighting* create(float duration, const frost::Rgb8& color);

    ActionLighting* clone() const override;
    ActionLighting* reverse() const override;

protected:
    ActionLighting() = default;
};
