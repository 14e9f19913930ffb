#pragma once
// The enemies, drawn at their node sizes and facing left (toward the runner):
// oak 60 x 50, thorn 30 x 30, tower 70 x 110, ghost 60 x 48, cloud 100 x 48,
// fly 60 x 40.
#include <optional>

#include "Canvas.h"
#include "FrameRequest.h"

namespace assetgen {

std::optional<Canvas> paintEnemyFrame(const FrameRequest& request);

}  // namespace assetgen
