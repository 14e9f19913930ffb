// Loading bars: the percent cut from either side, nine slices, and the state
// subclasses read to cut the bar themselves.
#include <string>

#include "frost/render/SpriteFrame.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"
#include "frost/ui/LoadingBar.h"
#include "frost/ui/UiFixture.h"

namespace frost::ui::test {
namespace {

// Exposes the protected state, as a game bar that cuts itself would read it.
class ProbeBar : public LoadingBar {
public:
    // The texture is loaded only once init has succeeded. If either step fails the bar is deleted
    // here, as nobody else holds it yet, and the caller gets null.
    static ProbeBar* create(const std::string& file) {
        auto* bar = new ProbeBar();
        if (bar->init() && bar->loadTexture(file)) return autoreleased(bar);
        delete bar;
        return nullptr;
    }
    NineSliceSprite* renderer() const { return barRenderer_; }
    // The size of the uncut picture: it stays 200 x 20 even when the widget is stretched to 400 x
    // 30.
    Size pictureSize() const { return barPictureSize_; }
    // The full width that 100 percent stands for, not the filled part: 400 at 50 percent in the
    // nine-slice test.
    float length() const { return barLength_; }
    bool nineSlice() const { return nineSlice_; }
    Rect insets() const { return capInsets_; }
};

class LoadingBarTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // At 200 wide, one percent of the bar is 2 points, which keeps the expected cuts whole
        // numbers.
        file_ = solidPng("bar.png", 200, 20, GREEN);
    }
    std::string file_;
};

TEST_F(LoadingBarTest, PercentCutsThePictureFromTheFillingSide) {
    struct Case {
        LoadingBarDirection direction;
        float percent;
        Rect region;
        float drawnFrom, drawnTo;  // design x, the bar at x 100..300
    };
    // A quarter of 200 is 50. Filling from the left keeps x 0 to 50 of the picture; from the right
    // the cut starts at 200 - 50 = 150, and the drawn part moves to the right end as well.
    const Case cases[] = {
        {LoadingBarDirection::LEFT, 25, {0, 0, 50, 20}, 100, 150},
        {LoadingBarDirection::LEFT, 100, {0, 0, 200, 20}, 100, 300},
        {LoadingBarDirection::RIGHT, 25, {150, 0, 50, 20}, 250, 300},
        {LoadingBarDirection::LEFT, 140, {0, 0, 200, 20}, 100, 300},  // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        LoadingBar* bar = LoadingBar::create(file_, ImageSource::FILE, 0);
        ASSERT_NE(bar, nullptr);
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        // The widget keeps the full size at any percent; only the renderer inside shrinks to the
        // cut.
        EXPECT_EQ(bar->contentSize(), Size(200, 20));
        EXPECT_EQ(bar->barRenderer()->textureRegion(), c.region);
        EXPECT_EQ(bar->barRenderer()->contentSize(), c.region.size);
        bar->setPosition(200, 200);
        scene()->addChild(bar);
        frame();
        EXPECT_PIXEL(at(c.drawnFrom + 2, 200), GREEN);
        EXPECT_PIXEL(at(c.drawnTo - 2, 200), GREEN);
        // Probes just outside the drawn part only where the bar was cut, not at its own ends at x
        // 100 and 300.
        if (c.drawnFrom > 100) {
            EXPECT_PIXEL(at(c.drawnFrom - 2, 200), BLACK);
        }
        if (c.drawnTo < 300) {
            EXPECT_PIXEL(at(c.drawnTo + 2, 200), BLACK);
        }
        // A bar left in the scene would still draw green where the next case expects black.
        bar->removeFromParent();
    }
}

TEST_F(LoadingBarTest, ZeroShowsNothingAndFramesCutInsideTheSheet) {
    Texture* sheet = textureCache()->load(solidPng("bar_sheet.png", 256, 64, GREEN));
    // The frame sits at (20, 30) inside the sheet, so the cut has to start there: 40 percent of
    // 100 gives the region (20, 30, 40, 10), not one from the sheet's corner.
    SpriteFrameCache::instance()->addFrame("bar_frame", SpriteFrame::create(sheet, Rect(20, 30, 100, 10)));
    LoadingBar* bar = LoadingBar::create("bar_frame", ImageSource::FRAME, 40);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->contentSize(), Size(100, 10));
    EXPECT_EQ(bar->barRenderer()->textureRegion(), Rect(20, 30, 40, 10));
    bar->setPercent(0);
    bar->setPosition(200, 200);
    scene()->addChild(bar);
    frame();
    // The bar spans x 150 to 250, so 152 would be the first part to show if anything were drawn.
    EXPECT_PIXEL(at(152, 200), BLACK);
    EXPECT_EQ(bar->getPercent(), 0);
    EXPECT_EQ(LoadingBar::create("no/such/bar.png"), nullptr);
}

TEST_F(LoadingBarTest, NineSliceBarStretchesToTheShareOfItsWidth) {
    ProbeBar* bar = ProbeBar::create(file_);
    ASSERT_NE(bar, nullptr);
    bar->setNineSlice(true);
    bar->setCapInsets(Rect(5, 5, 190, 10));
    bar->setContentSize({400, 30});
    bar->setPercent(50);
    // Half of the widget's 400 is 200, at the full height of 30. The renderer is anchored at its
    // left middle and placed at half the height, 15, so a change of percent moves only its right
    // edge.
    EXPECT_EQ(bar->renderer()->contentSize(), Size(200, 30));
    EXPECT_EQ(bar->renderer()->anchor(), Vec2(0, 0.5f));
    EXPECT_EQ(bar->renderer()->position(), Vec2(0, 15));
    EXPECT_EQ(bar->pictureSize(), Size(200, 20));
    EXPECT_EQ(bar->length(), 400);
    EXPECT_TRUE(bar->nineSlice());
    EXPECT_EQ(bar->insets(), Rect(5, 5, 190, 10));
    // The whole picture is stretched, not a cut of it.
    EXPECT_EQ(bar->renderer()->textureRegion(), Rect(0, 0, 200, 20));
    // Back to cutting: the widget takes the picture's size again.
    bar->setNineSlice(false);
    // The percent survives the switch: 50 percent of the 200-wide picture is a cut of 100.
    EXPECT_EQ(bar->contentSize(), Size(200, 20));
    EXPECT_EQ(bar->renderer()->textureRegion(), Rect(0, 0, 100, 20));
}

}  // namespace
}  // namespace frost::ui::test
