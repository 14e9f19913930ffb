#pragma once
// A process-wide list of per-frame callbacks, run by a hidden FrameNode.
//
// Each entry is a target object and a member function without arguments,
// called on that target once per frame in list order. Targets are not
// retained: pop() an entry before its target goes away.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "frost/core/Node.h"

namespace nsKWEngine {

using EnterFrameCallback = void (frost::Object::*)();

// The node whose per-frame selector runs the EnterFrame list.
class FrameNode : public frost::Node {
public:
    static FrameNode* create();
    // Frame time in seconds (the callbacks take none).
    void loop(float dt);

protected:
    FrameNode() = default;
};

class EnterFrame {
public:
    // Logs "fps<fps>", puts the frame node under `parent` (creating it the
    // first time, moving it when the scene changed) and starts it.
    static void init(frost::Node* parent, float fps);
    static void start();
    static void stop();

    // Appends the entry; one already in the list moves to the end.
    static void push(frost::Object* target, EnterFrameCallback callback);
    template <typename T, typename Owner>
        requires std::is_base_of_v<frost::Object, Owner> && std::is_base_of_v<Owner, T>
    static void push(T* target, void (Owner::*callback)()) {
        push(static_cast<frost::Object*>(target), static_cast<EnterFrameCallback>(callback));
    }
    // Removes the entry, keeping the order of the others.
    static void pop(frost::Object* target, EnterFrameCallback callback);
    template <typename T, typename Owner>
        requires std::is_base_of_v<frost::Object, Owner> && std::is_base_of_v<Owner, T>
    static void pop(T* target, void (Owner::*callback)()) {
        pop(static_cast<frost::Object*>(target), static_cast<EnterFrameCallback>(callback));
    }
    static void clear();
    static size_t size();
    static bool contains(frost::Object* target, EnterFrameCallback callback);

    // Runs every entry once, in list order. An entry popped by an earlier
    // callback of the same frame is skipped; one pushed waits for the next.
    static void runCallbacks();

    static FrameNode* frameNode();
    // Stops, detaches and drops the frame node and empties the list
    // (shut-down and tests).
    static void purge();

private:
    struct Entry {
        frost::Object* target;
        EnterFrameCallback callback;
        uint64_t serial;  // tells a re-pushed entry from the one it replaced
    };
    static std::vector<Entry>& entries();
    static FrameNode*& frameNodeSlot();
    static bool isLive(uint64_t serial);
};

}  // namespace nsKWEngine
