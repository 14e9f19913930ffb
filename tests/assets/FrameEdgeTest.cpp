// Figures (runners, enemies, the lobby illustrations, the lock) must not be
// cut at their frame's sides or top: the generator refuses such frames, and
// this reads the built atlases to make sure what shipped agrees. The bottom
// row is where the figures stand, so it may be drawn on.
#include <gtest/gtest.h>

#include "PackReader.h"

namespace assets_test {
namespace {

constexpr int kDrawnAlpha = 24;  // the generator's threshold for a drawn pixel

bool isFigureSheet(const std::string& plist) {
    return plist.rfind("plist/c_", 0) == 0 || plist == "plist/ui/u_illust.plist" || plist == "plist/ui/u_lock.plist";
}

TEST(FrameEdges, FiguresStayClearOfTheirFrameSidesAndTop) {
    int checked = 0;
    for (const ManifestRow* row : rowsOfKind("sheet")) {
        if (!isFigureSheet(row->name)) continue;
        const Sheet sheet = readSheet(row->name);
        ASSERT_TRUE(sheet.ok) << row->name;
        const Png atlas = readPng(packRoot() / fs::path(row->name).parent_path() / sheet.textureFileName);
        ASSERT_TRUE(atlas.ok) << atlas.error;
        for (const PlistFrame& f : sheet.frames) {
            bool left = false, right = false, top = false;
            for (int y = 0; y < f.h; ++y) {
                left |= atlas.alpha(f.x, f.y + y) >= kDrawnAlpha;
                right |= atlas.alpha(f.x + f.w - 1, f.y + y) >= kDrawnAlpha;
            }
            for (int x = 0; x < f.w; ++x) top |= atlas.alpha(f.x + x, f.y) >= kDrawnAlpha;
            EXPECT_FALSE(left || right || top) << f.name << " in " << row->name << " is cut at its"
                                               << (left ? " left" : "") << (right ? " right" : "")
                                               << (top ? " top" : "");
            ++checked;
        }
    }
    EXPECT_GT(checked, 150);  // every runner, enemy and illustration frame was looked at
}

}  // namespace
}  // namespace assets_test
