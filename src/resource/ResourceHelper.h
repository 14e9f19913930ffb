#pragma once
// Builds the built-in animation descriptions of the fifteen animated sprite
// sheets and registers them in KWAnimationCache. The loading screen calls
// parseResource with the name of every load task just before it runs, so a
// sheet's descriptions exist before its frames do; frames are named only and
// looked up in the sprite-frame cache when they are shown.
//
// Keys: a character or enemy sheet registers one description under the sheet
// name ("plist/c_tavo.plist"); the tile, item, effect, lock and illustration
// sheets register one description per object ("COIN_GOLD", "ILLUST_TAVO").
#include <string>
#include <vector>

class ResourceHelper {
public:
    // Builds and registers the descriptions of the sheet named exactly (case
    // matters) `resourceName`; any other name does nothing. A key already in
    // the cache keeps its first description. Returns whether the name was one
    // of the animated sheets.
    static bool parseResource(const std::string& resourceName);

    // The fifteen animated sheet names, in the order they are matched.
    static const std::vector<std::string>& animatedSheetNames();

    // "<prefix>NN.png" for NN = 00 ... count - 1, the frame-name rule of the
    // sheets.
    static std::vector<std::string> numberedFrameNames(const std::string& prefix, int count);
};
