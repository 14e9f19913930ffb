#pragma once
// Review pictures: every frame of a sheet (or every plain image) laid out on a
// checkerboard with its name and size underneath. Not part of the pack.
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct ContactItem {
    std::string label;
    const Canvas* picture = nullptr;
};

Canvas makeContactSheet(const std::string& title, const std::vector<ContactItem>& items);

}  // namespace assetgen
