#pragma once
// Loading and fitting the pictures widgets show (button images, image views,
// loading bars). A widget keeps one NineSliceSprite per picture and loads
// new pictures into it, so settings made on it (rendering type, cap insets)
// stay when the picture changes.
#include <string>

#include "frost/base/Geometry.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/ui/UiTypes.h"

namespace frost::ui {

// Shows the picture of an image file or a cached sprite frame on the sprite.
// An empty name clears the sprite and returns false without a log line; a
// picture that cannot be had clears it too, and is logged.
bool loadPicture(NineSliceSprite* sprite, const std::string& name, ImageSource source);

// The picture's own size before any stretching (points), zero without one.
Size naturalSize(const NineSliceSprite* sprite);

// Centres the picture in a widget of `size` (points). With nine slices the
// picture is stretched to the size; otherwise it keeps its own size and is
// scaled to fill the widget. `zoom` scales it further about its centre.
void fitPicture(NineSliceSprite* sprite, const Size& size, bool nineSlice, float zoom = 1);

}  // namespace frost::ui
