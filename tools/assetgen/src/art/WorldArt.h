#pragma once
// World objects: ground and platform tiles, the spring, coins and power-ups.
// Ground tiles 48 x 168, platforms 48 x 48, spring 60 x 34, coins 20 x 20
// (shown at scale 1.4), snow coin and power-ups 48 x 48.
#include <optional>

#include "Canvas.h"
#include "FrameRequest.h"

namespace assetgen {

std::optional<Canvas> paintTileFrame(const FrameRequest& request);
std::optional<Canvas> paintItemFrame(const FrameRequest& request);

}  // namespace assetgen
