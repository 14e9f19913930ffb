// Ten seconds of a scene, frame by frame on the fixed 1/60 s clock, through
// the scene runner's frame function: moves, pulses, fades, repeats, blinks,
// a paused node and scheduled callbacks, checked for exact values and for the
// order of the calls within chosen frames.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ActionProbe.h"
#include "frost/core/Scheduler.h"
#include "frost/core/action/Actions.h"

namespace frost::actiontest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60;
constexpr int kPauseFrame = 300;   // the runner is paused in this frame's update...
constexpr int kResumeFrame = 330;  // ...and resumed in this one's

// Every event, keyed by the frame (1-based) it happened in.
using FrameLog = std::map<int, std::vector<std::string>>;

class DemoScene : public Scene {
public:
    static DemoScene* create(FrameLog* log, bool* bannerDestroyed) {
        auto* scene = new DemoScene();
        scene->init();
        scene->log_ = log;
        scene->bannerDestroyed_ = bannerDestroyed;
        return autoreleased(scene);
    }

    void onEnter() override {
        Scene::onEnter();
        note("enter");
        buildRunner();
        buildPulse();
        buildBanner();
        buildSpinner();
        buildBlinker();
        enableUpdate();
        schedule(static_cast<Node::Selector>(&DemoScene::tick), 1.0f);
        SceneRunner::instance()->scheduler()->schedule([this](float) { note("keyed"); }, this, 2.5f, false, "keyed");
    }

    void update(float dt) override {
        updateTime += dt;
        ++updates;
        note("update");
        if (frame() == kPauseFrame) runner->pause();
        if (frame() == kResumeFrame) runner->resume();
    }

    void tick(float) { note("tick"); }

    Node* runner = nullptr;
    Node* pulse = nullptr;
    Node* banner = nullptr;
    Node* spinner = nullptr;
    Node* blinker = nullptr;
    double updateTime = 0;
    int updates = 0;

private:
    // A node that reports its destruction.
    class Banner : public Node {
    public:
        explicit Banner(bool* destroyed) : destroyed_(destroyed) {}
        ~Banner() override { *destroyed_ = true; }
    private:
        bool* destroyed_;
    };

    static int frame() { return static_cast<int>(SceneRunner::instance()->frameCount()) + 1; }
    void note(const std::string& what) { (*log_)[frame()].push_back(what); }
    TimedAction* noteCall(const std::string& what) {
        return Call::create([this, what] { note(what); });
    }

    Node* addNode(Vec2 position) {
        Node* node = Node::create();
        node->setPosition(position);
        addChild(node);
        return node;
    }
    // Back and forth along y = 100 between x = 0 and 120, a second each way.
    void buildRunner() {
        runner = addNode(Vec2(0, 100));
        runner->runAction(RepeatForever::create(
            Sequence::create(MoveTo::create(1, Vec2(120, 100)), MoveTo::create(1, Vec2(0, 100)))));
    }
    // Half a second of nothing, a jump to scale 2, back to 1 in half a second.
    void buildPulse() {
        pulse = addNode(Vec2::ZERO);
        pulse->runAction(Sequence::create(
            {Delay::create(0.5f), ScaleTo::create(0, 2), ScaleTo::create(0.5f, 1), noteCall("pulse")}));
    }
    // Slides in while fading in, stays, fades out and removes itself.
    void buildBanner() {
        banner = new Banner(bannerDestroyed_);
        banner->init();
        addChild(banner);
        banner->release();
        banner->runAction(Sequence::create({
            Parallel::create(MoveTo::create(1, Vec2(300, 200)), FadeIn::create(0.5f)),
            Delay::create(2),
            FadeOut::create(1),
            Call::create([this](Node* target) {
                note("banner gone");
                target->removeFromParent(true);
                banner = nullptr;
            }),
        }));
    }
    // A quarter turn every quarter second, with a call after each.
    void buildSpinner() {
        spinner = addNode(Vec2::ZERO);
        spinner->runAction(RepeatForever::create(Sequence::create(RotateBy::create(0.25f, 90), noteCall("quarter"))));
    }
    void buildBlinker() {
        blinker = addNode(Vec2::ZERO);
        blinker->runAction(Sequence::create(Blink::create(1, 5), noteCall("blink done")));
    }

    FrameLog* log_ = nullptr;
    bool* bannerDestroyed_ = nullptr;
};

// Seconds of action time the runner has had by the end of `frame`: its
// actions start in frame 1 (when the scene enters), step first in frame 2
// (counting no time) and skip the passes of the frames after kPauseFrame up
// to and including kResumeFrame.
double runnerTime(int frame) {
    int counted = std::max(0, frame - 2);
    if (frame > kPauseFrame) counted -= std::min(frame, kResumeFrame) - kPauseFrame;
    return counted / 60.0;
}

float runnerX(int frame) {
    const double phase = std::fmod(runnerTime(frame), 2.0);
    return static_cast<float>(phase < 1 ? 120 * phase : 120 * (2 - phase));
}

class HeadlessScene : public ActionTest {
protected:
    void SetUp() override { runner()->purge(); }
};

TEST_F(HeadlessScene, SixHundredFixedFrames) {
    FrameLog log;
    bool bannerDestroyed = false;
    DemoScene* demo = DemoScene::create(&log, &bannerDestroyed);
    runner()->runFirstScene(demo);

    std::map<int, float> runnerXs;
    std::map<int, float> pulseScales;
    for (int frame = 1; frame <= 600; ++frame) {
        runner()->runFrame(kFrame);
        ASSERT_EQ(runner()->frameCount(), frame);
        ASSERT_EQ(runner()->runningScene(), demo);
        runnerXs[frame] = demo->runner->position().x;
        pulseScales[frame] = demo->pulse->scale();

        switch (frame) {
            case 17:  // a quarter second into the banner's slide and half its fade-in
                EXPECT_NEAR(demo->banner->position().x, 75, 1e-3);
                EXPECT_NEAR(demo->banner->position().y, 50, 1e-3);
                EXPECT_EQ(demo->banner->opacity(), 128);
                break;
            case 32:
                EXPECT_NEAR(demo->banner->position().x, 150, 1e-3);
                EXPECT_EQ(demo->banner->opacity(), 255);
                break;
            case 197:  // 3.25 s: a quarter into the fade-out
                EXPECT_EQ(demo->banner->position(), Vec2(300, 200));
                EXPECT_EQ(demo->banner->opacity(), 191);
                break;
            case 241:
                EXPECT_FALSE(bannerDestroyed);
                break;
            case 242:
                EXPECT_TRUE(bannerDestroyed);
                EXPECT_EQ(demo->banner, nullptr);
                break;
            default:
                break;
        }
    }

    // The runner: exact positions, a standstill while paused, and carried on
    // from where it stood afterwards.
    for (int frame : {1, 2, 60, 61, 62, 100, 122, 300, 315, 330, 331, 600}) {
        SCOPED_TRACE(frame);
        EXPECT_NEAR(runnerXs[frame], runnerX(frame), 1e-3);
        EXPECT_EQ(demo->runner->position().y, 100);
    }
    EXPECT_NEAR(runnerXs[60], 116, 1e-3);
    EXPECT_NEAR(runnerXs[62], 120, 1e-3);
    EXPECT_NEAR(runnerXs[315], runnerXs[300], 1e-6);
    EXPECT_NEAR(runnerXs[600], 64, 1e-3);

    // The pulse: nothing for half a second, a jump to 2, back to 1.
    EXPECT_FLOAT_EQ(pulseScales[31], 1);
    EXPECT_NEAR(pulseScales[32], 2, 1e-3);
    EXPECT_NEAR(pulseScales[47], 1.5f, 1e-3);
    EXPECT_FLOAT_EQ(pulseScales[62], 1);
    EXPECT_FLOAT_EQ(pulseScales[600], 1);

    // 598 counted frames of quarter turns: 360 degrees per second.
    EXPECT_NEAR(demo->spinner->rotation(), 360 * 598 / 60.0, 1e-2);
    EXPECT_TRUE(demo->blinker->isVisible());

    // Order within a frame: actions first (in the order they were run), then
    // per-frame updates, then selectors and keyed callbacks.
    EXPECT_THAT(log[1], ElementsAre("enter"));
    EXPECT_THAT(log[2], ElementsAre("update"));
    EXPECT_THAT(log[17], ElementsAre("quarter", "update"));
    EXPECT_THAT(log[60], ElementsAre("update"));
    EXPECT_THAT(log[61], ElementsAre("update", "tick"));
    EXPECT_THAT(log[62], ElementsAre("pulse", "quarter", "blink done", "update"));
    EXPECT_THAT(log[151], ElementsAre("update", "keyed"));
    EXPECT_THAT(log[242], ElementsAre("banner gone", "quarter", "update"));
    EXPECT_THAT(log[300], ElementsAre("update"));
    EXPECT_THAT(log[301], ElementsAre("update", "tick", "keyed"));
    EXPECT_THAT(log[600], ElementsAre("update"));
    EXPECT_THAT(log[601], IsEmpty());

    // Totals over the run.
    int ticks = 0, keyed = 0, quarters = 0;
    for (const auto& [frame, events] : log) {
        for (const std::string& e : events) {
            ticks += e == "tick";
            keyed += e == "keyed";
            quarters += e == "quarter";
        }
    }
    EXPECT_EQ(ticks, 9);      // frames 61, 121, ..., 541
    EXPECT_EQ(keyed, 3);      // frames 151, 301, 451
    EXPECT_EQ(quarters, 39);  // frames 17, 32, ..., 587
    EXPECT_EQ(demo->updates, 599);
    EXPECT_NEAR(demo->updateTime, 599 / 60.0, 1e-4);
    EXPECT_EQ(actions()->numberOfRunningActions(), 2u);  // the two repeats
}

}  // namespace
}  // namespace frost::actiontest
