#pragma once
// A number drawn with one sprite per digit, cut from a row of ten digit
// cells (0 to 9) in an atlas texture, with an optional icon in front.
//
// Digit sprites are pooled: a shorter number leaves sprites free for the
// next one, so a counter that changes every frame creates no new nodes.
#include <vector>

#include "frost/base/RefVector.h"
#include "frost/render/SpriteFrame.h"
#include "frost/render/Texture.h"
#include "ui/KWISpriteNumber.h"

class KWUISpriteNumber : public KWISpriteNumber {
public:
    // origin: the texture point of digit 0's cell; digitSize: one cell,
    // points; interval: distance between digit centres, points.
    static KWUISpriteNumber* create(frost::Texture* texture, const frost::Vec2& origin, const frost::Size& digitSize,
                                    float interval);
    static KWUISpriteNumber* create(frost::SpriteFrame* frame, const frost::Size& digitSize, float interval);
    static KWUISpriteNumber* create(const std::string& frameName, const frost::Size& digitSize, float interval);
    ~KWUISpriteNumber() override;

    using frost::Sprite::init;
    virtual bool init(frost::Texture* texture, const frost::Vec2& origin, const frost::Size& digitSize,
                      float interval);
    virtual bool init(frost::SpriteFrame* frame, const frost::Size& digitSize, float interval);
    virtual bool init(const std::string& frameName, const frost::Size& digitSize, float interval);

    using KWISpriteNumber::setNumber;
    void setNumber(uint32_t number) override;
    // Characters other than '0' to '9' have no cell and are skipped.
    void setNumber(const std::string& digits) override;
    void setIcon(frost::Sprite* icon) override;
    void setAlignType(_enAlignType type) override;
    void setInterval(float value) override;
    void setIconInterval(float value) override;
    float getNumberFontWidth() override;
    void layout() override;
    // Moves every digit by the offset (points).
    virtual void setNumberOffset(const frost::Vec2& offset);
    // x of the first thing drawn (the icon or the first digit), points.
    virtual float calculateBeginX();

    void setColor(const frost::Rgb8& color) override;
    void setOpacity(uint8_t opacity) override;

    // The digits shown, as text.
    const std::string& getDigits() const { return digits; }
    const std::vector<frost::Sprite*>& getDigitSprites() const { return shown; }
    size_t getPoolSize() const { return pool.size(); }
    frost::Sprite* getIcon() const { return icon; }
    _enAlignType getAlignType() const { return alignType; }
    float getInterval() const { return interval; }
    const frost::Size& getDigitSize() const { return digitSize; }

protected:
    KWUISpriteNumber() = default;

private:
    frost::Sprite* takeDigitSprite(int digit);
    frost::Rect cellOf(int digit) const;
    float iconLeftPart() const;

    frost::Texture* atlas = nullptr;  // retained
    frost::Sprite* icon = nullptr;    // a child
    frost::RefVector<frost::Sprite*> pool;
    std::vector<frost::Sprite*> shown;  // in order, held by the pool
    std::string digits;
    frost::Vec2 atlasOrigin;
    frost::Size digitSize;
    float interval = 0;
    float iconInterval = 0;
    frost::Vec2 numberOffset;
    _enAlignType alignType = nsKWUINumber::AlignLeft;
};
