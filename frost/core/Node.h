#pragma once
// The scene-graph node: hierarchy, child order, enter/exit, transforms,
// colour and opacity, scheduling, actions and drawing.
//
// Ownership: create() returns an autoreleased node; a parent retains its
// children. Child order is local z-order ascending, and for equal z the order
// of arrival (a child whose z changes goes to the end of its new equals).
// Coordinates are points in the parent's space, y up; angles are degrees,
// positive clockwise.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "frost/base/Color.h"
#include "frost/base/Geometry.h"
#include "frost/base/Object.h"
#include "frost/base/RefVector.h"
#include "frost/core/Protocols.h"

namespace frost {

class Action;
class ProgramState;   // render room; derives from Object
class ShaderProgram;  // render room
class Renderer;

class Node : public Object, public ColorProtocol {
public:
    static constexpr int NO_TAG = -1;
    // Custom selector: a member function of any Object taking the frame time
    // (seconds), obtained with static_cast from the derived class's member.
    using Selector = void (Object::*)(float);

    static Node* create();
    virtual bool init();
    ~Node() override;

    // ---- hierarchy ----
    // All three forms end in addChild(child, z, tag); the one-argument form
    // keeps the child's own z-order and tag. A child added to a running node
    // enters at once, inside the call.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    // Exits the child (when running), cleans up its subtree when asked, then
    // releases it. Not a child: nothing happens.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildWithTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    // First child in child order with that tag, or null.
    Node* childByTag(int tag) const;
    const RefVector<Node*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    // Re-sorts the parent's child list: the node moves to the end of its new
    // equals.
    void setZOrder(int z);
    int zOrder() const { return zOrder_; }

    // ---- lifecycle ----
    // Overrides call the base first. Enter marks the node running, resumes its
    // callbacks, actions and listeners, then enters the children in child
    // order; exit pauses them, marks the node not running and exits the
    // children. Both walk a retained copy of the child list.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops every action and removes every scheduled callback of this node and
    // its subtree. Listeners stay registered until destruction.
    virtual void cleanup();

    // ---- transforms ----
    // Position of the anchor point in the parent's space (points).
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& position() const { return position_; }
    // Normalised anchor (0..1 of the content size); scale and rotation pivot on it.
    virtual void setAnchor(const Vec2& anchor);
    const Vec2& anchor() const { return anchor_; }
    Vec2 anchorInPoints() const;
    // Untransformed size in points.
    virtual void setContentSize(const Size& size);
    const Size& contentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (also when the two differ).
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, positive clockwise.
    virtual void setRotation(float degrees);
    float rotation() const { return rotation_; }
    // Degrees.
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }
    // Scenes and layers are placed by their lower-left corner whatever their
    // anchor (the anchor still is the pivot of scale and rotation).
    void setIgnoreAnchorForPosition(bool ignore);
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    // Invisible nodes and their subtrees are not drawn; updates, actions and
    // listeners go on.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // Node to parent.
    AffineTransform localTransform() const;
    // Node to world (the scene, i.e. design points).
    AffineTransform worldTransform() const;
    Vec2 toWorld(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;
    // Axis-aligned box of (0, 0, width, height) in the parent's space.
    Rect boundsInParent() const;

    // ---- colour and opacity ----
    void setColor(const Rgb8& color) override;
    const Rgb8& color() const override { return color_; }
    void setOpacity(uint8_t opacity) override;
    uint8_t opacity() const override { return opacity_; }
    Rgb8 displayedColor() const override { return displayedColor_; }
    uint8_t displayedOpacity() const override { return displayedOpacity_; }
    // Off by default for plain nodes. Turning either on updates the displayed
    // values of the subtree at once.
    void setColorCascades(bool cascades) override;
    void setOpacityCascades(bool cascades) override;
    bool colorCascades() const override { return colorCascades_; }
    bool opacityCascades() const override { return opacityCascades_; }

    // ---- GL program state (opaque here; the render room defines it) ----
    // Retained. Templates so the conversion to Object happens where
    // ProgramState is a complete type.
    template <typename State = ProgramState>
    void setProgramState(State* state) { setProgramStateObject(state); }
    void setProgramState(std::nullptr_t) { setProgramStateObject(nullptr); }
    template <typename State = ProgramState>
    State* programState() const { return static_cast<State*>(programState_); }
    Object* programStateObject() const { return programState_; }
    // The program the node draws with (its program state's), or null when it
    // has no state. A sprite's default is the standard
    // position-texture-colour program.
    ShaderProgram* program() const;
    // Gives the node the program's shared state (its default uniforms),
    // undoing a custom state; null drops the node's state altogether. Both
    // are defined by the render room, which owns programs, so callers link
    // frost_render.
    void setProgram(ShaderProgram* program);

    // ---- scheduling ----
    // Per-frame update(dt) at priority 0; twice has no further effect. On a
    // node that is not running it waits, paused, until the node enters.
    void enableUpdate();
    // Safe inside update(); the node is not called again.
    void disableUpdate();
    // Frame time in seconds.
    virtual void update(float dt);
    // Custom selector, forever, no delay; interval in seconds (0 = every frame).
    void schedule(Selector selector, float interval = 0);
    void unschedule(Selector selector);
    // Pauses (resumes) this node's callbacks, actions and listeners only,
    // not its children's.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // ---- actions ----
    // Retains the action and starts it at once; its first step comes in the
    // next action pass. Returns the action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    // The oldest running action with that tag.
    void stopActionWithTag(int tag);
    void stopAllActions();
    Action* actionWithTag(int tag) const;
    size_t runningActionCount() const;

    // ---- drawing ----
    // Draws children with z < 0, then this node, then children with z >= 0;
    // an invisible node skips its whole subtree. The renderer may be null.
    virtual void visit(Renderer* renderer, const AffineTransform& parentWorld, bool parentDirty);
    // Draws this node alone with its node-to-world transform; accepts null.
    virtual void draw(Renderer* renderer, const AffineTransform& world);
    // Calls fn for every node of the subtree in drawing order (back to
    // front), including invisible ones. Input dispatch walks it in reverse
    // for front-most-first order; widgets with internal children override it.
    virtual void forEachInDrawOrder(const std::function<void(Node*)>& fn);

protected:
    Node();
    // Recomputes this node's displayed colour (opacity) from the parent's
    // displayed value and passes it on to the children when cascading.
    virtual void updateDisplayedColor(const Rgb8& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    // Called whenever a transform property changed.
    void markTransformDirty() {
        transformDirty_ = true;
        worldDirty_ = true;
    }
    void sortChildren();
    // Children kept outside the child list (a widget's own pictures and
    // labels): this node becomes their parent for transforms and displayed
    // colour and opacity, but children() and childByTag() do not list them;
    // the owner retains, enters, exits, cleans up and visits them itself.
    void linkInternalChild(Node* child);
    void unlinkInternalChild(Node* child);
    // Recomputes a linked child's displayed colour and opacity from this node.
    void refreshInternalChild(Node* child);

private:
    void insertChild(Node* child, int z);
    // Moves a child whose z changed to the end of its new equals.
    void reorderChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void setProgramStateObject(Object* state);
    Rgb8 parentDisplayedColor() const;
    uint8_t parentDisplayedOpacity() const;

    Node* parent_ = nullptr;
    RefVector<Node*> children_;
    int tag_ = NO_TAG;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;  // order of arrival among siblings, for stable child order

    bool running_ = false;
    bool paused_ = false;
    bool visible_ = true;
    bool ignoreAnchor_ = false;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    mutable AffineTransform localTransform_;
    mutable bool transformDirty_ = true;
    // The node-to-world transform of the last visit and the parent's it was
    // made from: reused while neither this node nor the parent moved.
    AffineTransform world_;
    AffineTransform worldParent_;
    bool worldDirty_ = true;

    Rgb8 color_ = Rgb8::WHITE;
    Rgb8 displayedColor_ = Rgb8::WHITE;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool colorCascades_ = false;
    bool opacityCascades_ = false;

    Object* programState_ = nullptr;
};

}  // namespace frost
