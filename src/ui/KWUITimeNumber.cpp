/*
 * Shows a duration with three digit displays and two separator sprites. init creates the displays,
 * adopts the five children and sets the time to zero. Milliseconds are reduced to seconds, which
 * are split over the displays, and layout then places everything from left to right. It has to run
 * after each change because a display's width depends on its digit count.
 */
#include "ui/KWUITimeNumber.h"

#include <cstdio>

#include "engine/Logger.h"

KWUITimeNumber* KWUITimeNumber::create(frost::Sprite* separator1, float gap1, frost::Sprite* separator2, float gap2,
                                       const std::string& digitFrameName, const frost::Size& digitSize,
                                       float interval) {
    auto* number = new KWUITimeNumber();
    if (number->init(separator1, gap1, separator2, gap2, digitFrameName, digitSize, interval))
        return frost::autoreleased(number);
    delete number;
    return nullptr;
}

bool KWUITimeNumber::init(frost::Sprite* first, float firstGap, frost::Sprite* second, float secondGap,
                          const std::string& digitFrameName, const frost::Size& size, float value) {
    if (!first || !second) {
        nsKWEngine::Logger::getInstance()->e("KWUITimeNumber", "missing separator picture");
        return false;
    }
    if (!Sprite::init()) return false;
    hours = KWUISpriteNumber::create(digitFrameName, size, value);
    minutes = KWUISpriteNumber::create(digitFrameName, size, value);
    seconds = KWUISpriteNumber::create(digitFrameName, size, value);
    // Displays that were created need no delete here, as their create returned them autoreleased.
    if (!hours || !minutes || !seconds) return false;
    separator1 = first;
    separator2 = second;
    gap1 = firstGap;
    gap2 = secondGap;
    digitSize = size;
    interval = value;
    for (frost::Node* part : std::initializer_list<frost::Node*>{hours, separator1, minutes, separator2, seconds})
        addChild(part);
    // Comes last because it goes on to layout, which uses all five children and both gaps.
    setTimeWithSecond(0, false);
    return true;
}

void KWUITimeNumber::setTimeWithSecond(uint32_t totalSeconds, bool padded) {
    // 3725 seconds give 1, 2 and 5. Hours do not wrap at a day: 90000 seconds show 25 hours.
    const uint32_t values[3] = {totalSeconds / 3600, (totalSeconds % 3600) / 60, totalSeconds % 60};
    KWUISpriteNumber* parts[3] = {hours, minutes, seconds};
    for (int i = 0; i < 3; ++i) {
        if (!padded) {
            parts[i]->setNumber(values[i]);
            continue;
        }
        char text[16];
        // Two digits are a minimum, so 5 becomes "05" and 100 hours stay "100". The largest 32-bit
        // value has ten digits and fits the buffer.
        std::snprintf(text, sizeof text, "%02u", values[i]);
        parts[i]->setNumber(std::string(text));
    }
    layout();
}

void KWUITimeNumber::setTimeWithMilliSecond(uint64_t milliseconds, bool padded) {
    // The division drops the fraction, so 1999 ms shows as 1 second. The quotient has to fit 32
    // bits.
    setTimeWithSecond(static_cast<uint32_t>(milliseconds / 1000), padded);
}

// Puts the separator's left edge `gap` after x; returns x after the
// separator and its second gap.
float KWUITimeNumber::placeSeparator(frost::Sprite* separator, float x, float gap) {
    const float separatorWidth = separator->contentSize().width * separator->scaleX();
    x += gap;
    // The position refers to the anchor, so its share of the width is added to the left edge. From
    // x 30 with gap 4, width 6 and anchor 0.5 the separator goes to 37 and 44 is returned.
    separator->setPosition(x + separatorWidth * separator->anchor().x, 0);
    return x + separatorWidth + gap;
}

void KWUITimeNumber::layout() {
    // x carries the left edge of the next part; this works because the displays keep their default
    // left alignment.
    float x = 0;
    hours->setPosition(x, 0);
    x = placeSeparator(separator1, x + hours->getNumberFontWidth(), gap1);
    minutes->setPosition(x, 0);
    x = placeSeparator(separator2, x + minutes->getNumberFontWidth(), gap2);
    seconds->setPosition(x, 0);
    // The row starts at 0, so the right edge of the seconds is the total width.
    width = x + seconds->getNumberFontWidth();
}
