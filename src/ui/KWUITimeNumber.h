#pragma once
// A time of day or a duration as hours, minutes and seconds in digit
// pictures, with a separator picture between them.
#include "ui/KWUISpriteNumber.h"

class KWUITimeNumber : public frost::Sprite {
public:
    // separator1 and gap1 (points, on each side) stand between hours and
    // minutes, separator2 and gap2 between minutes and seconds. Null on
    // failure.
    static KWUITimeNumber* create(frost::Sprite* separator1, float gap1, frost::Sprite* separator2, float gap2,
                                  const std::string& digitFrameName, const frost::Size& digitSize, float interval);

    // padded: two digits per part ("01:02:05"), otherwise plain ("1:2:5").
    void setTimeWithSecond(uint32_t seconds, bool padded);
    void setTimeWithMilliSecond(uint64_t milliseconds, bool padded);

    KWUISpriteNumber* getHours() const { return hours; }
    KWUISpriteNumber* getMinutes() const { return minutes; }
    KWUISpriteNumber* getSeconds() const { return seconds; }
    frost::Sprite* getSeparator1() const { return separator1; }
    frost::Sprite* getSeparator2() const { return separator2; }
    // Width of the whole display, points.
    float getTimeWidth() const { return width; }

protected:
    KWUITimeNumber() = default;
    bool init(frost::Sprite* first, float firstGap, frost::Sprite* second, float secondGap,
              const std::string& digitFrameName, const frost::Size& size, float value);

private:
    void layout();
    static float placeSeparator(frost::Sprite* separator, float x, float gap);

    frost::Sprite* separator1 = nullptr;  // children
    frost::Sprite* separator2 = nullptr;
    float gap1 = 0, gap2 = 0;
    KWUISpriteNumber* hours = nullptr;  // children
    KWUISpriteNumber* minutes = nullptr;
    KWUISpriteNumber* seconds = nullptr;
    frost::Size digitSize;
    float interval = 0;
    float width = 0;
};
