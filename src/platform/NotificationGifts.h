#pragma once
// The gifts a push notification can carry (boosters, gold, gems) and how
// they are read from what the host hands over.
//
// What comes from outside is untrusted: every JSON access is type-checked
// and a gift is taken only as a whole number from 0 to MAX_GIFT. Anything
// else adds nothing, with a log line naming the gift and why.
#include <array>
#include <string>

struct stGifts {
    int startDash = 0;
    int lastSpurt = 0;
    int shield = 0;
    int gold = 0;
    int gem = 0;

    bool empty() const;
    // Adds every count, each kept within 0 ... nsGift::MAX_PENDING.
    void add(const stGifts& other);
    bool operator==(const stGifts&) const = default;
};

namespace nsGift {

// The most one notification may give of one kind.
inline constexpr int MAX_GIFT = 100000;
// The most of one kind that may wait to be handed out.
inline constexpr int MAX_PENDING = 1000000;

struct stGiftKind {
    const char* key;  // in the notification's additional data
    int rewardCode;   // what pays it (UserData::questReward) and names it (language table)
    int stGifts::*count;
};

// Start dash, last spurt, shield, gold, gems: the order gifts are read,
// paid and listed in.
const std::array<stGiftKind, 5>& kinds();

// The gifts of an opened notification, given as the push service's JSON:
// root "notification" > "payload" > "additionalData" > one member per gift
// key, each a number or a string that begins with the number ("300"). False
// (nothing added) when the text is empty, is not JSON or has no additional
// data.
bool readNotificationGifts(const std::string& json, stGifts& gifts);

// A count the host pushed itself: the value when it is within 0 ...
// MAX_GIFT, otherwise 0 with a log line.
int checkedGift(const char* key, long long value);

// The pending gift fields of a player record, and setting them.
template <typename Record>
stGifts giftsOf(const Record& record) {
    return stGifts{record.giftStartDash, record.giftLastSpurt, record.giftShield, record.giftGold, record.giftGem};
}
template <typename Record>
void setGifts(Record& record, const stGifts& gifts) {
    record.giftStartDash = gifts.startDash;
    record.giftLastSpurt = gifts.lastSpurt;
    record.giftShield = gifts.shield;
    record.giftGold = gifts.gold;
    record.giftGem = gifts.gem;
}

}  // namespace nsGift
