#pragma once
// The records of the player's progress that the user data holds and the
// save files store.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Best records, play totals, the last date check and pending gifts.
struct stUserRecord {
    static constexpr int STATISTICS_COUNT = 20;
    // Entries of `statistics`.
    static constexpr int STAT_ENEMY_TOTAL = 0;
    static constexpr int STAT_FIRST_ITEM = 5;    // coins bronze, silver, gold, zem, snow, then fly, magnet, giant, cloud
    static constexpr int STAT_FIRST_ENEMY = 14;  // defeated enemies per kind

    uint32_t bestScore = 0;
    uint32_t bestMeter = 0;  // metres
    uint32_t playCount = 0;
    double playTime = 0;     // seconds
    std::array<uint32_t, STATISTICS_COUNT> statistics{};
    double adPlayTime = 0;   // seconds of play since the last interstitial; not saved
    // Gifts of push notifications not handed out yet; saved, so a gift is
    // paid once even when the game closes before the lobby shows it.
    int giftStartDash = 0;
    int giftLastSpurt = 0;
    int giftShield = 0;
    int giftGold = 0;
    int giftGem = 0;
    // Local date and time of the last date check.
    int lastYear = 0;
    int lastMonth = 0;
    int lastDay = 0;
    int lastHour = 0;
    int lastMinute = 0;
};

// Currencies, level, experience, potions and the character in play.
struct stUserStatus {
    static constexpr int MIN_LEVEL = 1;
    static constexpr int MAX_LEVEL = 30;
    static constexpr int FULL_POTIONS = 5;  // what the recharge fills up to

    uint32_t gold = 0;
    uint32_t diamond = 0;  // gems
    int level = MIN_LEVEL;
    uint32_t exp = 0;      // gained within the current level
    int potion = FULL_POTIONS;
    int64_t potionTime = 0;  // seconds since the epoch of the last recharge check
    int selectedCharacter = 1000;
    int extra1 = 0;
    int extra2 = 0;
    int extra3 = 0;
};

struct stCharPossession {
    static constexpr int MIN_LEVEL = 1;
    static constexpr int MAX_LEVEL = 10;
    int characterId = 0;
    int level = MIN_LEVEL;  // upgrade level
};

struct stItemPossession {
    int itemId = 0;  // a booster's reward code
    int count = 0;
};

// Owned characters and boosters, in the order they were acquired.
struct stUserPossession {
    std::vector<std::unique_ptr<stCharPossession>> characters;
    std::vector<std::unique_ptr<stItemPossession>> items;

    stCharPossession* findCharacter(int characterId) const;
    stItemPossession* findItem(int itemId) const;
    // Appends a character; returns it.
    stCharPossession* addCharacter(int characterId, int level);
    // Makes sure the first character (1000, level 1) is owned: appended only
    // when missing, so repeating it never duplicates the entry.
    void defaultUserPossession();
};

// One level of the experience table.
struct stExpData {
    int exp = 0;       // experience needed to leave this level
    int totalExp = 0;  // sum of exp over this and every lower level
};

struct stRewardEntry {
    int rewardCode = 0;  // nsUniqueCode::enRewardCode
    int count = 0;
};

// What leaving a level pays.
struct stLevelUpReward {
    // A first int that is ignored, then (code, count) pairs ended by a code
    // of -1: stLevelUpReward(0, 5006, 1, 5004, 1, -1).
    template <typename... Ints>
    explicit stLevelUpReward(int /*ignored*/, Ints... pairs) {
        const int values[] = {static_cast<int>(pairs)..., -1};
        for (std::size_t at = 0; at + 1 < sizeof(values) / sizeof(values[0]); at += 2) {
            if (values[at] == -1) break;
            rewards.push_back(std::make_unique<stRewardEntry>(stRewardEntry{values[at], values[at + 1]}));
        }
    }

    std::vector<std::unique_ptr<stRewardEntry>> rewards;
};
