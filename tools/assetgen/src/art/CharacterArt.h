#pragma once
// The runners in every motion, their lobby illustrations, card portraits and
// the two coming-soon figures.
#include <optional>
#include <string>

#include "Canvas.h"
#include "FrameRequest.h"

namespace assetgen {

// Normal form frames are 54 x 74 (the node size), strong (giant) form frames
// 100 x 150, for c_<who>_<normal|strong>_<motion>_NN.png.
std::optional<Canvas> paintCharacterFrame(const FrameRequest& request);

// Lobby and card illustrations u_main_img_cha_*, 240 x 280 (shown at scale 0.7 on cards).
std::optional<Canvas> paintIllustration(const FrameRequest& request);

// A round head-and-shoulders portrait of who, size x size.
Canvas paintPortrait(const std::string& who, int size);

}  // namespace assetgen
