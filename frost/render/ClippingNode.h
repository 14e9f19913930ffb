#pragma once
// Draws its children only where its stencil node draws (the stencil buffer).
//
// The stencil node is in the clipping node's own coordinates, is not one of
// its children and leaves no colour: every pixel it draws opens the clip.
// Clipping affects drawing only, not touches. Without a stencil the children
// are drawn unclipped. The stencil enters and exits with the clipping node,
// so its actions run. Clipping nodes nest (up to 8 deep).
#include "frost/core/Node.h"

namespace frost {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    // Retained; null removes the clip.
    void setStencil(Node* stencil);
    Node* stencil() const { return stencil_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentWorld, bool parentDirty) override;

protected:
    ClippingNode() = default;

private:
    Node* stencil_ = nullptr;  // retained
};

}  // namespace frost
