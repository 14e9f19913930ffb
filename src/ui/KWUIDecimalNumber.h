#pragma once
// A number with decimals: an integer part and a decimal part (two digit
// displays on the same atlas) around a decimal point picture.
//
// The value comes in scaled by 10^places: with two places 12345 shows
// 123.45, 12300 shows 123 (trailing zeros and the point are dropped) and 5
// shows 0.05.
#include "ui/KWUISpriteNumber.h"

class KWUIDecimalNumber : public KWISpriteNumber {
public:
    // point: the decimal point picture (taken as a child). Null on failure.
    static KWUIDecimalNumber* create(frost::Texture* texture, const frost::Vec2& origin,
                                     const frost::Size& digitSize, float interval, frost::Sprite* point);
    static KWUIDecimalNumber* create(frost::SpriteFrame* frame, const frost::Size& digitSize, float interval,
                                     frost::Sprite* point);
    static KWUIDecimalNumber* create(const std::string& frameName, const frost::Size& digitSize, float interval,
                                     frost::Sprite* point);

    using frost::Sprite::init;
    virtual bool init(frost::Texture* texture, const frost::Vec2& origin, const frost::Size& digitSize,
                      float interval, frost::Sprite* point);
    virtual bool init(frost::SpriteFrame* frame, const frost::Size& digitSize, float interval, frost::Sprite* point);
    virtual bool init(const std::string& frameName, const frost::Size& digitSize, float interval,
                      frost::Sprite* point);
    // Number of decimal places; the number shown is cut again.
    virtual void setPlaces(uint32_t places);
    uint32_t getPlaces() const { return places; }

    using KWISpriteNumber::setNumber;
    void setNumber(uint32_t number) override;
    void setNumber(const std::string& digits) override;
    void setIcon(frost::Sprite* icon) override;
    void setAlignType(_enAlignType type) override;
    void setInterval(float value) override;
    void setIconInterval(float value) override;
    float getNumberFontWidth() override;
    void layout() override;

    // The decimal part shows at least one digit.
    bool hasDecimals() const;

    void setColor(const frost::Rgb8& color) override;
    void setOpacity(uint8_t opacity) override;

    KWUISpriteNumber* getIntegerPart() const { return integerPart; }
    KWUISpriteNumber* getDecimalPart() const { return decimalPart; }
    frost::Sprite* getPointSprite() const { return pointSprite; }

protected:
    KWUIDecimalNumber() = default;
    // x of the node's left edge for the alignment, points.
    float beginX();
    // The part shown last before anything that follows (percent sign).
    KWUISpriteNumber* lastPartShown() const { return hasDecimals() ? decimalPart : integerPart; }

    float interval = 0;
    _enAlignType alignType = nsKWUINumber::AlignLeft;

private:
    bool takeParts(KWUISpriteNumber* integer, KWUISpriteNumber* decimal, frost::Sprite* point,
                   const frost::Size& size, float value);

    KWUISpriteNumber* integerPart = nullptr;  // children
    KWUISpriteNumber* decimalPart = nullptr;
    frost::Sprite* pointSprite = nullptr;
    frost::Size digitSize;
    uint32_t places = 0;
    std::string text;  // the scaled digits last set
};
