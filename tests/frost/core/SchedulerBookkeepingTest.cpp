// The scheduler's entries by target and its deferred erasing: keyed callbacks
// that replace or remove themselves while running, updates scheduled during
// a pass sorted in by priority, and order kept across bulk removals.
#include <gtest/gtest.h>

#include "CoreFixture.h"

using namespace frost;
using namespace frost::coretest;

namespace {

class Target : public Object {};

class SchedulerLatePass : public CoreTest {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST(SchedulerBookkeeping, KeyedCallbackReplacedOrRemovedInsideItsOwnCall) {
    Scheduler scheduler;
    Target target;
    std::vector<std::string> calls;
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    // The first callback swaps itself for a second one, which then removes
    // itself; what the first captured is let go once it is replaced.
    scheduler.schedule(
        [&, held](float) {
            calls.push_back("first");
            scheduler.schedule(
                [&](float) {
                    calls.push_back("second");
                    scheduler.unschedule("k", &target);
                },
                &target, 0, false, "k");
            calls.push_back("first after replace");
        },
        &target, 0, false, "k");
    held.reset();
    scheduler.update(FRAME);
    EXPECT_TRUE(watch.expired());
    scheduler.update(FRAME);
    scheduler.update(FRAME);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first after replace", "second"}));
    EXPECT_FALSE(scheduler.isScheduled("k", &target));
}

TEST_F(SchedulerLatePass, UpdatesScheduledDuringAPassJoinByPriorityNextPass) {
    Scene* scene = Scene::create();
    runner()->runFirstScene(scene);
    frames(1);
    auto order = std::make_shared<Journal>();
    auto probe = [&](const std::string& name) {
        Probe* node = Probe::create(name, journal);
        node->onUpdate = [order, name](Probe*, float) { order->push_back(name); };
        scene->addChild(node);
        return node;
    };
    Probe* a = probe("a");
    Probe* late = probe("late");
    Probe* early = probe("early");
    scheduler()->scheduleUpdate(a, 0, false);
    bool added = false;
    a->onUpdate = [&, order](Probe*, float) {
        order->push_back("a");
        if (added) return;
        added = true;
        scheduler()->scheduleUpdate(late, 5, false);
        scheduler()->scheduleUpdate(early, -5, false);
    };
    frames(1);
    EXPECT_EQ(*order, (Journal{"a"}));
    order->clear();
    frames(1);
    EXPECT_EQ(*order, (Journal{"early", "a", "late"}));
}

TEST(SchedulerBookkeeping, ManyTargetsComingAndGoingKeepSchedulingOrder) {
    Scheduler scheduler;
    std::vector<std::unique_ptr<Target>> targets;
    std::vector<int> called;
    for (int i = 0; i < 64; ++i) {
        targets.push_back(std::make_unique<Target>());
        scheduler.schedule([&called, i](float) { called.push_back(i); }, targets.back().get(), 0, false, "tick");
    }
    // Dropping most of them (some by destruction) erases their entries in bulk.
    for (int i = 0; i < 64; ++i) {
        if (i % 8 == 0) continue;
        if (i % 2) scheduler.unscheduleAll(targets[static_cast<size_t>(i)].get());
        else targets[static_cast<size_t>(i)].reset();
    }
    scheduler.update(FRAME);
    EXPECT_EQ(called, (std::vector<int>{0, 8, 16, 24, 32, 40, 48, 56}));
    for (int i = 0; i < 64; i += 8) EXPECT_TRUE(scheduler.isScheduled("tick", targets[static_cast<size_t>(i)].get()));
    EXPECT_FALSE(scheduler.isScheduled("tick", targets[1].get()));
}

}  // namespace
