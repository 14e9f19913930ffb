#pragma once
// Interface sprite frames: lobby, windows, HUD, cards, the card lock
// animation, and the number and icon frames of the open sheets.
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "FrameRequest.h"

namespace assetgen {

std::optional<Canvas> paintInterfaceFrame(const FrameRequest& request);

// The frames of plist/u_num.plist and plist/ui/u_icon.plist.
const std::vector<std::string>& numberFrameNames();
const std::vector<std::string>& iconFrameNames();

}  // namespace assetgen
