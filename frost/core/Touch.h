#pragma once
// One finger (or the mouse pointer) on the screen. Locations are design
// points, y up: the view's stretch is already undone.
#include "frost/base/Geometry.h"
#include "frost/base/Object.h"

namespace frost {

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

class Touch : public Object {
public:
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}

    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    // Distance moved since the previous report, in points.
    Vec2 delta() const { return location_ - previous_; }

    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace frost
