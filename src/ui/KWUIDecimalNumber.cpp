/*
 * Builds one number out of two digit displays and a point sprite. Each init overload creates both
 * displays from the same digit source and hands them to takeParts, which adopts them with the
 * point and shows 0. From then on setNumber cuts the digit text by places, gives one piece to each
 * display and ends in layout, which lines the pieces up from the aligned start. Setters that
 * change a width or a gap run layout again; colour and opacity are just passed on to the children.
 */
#include "ui/KWUIDecimalNumber.h"

#include "engine/Logger.h"

namespace {

// Takes over a freshly allocated number. The arguments pick the init overload; a failed init
// deletes the object, so the caller gets an autoreleased number or null.
template <typename... Args>
KWUIDecimalNumber* build(KWUIDecimalNumber* number, Args&&... args) {
    if (number->init(std::forward<Args>(args)...)) return frost::autoreleased(number);
    delete number;
    return nullptr;
}

}  // namespace

KWUIDecimalNumber* KWUIDecimalNumber::create(frost::Texture* texture, const frost::Vec2& origin,
                                             const frost::Size& digitSize, float interval, frost::Sprite* point) {
    return build(new KWUIDecimalNumber(), texture, origin, digitSize, interval, point);
}

KWUIDecimalNumber* KWUIDecimalNumber::create(frost::SpriteFrame* frame, const frost::Size& digitSize,
                                             float interval, frost::Sprite* point) {
    return build(new KWUIDecimalNumber(), frame, digitSize, interval, point);
}

KWUIDecimalNumber* KWUIDecimalNumber::create(const std::string& frameName, const frost::Size& digitSize,
                                             float interval, frost::Sprite* point) {
    return build(new KWUIDecimalNumber(), frameName, digitSize, interval, point);
}

bool KWUIDecimalNumber::takeParts(KWUISpriteNumber* integer, KWUISpriteNumber* decimal, frost::Sprite* point,
                                  const frost::Size& size, float value) {
    // Either display is null when its own create failed, for example on a null texture. Checking
    // before any field is set or child added keeps a failed init from leaving the node half
    // filled.
    if (!integer || !decimal || !point) {
        nsKWEngine::Logger::getInstance()->e("KWUIDecimalNumber", "missing digits or decimal point picture");
        return false;
    }
    if (!Sprite::init()) return false;
    integerPart = integer;
    decimalPart = decimal;
    pointSprite = point;
    digitSize = size;
    interval = value;
    alignType = nsKWUINumber::AlignLeft;
    addChild(integerPart);
    addChild(decimalPart);
    addChild(pointSprite);
    // Has to follow the assignments above, because setNumber and layout reach through all three
    // child pointers.
    setNumber(0u);
    return true;
}

bool KWUIDecimalNumber::init(frost::Texture* texture, const frost::Vec2& origin, const frost::Size& size,
                             float value, frost::Sprite* point) {
    return takeParts(KWUISpriteNumber::create(texture, origin, size, value),
                     KWUISpriteNumber::create(texture, origin, size, value), point, size, value);
}

bool KWUIDecimalNumber::init(frost::SpriteFrame* frame, const frost::Size& size, float value,
                             frost::Sprite* point) {
    return takeParts(KWUISpriteNumber::create(frame, size, value), KWUISpriteNumber::create(frame, size, value),
                     point, size, value);
}

bool KWUIDecimalNumber::init(const std::string& frameName, const frost::Size& size, float value,
                             frost::Sprite* point) {
    return takeParts(KWUISpriteNumber::create(frameName, size, value),
                     KWUISpriteNumber::create(frameName, size, value), point, size, value);
}

// Cuts the kept text again, so the scaled digits stay the same and the point moves: "12345" goes
// from 123.45 to 1234.5 when places drops from 2 to 1.
void KWUIDecimalNumber::setPlaces(uint32_t value) {
    places = value;
    setNumber(text);
}

void KWUIDecimalNumber::setNumber(uint32_t number) { setNumber(std::to_string(number)); }

void KWUIDecimalNumber::setNumber(const std::string& digits) {
    // setPlaces passes text itself, so digits may refer to this very member; the self-assignment
    // leaves it unchanged.
    text = digits;
    const size_t count = places;
    // With two places "12345" gives "123". "45" is no longer than the places, so the integer part
    // falls back to "0".
    const std::string integer = digits.size() > count ? digits.substr(0, digits.size() - count) : "0";
    std::string decimal;
    if (count > 0) {
        // Short input is padded on the left: "5" with two places becomes "05". Zeros at the end
        // are then dropped, so "50" leaves "5" and "00" leaves an empty string, which hides the
        // point.
        decimal = digits.size() >= count ? digits.substr(digits.size() - count)
                                         : std::string(count - digits.size(), '0') + digits;
        while (!decimal.empty() && decimal.back() == '0') decimal.pop_back();
    }
    integerPart->setNumber(integer);
    decimalPart->setNumber(decimal);
    layout();
}

// Asks the display rather than the text, so a fraction made up of zeros counts as none.
bool KWUIDecimalNumber::hasDecimals() const { return places != 0 && !decimalPart->getDigits().empty(); }

float KWUIDecimalNumber::getNumberFontWidth() {
    float width = integerPart->getNumberFontWidth();
    // One interval lies before the point and one after it. With digits 10 wide and interval 8,
    // 123.45 measures 26 + 16 + 18 = 60.
    if (hasDecimals()) width += 2 * interval + decimalPart->getNumberFontWidth();
    return width;
}

// The width call is virtual, so whatever a subclass adds to the width also shifts the start. A
// width of 60 starts at -30 when centred and at -60 when right aligned.
float KWUIDecimalNumber::beginX() {
    switch (alignType) {
        case nsKWUINumber::AlignCenter: return -getNumberFontWidth() / 2;
        case nsKWUINumber::AlignRight: return -getNumberFontWidth();
        default: return 0;
    }
}

void KWUIDecimalNumber::layout() {
    const float x0 = beginX();
    integerPart->setPosition(x0, 0);
    const bool decimals = hasDecimals();
    pointSprite->setVisible(decimals);
    decimalPart->setVisible(decimals);
    // The hidden point and decimal display keep their old positions; the next layout with decimals
    // sets them again.
    if (!decimals) return;
    // Continuing the 123.45 example from x0 = 0: the point goes to 26 + 8 = 34, the decimals to
    // 42, and they end at 60, the measured width.
    const float pointX = x0 + integerPart->getNumberFontWidth() + interval;
    pointSprite->setPosition(pointX, 0);
    decimalPart->setPosition(pointX + interval, 0);
}

// The icon belongs to the integer display and widens it, so the point and decimals have to be
// moved as well.
void KWUIDecimalNumber::setIcon(frost::Sprite* icon) {
    integerPart->setIcon(icon);
    layout();
}

// Stored here and not passed to the two displays: layout takes their positions as left edges,
// which relies on them staying left aligned.
void KWUIDecimalNumber::setAlignType(_enAlignType type) {
    alignType = type;
    layout();
}

void KWUIDecimalNumber::setInterval(float value) {
    interval = value;
    integerPart->setInterval(value);
    decimalPart->setInterval(value);
    layout();
}

void KWUIDecimalNumber::setIconInterval(float value) {
    integerPart->setIconInterval(value);
    layout();
}

void KWUIDecimalNumber::setColor(const frost::Rgb8& value) {
    Sprite::setColor(value);
    integerPart->setColor(value);
    decimalPart->setColor(value);
    pointSprite->setColor(value);
}

void KWUIDecimalNumber::setOpacity(uint8_t value) {
    Sprite::setOpacity(value);
    integerPart->setOpacity(value);
    decimalPart->setOpacity(value);
    pointSprite->setOpacity(value);
}
