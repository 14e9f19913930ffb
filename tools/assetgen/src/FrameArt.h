#pragma once
// Sprite frames by name: the painter that knows a name draws it at its
// picture size. Sheets the manifest leaves without named frames get a few
// frames of their own.
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "FrameRequest.h"

namespace assetgen {

// nullopt when no painter knows the name.
std::optional<Canvas> paintFrame(const FrameRequest& request);

// Frames a sheet carries besides those the manifest assigns to it
// (number pictures in plist/u_num.plist, icons in plist/ui/u_icon.plist).
std::vector<std::string> ownFramesOf(const std::string& sheetPath);

}  // namespace assetgen
