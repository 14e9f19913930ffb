/*
 * Creates autoreleased listeners and keeps the reference count of the node each one is tied to.
 */
#include "platform/AdListener.h"

#include "frost/core/Node.h"

AdListener* AdListener::create(AdType type) { return frost::autoreleased(new AdListener(type)); }

AdListener::~AdListener() {
    if (target) target->release();
}

void AdListener::setTarget(frost::Node* node) {
    if (node == target) return;
    // Retained before the old target is released, because that release could otherwise drop the
    // last reference to the new node.
    if (node) node->retain();
    if (target) target->release();
    target = node;
}
