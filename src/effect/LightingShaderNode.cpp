/*
 * Drives the lighting fragment shader: init builds the program state, and setLighting remembers
 * both colours and writes them to the uniforms at once, so it can be called for each step of a
 * fade.
 */
#include "effect/LightingShaderNode.h"

#include "effect/EffectShaders.h"
#include "frost/base/Geometry.h"
#include "frost/render/ProgramState.h"

LightingShaderNode* LightingShaderNode::create(const frost::Rgb8& add, const frost::Rgba8& multiply) {
    auto* node = new LightingShaderNode();
    if (!node->init(add, multiply)) {
        delete node;
        return nullptr;
    }
    return node;
}

bool LightingShaderNode::init(const frost::Rgb8& add, const frost::Rgba8& multiply) {
    if (!initGLProgramState2(nsEffectShaders::LIGHTING_FRAG)) return false;
    // Comes after the build, as setLighting leaves the uniforms alone without a state.
    setLighting(add, multiply);
    return true;
}

void LightingShaderNode::setLighting(const frost::Rgb8& add, const frost::Rgba8& multiply) {
    addColor = add;
    multiplyColor = multiply;
    if (!programState) return;
    // A multiply channel of 51 becomes 0.2, which leaves a fifth of the pixel's value.
    programState->setUniform("lightingMul", frost::Vec4{multiply.r / 255.0f, multiply.g / 255.0f,
                                                        multiply.b / 255.0f, multiply.a / 255.0f});
    programState->setUniform("lightingAdd", frost::Vec3{add.r / 255.0f, add.g / 255.0f, add.b / 255.0f});
}
