// The scheduler on the fixed 1/60 s clock: timing of intervals and delays,
// pausing, changes during a pass, the order of one pass and the hand-over
// queue fed from other threads.
#include <gtest/gtest.h>

#include <thread>

#include "CoreFixture.h"
#include "frost/core/action/Call.h"

using namespace frost;
using namespace frost::coretest;

namespace {

// A plain (non-node) target, as the resource loader is.
class Counter : public Object {
public:
    // Notes the pass number and dt before calling the hook, so a hook sees counts that include the
    // current call. The pass pointer has to be set before the first tick.
    void tick(float dt) {
        ++calls;
        callPasses.push_back(*pass);
        times.push_back(dt);
        if (onTick) onTick(this);
    }
    const int* pass = nullptr;
    int calls = 0;
    std::vector<int> callPasses;
    std::vector<float> times;
    std::function<void(Counter*)> onTick;
};

// The cast drops Counter from the type, so this selector may only be scheduled on a target that
// really is a Counter.
Node::Selector counterTick() { return static_cast<Node::Selector>(&Counter::tick); }

class SchedulerTiming : public ::testing::Test {
protected:
    // The number goes up before the update, so a callback in the first pass records 1, not 0.
    void passes(int count) {
        for (int i = 0; i < count; ++i) {
            ++pass;
            scheduler.update(FRAME);
        }
    }
    // The vector takes its own reference and the creation reference is then released, which leaves
    // the vector as the only holder. The autorelease pool plays no part, so the pointer stays
    // valid for the whole test.
    Counter* counter() {
        auto* c = new Counter();
        c->pass = &pass;
        owned.push(c);
        c->release();
        return c;
    }
    Scheduler scheduler;
    int pass = 0;
    // Declared after the scheduler and therefore destroyed before it, so the counters go away
    // while the scheduler they are registered with still exists.
    RefVector<Counter*> owned;
};

class SchedulerPass : public CoreTest {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

}  // namespace

TEST_F(SchedulerTiming, IntervalsDelaysAndRepeatsOnTheFixedClock) {
    struct Case {
        const char* what;
        float interval;
        float delay;
        unsigned repeat;
        std::vector<int> expectedPasses;  // within the first 130 passes, first five at most
        float firstDt;
    };
    // Expected passes are seconds times 60: 0.5 s gives every 30th pass, and a delay of 1 s puts
    // the first call at 60 and the next at 90. A repeat of 2 means three calls. For 0.02 s, one
    // frame (0.0167) is too short and two (0.0333) are enough; the excess is not carried over, or
    // pass 3 would also have a call.
    const Case cases[] = {
        {"every frame", 0, 0, Scheduler::REPEAT_FOREVER, {1, 2, 3, 4, 5}, FRAME},
        {"half a second", 0.5f, 0, Scheduler::REPEAT_FOREVER, {30, 60, 90, 120}, 0.5f},
        {"one frame interval", FRAME, 0, Scheduler::REPEAT_FOREVER, {1, 2, 3, 4, 5}, FRAME},
        {"delay then every frame", 0, 0.25f, Scheduler::REPEAT_FOREVER, {15, 16, 17, 18, 19}, 0.25f},
        {"delay then interval", 0.5f, 1, Scheduler::REPEAT_FOREVER, {60, 90, 120}, 1.0f},
        {"two repeats", 0.1f, 0, 2, {6, 12, 18}, 0.1f},
        {"interval not a frame multiple", 0.02f, 0, Scheduler::REPEAT_FOREVER, {2, 4, 6, 8, 10}, 2 * FRAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Counter* target = counter();
        scheduler.schedule(counterTick(), target, c.interval, c.repeat, c.delay, false);
        // All cases share one scheduler and one running pass number, so call passes are made
        // relative to where this case began.
        const int start = pass;
        // Long enough for the call at pass 120, too short for one at 150.
        passes(130);
        std::vector<int> relative;
        for (int p : target->callPasses) relative.push_back(p - start);
        if (relative.size() > 5) relative.resize(5);
        EXPECT_EQ(relative, c.expectedPasses);
        ASSERT_FALSE(target->times.empty());
        EXPECT_NEAR(target->times.front(), c.firstDt, 1e-5f);
        // The counter stays alive in the fixture, so without this it would go on being called
        // during the following cases.
        scheduler.unschedule(counterTick(), target);
    }
}

TEST_F(SchedulerTiming, PausedTargetsAccumulateNoTime) {
    Counter* target = counter();
    scheduler.schedule(counterTick(), target, 0.5f, Scheduler::REPEAT_FOREVER, 0, false);
    // 20 passes are a third of a second, still short of the interval. The 100 paused passes would
    // take it well beyond if they counted.
    passes(20);
    scheduler.pauseTarget(target);
    EXPECT_TRUE(scheduler.isTargetPaused(target));
    passes(100);
    EXPECT_EQ(target->calls, 0);
    scheduler.resumeTarget(target);
    // 20 + 9 = 29 passes, one short of half a second; the next one makes 30. The dt of 0.5 checked
    // below confirms that no paused time slipped in.
    passes(9);
    EXPECT_EQ(target->calls, 0);
    passes(1);
    ASSERT_EQ(target->calls, 1);
    EXPECT_NEAR(target->times[0], 0.5f, 1e-5f);

    // Scheduled paused: waits for resumeTarget.
    Counter* waiting = counter();
    scheduler.schedule(counterTick(), waiting, 0, Scheduler::REPEAT_FOREVER, 0, true);
    passes(5);
    EXPECT_EQ(waiting->calls, 0);
    scheduler.resumeTarget(waiting);
    passes(1);
    EXPECT_EQ(waiting->calls, 1);
}

TEST_F(SchedulerTiming, SchedulingAgainOnlyChangesTheInterval) {
    Counter* target = counter();
    scheduler.schedule(counterTick(), target, 1, Scheduler::REPEAT_FOREVER, 0, false);
    passes(30);
    scheduler.schedule(counterTick(), target, 0.75f, Scheduler::REPEAT_FOREVER, 0, false);
    // The first 30 passes left 0.5 s on the clock and 0.75 s is 45 passes, so 30 + 14 = 44 is one
    // short. Starting afresh would have needed 45 more passes.
    passes(14);
    EXPECT_EQ(target->calls, 0);
    passes(1);
    EXPECT_EQ(target->calls, 1) << "the time already accumulated counts towards the new interval";
}

TEST_F(SchedulerTiming, KeyedCallbacksRunUntilUnscheduledByKey) {
    Counter* owner = counter();
    std::vector<int> calls;
    scheduler.schedule([&](float) { calls.push_back(pass); }, owner, 10, false, "AUTO_LOAD_SCHEDULER");
    EXPECT_TRUE(scheduler.isScheduled("AUTO_LOAD_SCHEDULER", owner));
    passes(1200);
    // 10 s at 60 passes a second is 600 passes.
    EXPECT_EQ(calls, (std::vector<int>{600, 1200}));
    scheduler.unschedule("AUTO_LOAD_SCHEDULER", owner);
    scheduler.unschedule("AUTO_LOAD_SCHEDULER", owner);  // absent: nothing
    // Another full interval, so an entry that had survived would have made a third call.
    passes(600);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SchedulerTiming, ChangesDuringAPassApplyAtOnceAndNeverTouchRemovedEntries) {
    Counter* a = counter();
    Counter* b = counter();
    Counter* c = counter();
    Counter* late = counter();
    // a unschedules b (later in this pass) and itself, and schedules `late`.
    a->onTick = [&](Counter* self) {
        scheduler.unschedule(counterTick(), b);
        scheduler.unschedule(counterTick(), self);
        scheduler.schedule(counterTick(), late, 0, Scheduler::REPEAT_FOREVER, 0, false);
    };
    // Entries are called in the order they were scheduled, so a runs before b and can still take
    // away b's turn.
    for (Counter* target : {a, b, c}) scheduler.schedule(counterTick(), target, 0, Scheduler::REPEAT_FOREVER, 0, false);
    passes(1);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 0) << "removed earlier in the pass";
    EXPECT_EQ(c->calls, 1);
    EXPECT_EQ(late->calls, 0) << "scheduled during the pass: first considered in the next one";
    passes(1);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(c->calls, 2);
    EXPECT_EQ(late->calls, 1);

    // A callback that pauses a later target in the same pass.
    c->onTick = [&](Counter*) { scheduler.pauseTarget(late); };
    // The entry for `late` was added after c's, so c runs first and the pause arrives before the
    // turn of `late`, which stays at one call.
    passes(1);
    EXPECT_EQ(late->calls, 1);
}

TEST_F(SchedulerPass, ATargetDestroyedDuringThePassIsNotCalled) {
    Probe* victim = Probe::create("victim", journal);
    victim->retain();
    // Leaves the test's own reference as the only one, so the release inside the callback really
    // destroys the victim.
    drainPool();
    Probe* killer = Probe::create("killer", journal);
    killer->retain();
    // Scheduled first, so the killer is called while both of the victim's entries are still ahead
    // in the pass. The nodes are in no scene; scheduling them directly as not paused lets them
    // run.
    scheduler()->scheduleUpdate(killer, 0, false);
    scheduler()->scheduleUpdate(victim, 0, false);
    scheduler()->schedule(tickSelector(), victim, 0, Scheduler::REPEAT_FOREVER, 0, false);
    killer->onUpdate = [&](Probe*, float) {
        if (victim) victim->release();  // the last reference: destroyed here
        victim = nullptr;
    };
    scheduler()->update(FRAME);
    EXPECT_EQ(journal->back(), "dtor:victim");
    EXPECT_EQ(killer->updates, 1);
    scheduler()->update(FRAME);
    EXPECT_EQ(killer->updates, 2);
    killer->release();
}

TEST_F(SchedulerTiming, APlainTargetDestroyedWithoutUnschedulingIsForgotten) {
    // Made by hand rather than through counter(), since the fixture's vector would hold a
    // reference and the object could not be deleted here.
    auto* loader = new Counter();
    loader->pass = &pass;
    Counter* killer = counter();
    Counter* after = counter();
    scheduler.schedule(counterTick(), killer, 0, Scheduler::REPEAT_FOREVER, 0, false);
    scheduler.schedule(counterTick(), loader, 0, Scheduler::REPEAT_FOREVER, 0, false);
    scheduler.schedule([](float) {}, loader, 0, false, "key");
    scheduler.schedule(counterTick(), after, 0, Scheduler::REPEAT_FOREVER, 0, false);
    killer->onTick = [&](Counter*) {
        if (loader) delete loader;  // never autoreleased, count 1: plain delete is allowed
        loader = nullptr;
    };
    passes(3);
    // This entry comes after the destroyed target's, so three calls in three passes show that the
    // pass carries on beyond it.
    EXPECT_EQ(after->calls, 3);
    EXPECT_FALSE(scheduler.isScheduled("key", killer));
}

TEST_F(SchedulerPass, OnePassRunsActionsThenUpdatesByPriorityThenSelectorsThenHandOver) {
    Scene* scene = startScene();
    std::vector<std::string> order;
    auto named = [&](const std::string& name) {
        Probe* probe = Probe::create(name, journal);
        probe->onUpdate = [&order](Probe* self, float) { order.push_back("update:" + self->name); };
        probe->onTick = [&order](Probe* self, float) { order.push_back("tick:" + self->name); };
        scene->addChild(probe);
        return probe;
    };
    Probe* late = named("late");
    Probe* first = named("first");
    Probe* second = named("second");
    Probe* early = named("early");
    // Things are registered in nearly the reverse of the expected order: selector first, action
    // last. Only the phases of a pass and the priorities can therefore explain the result. Among
    // the updates, -1 runs before 0 and 0 before 1, and the two at 0 keep the order in which they
    // were scheduled.
    late->schedule(tickSelector());
    scheduler()->scheduleUpdate(late, 1, false);
    scheduler()->scheduleUpdate(first, 0, false);
    scheduler()->scheduleUpdate(second, 0, false);
    scheduler()->scheduleUpdate(early, -1, false);
    scheduler()->runOnMainThread([&] { order.push_back("handed-over"); });
    first->runAction(Call::create([&] { order.push_back("action"); }));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "update:early", "update:first", "update:second",
                                               "update:late", "tick:late", "handed-over"}));
}

TEST_F(SchedulerPass, DisablingUpdatesInsideTheUpdateStopsThem) {
    Scene* scene = startScene();
    Probe* node = Probe::create("node", journal);
    scene->addChild(node);
    node->enableUpdate();
    node->enableUpdate();  // twice: no second call per frame
    node->onUpdate = [](Probe* self, float) {
        if (self->updates == 3) self->disableUpdate();
    };
    frames(10);
    EXPECT_EQ(node->updates, 3);
    EXPECT_NEAR(node->lastDt, FRAME, 1e-7f);
}

TEST_F(SchedulerPass, HandOverFromOtherThreadsRunsOnTheNextPassInOrder) {
    std::vector<int> ran;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            // The index is captured by value because the loop has moved on by the time the
            // callback runs. The vector needs no lock, as the callbacks run on the main thread and
            // the poster only queues them.
            scheduler()->runOnMainThread([&, i] {
                ran.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                // Queued while the queue runs: waits for the following pass.
                if (i == 50) scheduler()->runOnMainThread([&] { ran.push_back(-1); });
            });
        }
    });
    // Joining first means that all 100 callbacks are queued before the pass begins, so one frame
    // has to run the lot.
    poster.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the next pass";
    frames(1);
    // Not 101: the callback queued by number 50 is held back, although the queue was still being
    // worked through.
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    EXPECT_TRUE(allOnMain);
    frames(1);
    ASSERT_EQ(ran.size(), 101u);
    EXPECT_EQ(ran.back(), -1);
}

TEST_F(SchedulerPass, ConcurrentPostersKeepTheirOwnOrder) {
    constexpr int PER_THREAD = 2000;
    std::vector<std::pair<int, int>> ran;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) scheduler()->runOnMainThread([&, t, i] { ran.emplace_back(t, i); });
        });
    }
    for (auto& poster : posters) poster.join();
    frames(1);
    // Checks that nothing is lost or run twice when four threads post at once: 4 * 2000 = 8000
    // callbacks.
    ASSERT_EQ(ran.size(), 4u * PER_THREAD);
    std::vector<int> next(4, 0);
    // How the threads interleave is not fixed. next[t] holds the index due from thread t, so only
    // the order within each thread is checked.
    for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++);
}

TEST_F(SchedulerPass, HandOverWaitsWhileTheFrameLoopIsStopped) {
    int ran = 0;
    runner()->stopFrameLoop();
    scheduler()->runOnMainThread([&] { ++ran; });
    frames(3);
    // Frames on a stopped loop neither run the queue nor empty it; the callback is still there
    // after the restart.
    EXPECT_EQ(ran, 0);
    runner()->startFrameLoop();
    frames(1);
    EXPECT_EQ(ran, 1);
}
