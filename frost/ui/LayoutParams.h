#pragma once
// Placement settings a widget carries for the layout that holds it.
// Retained by the widget (Widget::setLayoutParams) and read by its parent
// layout every time that layout places its children.
#include "frost/base/Geometry.h"
#include "frost/base/Object.h"
#include "frost/ui/UiTypes.h"

namespace frost::ui {

class LayoutParams : public Object {
public:
    ~LayoutParams() override = default;

protected:
    LayoutParams() = default;
};

// For vertical and horizontal layouts: where the child sits across the
// layout's direction, and the space kept around it (points).
class LinearLayoutParams : public LayoutParams {
public:
    // Gravity NONE, margins 0.
    static LinearLayoutParams* create();

    void setGravity(LinearGravity gravity) { gravity_ = gravity; }
    LinearGravity gravity() const { return gravity_; }
    void setMargin(const Margin& margin) { margin_ = margin; }
    const Margin& margin() const { return margin_; }

private:
    LinearLayoutParams() = default;
    LinearGravity gravity_ = LinearGravity::NONE;
    Margin margin_;
};

}  // namespace frost::ui
