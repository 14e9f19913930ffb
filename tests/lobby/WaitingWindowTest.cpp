// The waiting popup: shown once however often it is asked for, a turning
// ring over the whole screen that keeps every touch and the back key, and
// gone when it is removed.
#include "SmallWindowFixture.h"

using lobbytest::SmallWindowTest;

namespace {

constexpr int WAITING = nsLayerId::WaitingWindowLayer;

using WaitingWindowTest = SmallWindowTest;

TEST_F(WaitingWindowTest, PopupShowsKeepsInputAndGoes) {
    LayerManager::getInstance()->addWaitngPopupLayer();
    LayerManager::getInstance()->addWaitngPopupLayer();
    frames(1);
    int popups = 0;
    for (frost::Node* child : scene->children()) popups += child->tag() == WAITING ? 1 : 0;
    EXPECT_EQ(popups, 1);
    auto* popup = dynamic_cast<WaitingWindowLayer*>(scene->childByTag(WAITING));
    ASSERT_NE(popup, nullptr);
    frost::Node* container = popup->getContainer();
    for (int tag : {WaitingWindowLayer::RingOutTag, WaitingWindowLayer::RingInnerTag, WaitingWindowLayer::SnowTag}) {
        frost::Node* picture = container->childByTag(tag);
        ASSERT_NE(picture, nullptr) << tag;
        const frost::Vec2 centre = centreOnScreen(picture);
        EXPECT_NEAR(centre.x, 384, 0.01) << tag;
        EXPECT_NEAR(centre.y, 240, 0.01) << tag;
    }
    frost::Node* inner = container->childByTag(WaitingWindowLayer::RingInnerTag);
    const float before = inner->rotation();
    frames(30);  // half a second: a quarter turn
    EXPECT_NEAR(inner->rotation() - before, 90, 4);

    tap({384, 240});
    tap({10, 10});
    backKey();
    frames(2);
    EXPECT_EQ(under->touches, 0);
    EXPECT_EQ(scene->backKeys, 0);
    EXPECT_EQ(scene->childByTag(WAITING), popup);

    LayerManager::getInstance()->removeWaitngPopupLayer();
    frames(1);
    EXPECT_EQ(scene->childByTag(WAITING), nullptr);
    tap({10, 10});
    EXPECT_EQ(under->touches, 1);
    LayerManager::getInstance()->addWaitngPopupLayer();
    EXPECT_NE(scene->childByTag(WAITING), nullptr);
}

}  // namespace
