#pragma once
// A solid rectangle of one colour, placed by its lower-left corner. Its
// opacity is the colour's alpha. Drawn untextured with the position-colour
// program (premultiplied colour, blend (ONE, ONE_MINUS_SRC_ALPHA) by default).
#include "frost/base/Color.h"
#include "frost/core/Layer.h"
#include "frost/core/Protocols.h"

namespace frost {

class ColorLayer : public Layer, public BlendProtocol {
public:
    // The window's size.
    static ColorLayer* create(const Rgba8& color);
    // Width and height in points.
    static ColorLayer* create(const Rgba8& color, float width, float height);

    bool initWithColor(const Rgba8& color, float width, float height);

    void setBlendFunc(const BlendFunc& blendFunc) override { blend_ = blendFunc; }
    BlendFunc blendFunc() const override { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& world) override;

protected:
    ColorLayer() = default;

private:
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace frost
