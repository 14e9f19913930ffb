#pragma once
// GLSL ES 1.00 sources of the engine's standard programs.
//
// Every engine program binds the same attribute names to fixed locations
// (see ShaderProgram): a_position (vec4; the engine feeds x and y), a_texCoord
// (vec2) and a_color (vec4, premultiplied: displayed colour x displayed
// opacity). Sprite vertices arrive already in world points, so the vertex
// shader only applies the projection u_projection (set by the renderer every
// draw). The texture is bound to unit 0 and the sampler u_texture.
//
// Game programs are built from SPRITE_VERT_NO_MVP and a fragment source that
// reads v_color, v_texCoord and u_texture.

namespace frost::shaders {

inline constexpr const char* SPRITE_VERT_NO_MVP = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
#ifdef GL_ES
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_color;
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The same with a model-view matrix (u_modelView), for geometry given in a
// node's own coordinates.
inline constexpr const char* SPRITE_VERT = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
uniform mat4 u_modelView;
#ifdef GL_ES
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_color;
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = u_projection * u_modelView * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

inline constexpr const char* SPRITE_FRAG = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Untextured geometry (draw nodes, colour layers, stencil shapes).
inline constexpr const char* COLOR_VERT = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_projection;
#ifdef GL_ES
varying lowp vec4 v_color;
#else
varying vec4 v_color;
#endif
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
}
)";

inline constexpr const char* COLOR_FRAG = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

}  // namespace frost::shaders
