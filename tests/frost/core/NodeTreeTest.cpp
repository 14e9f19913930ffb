// The node tree: child order, enter/exit order, removal while the engine walks
// a child list, cleanup and destruction.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "frost/core/EventListener.h"
#include "frost/core/Layer.h"
#include "frost/core/action/MoveTo.h"

using namespace frost;
using namespace frost::coretest;

namespace {

// Puts probes through adding, entering, leaving and destruction, and compares the shared journal
// they write with the expected order. Nodes are reference counted and start out held by the
// autorelease pool. A test that expects a destructor inside a removal therefore drains the pool
// first, leaving the tree as owner, while a test that uses a node after its removal retains it.
// Stepping frames drives updates, scheduled ticks and actions, which run while their node is in a
// running scene and not paused.
class NodeTree : public CoreTest {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Probe* probe(const std::string& name) { return Probe::create(name, journal); }
};

std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    // The cast is unchecked, so the parent's children must be probes.
    for (Node* child : parent->children()) names.push_back(static_cast<Probe*>(child)->name);
    return names;
}

}  // namespace

TEST_F(NodeTree, ChildOrderIsZThenArrival) {
    struct Step {
        std::string name;
        int z;
    };
    const std::vector<Step> steps = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2}, {"e", -1}, {"f", 0}};
    Node* parent = Node::create();
    for (const Step& step : steps) parent->addChild(probe(step.name), step.z);
    // Sorted by z, with ties in order of arrival: b and e at -1, then a, c and f at 0, then d at
    // 2.
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));

    // A z change sends the child to the end of its new equals.
    parent->children().at(2)->setZOrder(-1);  // "a"
    // The list looks the same, but "a" has moved from the head of the zeros to the tail of the -1
    // group. The positions used below refer to the list as the previous step left it.
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));
    parent->children().at(3)->setZOrder(2);   // "c"
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "a", "f", "d", "c"}));
    parent->children().at(4)->setZOrder(0);   // "d"
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "a", "f", "d", "c"}));
    parent->children().at(0)->setZOrder(0);   // "b"
    // "b" lands behind "d", which joined the zeros one step earlier, and ahead of "c" at 2.
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"e", "a", "f", "d", "b", "c"}));
}

TEST_F(NodeTree, TagsAndTheThreeAddForms) {
    Node* parent = Node::create();
    Node* kept = Node::create();
    kept->setTag(7);
    kept->setZOrder(3);
    // The short form keeps the z and tag set beforehand, while the long form below sets both.
    parent->addChild(kept);
    Node* tagged = Node::create();
    parent->addChild(tagged, -2, 7);
    EXPECT_EQ(kept->zOrder(), 3);
    EXPECT_EQ(kept->tag(), 7);
    EXPECT_EQ(parent->childByTag(7), tagged) << "first in child order, not first added";
    // Takes out a single match, the first in child order, so the other node with tag 7 is found
    // next.
    parent->removeChildWithTag(7);
    EXPECT_EQ(parent->childByTag(7), kept);
    EXPECT_EQ(parent->childByTag(99), nullptr);

    Node* other = Node::create();
    other->addChild(kept);  // already has a parent: refused
    EXPECT_EQ(kept->parent(), parent);
    EXPECT_EQ(other->childCount(), 0u);
}

TEST_F(NodeTree, EnterAndExitWalkTheTreeInChildOrder) {
    Scene* scene = Scene::create();
    Probe* layer = probe("layer");
    Probe* back = probe("back");
    Probe* front = probe("front");
    layer->addChild(front, 1);
    layer->addChild(back, -1);
    scene->addChild(layer);
    runner()->runFirstScene(scene);
    // The first scene enters during this frame, not inside runFirstScene.
    runner()->runFrame(FRAME);
    EXPECT_EQ(*journal, (Journal{"enter:layer", "enter:back", "enter:front"}));
    EXPECT_TRUE(back->isRunning());

    journal->clear();
    // Drops the pool's references. Otherwise the probes would outlive removeChild and the dtor
    // entries would be missing.
    drainPool();
    scene->removeChild(layer);
    // The whole subtree exits before anything is destroyed. The layer's entry precedes its
    // children's because a derived destructor runs before the base part lets go of the children.
    EXPECT_EQ(*journal, (Journal{"exit:layer", "exit:back", "exit:front", "dtor:layer", "dtor:back", "dtor:front"}));
}

TEST_F(NodeTree, ChildAddedToARunningParentEntersInsideAddChild) {
    Scene* scene = startScene();
    Probe* layer = probe("layer");
    layer->addChild(probe("inner"));
    bool enteredBeforeReturn = false;
    // Runs while addChild is still on the stack, since the scene is already running.
    layer->afterEnter = [&](Probe* self) { enteredBeforeReturn = self->isRunning(); };
    scene->addChild(layer);
    EXPECT_TRUE(enteredBeforeReturn);
    EXPECT_EQ(*journal, (Journal{"enter:layer", "enter:inner"}));

    // Added to a parent that is not running: it waits for the parent.
    Node* detached = Node::create();
    Probe* waiting = probe("waiting");
    // The parent is a plain node outside the scene, so no enter is passed on yet.
    detached->addChild(waiting);
    EXPECT_FALSE(waiting->isRunning());
    scene->addChild(detached);
    EXPECT_TRUE(waiting->isRunning());
}

TEST_F(NodeTree, EnterSurvivesSiblingsRemovedAndAddedByOverrides) {
    Scene* scene = Scene::create();
    Probe* first = probe("first");
    Probe* second = probe("second");
    Probe* third = probe("third");
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(third);
    // The first child's enter removes the second and adds a fourth.
    first->afterEnter = [&](Probe* self) {
        self->parent()->removeChild(second);
        // The parent already counts as running, so the fourth enters within this call, ahead of
        // the third. The walk steps over a copy made earlier and does not enter it a second time.
        self->parent()->addChild(probe("fourth"));
    };
    runner()->runFirstScene(scene);
    // With the pool's references gone, the walk's copy is what keeps the second alive after its
    // removal.
    drainPool();
    runner()->runFrame(FRAME);
    // The second never enters; the walk's copy holds it until the walk ends.
    EXPECT_EQ(*journal, (Journal{"enter:first", "enter:fourth", "enter:third", "dtor:second"}));
    EXPECT_EQ(scene->childCount(), 3u);
}

TEST_F(NodeTree, ExitSurvivesChildrenRemovedByOverrides) {
    Scene* scene = startScene();
    Probe* layer = probe("layer");
    Probe* a = probe("a");
    Probe* b = probe("b");
    layer->addChild(a);
    layer->addChild(b);
    scene->addChild(layer);
    // a removes itself and b while exiting.
    a->afterExit = [&](Probe* self) {
        // "b" exits through this removal. The walk still has it in its copy but must not make it
        // exit twice.
        layer->removeChild(b);
        self->removeFromParent();
    };
    journal->clear();
    drainPool();
    scene->removeChild(layer);
    // "a" and "b" have left the layer by now and go when the walk drops its copy, before the
    // scene's removal destroys the layer.
    EXPECT_EQ(*journal, (Journal{"exit:layer", "exit:a", "exit:b", "dtor:a", "dtor:b", "dtor:layer"}));
}

TEST_F(NodeTree, DestructorOfAChildMayRemoveFromItsOwnChildren) {
    Scene* scene = startScene();
    Probe* holder = probe("holder");
    Probe* kid = probe("kid");
    Probe* grandkid = probe("grandkid");
    holder->addChild(kid);
    holder->addChild(probe("other"));
    kid->addChild(grandkid);
    size_t childrenSeenByDestructor = 0;
    // The subclass destructor still sees its children and may remove some.
    holder->onDestroy = [&](Probe* self) {
        childrenSeenByDestructor = self->childCount();
        // Takes the kid's last reference, so the kid and its grandkid die while the holder's
        // destructor is still running.
        self->removeChild(kid);
    };
    scene->addChild(holder);
    journal->clear();
    drainPool();
    scene->removeChild(holder);
    EXPECT_EQ(childrenSeenByDestructor, 2u);
    // The other child was left in place, so it goes last, when the base part of the holder is
    // destroyed.
    EXPECT_EQ(journal->back(), "dtor:other");
    EXPECT_NE(std::find(journal->begin(), journal->end(), "dtor:grandkid"), journal->end());
}

TEST_F(NodeTree, CleanupStopsCallbacksButRemovalWithoutCleanupKeepsThem) {
    Scene* scene = startScene();
    Probe* kept = probe("kept");
    Probe* cleaned = probe("cleaned");
    scene->addChild(kept);
    scene->addChild(cleaned);
    // Half a second is 30 frames, so the 20 frames below leave the callback 10 short of firing.
    kept->schedule(tickSelector(), 0.5f);
    cleaned->schedule(tickSelector());
    cleaned->enableUpdate();
    frames(20);  // kept has 20 frames of its half second

    // Removal drops the tree's reference. Without these retains the checks below could be made on
    // destroyed nodes.
    kept->retain();
    cleaned->retain();
    scene->removeChild(kept, false);
    scene->removeChild(cleaned, true);
    EXPECT_FALSE(scheduler()->isScheduled(tickSelector(), cleaned));
    EXPECT_TRUE(scheduler()->isScheduled(tickSelector(), kept));
    // Without cleanup the callback stays registered and is paused by the exit.
    EXPECT_TRUE(scheduler()->isTargetPaused(kept));
    frames(100);  // paused: no time accumulates
    EXPECT_EQ(kept->ticks, 0);

    scene->addChild(kept);
    // Comes after the node is back in the scene, which now holds it.
    kept->release();
    // 20 + 9 = 29 frames, one short of the interval.
    frames(9);
    EXPECT_EQ(kept->ticks, 0);
    frames(1);
    EXPECT_EQ(kept->ticks, 1) << "resumes where it was: 20 + 10 frames make the half second";
    cleaned->release();
}

TEST_F(NodeTree, DestructionRemovesWhatIsLeftRegisteredForTheNode) {
    Scene* scene = startScene();
    Probe* node = probe("node");
    scene->addChild(node);
    node->enableUpdate();
    node->schedule(tickSelector(), 1);
    dispatcher()->addForNode(TouchListener::create(), node);
    dispatcher()->addForNode(KeyboardListener::create(), node);
    EXPECT_EQ(dispatcher()->listenerCount(), 2u);

    // Removed with cleanup: callbacks go, listeners stay (paused) until the
    // node is destroyed.
    node->retain();
    // The retain above keeps the node alive, which separates what removal clears from what
    // destruction clears.
    scene->removeChild(node);
    EXPECT_FALSE(scheduler()->isScheduled(tickSelector(), node));
    EXPECT_EQ(dispatcher()->listenerCount(), 2u);
    // Leaves the test's own reference as the last one, so release destroys the node at once.
    drainPool();
    node->release();
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(NodeTree, NodeRemovingItselfInItsOwnUpdateIsKeptAliveForTheCall) {
    Scene* scene = startScene();
    Probe* trail = probe("trail");
    scene->addChild(trail);
    trail->enableUpdate();
    bool runningAfterRemoval = true;
    trail->onUpdate = [&](Probe* self, float) {
        // Gives up the tree's reference in the middle of the call. The node must last until the
        // callback returns.
        self->removeFromParent();
        runningAfterRemoval = self->isRunning();  // still a valid object here
    };
    frames(1);
    EXPECT_FALSE(runningAfterRemoval);
    EXPECT_EQ(journal->back(), "dtor:trail");
    // Further frames check that the update pass copes with the target being gone.
    frames(2);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(NodeTree, PauseAndResumeOnlyTouchTheNodeItself) {
    Scene* scene = startScene();
    Probe* parent = probe("parent");
    Probe* child = probe("child");
    parent->addChild(child);
    scene->addChild(parent);
    parent->enableUpdate();
    child->enableUpdate();
    parent->pause();
    frames(3);
    EXPECT_EQ(parent->updates, 0);
    // The child's updates go on, so pausing does not pass down the tree.
    EXPECT_EQ(child->updates, 3);
    parent->resume();
    frames(1);
    EXPECT_EQ(parent->updates, 1);

    // Work registered on a node that is not running waits for it to enter.
    Probe* later = probe("later");
    later->retain();
    later->enableUpdate();
    later->schedule(tickSelector());
    frames(2);
    // Neither counter goes negative, so a zero sum shows that both the update and the tick waited.
    EXPECT_EQ(later->updates + later->ticks, 0);
    scene->addChild(later);
    later->release();
    frames(1);
    // Exactly one: the two frames spent waiting are not made up for after entering.
    EXPECT_EQ(later->updates, 1);
    EXPECT_EQ(later->ticks, 1);
}

TEST_F(NodeTree, ActionsWaitForEnteringAndFreezeWhileTheNodeIsPaused) {
    Scene* scene = startScene();
    Probe* flyer = probe("flyer");
    flyer->retain();
    // 60 units in one second is one unit per frame, so the positions below read as counts of
    // moving frames.
    flyer->runAction(MoveTo::create(1, {60, 0}))->setTag(2);
    frames(10);
    EXPECT_EQ(flyer->position(), Vec2::ZERO) << "not running yet";

    scene->addChild(flyer);
    flyer->release();
    frames(31);  // the first step counts no time: 30 frames of movement
    EXPECT_NEAR(flyer->position().x, 30, 1e-3f);
    flyer->pause();
    frames(20);
    // The 20 paused frames add nothing, and the move goes on from 30 after resume.
    EXPECT_NEAR(flyer->position().x, 30, 1e-3f);
    flyer->resume();
    frames(29);
    EXPECT_NEAR(flyer->position().x, 59, 1e-3f);
    // At 59 of 60 units the action is still running and can be found by its tag.
    EXPECT_NE(flyer->actionWithTag(2), nullptr);
    frames(1);
    EXPECT_NEAR(flyer->position().x, 60, 1e-3f);
    EXPECT_EQ(flyer->actionWithTag(2), nullptr) << "a finished action is no longer found";

    // Removal with cleanup stops what still runs.
    flyer->runAction(MoveTo::create(1, {0, 0}));
    EXPECT_EQ(flyer->runningActionCount(), 1u);
    // Keeps the node alive so its action count can be read after the removal.
    flyer->retain();
    scene->removeChild(flyer);
    EXPECT_EQ(flyer->runningActionCount(), 0u);
    flyer->release();
}
