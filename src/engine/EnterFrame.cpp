/*
 * Keeps one static list of target and callback pairs, and one retained node that drives it. init()
 * places the node in the scene and schedules loop(), which hands each frame to runCallbacks().
 * push() and pop() touch only the list, so they also work before init() or while stopped.
 */
#include "engine/EnterFrame.h"

#include <algorithm>

#include "frost/base/Log.h"

namespace nsKWEngine {

namespace {
// Not reset by clear() or purge(), so a serial held by a running pass cannot match an entry pushed
// later.
uint64_t g_nextSerial = 1;
frost::Node::Selector loopSelector() { return static_cast<frost::Node::Selector>(&FrameNode::loop); }
}  // namespace

FrameNode* FrameNode::create() {
    auto* node = new FrameNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return frost::autoreleased(node);
}

void FrameNode::loop(float /*dt*/) { EnterFrame::runCallbacks(); }

std::vector<EnterFrame::Entry>& EnterFrame::entries() {
    static std::vector<Entry> list;
    return list;
}

FrameNode*& EnterFrame::frameNodeSlot() {
    static FrameNode* node = nullptr;  // retained while set
    return node;
}

FrameNode* EnterFrame::frameNode() { return frameNodeSlot(); }

void EnterFrame::init(frost::Node* parent, float fps) {
    frost::log("fps%f", static_cast<double>(fps));
    FrameNode*& node = frameNodeSlot();
    if (!node) {
        node = FrameNode::create();
        if (!node) return;
        // Keeps the node alive when its scene is destroyed; purge() gives this reference back.
        node->retain();
    }
    // After a scene change the old scene is gone and the node sits nowhere:
    // move it under the new parent so the callbacks keep running.
    if (parent && node->parent() != parent) {
        node->removeFromParent(true);
        parent->addChild(node);
    }
    start();
}

void EnterFrame::start() {
    if (FrameNode* node = frameNode()) node->schedule(loopSelector());
}

void EnterFrame::stop() {
    if (FrameNode* node = frameNode()) node->unschedule(loopSelector());
}

void EnterFrame::push(frost::Object* target, EnterFrameCallback callback) {
    if (!target || !callback) return;
    // Removing the old pair first keeps pairs unique. The new serial also means that an entry
    // re-pushed before its turn in a pass waits for the next frame.
    pop(target, callback);
    entries().push_back({target, callback, g_nextSerial++});
}

void EnterFrame::pop(frost::Object* target, EnterFrameCallback callback) {
    auto& list = entries();
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Entry& e) { return e.target == target && e.callback == callback; });
    if (it != list.end()) list.erase(it);
}

void EnterFrame::clear() { entries().clear(); }

size_t EnterFrame::size() { return entries().size(); }

bool EnterFrame::contains(frost::Object* target, EnterFrameCallback callback) {
    const auto& list = entries();
    return std::any_of(list.begin(), list.end(),
                       [&](const Entry& e) { return e.target == target && e.callback == callback; });
}

bool EnterFrame::isLive(uint64_t serial) {
    const auto& list = entries();
    return std::any_of(list.begin(), list.end(), [serial](const Entry& e) { return e.serial == serial; });
}

void EnterFrame::runCallbacks() {
    // A copy, because callbacks push and pop; each entry is checked against
    // the live list before its call.
    const std::vector<Entry> pass = entries();
    for (const Entry& entry : pass) {
        // If A pops B during the pass, B's serial is gone from the live list, so B's target,
        // perhaps already deleted, is not touched.
        if (!isLive(entry.serial)) continue;
        (entry.target->*entry.callback)();
    }
}

void EnterFrame::purge() {
    FrameNode*& node = frameNodeSlot();
    if (node) {
        node->unschedule(loopSelector());
        node->removeFromParent(true);
        node->release();
        // Emptying the slot lets a later init() create a new node instead of using the released
        // one.
        node = nullptr;
    }
    clear();
}

}  // namespace nsKWEngine
