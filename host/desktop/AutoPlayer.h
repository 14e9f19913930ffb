#pragma once
// The autoplay: the game plays itself through the same input as a person,
// touches at frames. In a run it asks the run planner (which looks ahead by
// playing forked copies of the game) for taps and plays the best plan;
// between runs it taps the buttons of the windows a player would (a
// message's first button, the result window's new run, the ready window's
// start). Without those
// windows a --run session starts the next run by itself.
//
// Plans are remade every REPLAN_FRAMES frames, and a new plan replaces the
// one being played only when it lives at least as long, so a plan that was
// checked to the end of its horizon is never dropped for a worse one.
#include <functional>
#include <utility>
#include <vector>

#include "frost/core/Backend.h"
#include "game/RunPlanner.h"

namespace flurrio::host {

class Session;

class AutoPlayer {
public:
    static constexpr int TOUCH_ID = 2;           // the autoplay's finger
    static constexpr long REPLAN_FRAMES = 20;
    static constexpr long WINDOW_WAIT_FRAMES = 150;  // a window is looked at this long before its button is tapped
    // Where the finger taps in a run (clear of the pause button).
    static constexpr float TAP_X = 384, TAP_Y = 200;

    using Judge = std::function<RunPlanner::Verdict()>;

    explicit AutoPlayer(Session& session);

    // At the start of every frame of the real game.
    void poll(long frame, frost::BackendEvents& sink);
    // What counts as dead or done (the default: the run is alive).
    void setJudge(Judge judge) { judge_ = std::move(judge); }
    void setLimits(RunPlanner::Limits limits) { limits_ = limits; }
    // Forgets the plan being played (a new run).
    void reset();

    // Figures: plans made, frames of game logic they stepped.
    long plansMade() const { return plans_; }
    long framesStepped() const { return stepped_; }

    // A copy of the process must not print, save or sound.
    static void quietCopy();

private:
    void playRun(long frame, frost::BackendEvents& sink);
    void answerWindows(long frame, frost::BackendEvents& sink);
    void finger(frost::BackendEvents& sink, bool down, float x = TAP_X, float y = TAP_Y);
    RunPlanner::Plan makePlan(frost::BackendEvents& sink) const;

    Session& session_;
    Judge judge_;
    RunPlanner::Limits limits_;
    std::vector<std::pair<long, bool>> events_;  // the plan being played: (frame, finger down)
    bool havePlan_ = false;
    long validUntil_ = 0;   // the plan is known to live until this frame
    bool complete_ = false;
    long nextPlan_ = 0;
    bool down_ = false;
    long plans_ = 0;
    long stepped_ = 0;
    // Windows: the one being looked at and since when.
    int windowTag_ = -1;
    long windowSince_ = 0;
    long buttonUpAt_ = -1;
    frost::Vec2 lastButton_;
};

}  // namespace flurrio::host
