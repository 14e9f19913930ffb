/*
 * Checks how KWEventDispatcher delivers events, and then the three singleton dispatchers, the
 * event names and the event payloads. Recorder objects register as listeners and append a line per
 * call to a shared journal, so one comparison covers who was called, for which event and in what
 * order. A hook in the recorder lets a test change the registrations in the middle of a delivery.
 * Ownership of events and listener entries is checked by comparing the count of live objects
 * before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/KWEventDispatcher.h"

using namespace nsKWEngine;

namespace {

using Journal = std::vector<std::string>;

// A listener object that writes "<name>.<handler>:<event>" lines.
class Recorder : public KWObject {
public:
    Recorder(std::string name, Journal* journal) : name(std::move(name)), journal(journal) {}
    // The line is written before the hook runs, so the call is recorded whatever the hook does to
    // the dispatcher.
    void first(KWEvent* event) {
        journal->push_back(name + ".first:" + event->name);
        if (onFirst) onFirst(event);
    }
    void second(KWEvent* event) { journal->push_back(name + ".second:" + event->name); }

    std::string name;
    // Not owned; the journal has to outlive each recorder that writes to it.
    Journal* journal;
    std::function<void(KWEvent*)> onFirst;
};

// A handler declared in a base class, registered through a derived object.
class DerivedRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { dispatcher = std::make_unique<KWEventDispatcher>(); }
    // Members are destroyed in reverse order, so a and b go before a dispatcher that may still
    // list them. Nothing may be dispatched during teardown.
    std::unique_ptr<KWEventDispatcher> dispatcher;
    Journal journal;
    Recorder a{"a", &journal};
    Recorder b{"b", &journal};
};

}  // namespace

TEST_F(EventTest, DeliversToTheListenersOfTheNameInRegistrationOrder) {
    dispatcher->addEventListener("onGameStart", &b, &Recorder::first);
    dispatcher->addEventListener("onGameOver", &a, &Recorder::first);
    dispatcher->addEventListener("onGameStart", &a, &Recorder::second);
    // The same target with a different handler is a separate registration, so a is called twice,
    // and its onGameOver entry stays silent.
    dispatcher->addEventListener("onGameStart", &a, &Recorder::first);
    dispatcher->dispatch("onGameStart");
    EXPECT_EQ(journal, (Journal{"b.first:onGameStart", "a.second:onGameStart", "a.first:onGameStart"}));
}

// A registration is identified by name, target and handler together; only a match in all three is
// dropped.
TEST_F(EventTest, ASecondIdenticalRegistrationIsIgnored) {
    dispatcher->addEventListener("onPause", &a, &Recorder::first);
    dispatcher->addEventListener("onPause", &a, &Recorder::first);
    dispatcher->addEventListener("onPause", &b, &Recorder::first);  // another target: kept
    dispatcher->dispatch("onPause");
    EXPECT_EQ(journal, (Journal{"a.first:onPause", "b.first:onPause"}));
}

TEST_F(EventTest, TheEventCarriesItsDataAndDispatcherAndIsDestroyedAfterwards) {
    int value = 41;
    KWEventDispatcher* seenDispatcher = nullptr;
    void* seenData = nullptr;
    a.onFirst = [&](KWEvent* event) {
        seenDispatcher = event->getDispatcher();
        seenData = event->getData();
    };
    dispatcher->addEventListener("onGamePickUpItem", &a, &Recorder::first);
    // Taken after registering, because the listener entry is itself a live object and would
    // otherwise upset the count.
    const long before = frost::Object::liveObjects();
    auto* event = new KWEvent("onGamePickUpItem", &value);
    EXPECT_EQ(event->dispatcher, nullptr);
    // The dispatcher takes over the event and destroys it after delivery, so it must come from new
    // and must not be touched afterwards.
    dispatcher->dispatchEvent(event);
    EXPECT_EQ(seenDispatcher, dispatcher.get());
    EXPECT_EQ(seenData, &value);
    EXPECT_EQ(frost::Object::liveObjects(), before);  // the event is gone

    // An event without listeners must be destroyed as well, or each unheard event would leak. The
    // null event below has only to be accepted.
    dispatcher->dispatchEvent(new KWEvent("nobodyListens"));
    EXPECT_EQ(frost::Object::liveObjects(), before);
    dispatcher->dispatchEvent(nullptr);
}

// A delivery works on the listeners present when it began, so b is still called after its removal.
// A target therefore has to stay alive until the running delivery ends, not just until it is
// removed.
TEST_F(EventTest, AListenerRemovedDuringDeliveryIsStillCalledByThatDelivery) {
    // a removes itself and b; both were in the delivery's list.
    a.onFirst = [&](KWEvent*) {
        dispatcher->removeEventListener("onGameFlyEnd", &a);
        dispatcher->removeEventListener("onGameFlyEnd", &b);
    };
    dispatcher->addEventListener("onGameFlyEnd", &a, &Recorder::first);
    dispatcher->addEventListener("onGameFlyEnd", &b, &Recorder::first);
    dispatcher->dispatch("onGameFlyEnd");
    EXPECT_EQ(journal, (Journal{"a.first:onGameFlyEnd", "b.first:onGameFlyEnd"}));
    journal.clear();
    dispatcher->dispatch("onGameFlyEnd");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(dispatcher->hasEventListener("onGameFlyEnd"));
}

TEST_F(EventTest, RemovingEveryListenerOfTheNameDuringDeliveryIsSafe) {
    a.onFirst = [&](KWEvent*) { dispatcher->removeEventListener("onGamePlayerDie"); };
    dispatcher->addEventListener("onGamePlayerDie", &a, &Recorder::first);
    dispatcher->addEventListener("onGamePlayerDie", &b, &Recorder::second);
    const long before = frost::Object::liveObjects();
    dispatcher->dispatch("onGamePlayerDie");
    EXPECT_EQ(journal, (Journal{"a.first:onGamePlayerDie", "b.second:onGamePlayerDie"}));
    // The entries had to survive until b was called, although the name was already removed. After
    // the delivery both are gone, while the recorders themselves live on.
    EXPECT_EQ(frost::Object::liveObjects(), before - 2);  // both listener objects released afterwards
}

// The hook runs on both dispatches and registers b each time. The second attempt is ignored as a
// duplicate, so b appears once in the second journal.
TEST_F(EventTest, AListenerAddedDuringDeliveryWaitsForTheNextEvent) {
    a.onFirst = [&](KWEvent*) { dispatcher->addEventListener("onGameReady", &b, &Recorder::first); };
    dispatcher->addEventListener("onGameReady", &a, &Recorder::first);
    dispatcher->dispatch("onGameReady");
    EXPECT_EQ(journal, (Journal{"a.first:onGameReady"}));
    journal.clear();
    dispatcher->dispatch("onGameReady");
    EXPECT_EQ(journal, (Journal{"a.first:onGameReady", "b.first:onGameReady"}));
}

TEST_F(EventTest, RemovalByNameByTargetAndByBoth) {
    dispatcher->addEventListener("onPause", &a, &Recorder::first);
    dispatcher->addEventListener("onPause", &b, &Recorder::first);
    dispatcher->addEventListener("onResume", &a, &Recorder::first);
    dispatcher->addEventListener("onResume", &b, &Recorder::first);

    dispatcher->removeEventListener(&a);  // every name of a, b untouched
    dispatcher->dispatch("onPause");
    dispatcher->dispatch("onResume");
    EXPECT_EQ(journal, (Journal{"b.first:onPause", "b.first:onResume"}));

    dispatcher->removeEventListener("onPause", &b);
    EXPECT_FALSE(dispatcher->hasEventListener("onPause"));
    EXPECT_TRUE(dispatcher->hasEventListener("onResume"));

    dispatcher->removeEventListener("onResume");
    EXPECT_FALSE(dispatcher->hasEventListener("onResume"));
    // A name whose listeners were all removed can be used again like a new one.
    dispatcher->addEventListener("onResume", &a, &Recorder::second);
    EXPECT_TRUE(dispatcher->hasEventListener("onResume"));

    dispatcher->removeEventListener("neverUsed");  // nothing to remove
    // Only a is registered for this name now, so removing b must leave the name in place.
    dispatcher->removeEventListener("onResume", &b);
    EXPECT_TRUE(dispatcher->hasEventListener("onResume"));
}

TEST_F(EventTest, HandlersOfABaseClassRegisterThroughTheDerivedObject) {
    DerivedRecorder derived("d", &journal);
    // The handler is a member of Recorder while the object is a DerivedRecorder, so registration
    // has to accept a target type that differs from the handler's class.
    dispatcher->addEventListener("onGameStart", &derived, &Recorder::second);
    dispatcher->dispatch("onGameStart");
    EXPECT_EQ(journal, (Journal{"d.second:onGameStart"}));
}

TEST_F(EventTest, DestroyingTheDispatcherReleasesItsListeners) {
    const long before = frost::Object::liveObjects();
    dispatcher->addEventListener("x", &a, &Recorder::first);
    dispatcher->addEventListener("y", &b, &Recorder::first);
    EXPECT_EQ(frost::Object::liveObjects(), before + 2);
    dispatcher.reset();
    // The count before included the dispatcher but not the two entries. With all three gone it
    // ends one lower; the targets a and b are not released.
    EXPECT_EQ(frost::Object::liveObjects(), before - 1);  // the listeners and the dispatcher itself
}

TEST(EventDispatchers, ThreeSingletonsThatForgetThemselvesWhenDeleted) {
    AppEventDispatcher* app = AppEventDispatcher::getInstance();
    UserEventDispatcher* user = UserEventDispatcher::getInstance();
    GameEventDispatcher* game = GameEventDispatcher::getInstance();
    // The classes differ, so the addresses are compared as void pointers to show that each
    // dispatcher has its own instance.
    EXPECT_NE(static_cast<void*>(app), static_cast<void*>(user));
    EXPECT_NE(static_cast<void*>(user), static_cast<void*>(game));
    EXPECT_EQ(AppEventDispatcher::getInstance(), app);

    Journal journal;
    Recorder r("r", &journal);
    app->addEventListener(nsEvent::onPause, &r, &Recorder::first);
    const long before = frost::Object::liveObjects();
    // Deletes the objects directly rather than through destroyInstance, so the destructor itself
    // has to clear the singleton pointer for hasInstance to turn false.
    delete app;  // shut-down order: App, User, Game
    delete user;
    delete game;
    EXPECT_EQ(frost::Object::liveObjects(), before - 4);  // three dispatchers and one listener
    EXPECT_FALSE(AppEventDispatcher::hasInstance());
    // getInstance creates a fresh dispatcher here, which must not know the old listener. It is
    // destroyed again so that no instance is left for later tests.
    EXPECT_FALSE(AppEventDispatcher::getInstance()->hasEventListener(nsEvent::onPause));
    AppEventDispatcher::destroyInstance();
}

TEST(EventDispatchers, GameHelpersDispatchOnTheGameDispatcher) {
    Journal journal;
    Recorder r("r", &journal);
    std::vector<int> speeds;
    r.onFirst = [&](KWEvent* event) {
        // The payload is read inside the handler, while the event is still being delivered. Each
        // call carries one int, so -1 and 2 arrive as separate entries.
        if (event->name == nsEvent::onGameChangePlayerSpeed) speeds.push_back(event->getByteArray()->readInt());
    };
    GameEventDispatcher* game = GameEventDispatcher::getInstance();
    game->addEventListener(nsEvent::onGameChangePlayerSpeed, &r, &Recorder::first);
    game->addEventListener(nsEvent::onGameFlyEnd, &r, &Recorder::first);
    GameEventDispatcher::callEventGameChangePlayerSpeed(-1);
    GameEventDispatcher::callEventGameChangePlayerSpeed(2);
    EXPECT_EQ(speeds, (std::vector<int>{-1, 2}));
    GameEventDispatcher::callFuncDispatchEvent(nsEvent::onGameFlyEnd, nullptr);
    EXPECT_EQ(journal.back(), "r.first:onGameFlyEnd");
    // Asking for the user dispatcher creates it if needed, which is why it is destroyed below
    // along with the game one.
    EXPECT_TRUE(UserEventDispatcher::getInstance()->hasEventListener(nsEvent::onGameFlyEnd) == false);
    GameEventDispatcher::destroyInstance();
    UserEventDispatcher::destroyInstance();
}

TEST(EventNames, TheCatalogueIsUniqueAndSpelledAsUsed) {
    std::set<std::string> names;
    for (const char* name : nsEvent::ALL) {
        // insert reports false for a name already in the set, so a duplicate is named in the
        // failure message.
        EXPECT_TRUE(names.insert(name).second) << name;
        const std::string text = name;
        // Two names begin with "op" instead of "on". The test holds them to that spelling, so
        // changing it in the catalogue fails here.
        const bool op = text == "opGameInQuestUpdate" || text == "opGameInQuestComplete";
        EXPECT_EQ(text.substr(0, 2), op ? "op" : "on") << text;
    }
    // Adding or removing a name in the catalogue means changing this number too.
    EXPECT_EQ(names.size(), 35u);
    EXPECT_STREQ(nsEvent::onGameEventSpawnEffect, "onGameEventSpawnEffect");
    EXPECT_STREQ(nsEvent::onTransTileVisible, "onTransTileVisible");
}

TEST(KWEventPayloads, FlagsTravelInThePointerValue) {
    // The flag is packed into the data pointer itself, so there is no memory behind it and such an
    // event must be read with getFlag, not getByteArray.
    KWEvent event("onGamePlayerDie", KWEvent::flagData(1));
    EXPECT_EQ(event.getFlag(), 1);
    KWByteArray payload;
    payload.writeBoolean(false);
    payload.writeBoolean(true);
    // The event refers to the caller's array, and the flags come out in the order they were
    // written. Both events here live on the stack, which works only because they are never given
    // to a dispatcher that would destroy them.
    KWEvent fly("onGameFlyStart", &payload);
    EXPECT_FALSE(fly.getByteArray()->readBoolean());
    EXPECT_TRUE(fly.getByteArray()->readBoolean());
}
