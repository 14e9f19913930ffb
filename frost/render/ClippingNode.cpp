/*
 * Draws the stencil node first and the node's own content second, between the renderer's clip
 * calls. The stencil is not a child, so this class retains it and forwards enter, exit, cleanup
 * and visit itself.
 */
#include "frost/render/ClippingNode.h"

#include "frost/render/GlRenderer.h"

namespace frost {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->setStencil(stencil);
    return autoreleased(node);
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // Retained before the old one is released, in case only the old stencil kept the new one
    // alive.
    if (stencil) stencil->retain();
    Node* old = stencil_;
    stencil_ = stencil;
    if (old) {
        if (isRunning()) old->onExit();
        old->release();
    }
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    // The reverse of onEnter: the stencil leaves before its owner.
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentWorld, bool parentDirty) {
    if (!isVisible()) return;
    GlRenderer* gl = GlRenderer::from(renderer);
    if (!gl || !stencil_) {
        Node::visit(renderer, parentWorld, parentDirty);
        return;
    }
    // The stencil is placed like a child, so it gets this node's world transform, while
    // Node::visit below takes the parent's.
    const AffineTransform world = parentWorld * localTransform();
    // Keeps the stencil alive should setStencil replace it during the visit.
    RetainGuard<Node> keep(stencil_);
    gl->beginClip();
    stencil_->visit(renderer, world, true);
    gl->beginClippedContent();
    Node::visit(renderer, parentWorld, parentDirty);
    gl->endClip();
}

}  // namespace frost
