/*
 * Anchor, position and visibility are written even at their defaults, replacing the node's own
 * values.
 */
#include "ui/FLUIInfo.h"

void FLUIInfo::apply(frost::Node* node) const {
    if (!node) return;
    if (tag != -1) node->setTag(tag);
    if (zOrder != 0) node->setZOrder(zOrder);
    node->setAnchor(anchor);
    node->setPosition(position);
    node->setVisible(visible);
}
