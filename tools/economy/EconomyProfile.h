#pragma once
// A simulated player: how often and how long they play, how well, and how
// they spend. Read from a small JSON file (profiles/*.json):
//
//   {
//     "name": "regular",
//     "sessionsPerDay": 3, "runsPerSession": 5,
//     "firstSessionHour": 8, "lastSessionHour": 21,
//     "skill": {"horizon": 90, "frameBudget": 4000, "replanFrames": 30,
//               "slipsPerMinute": 0.8, "maxRunSeconds": 600},
//     "spending": {"nextRunner": true, "gemsForRunners": true,
//                  "saveForRunner": true, "abilityLevels": true,
//                  "boosters": [5003], "boosterGoldReserve": 1000,
//                  "potionsForGold": false, "waitForPotions": true}
//   }
//
// Missing keys keep the defaults below; values out of range are brought
// into range with a note in `warnings`.
#include <string>
#include <vector>

struct stEconomySkill {
    int horizon = 90;           // frames the autoplay looks ahead
    long frameBudget = 4000;    // frames of game logic one plan may step, in all copies
    int replanFrames = 30;      // frames between plans
    double slipsPerMinute = 1;  // chance per minute of play to miss a jump for good (a human's mistake)
    double maxRunSeconds = 600; // a run this long is given up (the player has had enough)
};

struct stEconomySpending {
    bool nextRunner = true;       // buy the next runner as soon as it can be paid for
    bool gemsForRunners = true;   // pay runners with gems when the gems suffice
    bool saveForRunner = true;    // once the next runner is on sale for gold, spend nothing else below its price
    bool abilityLevels = true;    // raise the runner in play level by level
    std::vector<int> boosters;    // booster codes kept in stock, one bought when none is left
    int boosterGoldReserve = 0;   // boosters are bought only with at least this much gold left over
    bool potionsForGold = false;  // buy a potion for gold instead of waiting for one
    bool waitForPotions = true;   // out of potions: wait for one (else the session ends)
};

struct stEconomyProfile {
    std::string name = "player";
    int sessionsPerDay = 3;
    int runsPerSession = 5;
    int firstSessionHour = 8;   // local hour of the first session
    int lastSessionHour = 21;   // local hour of the last one (sessions are spread evenly)
    stEconomySkill skill;
    stEconomySpending spending;
    std::vector<std::string> warnings;  // values that were out of range
};

namespace nsEconomyProfile {
// Parses a profile; false with `error` set when the text is no JSON object.
bool parse(const std::string& text, stEconomyProfile& out, std::string& error);
// Reads and parses a file.
bool load(const std::string& path, stEconomyProfile& out, std::string& error);
}  // namespace nsEconomyProfile
