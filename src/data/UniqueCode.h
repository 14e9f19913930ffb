#pragma once
// The integer codes the player data speaks in: rewards and characters.

namespace nsUniqueCode {

// What a quest or a level-up pays. Each code also names the reward: its
// language text and its reward-button picture share the code.
enum enRewardCode {
    RewardGold = 5000,
    RewardDiamond = 5001,      // gems
    RewardExp = 5002,          // pays nothing when granted
    RewardShield = 5003,       // shield booster
    RewardLastSpurt = 5004,    // last-spurt booster
    RewardPotion = 5005,
    RewardStartDash = 5006,    // start-dash booster
};

// The playable characters; 1000 is the one every player owns.
enum enCharacterCode {
    CharacterTavo = 1000,
    CharacterKeffa = 1001,
    CharacterWendo = 1002,
    CharacterUlgar = 1003,
    CharacterDragon = 1004,    // coming soon
    CharacterPrincess = 1005,  // coming soon
};

}  // namespace nsUniqueCode
