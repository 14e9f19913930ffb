/*
 * Adds a percent sign sprite behind the decimal number. Each six-argument init runs the decimal
 * init first, during which the virtual layout is already called without a sign, and then
 * takePercent adopts the sign and lays out again. The width override reaches the base class
 * through its virtual call, so centred and right-aligned numbers make room for the sign.
 */
#include "ui/KWUIPercentNumber.h"

#include "engine/Logger.h"

namespace {

// Owns the new number until init succeeds; on failure it is deleted and null is returned.
template <typename... Args>
KWUIPercentNumber* build(KWUIPercentNumber* number, Args&&... args) {
    if (number->init(std::forward<Args>(args)...)) return frost::autoreleased(number);
    delete number;
    return nullptr;
}

}  // namespace

KWUIPercentNumber* KWUIPercentNumber::create(frost::Texture* texture, const frost::Vec2& origin,
                                             const frost::Size& digitSize, float interval, frost::Sprite* point,
                                             frost::Sprite* percent) {
    return build(new KWUIPercentNumber(), texture, origin, digitSize, interval, point, percent);
}

KWUIPercentNumber* KWUIPercentNumber::create(frost::SpriteFrame* frame, const frost::Size& digitSize,
                                             float interval, frost::Sprite* point, frost::Sprite* percent) {
    return build(new KWUIPercentNumber(), frame, digitSize, interval, point, percent);
}

KWUIPercentNumber* KWUIPercentNumber::create(const std::string& frameName, const frost::Size& digitSize,
                                             float interval, frost::Sprite* point, frost::Sprite* percent) {
    return build(new KWUIPercentNumber(), frameName, digitSize, interval, point, percent);
}

// The caller's base init runs while the arguments are evaluated, so decimalReady already holds its
// result. On false nothing is touched here.
bool KWUIPercentNumber::takePercent(bool decimalReady, frost::Sprite* percent, float value) {
    if (!decimalReady) return false;
    if (!percent) {
        nsKWEngine::Logger::getInstance()->e("KWUIPercentNumber", "missing percent sign picture");
        return false;
    }
    percentSprite = percent;
    percentInterval = value;
    addChild(percentSprite);
    // The layout run by the base init stopped short of the sign, so it is placed now.
    layout();
    return true;
}

bool KWUIPercentNumber::init(frost::Texture* texture, const frost::Vec2& origin, const frost::Size& size,
                             float value, frost::Sprite* point, frost::Sprite* percent) {
    return takePercent(KWUIDecimalNumber::init(texture, origin, size, value, point), percent, value);
}

bool KWUIPercentNumber::init(frost::SpriteFrame* frame, const frost::Size& size, float value, frost::Sprite* point,
                             frost::Sprite* percent) {
    return takePercent(KWUIDecimalNumber::init(frame, size, value, point), percent, value);
}

bool KWUIPercentNumber::init(const std::string& frameName, const frost::Size& size, float value,
                             frost::Sprite* point, frost::Sprite* percent) {
    return takePercent(KWUIDecimalNumber::init(frameName, size, value, point), percent, value);
}

// A changed gap alters the total width, which moves the start of a centred or right-aligned
// number, so the whole row is laid out and not just the sign.
void KWUIPercentNumber::setPercentInterval(float value) {
    percentInterval = value;
    layout();
}

float KWUIPercentNumber::getNumberFontWidth() {
    float width = KWUIDecimalNumber::getNumberFontWidth();
    // The gap runs from the last digit's right edge to the sign's anchor, so just the part of the
    // sign right of its anchor is added: 20 wide, anchored at 0.5, with gap 8 adds 8 + 10 = 18.
    if (percentSprite)
        width += percentInterval + percentSprite->contentSize().width * (1 - percentSprite->anchor().x);
    return width;
}

void KWUIPercentNumber::layout() {
    KWUIDecimalNumber::layout();
    if (!percentSprite) return;  // still being initialised
    // The base layout must have run first, since this reads the position it gave the part. That
    // position is the part's left edge, so adding its width gives the right edge: decimals at 42
    // and 18 wide with gap 8 put the sign's anchor at 68.
    KWUISpriteNumber* last = lastPartShown();
    percentSprite->setPosition(last->position().x + last->getNumberFontWidth() + percentInterval, 0);
}

void KWUIPercentNumber::setColor(const frost::Rgb8& value) {
    KWUIDecimalNumber::setColor(value);
    // The sign is null until takePercent has stored it, hence the test.
    if (percentSprite) percentSprite->setColor(value);
}

void KWUIPercentNumber::setOpacity(uint8_t value) {
    KWUIDecimalNumber::setOpacity(value);
    if (percentSprite) percentSprite->setOpacity(value);
}
