#pragma once
// The visible part of the design space and its anchor points, in design
// points. Every accessor re-reads the view, so a changed window is followed.
#include "frost/base/Geometry.h"

namespace nsKWEngine {

class VisibleRect {
public:
    static frost::Rect getVisibleRect();
    static frost::Vec2 left();
    static frost::Vec2 right();
    static frost::Vec2 top();
    static frost::Vec2 bottom();
    static frost::Vec2 center();
    static frost::Vec2 leftTop();
    static frost::Vec2 rightTop();
    static frost::Vec2 leftBottom();
    static frost::Vec2 rightBottom();
};

}  // namespace nsKWEngine
