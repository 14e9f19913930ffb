#pragma once
// A run set up on purpose to try one map pattern: a chosen runner, at a
// chosen speed level, runs the start chunk and then exactly the chosen
// pattern, streamed by the run's own map code, with nothing that could
// carry it through: power-ups (and the random item) are taken out of the
// world as soon as they are placed, no fever starts unless the pattern is a
// fever pattern, and the speed level stays where it was set. Coins stay and
// may be collected.
//
// A fever pattern is tried the way a fever comes: the fever starts right
// after the walk-in, its pattern is the chosen one, and the speed level set
// is the one the run goes back to after it.
//
// The host calls begin() once and tick() at the start of every frame (before
// the touches of that frame), in a live session, in a recording and in its
// replay alike, so a scenario plays the same every time.
//
// Also here: what the autoplay and the certification share about a run in
// progress (finding it, judging it, stepping it without drawing).
#include <string>
#include <vector>

#include "game/RunPlanner.h"
#include "map/MapData.h"

class GameLogic;

class RunScenario {
public:
    static constexpr int FIRST_FEVER_PATTERN = 38;
    // A player whose centre is this low has fallen below every surface:
    // the run is lost (a rescue from the pit is not counted on).
    static constexpr float LOST_BELOW_Y = 60.0f;

    struct Spec {
        int pattern = 1;
        int speedLevel = 0;
        int character = 1000;
    };

    explicit RunScenario(Spec spec);

    const Spec& spec() const { return spec_; }
    bool isFever() const { return spec_.pattern >= FIRST_FEVER_PATTERN; }

    // Selects the runner and readies a new run in the game that is running
    // (false, logged, when there is none or the pattern does not exist).
    bool begin();
    // Once per frame, before its touches.
    void tick();

    // Whether the player has run past the last column of the pattern.
    bool passed() const;
    // The world column of the player's front, and of the pattern's end
    // (-1 while it is not placed yet).
    int playerColumn() const;
    int endColumn() const { return endColumn_; }
    // Where a world column lies: "<chunk path>:<column in the chunk>".
    std::string placeOf(int column) const;

    // ---- a run in progress ----
    // The run controller of the running game scene, or null.
    static GameLogic* runningLogic();
    // Dead when the player is dead, dying or fallen below every surface.
    static RunPlanner::Verdict judge(const GameLogic* logic);
    // Whether the player stands on the ground (or flies, carried by the run).
    static bool settled(const GameLogic* logic);
    // Whether taps reach the player now.
    static bool acceptsTaps(const GameLogic* logic);
    // One frame of the scheduler (the game's update) without drawing.
    static void stepWithoutDrawing();
    // Why a lost run was lost: "pit", "wall", "enemy" or what the run says.
    static std::string lossCause(const GameLogic* logic);

private:
    void takeOutPowerUps(GameLogic* logic) const;
    void watchPatternEnd(GameLogic* logic);

    Spec spec_;
    stMapPattern route_;       // the start chunk, then the pattern's chunks
    bool begun_ = false;
    bool levelSet_ = false;
    bool feverAsked_ = false;
    int firstChunk_ = -1;      // index in the run's placed chunks where the pattern starts
    int endColumn_ = -1;
    struct PlacedChunk {
        std::string path;
        int firstColumn = 0;
    };
    std::vector<PlacedChunk> chunks_;  // the run's chunks as they were placed
};
