/*
 * Offers static helpers that read the wall clock, look up tagged actions and children, and
 * renumber z-orders. Both depth functions take a snapshot of the children by z-order first and
 * then assign new values from it, so the changes they make do not disturb the walk.
 */
#include "engine/KWUtils.h"

#include <map>
#include <sys/time.h>

#include "engine/VisibleRect.h"
#include "frost/core/action/Action.h"

namespace nsKWEngine {

namespace {
// The first child met for each z-order, by z-order.
std::map<int, frost::Node*> childrenByDepth(frost::Node* node) {
    std::map<int, frost::Node*> byDepth;
    // emplace leaves an existing key alone, so a later child with the same z-order is left out of
    // the map.
    for (frost::Node* child : node->children()) byDepth.emplace(child->zOrder(), child);
    return byDepth;
}
}  // namespace

double KWUtils::getCurrentMilliSecond() {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    return double(now.tv_sec) * 1000.0 + double(now.tv_usec / 1000);
}

int KWUtils::getCurrentSecond() {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    return static_cast<int>(now.tv_sec);
}

frost::Action* KWUtils::getActionByTag(frost::Node* node, int tag) {
    return node ? node->actionWithTag(tag) : nullptr;
}

void KWUtils::stopActionByTag(frost::Node* node, int tag) {
    if (node) node->stopActionWithTag(tag);
}

frost::Rect KWUtils::getVisibleRect(const frost::Rect& d) {
    // d's size is added to the visible size and is not a replacement for it: a width of -20
    // narrows the result by 20.
    const frost::Rect visible = VisibleRect::getVisibleRect();
    return {visible.origin.x + d.origin.x, visible.origin.y + d.origin.y, visible.size.width + d.size.width,
            visible.size.height + d.size.height};
}

bool KWUtils::removeFromParentAndCleanup(frost::Node* node, int tag) {
    if (!node) return false;
    frost::Node* child = node->childByTag(tag);
    if (!child) return false;
    node->removeChild(child, true);
    return true;
}

frost::RefVector<frost::Node*> KWUtils::getChildren(frost::Node* node) {
    if (!node) return {};
    return node->children();
}

void KWUtils::sortDepth(frost::Node* node) {
    if (!node) return;
    const frost::RefVector<frost::Node*> keep = getChildren(node);  // setZOrder re-sorts the list
    int depth = 0;
    // The map walks in ascending key order, so z-orders 5, 10 and 20 become 0, 1 and 2.
    for (const auto& [z, child] : childrenByDepth(node)) child->setZOrder(depth++);
}

void KWUtils::topDepth(frost::Node* node) {
    if (!node || !node->parent()) return;
    frost::Node* parent = node->parent();
    const int z = node->zOrder();
    const int siblings = static_cast<int>(parent->childCount());
    // A node already at the top number or beyond it stays as it is.
    if (z + 1 >= siblings) return;
    const frost::RefVector<frost::Node*> keep = getChildren(parent);
    // With siblings at 0 to 3 and the node at 1, those at 2 and 3 move to 1 and 2, which frees 3
    // for the node.
    for (const auto& [depth, sibling] : childrenByDepth(parent))
        if (depth > z) sibling->setZOrder(depth - 1);
    node->setZOrder(siblings - 1);
}

}  // namespace nsKWEngine
