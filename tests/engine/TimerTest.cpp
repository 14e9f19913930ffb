/*
 * Drives the engine's timers, timer groups, per-frame callbacks and interval action step by step
 * and checks what they report. The timer tests pass time in by hand, so no real clock is involved,
 * and a recording listener keeps the reports in order. The frame tests run a scene for a given
 * number of frames; their callback list is static state shared by the whole process, so the
 * fixture purges it after each test. Much of the attention goes to callbacks that delete, restart
 * or remove things while the update that called them is still under way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/CallInterval.h"
#include "engine/EnterFrame.h"
#include "engine/KWTimer.h"
#include "engine/KWTimerGroup.h"
#include "frost/base/Log.h"
#include "frost/core/Node.h"
#include "frost/core/Scene.h"

using namespace nsKWEngine;
using enginetest::FRAME;

namespace {

struct Report {
    _enTimerEventType type;
    int n;
    bool operator==(const Report&) const = default;
};
// gtest finds this operator by argument type, so a failed comparison prints the type and number
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Report& r) { return out << "{" << r.type << ", " << r.n << "}"; }

// The owner of timers: records every report and can act inside it.
class Owner : public frost::Object {
public:
    // The report is recorded before the hook runs, so it is kept even when the hook deletes the
    // timer. Pointers in `timers` may therefore dangle and serve only for comparison.
    void onTimer(KWTimer* timer, _enTimerEventType type, int n) {
        reports.push_back({type, n});
        timers.push_back(timer);
        if (onReport) onReport(timer, type, n);
    }
    std::vector<Report> reports;
    std::vector<KWTimer*> timers;
    std::function<void(KWTimer*, _enTimerEventType, int)> onReport;
};

// The caller owns the result and hands it to a unique_ptr or a group, or lets a callback delete
// it. A repeat of 0 runs without end.
KWTimer* makeTimer(Owner& owner, float interval, int repeat) {
    auto* timer = new KWTimer();
    timer->interval = interval;
    timer->repeatCount = repeat;
    timer->setTimerListener(&owner, &Owner::onTimer);
    return timer;
}

// A timer that tells when it is deleted.
class CountedTimer : public KWTimer {
public:
    // The counter must outlive the timer, because the destructor writes through this pointer.
    explicit CountedTimer(int* deaths) : deaths_(deaths) {}
    ~CountedTimer() override { ++*deaths_; }
private:
    int* deaths_;
};

}  // namespace

TEST(KWTimer, StartsTicksAndCompletes) {
    Owner owner;
    std::unique_ptr<KWTimer> timer(makeTimer(owner, 1, 2));
    // Update by update: what each of five updates of 0.6 s reports.
    const std::vector<std::vector<Report>> expected = {
        {{TimerStart, 0}}, {}, {{TimerTick, 1}}, {}, {{TimerTick, 2}, {TimerComplete, 2}}};
    // The first update only starts the timer and its 0.6 s are not counted. Then elapsed goes 0.6,
    // 1.2 (tick, 0.2 left), 0.8, 1.4 (tick and complete, 0.4 left).
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        owner.reports.clear();
        timer->updateTimer(0.6f);
        EXPECT_EQ(owner.reports, expected[i]);
    }
    EXPECT_FALSE(timer->isRunning());
    EXPECT_NEAR(timer->elapsed, 0.4f, 1e-5);
    owner.reports.clear();
    timer->updateTimer(5);
    EXPECT_TRUE(owner.reports.empty());  // stopped
    EXPECT_EQ(owner.timers.front(), timer.get());
}

TEST(KWTimer, OneTickPerUpdateWithTheSurplusCarriedOver) {
    Owner owner;
    std::unique_ptr<KWTimer> timer(makeTimer(owner, 1, 0));
    timer->updateTimer(0);  // start
    owner.reports.clear();
    // Three intervals pass at once but give a single tick, leaving 2 s. Each zero-length update
    // that follows pays out one more tick until less than an interval is left.
    timer->updateTimer(3);
    EXPECT_EQ(owner.reports, (std::vector<Report>{{TimerTick, 1}}));
    EXPECT_FLOAT_EQ(timer->elapsed, 2);
    timer->updateTimer(0);
    timer->updateTimer(0);
    EXPECT_EQ(owner.reports, (std::vector<Report>{{TimerTick, 1}, {TimerTick, 2}, {TimerTick, 3}}));
    timer->updateTimer(0);
    EXPECT_EQ(owner.reports.size(), 3u);  // endless, but nothing gathered
}

TEST(KWTimer, PausedAndStoppedTimersKeepTheirState) {
    Owner owner;
    std::unique_ptr<KWTimer> timer(makeTimer(owner, 1, 0));
    timer->updateTimer(0);
    timer->updateTimer(0.5f);
    timer->pause();
    // Time that passes while the timer is paused is dropped, not made up for after resume().
    timer->updateTimer(10);
    EXPECT_FLOAT_EQ(timer->elapsed, 0.5f);
    timer->resume();
    timer->stop();
    timer->updateTimer(10);
    EXPECT_FLOAT_EQ(timer->elapsed, 0.5f);
    timer->start();  // continues where it was
    // The 0.5 s kept from before the pause and these 0.5 s fill one interval. No second TimerStart
    // appears, so start() after stop() does not begin anew.
    timer->updateTimer(0.5f);
    EXPECT_EQ(owner.reports, (std::vector<Report>{{TimerStart, 0}, {TimerTick, 1}}));
    timer->reset();  // the next update starts over, count kept
    EXPECT_FLOAT_EQ(timer->elapsed, 0);
    // These 0.9 s are spent on the start report and do not count towards the interval; the report
    // carries 1 because the earlier tick is still counted.
    timer->updateTimer(0.9f);
    EXPECT_EQ(owner.reports.back(), (Report{TimerStart, 1}));
}

TEST(KWTimer, AReusedOneShotCompletesOnItsFirstTick) {
    Owner owner;
    std::unique_ptr<KWTimer> timer(makeTimer(owner, 0.5f, 1));
    // The count runs on across uses while repeatCount stays 1: the second use ticks with 2 and
    // must still complete. Ending only when the count equals repeatCount would miss every use
    // after the first.
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        owner.reports.clear();
        timer->reset();
        timer->start();
        // Used up by the start report, so the tick comes from the next update alone.
        timer->updateTimer(0.1f);
        timer->updateTimer(0.5f);
        EXPECT_EQ(owner.reports, (std::vector<Report>{{TimerStart, use}, {TimerTick, use + 1}, {TimerComplete, use + 1}}));
        EXPECT_FALSE(timer->isRunning());
    }
}

TEST(KWTimer, ACallbackMayDeleteOrRestartItsTimer) {
    Owner owner;
    // Held by a raw pointer because the callback deletes it; a unique_ptr would delete it a second
    // time.
    KWTimer* doomed = makeTimer(owner, 1, 1);
    owner.onReport = [&](KWTimer* timer, _enTimerEventType type, int) {
        if (type == TimerTick) delete timer;
    };
    doomed->updateTimer(0);
    doomed->updateTimer(1);  // deleted inside the tick report: no complete, no crash
    EXPECT_EQ(owner.reports.back(), (Report{TimerTick, 1}));

    Owner again;
    std::unique_ptr<KWTimer> looping(makeTimer(again, 1, 1));
    again.onReport = [](KWTimer* timer, _enTimerEventType type, int) {
        // The restart must survive the rest of the update, so the timer has to be stopped before
        // this report goes out, not after it.
        if (type == TimerComplete) timer->start();  // another round
    };
    looping->updateTimer(0);
    looping->updateTimer(1);
    EXPECT_TRUE(looping->isRunning());
    // The new round needs one more interval and completes with count 2, since the count carries
    // on.
    looping->updateTimer(1);
    EXPECT_EQ(again.reports.back(), (Report{TimerComplete, 2}));

    KWTimer silent;  // no listener: updates report to nobody
    silent.interval = 1;
    silent.updateTimer(0);
    silent.updateTimer(1);
    EXPECT_EQ(silent.count, 1);
}

TEST(KWTimer, DrivenByTheFixedFrameClock) {
    // A quarter-second interval fed 1/60 s frames: the first frame starts
    // the timer, then it ticks every 15 frames without drifting.
    Owner owner;
    std::unique_ptr<KWTimer> timer(makeTimer(owner, 0.25f, 0));
    std::vector<int> tickFrames;
    owner.onReport = [&](KWTimer*, _enTimerEventType type, int) {
        // The callback does not know the frame number, so it stores a placeholder that the loop
        // overwrites right after the update.
        if (type == TimerTick) tickFrames.push_back(-1);
    };
    // Frame 0 starts the timer, so 61 passes are needed to reach the tick at frame 60. Rounding
    // errors that added up would shift a later tick to a neighbouring frame.
    for (int frame = 0; frame < 61; ++frame) {
        const size_t before = tickFrames.size();
        timer->updateTimer(FRAME);
        if (tickFrames.size() > before) tickFrames.back() = frame;
    }
    EXPECT_EQ(tickFrames, (std::vector<int>{15, 30, 45, 60}));
}

TEST(KWTimerGroup, OwnsItsTimersAndFeedsThemInKeyOrder) {
    Owner owner;
    int deaths = 0;
    {
        KWTimerGroup group;
        std::vector<int> order;
        // The keys are added out of order, so the sequence 10, 20, 30 below cannot come from the
        // order of insertion.
        for (int key : {30, 10, 20}) {
            auto* timer = new CountedTimer(&deaths);
            timer->interval = 1;
            timer->setTimerListener(&owner, &Owner::onTimer);
            group.addTimer(key, timer);
        }
        owner.onReport = [&](KWTimer* timer, _enTimerEventType, int) {
            for (int key : {10, 20, 30})
                if (group.timerForKey(key) == timer) order.push_back(key);
        };
        // A zero-length pass is enough, because the first update of each timer reports its start.
        group.updateTimerGroup(0);
        EXPECT_EQ(order, (std::vector<int>{10, 20, 30}));

        group.addTimer(20, new CountedTimer(&deaths));  // replaces and deletes the old one
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(group.size(), 3u);
        group.removeTimer(10);
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(group.timerForKey(10), nullptr);
        // An unknown key is ignored. The next call removes by pointer instead of by key and
        // deletes the timer as well.
        group.removeTimer(99);
        group.removeTimer(group.timerForKey(30));
        EXPECT_EQ(deaths, 3);
        // The hook refers to `group` and `order`, which end with this block while `owner` lives
        // on, so it is dropped before they go.
        owner.onReport = nullptr;
    }
    EXPECT_EQ(deaths, 4);  // the group's destructor took the last one
}

TEST(KWTimerGroup, CallbacksMayRemoveTimersDuringThePass) {
    Owner owner;
    KWTimerGroup group;
    for (int key : {1, 2, 3}) group.addTimer(key, makeTimer(owner, 1, 0));
    KWTimer* second = group.timerForKey(2);
    owner.onReport = [&](KWTimer* timer, _enTimerEventType, int) {
        // Once timer 1 is removed this lookup no longer finds it, so the later report from timer 3
        // removes nothing.
        if (timer == group.timerForKey(1)) {
            group.removeTimer(2);      // a later timer: skipped this pass
            group.removeTimer(timer);  // itself: deleted inside its own report
        }
    };
    group.updateTimerGroup(0);
    EXPECT_EQ(group.size(), 1u);
    // The timer behind `second` is already deleted; its address is only compared, never followed.
    for (KWTimer* t : owner.timers) EXPECT_NE(t, second);
    EXPECT_EQ(owner.reports.size(), 2u);  // timer 1 and timer 3
    group.removeAllTimer();
    EXPECT_EQ(group.size(), 0u);
}

namespace {

class FrameTest : public enginetest::SceneTest {
protected:
    // Purging comes before the base teardown, so that callbacks to this test's local targets are
    // not left for the next test.
    void TearDown() override {
        EnterFrame::purge();
        enginetest::SceneTest::TearDown();
    }
};

// Counts its calls; `calls` is shared so the order across targets shows.
class Counter : public frost::Object {
public:
    Counter(std::string name, std::vector<std::string>* calls) : name(std::move(name)), calls(calls) {}
    void tick() {
        calls->push_back(name);
        if (onTick) onTick();
    }
    void other() { calls->push_back(name + ".other"); }
    std::string name;
    std::vector<std::string>* calls;
    std::function<void()> onTick;
};

}  // namespace

TEST_F(FrameTest, CallbacksRunOnTheirOwnTargetsEveryFrameInListOrder) {
    frost::Scene* scene = startScene();
    std::vector<std::string> calls;
    Counter a("a", &calls), b("b", &calls);
    frost::LogCapture log;
    EnterFrame::init(scene, 60);
    EXPECT_TRUE(log.contains("fps60.000000"));
    EnterFrame::push(&a, &Counter::tick);
    EnterFrame::push(&b, &Counter::tick);
    // An entry is a target together with a method, so this one stands beside the tick entry of the
    // same target.
    EnterFrame::push(&a, &Counter::other);
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a.other", "a", "b", "a.other"}));

    calls.clear();
    EnterFrame::push(&a, &Counter::tick);  // already there: moves to the end
    EXPECT_EQ(EnterFrame::size(), 3u);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a.other", "a"}));

    calls.clear();
    // Only the entry of `b` goes; `a` keeps its own entry for the same method.
    EnterFrame::pop(&b, &Counter::tick);
    EnterFrame::stop();
    frames(1);
    EXPECT_TRUE(calls.empty());
    // stop() suspended the calls but kept the list, so both remaining entries run again in their
    // former order.
    EnterFrame::start();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.other", "a"}));
    EnterFrame::clear();
    frames(1);
    // Both calls date from the frame before clear(); the last frame added none.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(FrameTest, ACallbackPoppingALaterOneStopsItAtOnce) {
    frost::Scene* scene = startScene();
    std::vector<std::string> calls;
    auto later = std::make_unique<Counter>("later", &calls);
    Counter first("first", &calls);
    Counter* laterRaw = later.get();
    first.onTick = [&] {
        // The entry is popped while its target still exists, and only then is the target
        // destroyed. The running pass must notice the removal, or it would call into a deleted
        // object.
        EnterFrame::pop(laterRaw, &Counter::tick);
        later.reset();  // its target is gone: it must not be called
        EnterFrame::push(&first, &Counter::other);  // waits for the next frame
    };
    EnterFrame::init(scene, 60);
    EnterFrame::push(&first, &Counter::tick);
    EnterFrame::push(laterRaw, &Counter::tick);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // Running the hook again would use `laterRaw` after its object is gone.
    first.onTick = nullptr;
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "first.other"}));
}

TEST_F(FrameTest, TheFrameNodeFollowsASceneChange) {
    frost::Scene* scene = startScene();
    std::vector<std::string> calls;
    Counter a("a", &calls);
    EnterFrame::init(scene, 60);
    EnterFrame::push(&a, &Counter::tick);
    frames(1);
    frost::Scene* next = frost::Scene::create();
    runner()->replaceScene(next);
    frames(1);  // the change happens after this frame's callbacks
    // The old scene has let go of the frame node, yet the node still exists and can be attached
    // again.
    EXPECT_EQ(EnterFrame::frameNode()->parent(), nullptr);
    // A second init puts the node under the new scene. The callback pushed earlier is still
    // listed, so two frames give two calls without another push.
    EnterFrame::init(next, 60);
    EXPECT_EQ(EnterFrame::frameNode()->parent(), next);
    calls.clear();
    frames(2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(FrameTest, CallIntervalHandsItsProgressToTheFunction) {
    frost::Scene* scene = startScene();
    frost::Node* node = frost::Node::create();
    scene->addChild(node);
    std::vector<float> progress;
    auto* action = CallInterval::create(0.05f, [&](float t) { progress.push_back(t); });
    // The action has no reverse and says so with null, which a caller must check for.
    EXPECT_EQ(action->reverse(), nullptr);
    CallInterval* copy = action->clone();
    frost::RetainGuard<CallInterval> keepCopy(copy);  // outlives the frames' pool drains
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.05f);
    node->runAction(action);
    frames(4);  // the first step counts no time, then three frames reach 0.05 s
    // At 60 frames a second 0.05 s is three frames, so the calls get 0, 1/3, 2/3 and 1, the end
    // value included.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_FLOAT_EQ(progress[0], 0);
    EXPECT_NEAR(progress[1], 1.0f / 3, 1e-4);
    EXPECT_NEAR(progress[2], 2.0f / 3, 1e-4);
    EXPECT_FLOAT_EQ(progress[3], 1);
    EXPECT_EQ(node->runningActionCount(), 0u);

    progress.clear();
    node->runAction(copy);  // the clone calls the same function
    frames(1);
    EXPECT_EQ(progress.size(), 1u);
}
