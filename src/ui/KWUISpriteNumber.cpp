/*
 * Draws a number as a row of sprites cut from one atlas texture. The init overloads lead into each
 * other: a name is looked up as a frame, and a frame yields the texture and origin. setNumber
 * detaches the sprites on show, takes free or new ones for the new digits and ends in layout. The
 * pool holds every digit sprite created, while shown lists those in use from left to right.
 */
#include "ui/KWUISpriteNumber.h"

#include "frost/render/SpriteFrameCache.h"
#include "engine/Logger.h"

namespace {
// Room set aside in shown at init; a longer number still fits, as the vector grows.
constexpr size_t SHOWN_RESERVE = 32;
}

KWUISpriteNumber* KWUISpriteNumber::create(frost::Texture* texture, const frost::Vec2& origin,
                                           const frost::Size& digitSize, float interval) {
    auto* number = new KWUISpriteNumber();
    if (number->init(texture, origin, digitSize, interval)) return frost::autoreleased(number);
    delete number;
    return nullptr;
}

KWUISpriteNumber* KWUISpriteNumber::create(frost::SpriteFrame* frame, const frost::Size& digitSize, float interval) {
    auto* number = new KWUISpriteNumber();
    if (number->init(frame, digitSize, interval)) return frost::autoreleased(number);
    delete number;
    return nullptr;
}

KWUISpriteNumber* KWUISpriteNumber::create(const std::string& frameName, const frost::Size& digitSize,
                                           float interval) {
    auto* number = new KWUISpriteNumber();
    if (number->init(frameName, digitSize, interval)) return frost::autoreleased(number);
    delete number;
    return nullptr;
}

KWUISpriteNumber::~KWUISpriteNumber() {
    // Pairs with the retain in init. The atlas is null when init failed before reaching it.
    if (atlas) atlas->release();
}

bool KWUISpriteNumber::init(frost::Texture* texture, const frost::Vec2& origin, const frost::Size& size,
                            float value) {
    if (!texture) {
        nsKWEngine::Logger::getInstance()->e("KWUISpriteNumber", "no digit texture");
        return false;
    }
    if (!Sprite::init()) return false;  // the node itself shows nothing
    // Retained before the old atlas is released, so passing the same texture a second time cannot
    // drop its last reference.
    texture->retain();
    if (atlas) atlas->release();
    atlas = texture;
    atlasOrigin = origin;
    digitSize = size;
    interval = value;
    iconInterval = value;
    alignType = nsKWUINumber::AlignLeft;
    shown.reserve(SHOWN_RESERVE);
    // Comes after the atlas, origin and cell size are stored, because the sprite for 0 is cut with
    // them.
    setNumber(0u);
    return true;
}

bool KWUISpriteNumber::init(frost::SpriteFrame* frame, const frost::Size& size, float value) {
    if (!frame) {
        nsKWEngine::Logger::getInstance()->e("KWUISpriteNumber", "no digit frame");
        return false;
    }
    // Just the frame's corner is used; the cells take their size from the size argument, not from
    // the frame's rectangle.
    return init(frame->texture(), frame->rect().origin, size, value);
}

bool KWUISpriteNumber::init(const std::string& frameName, const frost::Size& size, float value) {
    frost::SpriteFrame* frame = frost::SpriteFrameCache::instance()->find(frameName);
    if (!frame) nsKWEngine::Logger::getInstance()->e("KWUISpriteNumber", "no digit frame \"%s\"", frameName.c_str());
    // A frame that was not found is passed on as null, and the frame overload turns that into
    // false.
    return init(frame, size, value);
}

// ---------------------------------------------------------------- digits

frost::Rect KWUISpriteNumber::cellOf(int digit) const {
    // Cells lie side by side without gaps: with the origin at x 100 and cells 12 wide, digit 7
    // starts at 100 + 84 = 184.
    return {atlasOrigin.x + static_cast<float>(digit) * digitSize.width, atlasOrigin.y, digitSize.width,
            digitSize.height};
}

frost::Sprite* KWUISpriteNumber::takeDigitSprite(int digit) {
    for (frost::Sprite* sprite : pool) {
        // Having a parent marks a sprite as in use. The caller must therefore add the returned
        // sprite before asking for the next, or it would get the same one twice.
        if (sprite->parent()) continue;
        sprite->setTextureRegion(cellOf(digit));
        return sprite;
    }
    frost::Sprite* sprite = frost::Sprite::createFromTexture(atlas, cellOf(digit));
    if (sprite) pool.push(sprite);
    return sprite;
}

void KWUISpriteNumber::setNumber(uint32_t number) { setNumber(std::to_string(number)); }

void KWUISpriteNumber::setNumber(const std::string& text) {
    // Kept without clean-up so the pool can hand them out again.
    for (frost::Sprite* sprite : shown) removeChild(sprite, false);
    // The old sprites have no parent by now, so the loop below can pick them up again.
    shown.clear();
    digits.clear();
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        frost::Sprite* sprite = takeDigitSprite(c - '0');
        if (!sprite) continue;
        // A pooled sprite may carry an older tint, since setColor and setOpacity reach just the
        // sprites on show.
        sprite->setColor(color());
        sprite->setOpacity(opacity());
        addChild(sprite);
        // shown and digits grow together, so they match one to one; "1:05" ends up as three
        // sprites and "105".
        shown.push_back(sprite);
        digits.push_back(c);
    }
    layout();
}

// ---------------------------------------------------------------- layout

float KWUISpriteNumber::iconLeftPart() const {
    // Distance from the icon's left edge to its anchor: 40 wide, anchored at 0.5 and scaled by 0.5
    // gives 10.
    return icon->contentSize().width * icon->anchor().x * icon->scaleX();
}

float KWUISpriteNumber::getNumberFontWidth() {
    float width = 0;
    if (icon) width += iconLeftPart() + iconInterval;
    // The test keeps the unsigned size from wrapping below zero. A number without digits still
    // measures one cell.
    if (!shown.empty()) width += static_cast<float>(shown.size() - 1) * interval;
    // With an icon the sum so far ends at a digit's centre, so half a cell completes it. Without
    // one, three digits 20 wide at interval 18 give 36 + 20 = 56.
    width += icon ? digitSize.width / 2 : digitSize.width;
    if (numberOffset != frost::Vec2::ZERO) width += numberOffset.x;
    return width;
}

float KWUISpriteNumber::calculateBeginX() {
    // k is the distance from the left edge to the first anchor. For the width 56 above, the first
    // digit goes to 10 when left aligned, -18 when centred and -46 when right aligned.
    const float k = icon ? iconLeftPart() : digitSize.width * 0.5f;
    switch (alignType) {
        case nsKWUINumber::AlignCenter: return k - getNumberFontWidth() / 2;
        case nsKWUINumber::AlignRight: return k - getNumberFontWidth();
        default: return k;
    }
}

void KWUISpriteNumber::layout() {
    float x = calculateBeginX();
    if (icon) {
        icon->setPosition(x, 0);
        x += iconInterval;
    }
    for (frost::Sprite* sprite : shown) {
        // The offset moves the digits and leaves the icon in place.
        sprite->setPosition(x + numberOffset.x, numberOffset.y);
        x += interval;
    }
}

void KWUISpriteNumber::setIcon(frost::Sprite* value) {
    // Without this, setting the same icon again would remove it with clean-up before adding it
    // back.
    if (icon == value) return;
    // Cleaned up on removal, unlike the digit sprites, because the icon is not pooled. Passing
    // null just takes the icon away.
    if (icon) removeChild(icon, true);
    icon = value;
    if (icon) {
        icon->setColor(color());
        icon->setOpacity(opacity());
        addChild(icon);
    }
    layout();
}

void KWUISpriteNumber::setAlignType(_enAlignType type) {
    alignType = type;
    layout();
}

void KWUISpriteNumber::setInterval(float value) {
    interval = value;
    layout();
}

void KWUISpriteNumber::setIconInterval(float value) {
    iconInterval = value;
    layout();
}

void KWUISpriteNumber::setNumberOffset(const frost::Vec2& offset) {
    numberOffset = offset;
    layout();
}

void KWUISpriteNumber::setColor(const frost::Rgb8& value) {
    Sprite::setColor(value);
    for (frost::Sprite* sprite : shown) sprite->setColor(value);
    if (icon) icon->setColor(value);
}

void KWUISpriteNumber::setOpacity(uint8_t value) {
    Sprite::setOpacity(value);
    for (frost::Sprite* sprite : shown) sprite->setOpacity(value);
    if (icon) icon->setOpacity(value);
}
