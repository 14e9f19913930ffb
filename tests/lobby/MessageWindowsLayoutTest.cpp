// Every small window as the player sees it: the window on the screen and
// each of its pieces inside its frame, nothing cut off. With
// FLURRIO_TEST_SCREENSHOTS=1 each window is also kept as a PNG.
#include <memory>
#include <string>
#include <vector>

#include "SmallWindowFixture.h"
#include "ui/MessageBoxData.h"

using lobbytest::SmallWindowTest;

namespace {

// A rectangle held as two corners, with min not above max on either axis, so the checks can
// compare the sides directly.
struct Box {
    frost::Vec2 min, max;
};

// The node's rectangle on the screen, its own scale included.
Box onScreen(frost::Node* node) {
    // Two opposite corners are carried to the screen and then sorted, because a mirrored node
    // would swap them. This gives the true rectangle only for nodes that are not rotated; a
    // rotated one would need all four corners.
    const frost::Size size = node->contentSize();
    const frost::Vec2 a = node->toWorld({0, 0});
    const frost::Vec2 b = node->toWorld({size.width, size.height});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

using WindowLayoutTest = SmallWindowTest;

TEST_F(WindowLayoutTest, EveryWindowFitsTheScreenWithItsPiecesInsideItsFrame) {
    struct Case {
        const char* name;
        int id;
        // Opening is put off until the loop reaches the case, so the windows are measured one at a
        // time.
        std::function<BaseLayer*()> open;
    };
    // The shop case passes the address of this variable as window data and captures it by
    // reference, so it has to outlive the loop.
    int page = PurchaseWindowLayer::GOLD_PAGE;
    const std::vector<Case> cases = {
        {"message", nsLayerId::MessageWindowLayer,
         [] {
             return openMessageBox("Buy 500,000 gold\nfor 40 gems?",
                                   {stMessageButton(MessageButtonNo), stMessageButton(MessageButtonYes)});
         }},
        {"notice", nsLayerId::MessageWindowLayer,
         [] { return openMessageBox("Not enough gems.", {stMessageButton(MessageButtonOk)}); }},
        {"options", nsLayerId::OptionWindowLayer, [this] { return openWindow(nsLayerId::OptionWindowLayer); }},
        {"records", nsLayerId::RecordWindowLayer, [this] { return openWindow(nsLayerId::RecordWindowLayer); }},
        {"shop", nsLayerId::PurchaseWindowLayer,
         [this, &page] { return openWindow(nsLayerId::PurchaseWindowLayer, &page); }},
        {"waiting", nsLayerId::WaitingWindowLayer,
         [] {
             LayerManager::getInstance()->addWaitngPopupLayer();
             // Adding the waiting popup returns nothing, so the layer is fetched from the manager
             // by its id.
             return dynamic_cast<BaseLayer*>(LayerManager::getInstance()->getPopupLayer(nsLayerId::WaitingWindowLayer));
         }},
    };
    user()->getUserRecord()->bestScore = 987654321;
    // Set before the record window opens, to fill its rows with long values: 400 days and 3599
    // seconds read as 400d 0h 59m 59s.
    user()->getUserRecord()->playTime = 86400.0 * 400 + 3599;
    constexpr float SLACK = 4;  // the frame's drop shadow falls 3 points outside
    for (const Case& c : cases) {
        auto* window = dynamic_cast<BaseWindowLayer*>(c.open());
        ASSERT_NE(window, nullptr) << c.name;
        // 25 frames of 1/60 second are about 0.4 seconds. Measured during the pop-in, the pieces
        // would still have the scale of the animation.
        frames(25);
        const Box frame = onScreen(window->getContainer());
        EXPECT_GE(frame.min.x, 0) << c.name;
        EXPECT_GE(frame.min.y, 0) << c.name;
        EXPECT_LE(frame.max.x, 768) << c.name;
        EXPECT_LE(frame.max.y, 480) << c.name;
        // Only the direct children are measured; what lies deeper, such as the contents of a list,
        // is not compared with the frame.
        for (frost::Node* piece : window->getContainer()->children()) {
            if (!piece->isVisible()) continue;
            const Box box = onScreen(piece);
            // The slack applies to the pieces alone; the frame itself was held to the exact screen
            // edges above.
            const bool inside = box.min.x >= frame.min.x - SLACK && box.min.y >= frame.min.y - SLACK &&
                                box.max.x <= frame.max.x + SLACK && box.max.y <= frame.max.y + SLACK;
            EXPECT_TRUE(inside) << c.name << ": piece " << piece->tag() << " at (" << box.min.x << ", "
                                << box.min.y << ") - (" << box.max.x << ", " << box.max.y << ")";
        }
        if (std::getenv("FLURRIO_TEST_SCREENSHOTS"))
            backend->renderer()->saveScreenshot(
                (lobbytest::scratchDir() / (std::string("window-") + c.name + ".png")).string());
        // The controller keeps its own pointer to the waiting popup, and only this call clears it.
        // The other windows close themselves.
        if (c.id == nsLayerId::WaitingWindowLayer)
            LayerManager::getInstance()->removeWaitngPopupLayer();
        else
            window->closeWindow();
        frames(2);
        // The message and the notice share one id, so a window left over here would still be found
        // under that tag in the next case.
        EXPECT_EQ(scene->childByTag(c.id), nullptr) << c.name;
    }
}

}  // namespace
