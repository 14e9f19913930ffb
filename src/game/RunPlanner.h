#pragma once
// Plans the taps of a run with the game's own rules: it looks ahead by
// playing the real game forward from the present moment in forked copies
// of the process (a fork is an exact checkpoint of everything: the world,
// the player's timers and actions, the event wiring, the random
// generators), steps them frame by frame without drawing, and keeps the tap
// sequence that lives longest.
//
// The search. From the present, the copy that does not tap is played to the
// horizon. If it lives, no tap is needed. If it dies at frame d, taps at
// frames d-1, d-1-stride, ... (at most `window` frames back) are tried, the
// latest first, each in its own copy that continues the search from the tap
// on (a further tap, a double jump, and so on, up to `maxTaps`). The first
// plan that reaches the horizon alive (or the end the judge sets) wins;
// otherwise the one that lived longest.
//
// The bound. Every copy reports the frames it stepped (its own and its
// copies'), and a search stops trying taps once `frameBudget` frames were
// stepped in all: a plan costs at most frameBudget + horizon frames of game
// logic, whatever the world looks like, so its time is bounded by the
// budget times the cost of one frame without drawing (about 0.1 ms in an
// optimised build). The budget counts frames, not seconds, so a plan does
// not depend on the machine's speed: the same world always gets the same
// plan.
//
// Reaching the horizon in the air (say, half way over a pit) proves
// nothing: past the horizon the copy goes on without taps until the player
// has landed (at most settleFrames); a fall there loses the plan.
//
// Frames are offsets from the moment plan() is called: at offset k the taps
// of k are given first (finger down at `at`, up at `at + hold`), then the
// frame is stepped, then the judge looks. The caller plays a plan the same
// way in the real game, which then does exactly what the copy did.
//
// POSIX only (fork). The copies must share no device with the real game:
// they step the game without drawing, and sound should be off in a process
// that plans (a forked copy may not touch a sound device another thread
// holds).
#include <functional>
#include <string>
#include <vector>

class RunPlanner {
public:
    struct Tap {
        int at = 0;    // frame offset of the finger going down
        int hold = 1;  // frames until it is lifted
    };

    enum class Verdict {
        Going,  // alive, go on
        Dead,   // the run is lost (or as good as lost)
        Done,   // the goal is reached: no need to look further
    };

    struct Plan {
        std::vector<Tap> taps;
        int survived = 0;         // frames lived (the horizon when it lived)
        bool complete = false;    // reached the horizon alive, or Done
        bool done = false;        // the judge said Done
        long steppedFrames = 0;   // frames of game logic the search cost
    };

    // How the planner drives the game.
    struct World {
        std::function<void(bool down)> touch;  // the finger down / up, as a player's
        std::function<void()> step;            // one frame of the game, without drawing
        std::function<Verdict()> judge;        // after each frame
        std::function<void()> enterCopy;       // called once in each fresh copy (quiet it)
        // Whether the player stands safely (on the ground, not in the air):
        // a plan counts as living to the horizon only once it has landed.
        std::function<bool()> settled;
    };

    struct Limits {
        int horizon = 120;        // frames looked ahead
        int maxTaps = 4;          // taps in one plan
        int window = 60;          // how far before a death taps are tried (frames)
        int stride = 2;           // frames between the taps tried
        long frameBudget = 60000; // frames stepped per plan, in all copies
        int settleFrames = 90;    // frames past the horizon allowed for landing
    };

    RunPlanner(World world, Limits limits);

    // The best plan from the present moment. The real game is not touched.
    Plan plan() const;

    // The taps of a plan as finger events: (offset, down) in frame order.
    static std::vector<std::pair<int, bool>> fingerEvents(const std::vector<Tap>& taps);

    const Limits& limits() const { return limits_; }

private:
    // In a copy standing at offset `at` with `taps` given so far.
    Plan explore(int at, const std::vector<Tap>& taps, int tapsLeft, long budget) const;
    // Steps from `at` up to (not including) `until`, giving the finger events
    // of `taps` that fall there. survived = the offset of death, or `until`.
    Plan walk(int at, int until, const std::vector<Tap>& taps) const;
    // Runs `work` in a forked copy and returns its plan (a failed fork or a
    // copy that died returns an empty, not complete plan).
    Plan inCopy(const std::function<Plan()>& work) const;

    World world_;
    Limits limits_;
};
