#pragma once
// The one palette of the pack: a snow world at dusk. Deep blue and violet sky,
// pale snow and ice, warm lamp-light accents. Every picture takes its colours
// from here so the sheets sit together on screen.
#include "Color.h"

namespace assetgen::palette {

// Sky, top to horizon.
inline constexpr Color skyTop = Color::hex(0x141a45);
inline constexpr Color skyHigh = Color::hex(0x27236a);
inline constexpr Color skyMid = Color::hex(0x4b3486);
inline constexpr Color skyLow = Color::hex(0x8d4f94);
inline constexpr Color horizon = Color::hex(0xe48a7f);
inline constexpr Color horizonGlow = Color::hex(0xffc28a);

// Snow and ice.
inline constexpr Color snow = Color::hex(0xf3f6fd);
inline constexpr Color snowShade = Color::hex(0xc3cdea);
inline constexpr Color snowDeep = Color::hex(0x8e98c8);
inline constexpr Color ice = Color::hex(0x9fe0f7);
inline constexpr Color iceMid = Color::hex(0x5fb3e6);
inline constexpr Color iceDeep = Color::hex(0x3466b8);
inline constexpr Color iceNight = Color::hex(0x24307a);

// Mountains and far shapes.
inline constexpr Color mountainFar = Color::hex(0x5a4a9a);
inline constexpr Color mountainNear = Color::hex(0x38337a);
inline constexpr Color pine = Color::hex(0x1f2f5c);

// Warm accents.
inline constexpr Color lamp = Color::hex(0xffd27a);
inline constexpr Color amber = Color::hex(0xffa94d);
inline constexpr Color ember = Color::hex(0xf2643d);
inline constexpr Color berry = Color::hex(0xe0457b);
inline constexpr Color gold = Color::hex(0xffcf40);
inline constexpr Color goldDeep = Color::hex(0xc98a17);
inline constexpr Color bronze = Color::hex(0xd98a4e);
inline constexpr Color bronzeDeep = Color::hex(0x8f4f27);
inline constexpr Color silver = Color::hex(0xdfe6f2);
inline constexpr Color silverDeep = Color::hex(0x8b97ad);
inline constexpr Color gem = Color::hex(0x4fe3d0);
inline constexpr Color gemDeep = Color::hex(0x1f8fa6);
inline constexpr Color leaf = Color::hex(0x52c47a);
inline constexpr Color leafDeep = Color::hex(0x24834e);

// Danger: enemies glow red-violet against the cool world.
inline constexpr Color danger = Color::hex(0xff3b5c);
inline constexpr Color dangerDeep = Color::hex(0x8c1237);
inline constexpr Color poison = Color::hex(0xa34cff);

// Lines and interface.
inline constexpr Color ink = Color::hex(0x14163a);
inline constexpr Color inkSoft = Color::hex(0x2b2f66);
inline constexpr Color panel = Color::hex(0xeef2fb);
inline constexpr Color panelShade = Color::hex(0xcfd7ee);
inline constexpr Color grey = Color::hex(0x8a8fa8);
inline constexpr Color greyDark = Color::hex(0x3c4060);
inline constexpr Color white = Color::hex(0xffffff);
inline constexpr Color black = Color::hex(0x000000);
inline constexpr Color skin = Color::hex(0xffd9b8);
inline constexpr Color skinShade = Color::hex(0xe8a888);

}  // namespace assetgen::palette
