#pragma once
// Short, light effect sprites: dust, flight trails, lights, stars, wind and
// the ghost warning (a 768-wide band and a symbol).
#include <optional>

#include "Canvas.h"
#include "FrameRequest.h"

namespace assetgen {

std::optional<Canvas> paintEffectFrame(const FrameRequest& request);

}  // namespace assetgen
