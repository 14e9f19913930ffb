#pragma once
// Flashes a sprite towards one colour: the target draws with the flash
// effect while the action runs, the amount rising from 0 to 1 at the middle
// of the duration and falling back to 0 at its end; at stop the target draws
// with what it had before.
#include <memory>

#include "frost/base/Color.h"
#include "frost/core/action/IntervalAction.h"

namespace frost {
class ProgramState;
class ShaderProgram;
}  // namespace frost

class FlashShaderNode;

class ActionFlash : public frost::IntervalAction {
public:
    // duration in seconds.
    static ActionFlash* create(float duration, const frost::Rgb8& color);
    ~ActionFlash() override;

    bool initWithDurationAndColor(float duration, const frost::Rgb8& color);

    void start(frost::Node* target) override;
    // t: progress 0 to 1.
    void update(float t) override;
    void stop() override;

    ActionFlash* clone() const override;
    // No way back: null.
    ActionFlash* reverse() const override;

    const frost::Rgb8& getColor() const { return color; }
    FlashShaderNode* getFlashNode() const { return flashNode.get(); }
    // The flash amount for a progress t: 2t up to the middle, then back down.
    static float intensityAt(float t);

protected:
    ActionFlash();

private:
    void saveTargetLook(frost::Node* target);
    void restoreTargetLook();
    void releaseSavedLook();

    frost::ShaderProgram* savedProgram = nullptr;  // retained between start and stop
    // The target's own state (it may carry uniforms of its own, as a trail
    // sprite's does), so stop gives back exactly what was there.
    frost::ProgramState* savedState = nullptr;  // retained between start and stop
    frost::Rgb8 color = frost::Rgb8::WHITE;
    std::unique_ptr<FlashShaderNode> flashNode;
};
