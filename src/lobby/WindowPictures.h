#pragma once
// Pictures the lobby's windows place inside their container: sprite
// frames by name, stretched frames, and titles with their soft shadow.
// Each returns null, with a log line, when the picture is missing, and the
// window goes on without it.
#include "frost/base/Geometry.h"

namespace frost {
class Node;
class Sprite;
}  // namespace frost

namespace nsWindowPictures {
// The title shadow: a black copy at half opacity, 3 points right and down.
inline constexpr frost::Vec2 TITLE_SHADOW_OFFSET{3, -3};
inline constexpr int TITLE_SHADOW_OPACITY = 128;

// A sprite of frame `frame` centred on `position` in `parent`, z-order and
// tag `tag`.
frost::Sprite* addFrame(frost::Node* parent, const char* frame, const frost::Vec2& position, int tag);
// A nine-slice of `frame` stretched to `size`; the cap insets are a third of
// the picture on each side unless given.
frost::Node* addStretched(frost::Node* parent, const char* frame, const frost::Size& size,
                          const frost::Vec2& position, int tag, const frost::Rect& capInsets = frost::Rect::ZERO);
// The title picture (tag `tag`) over its shadow (tag `shadowTag`).
frost::Sprite* addTitle(frost::Node* parent, const char* frame, const frost::Vec2& position, int tag,
                        int shadowTag);
// Moves the frame's gray title line to the container's middle, `below`
// points under its top.
void moveTitleLine(frost::Node* container, float below);
}  // namespace nsWindowPictures
