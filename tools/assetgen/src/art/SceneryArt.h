#pragma once
// Plain image files: backgrounds (384 x 240, drawn at scale 2.0 to fill the
// 768 x 480 screen and tiling horizontally), the loading and waiting screens,
// the level-up burst, HUD number atlases, result buttons and lobby banners.
#include <optional>
#include <string>

#include "Canvas.h"

namespace assetgen {

// path is the pack-relative name, e.g. "images/b_ice_sky_00.png".
std::optional<Canvas> paintImage(const std::string& path);

}  // namespace assetgen
