#pragma once
// What the layer manager needs of a popup window (layer ids 9 to 19). The
// window frame every window derives from implements it next to BaseLayer.
//
// The container is the window's centred content node: the show and close
// effects scale and fade it, and the removal without effect is queued as an
// action on it. closeWithEffect decides how the window goes away: with the
// shrink-and-fade effect, or at the next action step without animation.
namespace frost {
class Node;
}

class IWindowLayer {
public:
    virtual ~IWindowLayer() = default;
    // The content node, or null when the window has none (yet).
    virtual frost::Node* getContainer() const = 0;
    virtual bool getCloseWithEffect() const = 0;
    virtual void setCloseWithEffect(bool closeWithEffect) = 0;
};
