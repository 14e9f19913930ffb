#pragma once
// Small static helpers for nodes, actions, time and the visible screen area.
#include <vector>

#include "frost/base/Geometry.h"
#include "frost/base/RefVector.h"
#include "frost/core/Node.h"

namespace frost {
class Action;
}

namespace nsKWEngine {

class KWUtils {
public:
    // Wall clock: milliseconds since the epoch (seconds x 1000 + whole
    // milliseconds), and whole seconds.
    static double getCurrentMilliSecond();
    static int getCurrentSecond();

    static frost::Vec2 sizeToPoint(const frost::Size& size) { return {size.width, size.height}; }
    static frost::Size pointToSize(const frost::Vec2& point) { return {point.x, point.y}; }

    // The node's first running action with that tag, or null (also for a null node).
    static frost::Action* getActionByTag(frost::Node* node, int tag);
    static bool isActionByTag(frost::Node* node, int tag) { return getActionByTag(node, tag) != nullptr; }
    static void stopActionByTag(frost::Node* node, int tag);

    // The visible rectangle of the screen with `d`'s origin and size added;
    // pass a zero rectangle for the visible area itself.
    static frost::Rect getVisibleRect(const frost::Rect& d = frost::Rect::ZERO);

    // Removes the child with that tag, with clean-up; false when there is none.
    static bool removeFromParentAndCleanup(frost::Node* node, int tag);
    // A retained copy of the child list, safe to walk while children are
    // removed (the copy keeps them alive until it goes away).
    static frost::RefVector<frost::Node*> getChildren(frost::Node* node);

    // The child with that tag as a T (no type check), or null.
    template <typename T>
    static T* getChildByTag(frost::Node* node, int tag) {
        return node ? static_cast<T*>(node->childByTag(tag)) : nullptr;
    }
    // Every direct child with that tag, in child order.
    template <typename T>
    static std::vector<T*> getChildrenByTag(frost::Node* node, int tag) {
        std::vector<T*> found;
        if (!node) return found;
        for (frost::Node* child : node->children())
            if (child->tag() == tag) found.push_back(static_cast<T*>(child));
        return found;
    }

    // Renumbers the children's z-orders 0, 1, 2, ... in the order of their
    // current z-orders. Among children sharing a z-order only the first in
    // child order is renumbered; the others keep theirs.
    static void sortDepth(frost::Node* node);
    // Brings the node above its siblings, assuming they are numbered 0..n-1
    // (as sortDepth leaves them): the siblings above it move down by one and
    // it takes n - 1.
    static void topDepth(frost::Node* node);
};

}  // namespace nsKWEngine
