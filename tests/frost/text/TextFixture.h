#pragma once
// Headless GL set-up for the text tests (the render tests' fixture) plus
// helpers to find where ink landed on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frost/render/RenderFixture.h"
#include "frost/render/TextureCache.h"
#include "frost/text/Font.h"
#include "frost/text/Label.h"

namespace frost::test {

inline const std::string BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The bounding box of lit pixels, in design points (y up, whole pixels).
struct InkBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;  // inclusive pixel indices
    long count = 0;
    bool empty() const { return count == 0; }
    int width() const { return empty() ? 0 : maxX - minX + 1; }
    int height() const { return empty() ? 0 : maxY - minY + 1; }
    float midX() const { return (minX + maxX + 1) / 2.0f; }
    float midY() const { return (minY + maxY + 1) / 2.0f; }
};

inline std::ostream& operator<<(std::ostream& out, const InkBox& box) {
    return out << "ink x " << box.minX << ".." << box.maxX << " y " << box.minY << ".." << box.maxY << " ("
               << box.count << " px)";
}

class TextTest : public RenderTest {
protected:
    void TearDown() override {
        RenderTest::TearDown();
        purgeFontCaches();
        textureCache()->removeAll();
    }

    // Lit pixels (any channel above the threshold over the black clear
    // colour) in a rectangle of the screen, the whole screen by default.
    InkBox ink(Rect region = Rect(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT), int threshold = 40) {
        const int x0 = std::max(0, int(region.minX())), y0 = std::max(0, int(region.minY()));
        const int x1 = std::min(DESIGN_WIDTH, int(region.maxX())), y1 = std::min(DESIGN_HEIGHT, int(region.maxY()));
        InkBox box;
        if (x1 <= x0 || y1 <= y0) return box;
        const auto pixels = renderer().readPixels(x0, y0, x1 - x0, y1 - y0);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &pixels[((y - y0) * (x1 - x0) + (x - x0)) * 4];
                if (std::max({p[0], p[1], p[2]}) <= threshold) continue;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
                ++box.count;
            }
        return box;
    }

    // A label placed by its lower-left corner.
    Label* placed(Label* label, Vec2 lowerLeft) {
        EXPECT_NE(label, nullptr);
        label->setAnchor({0, 0});
        label->setPosition(lowerLeft);
        scene()->addChild(label);
        return label;
    }

    // The label's box on screen (it must be unscaled, anchored at (0, 0)).
    static Rect boxOf(const Label* label) { return Rect(label->position(), label->contentSize()); }
};

// Every lit pixel lies inside the rectangle.
inline ::testing::AssertionResult inkInside(const InkBox& box, const Rect& r) {
    if (box.empty()) return ::testing::AssertionFailure() << "no ink at all";
    if (box.minX >= r.minX() && box.maxX + 1 <= r.maxX() && box.minY >= r.minY() && box.maxY + 1 <= r.maxY())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << box << " leaves the box x " << r.minX() << ".." << r.maxX() << " y "
                                         << r.minY() << ".." << r.maxY();
}

}  // namespace frost::test
