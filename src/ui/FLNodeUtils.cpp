/*
 * Makes helper nodes, answers where a node is and whether a point hits it, and applies switches to
 * whole subtrees. Hit tests take one of two paths: a plain box from getBoundingBoxInWorld, or the
 * transformed corners from getPolygon fed to the crossing test in containsPoint. The recursive
 * operations share forSubtree and differ only in the step they pass. No state is kept between
 * calls.
 */
#include "ui/FLNodeUtils.h"

#include <algorithm>
#include <functional>

#include "frost/core/Scheduler.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/action/ActionManager.h"
#include "frost/render/ColorLayer.h"

namespace {

frost::Size winSize() { return frost::SceneRunner::instance()->winSize(); }

// Applies `step` to the node, then to its children depth first, walking a
// retained copy of each child list so a step may change the tree.
void forSubtree(frost::Node* node, const std::function<void(frost::Node*)>& step) {
    if (!node) return;
    step(node);
    // Copied after the step has run on the node, so children that the step adds here are visited
    // too. The copy holds references to the children only; the caller keeps the root node alive.
    const frost::RefVector<frost::Node*> children = node->children();
    for (frost::Node* child : children) forSubtree(child, step);
}

}  // namespace

frost::Node* FLNodeUtils::createZeroSizeNode() {
    frost::Node* node = frost::Node::create();
    node->setAnchor({0, 0});
    node->setPosition(0, 0);
    node->setContentSize(frost::Size::ZERO);
    return node;
}

frost::Node* FLNodeUtils::createWinSizeNode() {
    frost::Node* node = createZeroSizeNode();
    // The size is read once, at creation; the node does not follow a later change of the window
    // size.
    node->setContentSize(winSize());
    return node;
}

frost::ui::Widget* FLNodeUtils::createTouchLockNode() {
    frost::ui::Widget* lock = frost::ui::Widget::create();
    if (!lock) return nullptr;
    lock->setAnchor({0, 0});
    lock->setPosition(0, 0);
    lock->setContentSize(winSize());
    lock->setTouchEnabled(true);
    return lock;
}

frost::ui::Widget* FLNodeUtils::createTouchLockNode(const frost::Rgba8& color) {
    frost::ui::Widget* lock = createTouchLockNode();
    if (!lock) return nullptr;
    // If the colour layer cannot be made, the lock is still returned and blocks touches without
    // showing a colour.
    if (frost::ColorLayer* layer = frost::ColorLayer::create(color)) lock->addChild(layer);
    return lock;
}

bool FLNodeUtils::hasVisibleParents(frost::Node* node) {
    for (frost::Node* each = node; each; each = each->parent())
        if (!each->isVisible()) return false;
    return true;
}

frost::Rect FLNodeUtils::getBoundingBoxInWorld(frost::Node* node, float scaleX, float scaleY) {
    if (!node) return frost::Rect::ZERO;
    frost::Vec2 p = node->position();
    frost::Size s = node->contentSize();
    // Outside a running scene the position stays in the parent's coordinates. The parent's
    // transform moves the position but does not scale the size.
    if (node->isRunning() && node->parent()) p = node->parent()->toWorld(p);
    // Steps from the anchor to the lower-left corner and then to the centre, so scaling spreads
    // evenly. A 40 x 20 node at (100, 50) with a centre anchor goes to (80, 40) and back to (100,
    // 50); with both scales at 2 the box is (60, 30, 80, 40).
    p -= node->anchorInPoints();
    p += frost::Vec2(s.width / 2, s.height / 2);
    s = {s.width * scaleX, s.height * scaleY};
    return {p.x - s.width / 2, p.y - s.height / 2, s.width, s.height};
}

FLNodeUtils::Polygon FLNodeUtils::getPolygon(frost::Node* node) {
    if (!node || !node->parent()) return {};
    const frost::Size s = node->contentSize();
    const frost::AffineTransform toParent = node->localTransform();
    Polygon corners;
    // The corners go round the outline in order, since containsPoint joins neighbouring entries,
    // and the last to the first, as edges.
    for (frost::Vec2 corner : {frost::Vec2(0, 0), frost::Vec2(s.width, 0), frost::Vec2(s.width, s.height),
                               frost::Vec2(0, s.height)})
        corners.push_back(node->parent()->toWorld(toParent.transformPoint(corner)));
    return corners;
}

bool FLNodeUtils::containsPoint(const Polygon& polygon, const frost::Vec2& point) {
    bool inside = false;
    const size_t count = polygon.size();
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const frost::Vec2& a = polygon[i];
        const frost::Vec2& b = polygon[j];
        // One end must be strictly below the point and the other level with it or above. A vertex
        // at the point's height is therefore not counted twice, and horizontal edges are skipped,
        // so the division below never has a zero divisor.
        const bool crosses = (a.y < point.y && b.y >= point.y) || (b.y < point.y && a.y >= point.y);
        if (!crosses) continue;
        const float x = a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x);
        // Counts crossings to the left of the point. For the square (0, 0) to (10, 10) and point
        // (5, 5), the left edge crosses at x = 0 and toggles, the right edge at x = 10 does not,
        // so the result is inside.
        if (x < point.x) inside = !inside;
    }
    return inside;
}

// The test is one-way: if `other` wholly surrounds `polygon`, none of its vertices is inside and
// the result is false.
bool FLNodeUtils::containsPoint(const Polygon& polygon, const Polygon& other) {
    for (const frost::Vec2& vertex : other)
        if (containsPoint(polygon, vertex)) return true;
    return false;
}

bool FLNodeUtils::containsPoint(const Polygon& polygon, const frost::Rect& rect) {
    return containsPoint(polygon, Polygon{{rect.minX(), rect.minY()},
                                          {rect.maxX(), rect.minY()},
                                          {rect.maxX(), rect.maxY()},
                                          {rect.minX(), rect.maxY()}});
}

bool FLNodeUtils::isPointInside(frost::Node* node, const frost::Vec2& worldPoint, bool usePolygon) {
    if (!node) return false;
    // The polygon follows the node's rotation and scale but is empty without a parent, so nothing
    // hits then. The box below ignores both and works without a parent.
    if (usePolygon) return containsPoint(getPolygon(node), worldPoint);
    return getBoundingBoxInWorld(node, 1, 1).contains(worldPoint);
}

bool FLNodeUtils::isTouchInside(frost::Node* node, frost::Touch* touch, bool usePolygon) {
    // Touch locations are already in design (world) points.
    return touch && isPointInside(node, touch->location(), usePolygon);
}

void FLNodeUtils::recursivePause(frost::Node* node) {
    forSubtree(node, [](frost::Node* each) { each->pause(); });
}

void FLNodeUtils::recursiveResume(frost::Node* node) {
    // No record is kept of what was paused before, so this also resumes nodes that were paused
    // separately.
    forSubtree(node, [](frost::Node* each) { each->resume(); });
}

void FLNodeUtils::recursivePauseSchedulerAndActions(frost::Node* node) {
    frost::SceneRunner* runner = frost::SceneRunner::instance();
    forSubtree(node, [runner](frost::Node* each) {
        runner->scheduler()->pauseTarget(each);
        runner->actionManager()->pauseTarget(each);
    });
}

void FLNodeUtils::recursiveResumeSchedulerAndActions(frost::Node* node) {
    frost::SceneRunner* runner = frost::SceneRunner::instance();
    forSubtree(node, [runner](frost::Node* each) {
        runner->scheduler()->resumeTarget(each);
        runner->actionManager()->resumeTarget(each);
    });
}

void FLNodeUtils::recursiveCascadeOpacityEnabled(frost::Node* node, bool on) {
    forSubtree(node, [on](frost::Node* each) { each->setOpacityCascades(on); });
}

void FLNodeUtils::recursiveCascadeColorEnabled(frost::Node* node, bool on) {
    forSubtree(node, [on](frost::Node* each) { each->setColorCascades(on); });
}

frost::Size FLNodeUtils::getChildrenBoundingSize(frost::Node* node) {
    if (!node || node->children().empty()) return frost::Size::ZERO;
    // The first child's box replaces these start values. Boxes (0, 0, 10, 10) and (20, 5, 10, 10)
    // span 0 to 30 and 0 to 15, giving 30 x 15. Invisible children count as well.
    float minX = 2147483648.0f, minY = 2147483648.0f;
    float maxX = -2147483648.0f, maxY = -2147483648.0f;
    for (frost::Node* child : node->children()) {
        const frost::Rect box = getBoundingBoxInWorld(child, 1, 1);
        minX = std::min(minX, box.minX());
        minY = std::min(minY, box.minY());
        maxX = std::max(maxX, box.maxX());
        maxY = std::max(maxY, box.maxY());
    }
    return {maxX - minX, maxY - minY};
}

void FLNodeUtils::setButtonImage(frost::ui::Button* button, const std::string& normal, const std::string& selected,
                                 const std::string& disabled) {
    if (!button) return;
    button->setImages(normal, selected, disabled, frost::ui::ImageSource::FILE);
}
