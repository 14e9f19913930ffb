#pragma once
// The Frost demo's one screen: sprites from a sheet, an animated sprite, a
// nine-slice panel, TrueType and bitmap labels, a button, a loading bar, a
// list view with a button on every row and a clipped area, laid out on the
// 768 x 480 design rectangle without overlaps.
#include <string>
#include <utility>
#include <vector>

#include "DemoAssets.h"
#include "frost/base/Geometry.h"
#include "frost/core/Scene.h"

namespace frostdemo {

class DemoScene : public frost::Scene {
public:
    // Null when the sheets cannot be loaded.
    static DemoScene* create(const DemoAssets& assets);

    // Every element with its box on the screen (design points, y up).
    std::vector<std::pair<std::string, frost::Rect>> elementBoxes() const;
    // "name x y width height" lines, one per element.
    std::string describeBoxes() const;
    // Background colour the scene is drawn on (0-1 per channel).
    static constexpr float BACKGROUND[3] = {0.08f, 0.10f, 0.16f};

private:
    DemoScene() = default;
    bool build(const DemoAssets& assets);
    void addElement(const std::string& name, frost::Node* node, int z = 0);
    void addSheetSprites(const DemoAssets& assets);
    void addAnimation(const DemoAssets& assets);
    void addPanel(const DemoAssets& assets);
    void addLabels(const DemoAssets& assets);
    void addButton(const DemoAssets& assets);
    void addLoadingBar(const DemoAssets& assets);
    void addListView(const DemoAssets& assets);
    void addClippedArea(const DemoAssets& assets);

    std::vector<std::pair<std::string, frost::Node*>> elements_;  // children of the scene
};

}  // namespace frostdemo
