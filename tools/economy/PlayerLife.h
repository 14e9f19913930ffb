#pragma once
// A player's life, day by day, played with the game's own code: each day
// the profile's sessions at their hours, each session its runs, and
// between runs what a sensible player does in the lobby, through the
// lobby's own buttons and windows (the quest board's claim, the character
// window's purchase and level-up, the ready window's boosters and start,
// the top bar's potion offer). Out of potions, the player waits for the
// recharge (or buys one, or stops, as the profile says).
//
// Writes into the output folder:
//   days.csv         one row per simulated day (the state at its end)
//   runs.csv         one row per run
//   data/            the game's writable folder (its save files)
//   saves/day-NN/    the three save files as they stood at the end of day NN
// The same profile, seed and build give the same files, byte for byte.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "EconomyProfile.h"
#include "GameDriver.h"

class PlayerLife {
public:
    // Midnight (UTC) of the first simulated day: Monday 3 March 2025.
    static constexpr int64_t FIRST_DAY = 1740960000;
    static constexpr int64_t DAY_SECONDS = 86400;

    PlayerLife(GameDriver& game, stEconomyProfile profile, uint32_t seed, std::filesystem::path out);

    // Lives `days` days; false (with the reason) when the game stops cooperating.
    bool live(int days, std::string& why);

    static const char* daysHeader();
    static const char* runsHeader();

private:
    struct Tally {  // one day
        int runs = 0;
        unsigned meters = 0;
        int questsClaimed = 0;
        long runGold = 0;
        long spentRunners = 0, spentLevels = 0, spentBoosters = 0, spentPotions = 0;
        int potionsShort = 0;
        long waitSeconds = 0;
    };

    bool session(int day, int index, std::string& why);
    // The lobby between runs.
    void claimQuests();
    void buyNextRunner();
    void raiseAbilities();
    // The ready window: boosters, then the start. False when no run started
    // (and the player would not wait or pay).
    bool readyAndStart();
    void buyBoosters(frost::Node* readyWindow);
    // Gold the player keeps back for the next runner.
    long runnerReserve() const;
    int nextRunner() const;
    void writeDay(int day);
    void snapshotSaves(int day) const;
    long gold() const;

    GameDriver& game_;
    stEconomyProfile profile_;
    std::filesystem::path out_;
    std::mt19937_64 random_;
    std::ofstream days_, runs_;
    Tally tally_;
    int questsTotal_ = 0;
    int runsTotal_ = 0;
    int day_ = 0, session_ = 0;
};
