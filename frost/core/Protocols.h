#pragma once
// Small interfaces that nodes implement, so code can ask any node for them
// with dynamic_cast.
#include <cstdint>

#include "frost/base/Color.h"

namespace frost {

// Own colour and opacity of a node, and what is actually drawn. Every node
// implements it. With cascading on, a child's displayed value is its own value
// multiplied by this node's displayed value / 255.
class ColorProtocol {
public:
    virtual ~ColorProtocol() = default;

    virtual void setColor(const Rgb8& color) = 0;
    virtual const Rgb8& color() const = 0;
    virtual void setOpacity(uint8_t opacity) = 0;
    virtual uint8_t opacity() const = 0;
    virtual Rgb8 displayedColor() const = 0;
    virtual uint8_t displayedOpacity() const = 0;
    virtual void setColorCascades(bool cascades) = 0;
    virtual void setOpacityCascades(bool cascades) = 0;
    virtual bool colorCascades() const = 0;
    virtual bool opacityCascades() const = 0;
};

// Nodes that draw with a GL blend function (sprites, labels, colour layers...).
class BlendProtocol {
public:
    virtual ~BlendProtocol() = default;
    virtual void setBlendFunc(const BlendFunc& blendFunc) = 0;
    virtual BlendFunc blendFunc() const = 0;
};

}  // namespace frost
