/*
 * Derives the corners, edge middles and centre of the visible area. getVisibleRect() combines the
 * origin and size held by the scene runner, and each anchor takes one x and one y from that
 * rectangle.
 */
#include "engine/VisibleRect.h"

#include "frost/core/SceneRunner.h"

namespace nsKWEngine {

frost::Rect VisibleRect::getVisibleRect() {
    const frost::SceneRunner* runner = frost::SceneRunner::instance();
    // The origin belongs to the result, so the anchors move with it. Origin (0, 100) and size
    // (400, 600) put center() at (200, 400), not (200, 300).
    return {runner->visibleOrigin(), runner->visibleSize()};
}

frost::Vec2 VisibleRect::left() {
    const frost::Rect r = getVisibleRect();
    return {r.minX(), r.midY()};
}
frost::Vec2 VisibleRect::right() {
    const frost::Rect r = getVisibleRect();
    return {r.maxX(), r.midY()};
}
// The y axis points up: the top edge is maxY and the bottom edge minY.
frost::Vec2 VisibleRect::top() {
    const frost::Rect r = getVisibleRect();
    return {r.midX(), r.maxY()};
}
frost::Vec2 VisibleRect::bottom() {
    const frost::Rect r = getVisibleRect();
    return {r.midX(), r.minY()};
}
frost::Vec2 VisibleRect::center() {
    const frost::Rect r = getVisibleRect();
    return {r.midX(), r.midY()};
}
frost::Vec2 VisibleRect::leftTop() {
    const frost::Rect r = getVisibleRect();
    return {r.minX(), r.maxY()};
}
frost::Vec2 VisibleRect::rightTop() {
    const frost::Rect r = getVisibleRect();
    return {r.maxX(), r.maxY()};
}
frost::Vec2 VisibleRect::leftBottom() {
    const frost::Rect r = getVisibleRect();
    return {r.minX(), r.minY()};
}
frost::Vec2 VisibleRect::rightBottom() {
    const frost::Rect r = getVisibleRect();
    return {r.maxX(), r.minY()};
}

}  // namespace nsKWEngine
