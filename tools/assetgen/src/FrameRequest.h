#pragma once
// What a painter is asked to draw: a frame name split into its stem and
// two-digit index ("c_tavo_normal_run_01.png" -> stem "c_tavo_normal_run",
// index 1), and how many frames share that stem in the sheet.
#include <string>

namespace assetgen {

struct FrameRequest {
    std::string name;
    std::string stem;
    int index = -1;  // -1 when the name carries no index
    int count = 1;

    // Splits name; count stays 1 until the caller knows the motion's length.
    static FrameRequest parse(const std::string& name);
    bool stemIs(const std::string& text) const { return stem == text; }
    bool startsWith(const std::string& prefix) const { return name.rfind(prefix, 0) == 0; }
};

}  // namespace assetgen
