#pragma once
// The whole game booted headless for the economy simulator, as the desktop
// host boots it: the asset pack, a save folder of its own, one seed for
// every random choice, and the wall clock pinned so that it moves only
// with the frames (1/60 s each) and with the waits the simulated player
// makes (advance()). Frames are the engine's own, without drawing: no
// window and no GL.
//
// Runs are played by the autoplay: the run planner looks ahead in forked
// copies of the game and the pilot plays its taps as a finger would. A
// human's mistakes come on top: at a profile's rate per minute the pilot
// misses its next jump for good, and the run ends where the world ends it.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "EconomyProfile.h"

class GameApplication;
class GameLogic;
class UserData;
namespace frost {
class HeadlessBackend;
class Node;
class Scene;
}  // namespace frost

class GameDriver {
public:
    struct Setup {
        std::filesystem::path assets;  // the built asset pack
        std::filesystem::path saves;   // the writable folder (created; must be empty or absent)
        uint32_t seed = 1;
        int64_t clockStart = 0;        // seconds since the epoch (UTC)
    };

    // One run as the player saw it.
    struct RunOutcome {
        bool played = false;     // false: no run got under way
        unsigned meters = 0;
        int speedLevel = 0;      // the highest reached
        double seconds = 0;      // play time
        bool slipped = false;    // the player's mistake ended it
        bool gaveUp = false;     // longer than the player would play
        long plans = 0;          // plans the autoplay made
    };

    GameDriver();
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Boots into the lobby; false with the reason when the game does not.
    bool boot(const Setup& setup, std::string& why);

    UserData* user() const;
    frost::Scene* scene() const;
    // The window (or layer) of the running scene with that id, or null.
    frost::Node* layer(int id) const;

    // One whole frame: the clock moves 1/60 s, the scheduler, scene changes.
    void frame();
    void frames(int count);
    // The player waits: the clock jumps on (no frames run).
    void wait(int64_t seconds);
    int64_t now() const;

    // Into the lobby scene (from anywhere), with its windows closed; false
    // when it does not come.
    bool enterLobby();
    // Takes every window off the running scene (message boxes, rewards).
    void closeWindows();
    // Whether the game scene is up with a run being readied or running.
    bool inRun() const;

    // Plays the run that was just started, to its game over.
    RunOutcome playRun(const stEconomySkill& skill, std::mt19937_64& random);

private:
    GameLogic* logic() const;
    // One frame of the game's logic, exactly as the planner's copies step it.
    void logicFrame();

    frost::HeadlessBackend* backend_ = nullptr;
    GameApplication* app_ = nullptr;
};
