#pragma once
// Fragment sources of the game's two sprite effects. Both are paired with the
// engine's standard vertex shader (frost::shaders::SPRITE_VERT_NO_MVP) and read
// its outputs v_color (premultiplied vertex colour) and v_texCoord, and the
// drawn texture u_texture. The uniform names are what the shader nodes set.

namespace nsEffectShaders {

// Moves every visible pixel towards "flashColor" by "flashTime" (0 to 1),
// weighted by the pixel's alpha; fully transparent pixels stay as they are.
inline constexpr const char* FLASH_FRAG = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec3 flashColor;
uniform float flashTime;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    if (c.a > 0.0) {
        c.rgb += (flashColor - c.rgb) * flashTime * c.a;
    }
    gl_FragColor = c;
}
)";

// Multiplies the pixel (all four channels) by "lightingMul" and adds
// "lightingAdd" scaled by the pixel's alpha before the multiplication.
inline constexpr const char* LIGHTING_FRAG = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 lightingMul;
uniform vec3 lightingAdd;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float alpha = c.a;
    c *= lightingMul;
    c.rgb += lightingAdd * alpha;
    gl_FragColor = c;
}
)";

}  // namespace nsEffectShaders
