// Input dispatch: front-most-first order over the running scene, swallowing
// and claiming, fixed priorities, keys, custom events, listeners tied to their
// nodes, and changes made by callbacks during a dispatch.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "frost/core/EventListener.h"

using namespace frost;
using namespace frost::coretest;

namespace {

// Fixture with a running scene for each test. Callbacks append to log, so a test compares one list
// to check both who was called and in what order.
class Dispatch : public CoreTest {
protected:
    void SetUp() override {
        // The base class purges the scene runner, so this has to come before the new scene is
        // started.
        CoreTest::SetUp();
        scene = startScene();
    }

    // Creates a named child. The name has to be stored before listen() is called for the node, as
    // the listener takes its name from there.
    Node* node(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        names[n] = name;
        parent->addChild(n, z);
        return n;
    }

    // A touch listener that records every callback as "<name>.<phase>" and
    // claims (and swallows) when asked.
    TouchListener* recorder(const std::string& name, bool claims, bool swallows) {
        TouchListener* listener = TouchListener::create();
        listener->setSwallows(swallows);
        // The name and the claim are captured by value because the listener outlives this call.
        // The returned value decides whether the later phases of the touch come to this listener.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ".began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ".cancelled"); };
        return listener;
    }
    // Looks the name up with operator[], so a node missing from names would log under an empty
    // name. Tests that listen on the scene itself therefore name it first.
    TouchListener* listen(Node* n, bool claims = false, bool swallows = false) {
        TouchListener* listener = recorder(names[n], claims, swallows);
        dispatcher()->addForNode(listener, n);
        return listener;
    }
    // One whole touch. A listener that claims it logs three entries, one that is asked but does
    // not claim logs only began.
    void tap(Vec2 point = {10, 10}, int id = 0) {
        dispatcher()->dispatchTouch(TouchPhase::BEGAN, id, point);
        dispatcher()->dispatchTouch(TouchPhase::MOVED, id, point + Vec2(1, 1));
        dispatcher()->dispatchTouch(TouchPhase::ENDED, id, point + Vec2(1, 1));
    }

    Scene* scene = nullptr;
    // Keyed by plain pointers, which do not keep the nodes alive.
    std::map<Node*, std::string> names;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Dispatch, SceneGraphOrderIsFrontMostFirstBetweenFixedPriorities) {
    names[scene] = "scene";
    Node* back = node(scene, "back", -1);
    Node* backChild = node(back, "backChild");
    Node* a = node(scene, "a");
    Node* aNeg = node(a, "aNeg", -2);
    Node* aPos = node(a, "aPos", 1);
    Node* b = node(scene, "b");
    Node* bNeg = node(b, "bNeg", -1);
    // Registered in an order unrelated to the tree.
    for (Node* n : std::vector<Node*>{aNeg, scene, b, back, aPos, backChild, a, bNeg}) listen(n);
    dispatcher()->addWithPriority(recorder("fixed+3", false, false), 3);
    dispatcher()->addWithPriority(recorder("fixed-1", false, false), -1);
    dispatcher()->addWithPriority(recorder("fixed+1", false, false), 1);
    dispatcher()->addWithPriority(recorder("fixed-5", false, false), -5);

    // Negative priorities go first in rising order, then the tree, then the positive ones. In the
    // tree, b precedes a because it was added later at the same z. A child with negative z comes
    // after its parent and the others before it, giving aPos, a, aNeg. The whole back branch has z
    // -1, so it follows even the scene.
    dispatcher()->dispatchTouch(TouchPhase::BEGAN, 0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-5.began", "fixed-1.began", "b.began", "bNeg.began",
                                             "aPos.began", "a.began", "aNeg.began", "scene.began",
                                             "backChild.began", "back.began", "fixed+1.began",
                                             "fixed+3.began"}));
    // Nobody claimed: the rest of the touch goes nowhere.
    log.clear();
    dispatcher()->dispatchTouch(TouchPhase::ENDED, 0, {1, 1});
    EXPECT_TRUE(log.empty());
}

// The dispatcher leaves visibility to the listeners (a window checks it in
// its own began handler): a hidden node's listener is still asked first.
TEST_F(Dispatch, VisibilityIsNotChecked) {
    names[scene] = "scene";
    Node* window = node(scene, "window", 5);
    Node* hidden = node(window, "hidden");
    listen(scene);
    listen(hidden, true, true);
    // Only the parent is hidden; the listener sits on its child. It claims and swallows, so the
    // scene's listener hears nothing.
    window->setVisible(false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"hidden.began", "hidden.moved", "hidden.ended"}));
}

TEST_F(Dispatch, SwallowingAndClaiming) {
    Node* window = node(scene, "window", 5);
    Node* container = node(window, "container");
    Node* button = node(container, "button");
    Node* hud = node(scene, "hud", -3);
    listen(window, true, true);   // the window's swallow-all
    listen(hud, true, true);      // under the window: never reached
    TouchListener* buttonListener = listen(button, true, true);

    tap();
    // The button is in front of its ancestors and swallows the touch, so the window is not even
    // asked.
    EXPECT_EQ(log, (std::vector<std::string>{"button.began", "button.moved", "button.ended"}));

    // The button turns the touch down: the window gets it.
    log.clear();
    // Returning false means no claim, and then the swallow flag, still set on this listener, has
    // no effect: the began passes on to the window.
    buttonListener->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("button.began");
        return false;
    };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"button.began", "window.began", "window.moved", "window.ended"}));
}

TEST_F(Dispatch, AClaimWithoutSwallowingLetsTheBeganGoOn) {
    Node* list = node(scene, "list");
    Node* item = node(list, "item");
    // The item claims but lets the began pass, so the list claims the same touch as well. Moved
    // and ended then go to both, in the order in which they claimed. The list swallows, so the
    // node behind is never asked.
    listen(item, true, false);
    listen(list, true, true);
    Node* behind = node(scene, "behind", -1);
    listen(behind, true, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"item.began", "list.began", "item.moved", "list.moved", "item.ended",
                                             "list.ended"}));
}

TEST_F(Dispatch, EachTouchIdIsClaimedOnItsOwn) {
    Node* left = node(scene, "left");
    TouchListener* listener = listen(left, true, true);
    std::vector<int> ids;
    // Only the ended callback is replaced; the recorder's began still claims each touch.
    listener->onTouchEnded = [&ids](Touch* touch, Event*) { ids.push_back(touch->id()); };
    dispatcher()->dispatchTouch(TouchPhase::BEGAN, 1, {0, 0});
    dispatcher()->dispatchTouch(TouchPhase::BEGAN, 2, {5, 5});
    dispatcher()->dispatchTouch(TouchPhase::ENDED, 2, {6, 6});
    dispatcher()->dispatchTouch(TouchPhase::ENDED, 1, {1, 1});
    // The first ENDED closed touch 1, so there is no claimer left to tell.
    dispatcher()->dispatchTouch(TouchPhase::ENDED, 1, {1, 1});  // already over: nothing
    EXPECT_EQ(ids, (std::vector<int>{2, 1}));
}

TEST_F(Dispatch, TouchKnowsWhereItStartedAndWhereItWasBefore) {
    Node* pad = node(scene, "pad");
    TouchListener* listener = listen(pad, true, true);
    Vec2 start, previous, location;
    // The points are copied out during the callback, while the touch is being delivered.
    listener->onTouchEnded = [&](Touch* touch, Event*) {
        start = touch->startLocation();
        previous = touch->previousLocation();
        location = touch->location();
    };
    dispatcher()->dispatchTouch(TouchPhase::BEGAN, 0, {10, 20});
    dispatcher()->dispatchTouch(TouchPhase::MOVED, 0, {30, 40});
    dispatcher()->dispatchTouch(TouchPhase::ENDED, 0, {35, 45});
    // The start stays at the BEGAN point through the later phases, while the previous location is
    // the one from the phase just before, here the MOVED.
    EXPECT_EQ(start, Vec2(10, 20));
    EXPECT_EQ(previous, Vec2(30, 40));
    EXPECT_EQ(location, Vec2(35, 45));
}

TEST_F(Dispatch, AWindowOpenedByAButtonIsFirstForTheNextTouch) {
    Node* layer = node(scene, "layer");
    Node* button = node(layer, "button");
    TouchListener* buttonListener = listen(button, true, true);
    // The window and its listener are made while the first tap is still being delivered. With z 10
    // it stands before the layer, so from the second tap on it swallows the touches meant for the
    // button.
    buttonListener->onTouchEnded = [this](Touch*, Event*) {
        log.push_back("button.ended");
        Node* window = node(scene, "window", 10);
        listen(window, true, true);
    };
    tap();
    log.clear();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"window.began", "window.moved", "window.ended"}));

    // The order also follows z changes.
    log.clear();
    // The button's own z does not change. It moves ahead of the window because its parent layer,
    // now at 20, passes the window's 10.
    layer->setZOrder(20);
    tap();
    EXPECT_EQ(log.front(), "button.began");
}

TEST_F(Dispatch, RemovedDuringADispatchIsNotCalledAddedWaitsForTheNextEvent) {
    Node* front = node(scene, "front", 2);
    Node* middle = node(scene, "middle", 1);
    Node* back = node(scene, "back", 0);
    TouchListener* frontListener = listen(front);
    TouchListener* middleListener = listen(middle);
    listen(back);
    // Runs in the middle of the dispatch: it removes the listener next in line and adds one that
    // belongs in front of all others. Neither the removed nor the new one may be called for this
    // event.
    frontListener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("front.began");
        dispatcher()->removeListener(middleListener);
        Node* newcomer = node(scene, "newcomer", 3);
        listen(newcomer);
        return false;
    };
    dispatcher()->dispatchTouch(TouchPhase::BEGAN, 0, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"front.began", "back.began"}));
    // Closes touch 0, so that the same id can begin again below.
    dispatcher()->dispatchTouch(TouchPhase::CANCELLED, 0, {0, 0});

    // During the follow-up of a claimed touch, too.
    log.clear();
    frontListener->onTouchBegan = [](Touch*, Event*) { return true; };
    // Claims without swallowing, and front does not swallow either, so both hold the touch when
    // the MOVED arrives.
    TouchListener* backClaim = listen(node(scene, "back2", -1), true, false);
    frontListener->onTouchMoved = [&](Touch*, Event*) {
        log.push_back("front.moved");
        dispatcher()->removeListener(backClaim);
    };
    dispatcher()->dispatchTouch(TouchPhase::BEGAN, 0, {0, 0});
    // Drops the began entries, leaving only the follow-up phases to compare.
    log.clear();
    dispatcher()->dispatchTouch(TouchPhase::MOVED, 0, {1, 1});
    dispatcher()->dispatchTouch(TouchPhase::ENDED, 0, {1, 1});
    // The listener on back2 had claimed the touch but was removed by the first handler, so it gets
    // neither the moved nor the ended.
    EXPECT_EQ(log, (std::vector<std::string>{"front.moved", "front.ended"}));
}

TEST_F(Dispatch, ListenersLiveAndDieWithTheirNodes) {
    Node* owner = node(scene, "owner");
    listen(owner, true, true);
    // This reference keeps the node alive while it is outside the scene, so it can be added back
    // below.
    owner->retain();

    scene->removeChild(owner, true);  // exit (and cleanup): quiet, still registered
    tap();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);

    scene->addChild(owner);  // enters again: heard again
    tap();
    // Three entries are one full tap: began, moved and ended.
    EXPECT_EQ(log.size(), 3u);

    log.clear();
    // Pausing the node silences its listener although the node stays in the scene.
    owner->pause();
    tap();
    EXPECT_TRUE(log.empty());
    owner->resume();
    tap();
    EXPECT_EQ(log.size(), 3u);

    // A claimer destroyed while its touch is down gets nothing more.
    log.clear();
    dispatcher()->dispatchTouch(TouchPhase::BEGAN, 0, {0, 0});
    scene->removeChild(owner);
    // Draining drops what the pool still holds, so the release below is the last one and destroys
    // the node in the middle of its touch.
    drainPool();
    owner->release();
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    dispatcher()->dispatchTouch(TouchPhase::ENDED, 0, {0, 0});
    // Only the began from before the removal is there: the ENDED finds no claimer and must not
    // reach the destroyed node.
    EXPECT_EQ(log, (std::vector<std::string>{"owner.began"}));
}

TEST_F(Dispatch, AHandlerMayDestroyItsOwnNodesParent) {
    Node* window = node(scene, "window");
    Node* closeButton = node(window, "close");
    window->retain();
    // Clears the pool's references. Without this the window would outlive its removal below, and
    // the test would not show a destruction inside a handler.
    drainPool();
    window->release();  // only the scene holds the window now
    TouchListener* listener = listen(closeButton, true, true);
    bool stillValid = false;
    listener->onTouchEnded = [&](Touch*, Event*) {
        Node* self = listener->node();
        self->parent()->removeFromParent();  // destroys the window
        // The window is gone and its hold on the button with it. The count of 1 is the reference
        // kept for the length of the call. This is checked inside the handler because the button
        // may not be touched once it returns.
        stillValid = self->parent() == nullptr && self->referenceCount() == 1;
    };
    tap();
    EXPECT_TRUE(stillValid) << "the node is held until its handler returns";
    EXPECT_EQ(scene->childCount(), 0u);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(Dispatch, EveryKeyboardListenerGetsEveryKeyFrontMostFirst) {
    Node* back = node(scene, "back", -1);
    Node* front = node(scene, "front", 1);
    std::vector<std::string> keys;
    // Key callbacks return nothing, so a listener cannot claim or swallow a key, and each one in
    // line hears it.
    auto keyboard = [&](const std::string& name) {
        KeyboardListener* listener = KeyboardListener::create();
        listener->onKeyPressed = [&keys, name](KeyCode key, Event*) {
            keys.push_back(name + ".down" + std::to_string(static_cast<int>(key)));
        };
        listener->onKeyReleased = [&keys, name](KeyCode key, Event*) {
            keys.push_back(name + ".up" + std::to_string(static_cast<int>(key)));
        };
        return listener;
    };
    dispatcher()->addForNode(keyboard("scene"), scene);
    dispatcher()->addForNode(keyboard("back"), back);
    dispatcher()->addForNode(keyboard("front"), front);
    // Has no onKeyPressed, so the press must pass over the unset callback. The expected list
    // therefore has fixed.up but no fixed.down.
    KeyboardListener* releaseOnly = KeyboardListener::create();
    releaseOnly->onKeyReleased = [&keys](KeyCode, Event*) { keys.push_back("fixed.up"); };
    dispatcher()->addWithPriority(releaseOnly, 1);
    // Touch listeners do not hear keys.
    listen(front, true, true);

    dispatcher()->dispatchKey(KeyCode::BACK, true);
    dispatcher()->dispatchKey(KeyCode::BACK, false);
    // The key's number is part of the text, so this also requires KeyCode::BACK to be 6. The fixed
    // priority 1 comes after the nodes of the scene.
    EXPECT_EQ(keys, (std::vector<std::string>{"front.down6", "scene.down6", "back.down6", "front.up6", "scene.up6",
                                              "back.up6", "fixed.up"}));
    EXPECT_EQ(static_cast<int>(KeyCode::BACKSPACE), 7);
}

TEST_F(Dispatch, CustomEventsReachTheirNameOnly) {
    std::vector<std::string> heard;
    void* seen = nullptr;
    dispatcher()->addWithPriority(CustomEventListener::create(EVENT_GRAPHICS_RESTORED,
                                                              [&](CustomEvent* event) {
                                                                  heard.push_back(event->eventName());
                                                                  seen = event->userData();
                                                              }),
                                  -1);
    Node* owner = node(scene, "owner");
    // Tied to a node of the running scene, while the listener above has a fixed priority: events
    // are matched by name for both kinds.
    dispatcher()->addForNode(CustomEventListener::create("other", [&](CustomEvent*) { heard.push_back("other"); }),
                             owner);
    int payload = 0;
    // The pointer is handed on unchanged, so the listener sees the address of payload itself.
    dispatcher()->dispatchCustom(EVENT_GRAPHICS_RESTORED, &payload);
    dispatcher()->dispatchCustom("other");
    // An event without a listener is simply dropped and adds nothing to heard.
    dispatcher()->dispatchCustom("nobody");
    EXPECT_EQ(heard, (std::vector<std::string>{EVENT_GRAPHICS_RESTORED, "other"}));
    EXPECT_EQ(seen, &payload);
}

TEST_F(Dispatch, NodesOutsideTheRunningSceneAreNotAsked) {
    Node* loose = Node::create();
    names[loose] = "loose";
    listen(loose, true, true);
    // Called by hand because the node has no parent to pass it on. It shows that running alone is
    // not enough: the order is taken from the running scene's tree.
    loose->onEnter();  // running, but not part of the scene
    tap();
    EXPECT_TRUE(log.empty());
    // Balances the onEnter above, so the node is not left running when the pool lets go of it.
    loose->onExit();
}
