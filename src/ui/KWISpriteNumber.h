#pragma once
// The common base of the number displays drawn with digit pictures.
#include <cstdint>
#include <string>

#include "frost/render/Sprite.h"

namespace nsKWUINumber {
// Where the node's position lies on the number: its left edge, its centre
// or its right edge.
enum _enAlignType { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };
}  // namespace nsKWUINumber

class KWISpriteNumber : public frost::Sprite {
public:
    using _enAlignType = nsKWUINumber::_enAlignType;

    virtual void setNumber(uint32_t number) = 0;
    virtual void setNumber(const std::string& digits) = 0;
    // Null for none.
    virtual void setIcon(frost::Sprite* icon) = 0;
    virtual void setAlignType(_enAlignType type) = 0;
    // Distance between the centres of neighbouring digits, points.
    virtual void setInterval(float interval) = 0;
    // Gap after the icon, points.
    virtual void setIconInterval(float interval) = 0;
    // Width of the whole display, points.
    virtual float getNumberFontWidth() = 0;
    virtual void layout() = 0;

protected:
    KWISpriteNumber() = default;
};
