/*
 * Extends the decimal number through its virtual width, layout, colour and opacity methods; the
 * digits themselves are still cut and shown by the base class.
 */
#pragma once
// A decimal number followed by a percent sign picture.
#include "ui/KWUIDecimalNumber.h"

class KWUIPercentNumber : public KWUIDecimalNumber {
public:
    // point and percent: pictures taken as children. Null on failure.
    static KWUIPercentNumber* create(frost::Texture* texture, const frost::Vec2& origin,
                                     const frost::Size& digitSize, float interval, frost::Sprite* point,
                                     frost::Sprite* percent);
    static KWUIPercentNumber* create(frost::SpriteFrame* frame, const frost::Size& digitSize, float interval,
                                     frost::Sprite* point, frost::Sprite* percent);
    static KWUIPercentNumber* create(const std::string& frameName, const frost::Size& digitSize, float interval,
                                     frost::Sprite* point, frost::Sprite* percent);

    using KWUIDecimalNumber::init;
    // The extra percent argument makes these new overloads, not overrides; the using line above
    // keeps the five-argument versions visible beside them.
    virtual bool init(frost::Texture* texture, const frost::Vec2& origin, const frost::Size& digitSize,
                      float interval, frost::Sprite* point, frost::Sprite* percent);
    virtual bool init(frost::SpriteFrame* frame, const frost::Size& digitSize, float interval, frost::Sprite* point,
                      frost::Sprite* percent);
    virtual bool init(const std::string& frameName, const frost::Size& digitSize, float interval,
                      frost::Sprite* point, frost::Sprite* percent);
    // Gap between the last digit and the percent sign, points.
    virtual void setPercentInterval(float value);
    float getPercentInterval() const { return percentInterval; }

    // Includes the sign. The base class calls this to find the start for the alignment.
    float getNumberFontWidth() override;
    // Also runs from within the base init, when there is no sign yet.
    void layout() override;
    void setColor(const frost::Rgb8& color) override;
    void setOpacity(uint8_t opacity) override;

    frost::Sprite* getPercentSprite() const { return percentSprite; }

protected:
    // Protected, so outside code goes through create, which hands out a number after init has
    // succeeded.
    KWUIPercentNumber() = default;

private:
    // decimalReady is the result of the base init; the sign is adopted when that is true and
    // percent is not null.
    bool takePercent(bool decimalReady, frost::Sprite* percent, float interval);

    // Null while the base init runs, which is why the overrides test it.
    frost::Sprite* percentSprite = nullptr;  // a child
    // Starts out equal to the digit interval. setInterval does not change it afterwards;
    // setPercentInterval does.
    float percentInterval = 0;
};
