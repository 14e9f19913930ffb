#pragma once
// A playable character's constants and its ten upgrade levels.
#include <memory>
#include <string>
#include <vector>

#include "frost/base/Geometry.h"

// One upgrade level of a character.
struct stCharAbility {
    float magnetBonus = 0;  // seconds added to the magnet item's base time
    float flyBonus = 0;     // seconds added to the fly item's base time
    float giantBonus = 0;   // seconds added to the giant item's base time
    float cloudBonus = 0;   // seconds added to the cloud item's base time
    int reserved1 = 0;
    int reserved2 = 0;
    int levelUpPrice = 0;   // gold to reach the next level; 0 at the last level
};

struct stCharacterData {
    bool special = false;     // coming soon: shown with a badge, not for sale
    int id = 0;               // nsUniqueCode::enCharacterCode
    int characterIndex = 0;   // place in the character list; 0-3 select the player class
    int animationIndex = 0;   // player spawn tag that selects the animation description
    int illustTag = 0;        // lobby illustration tag
    std::string nameImage;
    std::string portraitImage;
    int unlockLevel = 0;      // player level needed to buy it
    int goldPrice = 0;
    int gemPrice = 0;
    int speedStep = 0;        // base speed level of a run
    float flySpeed = 0;       // points per second while flying
    float jumpPower = 0;      // points per second, first jump
    float doubleJumpPower = 0;
    float rescueJumpPower = 0;  // springs and the screen-edge rescue
    float magnetTime = 0;     // seconds
    float flyTime = 0;        // seconds
    float giantTime = 0;      // seconds
    float cloudTime = 0;      // seconds
    int maxJumpCount = 0;     // jumps before landing
    frost::Size normalSize;   // points
    frost::Size strongSize;   // points
    // Effect spawn tags the player shows.
    int jumpEffect = 0;
    int jumpStarEffect = 0;
    int doubleJumpEffect = 0;
    int doubleJumpStarEffect = 0;
    int reservedEffect1 = 0;
    int reservedEffect2 = 0;
    int flyEffect = 0;
    int runFlyEffect = 0;
    int giantEffect = 0;
    int magnetEffect = 0;
    int shieldEffect = 0;
    std::vector<std::unique_ptr<stCharAbility>> abilities;  // one per level, from level 1

    // The entry at `index` (callers pass level - 1): an index past the last
    // gives the last, a negative one the first; null when there are none.
    stCharAbility* getCharAbility(int index) const;
};
