#pragma once
// Runs a function once, at the action's first step (never inside
// runAction), or inside a sequence in the step that reaches it. The function
// may remove or destroy the target: the action manager keeps both alive until
// the step is over.
#include <functional>

#include "frost/core/action/InstantAction.h"

namespace frost {

class Call : public InstantAction {
public:
    static Call* create(std::function<void()> function);
    // The second form is passed the target node.
    static Call* create(std::function<void(Node*)> function);

    void start(Node* target) override;
    void update(float t) override;
    Call* clone() const override;
    Call* reverse() const override;  // the same call

protected:
    Call() = default;

private:
    std::function<void()> function_;
    std::function<void(Node*)> targetFunction_;
    bool called_ = false;
};

}  // namespace frost
