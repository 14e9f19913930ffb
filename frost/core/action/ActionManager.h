#pragma once
// Runs every action of every node: the action pass comes first in each
// scheduler pass.
//
// Rules the game relies on:
//   - addAction retains the action and starts it at once, but never steps it:
//     its first step comes in the next pass (one added during a pass waits
//     for the following pass). On a paused target it waits until resumed.
//   - In a pass each running action of an unpaused target gets step(dt), in
//     the order the actions were added; one that is then done gets stop() and
//     is removed and released.
//   - A step may stop other actions, stop its own action, remove its target
//     with cleanup or destroy the target's parent: the current target and
//     action are kept alive across the step, an action removed during the pass
//     is not stepped again, and no action is ever stopped twice.
//   - Pausing keeps actions where they are; resuming continues from there.
//
// Targets are not retained (a node's actions die with it: the node removes
// them when it is cleaned up or destroyed).
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "frost/base/Object.h"

namespace frost {

class Action;
class Node;

class ActionManager : public Object {
public:
    ActionManager() = default;
    // Releases what is left without stopping it (the targets may be gone).
    ~ActionManager() override;

    // `paused`: the target is not running or is paused. When the target
    // already has actions, it stays paused if it was.
    void addAction(Action* action, Node* target, bool paused);
    // stop() once, then removed and released. Unknown actions are ignored.
    void removeAction(Action* action);
    // The first (oldest) running action of the target with that tag.
    void removeActionByTag(int tag, Node* target);
    // Inside the target's destructor (reference count 0) this forgets the
    // actions instead, as forgetTarget does.
    void removeAllActionsFromTarget(Node* target);
    // For a target in its destructor: its actions are released without
    // stop(), which could reach the half-destroyed node, and they forget it.
    void forgetTarget(Node* target);
    // Stops and removes every action (used to reset the engine between tests).
    void removeAllActions();

    // The first running action of the target with that tag, or null; a
    // finished action is no longer found.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    size_t numberOfRunningActions() const;

    // A target without actions is not remembered: the node passes its own
    // state to addAction.
    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(const Object* target) const;

    // One action pass; dt in seconds.
    void update(float dt);

private:
    struct TargetState;
    struct Entry {
        Action* action;  // retained until released
        Node* target;
        TargetState* state;  // the target's, valid while the entry is not removed
        bool removed;
        bool released;
    };
    struct TargetState {
        size_t liveActions = 0;
        bool paused = false;
        // Indices into entries_ of the target's actions, in order of
        // addition; may still name removed entries until the next erase.
        std::vector<size_t> entries;
    };

    const Object* keyOf(const Node* target) const;
    // Marks the entry removed and drops it from its target's count; false
    // when it already was.
    bool markRemoved(size_t index);
    void stopAndRemove(size_t index);
    // Releases the actions of removed entries and, once removed entries make
    // up half of the list, erases them; nothing while a pass or a removal is
    // under way (indices must stay valid for it).
    void compact();
    void eraseRemoved();
    long findLive(const Action* action) const;
    // The target's entry indices (a copy: the walk may add or remove some).
    std::vector<size_t> entriesOf(const Node* target) const;

    std::vector<Entry> entries_;  // in order of addition
    std::unordered_map<const Action*, size_t> live_;  // running action -> its entry
    std::unordered_map<const Object*, TargetState> targets_;
    std::vector<size_t> toRelease_;  // removed entries whose action is still held
    size_t removedEntries_ = 0;      // removed entries still in entries_
    size_t liveActions_ = 0;
    int busy_ = 0;  // > 0 while entries are being walked
    bool inPass_ = false;
};

}  // namespace frost
