#pragma once
// What the Frost demo shows its elements with: the generated asset pack when
// it is there, otherwise a small set of pictures, a sheet and a bitmap font
// drawn at start-up into a temporary folder.
#include <string>
#include <vector>

#include "frost/base/Geometry.h"
#include "frost/ui/UiTypes.h"

namespace frostdemo {

struct DemoAssets {
    // Folder put first in the file system's search paths; every name below
    // is relative to it (or absolute).
    std::string root;
    bool fromPack = false;

    std::string sheet;  // property-list sheet of the sprite row
    std::vector<std::string> sheetFrames;
    std::string animationSheet;
    std::vector<std::string> animationFrames;

    std::string panel;  // a frame of `panelSheet`, or a file
    std::string panelSheet;
    frost::ui::ImageSource panelSource = frost::ui::ImageSource::FILE;
    frost::Rect panelInsets;  // zero: the middle third

    std::string buttonSheet;
    std::string buttonNormal, buttonPressed, buttonDisabled;
    frost::ui::ImageSource buttonSource = frost::ui::ImageSource::FILE;
    // Pixels either side of the button picture's centre taken by an icon
    // drawn into it (0 = none); the caption is placed clear of it.
    float buttonIconHalfWidth = 0;
    std::string rowButtonNormal, rowButtonPressed;

    std::string barPicture;   // file
    std::string clipPicture;  // file under the clipped area
    std::string ttfFont;
    std::string bitmapFont;
    std::string bitmapText;  // characters the bitmap font has
};

// The pack at packDir when it holds everything the demo uses (logged when
// it does not), else assets drawn into a fresh temporary folder. forceOwn
// skips the pack. False when neither can be had.
bool prepareAssets(const std::string& packDir, bool forceOwn, DemoAssets& out);

// Removes the temporary folder of drawn assets (nothing for the pack).
void releaseAssets(const DemoAssets& assets);

}  // namespace frostdemo
