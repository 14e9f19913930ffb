#pragma once
// General node operations: empty, full-window and touch-blocking nodes,
// visibility up the parent chain, boxes and polygons in world coordinates
// (design points), point-in-polygon tests, and recursive pause, resume and
// cascade switches.
#include <string>
#include <vector>

#include "frost/base/Color.h"
#include "frost/core/Node.h"
#include "frost/core/Touch.h"
#include "frost/ui/Button.h"
#include "frost/ui/Widget.h"

class FLNodeUtils {
public:
    using Polygon = std::vector<frost::Vec2>;

    // Anchor (0, 0), position (0, 0), size zero.
    static frost::Node* createZeroSizeNode();
    // The same with the window size.
    static frost::Node* createWinSizeNode();
    // A window-sized widget that takes every touch, so nothing beneath it
    // gets one; the second form also shows a colour layer.
    static frost::ui::Widget* createTouchLockNode();
    static frost::ui::Widget* createTouchLockNode(const frost::Rgba8& color);

    // The node and every ancestor are visible; true for null.
    static bool hasVisibleParents(frost::Node* node);
    // The node's content box centred where the node's centre is in the world,
    // sized by the node's size times scaleX and scaleY (the node's own scale
    // and rotation are not applied).
    static frost::Rect getBoundingBoxInWorld(frost::Node* node, float scaleX = 1, float scaleY = 1);
    // The four corners of the content rectangle in world coordinates, with
    // rotation, scale and skew; empty for a node without a parent.
    static Polygon getPolygon(frost::Node* node);
    // Even-odd rule: a point on a left edge is outside, on a right edge inside.
    static bool containsPoint(const Polygon& polygon, const frost::Vec2& point);
    // Any vertex of `other` inside `polygon`.
    static bool containsPoint(const Polygon& polygon, const Polygon& other);
    static bool containsPoint(const Polygon& polygon, const frost::Rect& rect);
    static bool isPointInside(frost::Node* node, const frost::Vec2& worldPoint, bool usePolygon);
    static bool isTouchInside(frost::Node* node, frost::Touch* touch, bool usePolygon);

    // The node, then its children depth first.
    static void recursivePause(frost::Node* node);
    static void recursiveResume(frost::Node* node);
    static void recursivePauseSchedulerAndActions(frost::Node* node);
    static void recursiveResumeSchedulerAndActions(frost::Node* node);
    static void recursiveCascadeOpacityEnabled(frost::Node* node, bool on);
    static void recursiveCascadeColorEnabled(frost::Node* node, bool on);

    // Size of the union of the children's world boxes; zero without children.
    static frost::Size getChildrenBoundingSize(frost::Node* node);
    // Image files; nothing for a null button.
    static void setButtonImage(frost::ui::Button* button, const std::string& normal, const std::string& selected,
                               const std::string& disabled);
};
