/*
 * Sends synthetic touches to the game, one poll per frame. While a run accepts taps and the judge
 * says Going, playRun sends the finger events due at this frame and asks makePlan for a new plan
 * when the current one is missing, old or run out. Otherwise poll drops the plan and answerWindows
 * presses a window's button, lifting it a few frames later. Both paths send through finger, which
 * keeps down_, so a touch under way is known whichever path started it.
 */
#include "AutoPlayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "Session.h"
#include "engine/Logger.h"
#include "frost/core/Node.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/FileSystem.h"
#include "frost/ui/Widget.h"
#include "game/GameLogic.h"
#include "game/ReadyWindowLayer.h"
#include "game/ResultWindowLayer.h"
#include "lobby/MessageWindowLayer.h"
#include "game/RunScenario.h"
#include "shell/LayerIds.h"

namespace flurrio::host {

namespace {

// Searches depth first, the node itself before its children. A null node gives null, so
// answerWindows can pass on the result of childByTag unchecked.
frost::Node* findByTag(frost::Node* node, int tag) {
    if (!node) return nullptr;
    if (node->tag() == tag) return node;
    for (frost::Node* child : node->children())
        if (frost::Node* found = findByTag(child, tag)) return found;
    return nullptr;
}

// One hidden ancestor is enough to make a node count as not shown. A node that is no widget has no
// enabled state and passes that test.
bool shownAndEnabled(frost::Node* node) {
    for (frost::Node* at = node; at; at = at->parent())
        if (!at->isVisible()) return false;
    auto* widget = dynamic_cast<frost::ui::Widget*>(node);
    return !widget || widget->isEnabled();
}

}  // namespace

AutoPlayer::AutoPlayer(Session& session) : session_(session) {}

// Leaves down_, the judge, the limits and the counters alone. Forgetting a plan does not lift the
// finger, so poll lifts it before calling this.
void AutoPlayer::reset() {
    events_.clear();
    havePlan_ = false;
    validUntil_ = 0;
    complete_ = false;
    nextPlan_ = 0;
}

void AutoPlayer::quietCopy() {
    nsKWEngine::Logger::getInstance()->setLevel(0);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::close(null);
    }
    // Nothing a copy does may reach the saves.
    frost::FileSystem::instance()->setWritablePath("/nonexistent-flurrio-planner-copy/");
}

void AutoPlayer::finger(frost::BackendEvents& sink, bool down, float x, float y) {
    sink.touch(down ? frost::TouchPhase::BEGAN : frost::TouchPhase::ENDED, TOUCH_ID, Session::toWindowPixels({x, y}));
    down_ = down;
}

void AutoPlayer::poll(long frame, frost::BackendEvents& sink) {
    GameLogic* logic = RunScenario::runningLogic();
    if (RunScenario::acceptsTaps(logic) && !(judge_ && judge_() != RunPlanner::Verdict::Going)) {
        windowTag_ = -1;
        playRun(frame, sink);
        return;
    }
    // A pending buttonUpAt_ means the finger is on a window's button, which answerWindows lifts
    // itself; any other held finger is left over from the run.
    if (down_ && buttonUpAt_ < 0) finger(sink, false);
    reset();
    answerWindows(frame, sink);
}

RunPlanner::Plan AutoPlayer::makePlan(frost::BackendEvents& sink) const {
    RunPlanner::World world;
    // Goes straight to the sink and not through finger, so planning leaves down_ as the real game
    // has it.
    world.touch = [&sink](bool down) {
        sink.touch(down ? frost::TouchPhase::BEGAN : frost::TouchPhase::ENDED, TOUCH_ID,
                   Session::toWindowPixels({TAP_X, TAP_Y}));
    };
    world.step = [this] { session_.stepFrameWithoutDrawing(); };
    world.judge = [this] {
        const RunPlanner::Verdict verdict = RunScenario::judge(RunScenario::runningLogic());
        if (verdict != RunPlanner::Verdict::Going || !judge_) return verdict;
        return judge_();
    };
    world.enterCopy = &AutoPlayer::quietCopy;
    world.settled = [] { return RunScenario::settled(RunScenario::runningLogic()); };
    RunPlanner::Plan plan = RunPlanner(world, limits_).plan();
    if (plan.complete) return plan;
    // A harder place: look again with every frame as a tap time and a
    // larger budget (still bounded: three times the frames).
    RunPlanner::Limits wider = limits_;
    wider.stride = 1;
    wider.frameBudget = limits_.frameBudget * 3;
    RunPlanner::Plan second = RunPlanner(world, wider).plan();
    second.steppedFrames += plan.steppedFrames;
    return second.complete || second.survived > plan.survived ? second : plan;
}

void AutoPlayer::playRun(long frame, frost::BackendEvents& sink) {
    bool eventNow = false;
    for (const auto& [at, down] : events_) {
        if (at != frame) continue;
        finger(sink, down);
        eventNow = true;
    }
    // Planning waits until the finger is up, because replacing events_ in the middle of a tap
    // would lose the lift it still needs.
    if (eventNow || down_) return;
    const bool stale = !havePlan_ || frame >= nextPlan_ || frame >= validUntil_;
    if (!stale) return;

    const RunPlanner::Plan plan = makePlan(sink);
    ++plans_;
    stepped_ += plan.steppedFrames;
    nextPlan_ = frame + REPLAN_FRAMES;
    const long planValid = frame + plan.survived;
    // Say the old plan lives until frame 160 and it is now frame 100. An incomplete new plan that
    // survives 50 frames reaches only 150, so the old one stays; one that reaches 160 replaces it.
    // Either way the next try is at frame 120.
    const bool keepOld = havePlan_ && !plan.complete && validUntil_ > planValid;
    if (!keepOld) {
        events_.clear();
        for (const auto& [offset, down] : RunPlanner::fingerEvents(plan.taps)) events_.emplace_back(frame + offset, down);
        havePlan_ = true;
        validUntil_ = planValid;
        complete_ = plan.complete;
    }
    // The loop at the top ran before these events existed, so a tap at offset 0 is sent here. A
    // kept plan has nothing due now, or the method would have returned earlier.
    for (const auto& [at, down] : events_)
        if (at == frame) finger(sink, down);
}

void AutoPlayer::answerWindows(long frame, frost::BackendEvents& sink) {
    frost::Scene* scene = frost::SceneRunner::instance()->runningScene();
    if (!scene) return;
    if (buttonUpAt_ >= 0) {
        if (frame < buttonUpAt_) return;
        finger(sink, false, lastButton_.x, lastButton_.y);
        buttonUpAt_ = -1;
        return;
    }
    struct Target {
        int layer;
        int button;
    };
    // The top-most first: a message (the level-up rewards) covers the result window.
    static constexpr Target TARGETS[] = {{nsLayerId::MessageWindowLayer, MessageWindowLayer::BUTTON_TAG_BASE},
                                         {nsLayerId::ResultWindowLayer, ResultWindowLayer::RestartButtonTag},
                                         {nsLayerId::ReadyWindowLayer, ReadyWindowLayer::StartButtonTag}};
    for (const Target& target : TARGETS) {
        frost::Node* window = scene->childByTag(target.layer);
        frost::Node* button = findByTag(window, target.button);
        if (!button) continue;
        if (windowTag_ != target.layer) {
            windowTag_ = target.layer;
            windowSince_ = frame;
        }
        // Returns instead of trying the next target, so a covering window that is not ready yet
        // blocks the ones below it.
        if (frame - windowSince_ < WINDOW_WAIT_FRAMES || !shownAndEnabled(button)) return;
        const frost::Size size = button->contentSize();
        lastButton_ = button->toWorld({size.width / 2, size.height / 2});
        finger(sink, true, lastButton_.x, lastButton_.y);
        buttonUpAt_ = frame + 3;
        // Together with the wait of 150 frames this puts the same window's next press 750 frames
        // later: pressed at 1000, again at 1750 at the earliest.
        windowSince_ = frame + 600;  // not again soon
        return;
    }
    windowTag_ = -1;
}

}  // namespace flurrio::host
