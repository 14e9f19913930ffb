#pragma once
// The flash effect: a sprite drawn with it has its visible pixels blended
// towards one colour by an amount from 0 (unchanged) to 1 (the colour).
#include "effect/ShaderNode.h"
#include "frost/base/Color.h"

class FlashShaderNode : public ShaderNode {
public:
    // Null (nothing leaked) when the shader cannot be built.
    static FlashShaderNode* create(const frost::Rgb8& color);

    bool init(const frost::Rgb8& color);
    // Keeps the colour for the next updateFlashColor.
    void setFlashColor(const frost::Rgb8& color);
    // t: how far the pixels move towards the flash colour, 0 to 1.
    void updateFlashColor(float t);

    const frost::Rgb8& getFlashColor() const { return flashColor; }

private:
    frost::Rgb8 flashColor = frost::Rgb8::WHITE;
    float red = 1, green = 1, blue = 1;  // flashColor / 255
};
