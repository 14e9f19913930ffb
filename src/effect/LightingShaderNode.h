#pragma once
// The lighting effect: a sprite drawn with it has every pixel multiplied by
// one colour (alpha included) and another colour added, weighted by the
// pixel's own alpha. Multiply (255, 255, 255, 255) with add (0, 0, 0) leaves
// the sprite as it is.
#include "effect/ShaderNode.h"
#include "frost/base/Color.h"

class LightingShaderNode : public ShaderNode {
public:
    // Null (nothing leaked) when the shader cannot be built.
    static LightingShaderNode* create(const frost::Rgb8& add, const frost::Rgba8& multiply);

    bool init(const frost::Rgb8& add, const frost::Rgba8& multiply);
    // Sets both colours on the program state (channels / 255).
    void setLighting(const frost::Rgb8& add, const frost::Rgba8& multiply);

    const frost::Rgb8& getAddColor() const { return addColor; }
    const frost::Rgba8& getMultiplyColor() const { return multiplyColor; }

private:
    frost::Rgb8 addColor = frost::Rgb8::BLACK;
    frost::Rgba8 multiplyColor;
};
