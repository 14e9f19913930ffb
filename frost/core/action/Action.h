#pragma once
// Base of everything Node::runAction accepts.
//
// Life of an action: start(target) when it is handed to a node (start values
// are read then), then one step(dt) per action pass until isDone(), then
// stop(). The action manager owns that cycle; composite actions (sequences,
// parallels, repeats) run the same cycle on their children.
#include "frost/base/Object.h"

namespace frost {

class Node;

class Action : public Object {
public:
    static constexpr int NO_TAG = -1;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // The node the action runs on, between start() and stop(); null otherwise.
    Node* getTarget() const { return target_; }

    // Overrides call the base first.
    virtual void start(Node* target);
    // One action pass; dt in seconds.
    virtual void step(float dt) = 0;
    // Progress from 0 to 1. Does nothing here.
    virtual void update(float t);
    // Overrides call the base last. Safe to call on a stopped action.
    virtual void stop();
    virtual bool isDone() const = 0;

    // The target is being destroyed: drop the pointer without touching the
    // node, so a later stop() cannot reach it. Composites forward it to their
    // children.
    virtual void forgetTarget();

protected:
    Action() = default;

    // Changes at every start() and stop(). A composite reads it before calling
    // into a child and compares afterwards: a child's callback may stop the
    // composite (or even start it again), and then the composite must not go
    // on with stale state.
    unsigned runToken() const { return runToken_; }

    Node* target_ = nullptr;  // not retained: the node owns its actions, not the reverse

private:
    int tag_ = NO_TAG;
    unsigned runToken_ = 0;
};

}  // namespace frost
