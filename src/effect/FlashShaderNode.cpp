/*
 * Feeds the flash fragment shader its colour and amount; init has to build the program state
 * first, and a changed colour reaches the shader only with the next updateFlashColor.
 */
#include "effect/FlashShaderNode.h"

#include "effect/EffectShaders.h"
#include "frost/base/Geometry.h"
#include "frost/render/ProgramState.h"

FlashShaderNode* FlashShaderNode::create(const frost::Rgb8& color) {
    auto* node = new FlashShaderNode();
    if (!node->init(color)) {
        delete node;
        return nullptr;
    }
    return node;
}

bool FlashShaderNode::init(const frost::Rgb8& color) {
    if (!initGLProgramState2(nsEffectShaders::FLASH_FRAG)) return false;
    setFlashColor(color);
    return true;
}

void FlashShaderNode::setFlashColor(const frost::Rgb8& color) {
    flashColor = color;
    // The shader works with channels from 0 to 1: 255 becomes 1 and 51 becomes 0.2.
    red = color.r / 255.0f;
    green = color.g / 255.0f;
    blue = color.b / 255.0f;
}

void FlashShaderNode::updateFlashColor(float t) {
    if (!programState) return;
    programState->setUniform("flashColor", frost::Vec3{red, green, blue});
    programState->setUniform("flashTime", t);
}
