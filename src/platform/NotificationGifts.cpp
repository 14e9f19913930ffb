#include "platform/NotificationGifts.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "data/UniqueCode.h"
#include "engine/Logger.h"

namespace {

constexpr const char* TAG = "NotificationGifts";

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }

// The member, or null when `value` is not an object or lacks it (jsoncpp
// throws when an object access meets another type).
const Json::Value* member(const Json::Value& value, const char* key) {
    if (!value.isObject() || !value.isMember(key)) return nullptr;
    return &value[key];
}

// The whole number a text begins with (after blanks), or nothing: no digits,
// a sign, or more than MAX_GIFT.
std::optional<long long> leadingNumber(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (at == text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
    long long number = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        number = number * 10 + (text[at] - '0');
        if (number > nsGift::MAX_GIFT) return number;  // too large already; the caller refuses it
    }
    return number;
}

// A gift value from the payload: 0 (and a log line) for anything but a
// whole number from 0 to MAX_GIFT.
int giftValue(const char* key, const Json::Value& value) {
    // Beyond the cap every large value is the same refusal.
    constexpr long long TOO_LARGE = nsGift::MAX_GIFT + 1LL;
    std::optional<long long> number;
    switch (value.type()) {
        case Json::intValue: number = value.asInt64(); break;
        case Json::uintValue: number = std::min<Json::UInt64>(value.asUInt64(), TOO_LARGE); break;
        case Json::realValue: {
            const double real = value.asDouble();
            if (std::isfinite(real) && real == std::floor(real))
                number = static_cast<long long>(std::clamp(real, -1.0, static_cast<double>(TOO_LARGE)));
            break;
        }
        case Json::stringValue:
            number = leadingNumber(value.asString());
            if (!number) {
                logger()->w(TAG, "gift \"%s\" holds no number; it adds nothing", key);
                return 0;
            }
            break;
        default: break;
    }
    if (!number) {
        logger()->w(TAG, "gift \"%s\" is not a whole number; it adds nothing", key);
        return 0;
    }
    if (*number >= TOO_LARGE) {
        logger()->w(TAG, "gift \"%s\" is more than %d; it adds nothing", key, nsGift::MAX_GIFT);
        return 0;
    }
    return nsGift::checkedGift(key, *number);
}

int clampedSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, 0, nsGift::MAX_PENDING));
}

}  // namespace

bool stGifts::empty() const { return startDash <= 0 && lastSpurt <= 0 && shield <= 0 && gold <= 0 && gem <= 0; }

void stGifts::add(const stGifts& other) {
    for (const nsGift::stGiftKind& kind : nsGift::kinds())
        this->*kind.count = clampedSum(this->*kind.count, other.*kind.count);
}

namespace nsGift {

const std::array<stGiftKind, 5>& kinds() {
    using namespace nsUniqueCode;
    static const std::array<stGiftKind, 5> table{{
        {"start_dash", RewardStartDash, &stGifts::startDash},
        {"last_spurt", RewardLastSpurt, &stGifts::lastSpurt},
        {"shield", RewardShield, &stGifts::shield},
        {"gold", RewardGold, &stGifts::gold},
        {"gem", RewardDiamond, &stGifts::gem},
    }};
    return table;
}

int checkedGift(const char* key, long long value) {
    if (value < 0) {
        logger()->w(TAG, "gift \"%s\" of %lld is negative; it adds nothing", key, value);
        return 0;
    }
    if (value > MAX_GIFT) {
        logger()->w(TAG, "gift \"%s\" of %lld is more than %d; it adds nothing", key, value, MAX_GIFT);
        return 0;
    }
    return static_cast<int>(value);
}

bool readNotificationGifts(const std::string& json, stGifts& gifts) {
    if (json.empty()) return false;
    Json::Value root;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors)) {
            logger()->w(TAG, "a notification that is not JSON brings no gifts");
            return false;
        }
        const Json::Value* notification = member(root, "notification");
        const Json::Value* payload = notification ? member(*notification, "payload") : nullptr;
        const Json::Value* data = payload ? member(*payload, "additionalData") : nullptr;
        if (!data || !data->isObject()) {
            logger()->i(TAG, "a notification without additional data brings no gifts");
            return false;
        }
        stGifts found;
        for (const stGiftKind& kind : kinds())
            if (const Json::Value* value = member(*data, kind.key)) found.*kind.count = giftValue(kind.key, *value);
        gifts.add(found);
    } catch (const std::exception& error) {
        // Every access above checks its type first; this only keeps a
        // surprise of the JSON library from ending the game.
        logger()->e(TAG, "a notification could not be read (%s); it brings no gifts", error.what());
        return false;
    }
    return true;
}

}  // namespace nsGift
