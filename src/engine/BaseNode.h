#pragma once
// Base of the game's plain nodes (world objects and their parts).
//
// Subclasses are made by static create functions that construct the
// object, call node() and keep it only when that returns true. With auto
// update on, the node's updateNode(dt) runs every frame. Colour and opacity
// are passed down to the direct children, and a child added gets the
// node's own colour and opacity - the engine does not cascade them for
// plain nodes, so this is the one place they spread.
#include "frost/core/Node.h"

class BaseNode : public frost::Node {
public:
    static BaseNode* create();
    // Stops the auto update.
    ~BaseNode() override;

    // The creation hook; the base has nothing to set up.
    virtual bool node();
    // dt in seconds.
    virtual void updateNode(float /*dt*/) {}
    // Schedules (on) or unschedules (off) the per-frame update; setting the
    // current value again does nothing.
    virtual void setAutoUpdate(bool on);
    virtual bool getAutoUpdate() const { return autoUpdateOn; }

    void update(float dt) override;

    void setColor(const frost::Rgb8& color) override;
    void setOpacity(uint8_t opacity) override;
    void addChild(frost::Node* child) override;
    void addChild(frost::Node* child, int z) override;
    void addChild(frost::Node* child, int z, int tag) override;

protected:
    BaseNode() = default;

    bool autoUpdateOn = false;
};
