// The node and sprite bases: auto update, and colour, opacity, visibility
// and blend passed down to the children.
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/BaseNode.h"
#include "engine/BaseSprite.h"
#include "frost/render/Sprite.h"

using namespace enginetest;

namespace {

// Replaces updateNode with a counter, so a test sees exactly how often the base class drove the
// node. create() calls node() before the object goes to the autorelease pool, and the test keeps
// no reference of its own.
class CountingNode : public BaseNode {
public:
    static CountingNode* create() {
        auto* node = new CountingNode();
        node->node();
        return frost::autoreleased(node);
    }
    void updateNode(float) override { ++updates; }
    int updates = 0;
};

// Same counter on the sprite base, so the two bases can be compared under the same frames.
class CountingSprite : public BaseSprite {
public:
    static CountingSprite* create() {
        auto* sprite = new CountingSprite();
        sprite->node();
        return frost::autoreleased(sprite);
    }
    void updateNode(float) override { ++updates; }
    int updates = 0;
};

using BaseNodeTest = SceneTest;

}  // namespace

TEST_F(BaseNodeTest, AutoUpdateRunsUpdateNodeOncePerFrameWhileOn) {
    frost::Scene* scene = startScene();
    CountingNode* node = CountingNode::create();
    scene->addChild(node);
    // Being in the running scene is not enough: with auto update still off, two frames must leave
    // the counter at 0.
    frames(2);
    EXPECT_EQ(node->updates, 0);
    node->setAutoUpdate(true);
    // Switching on twice must not register twice; otherwise the three frames below would count 6
    // instead of 3.
    node->setAutoUpdate(true);
    EXPECT_TRUE(node->getAutoUpdate());
    frames(3);
    EXPECT_EQ(node->updates, 3);
    node->setAutoUpdate(false);
    frames(2);
    EXPECT_EQ(node->updates, 3);
}

// No value can show a call into a destroyed node, so the test passes by getting through the two
// frames after the removal.
TEST_F(BaseNodeTest, ANodeDestroyedWithAutoUpdateOnIsNotCalledAgain) {
    frost::Scene* scene = startScene();
    CountingNode* node = CountingNode::create();
    scene->addChild(node);
    node->setAutoUpdate(true);
    frames(1);
    scene->removeChild(node);
    frames(2);  // would reach freed memory under the sanitizers
    SUCCEED();
}

TEST_F(BaseNodeTest, SpritesNeverCallUpdateNodeOnTheirOwn) {
    frost::Scene* scene = startScene();
    CountingSprite* sprite = CountingSprite::create();
    scene->addChild(sprite);
    // Even with updates enabled, a BaseSprite does not forward the frame to updateNode as a
    // BaseNode with auto update does, so the count stays 0.
    sprite->enableUpdate();
    frames(3);
    EXPECT_EQ(sprite->updates, 0);
}

TEST_F(BaseNodeTest, AChildAddedInAnyFormGetsTheParentsColourAndOpacity) {
    using Add = std::function<void(frost::Node* parent, frost::Node* child)>;
    // Each addChild overload is tried by itself, because each has to pass the colour on. The
    // lambdas take frost::Node pointers, so the calls reach the engine classes only through
    // virtual overrides.
    const std::pair<const char*, Add> forms[] = {
        {"child", [](frost::Node* p, frost::Node* c) { p->addChild(c); }},
        {"child, z", [](frost::Node* p, frost::Node* c) { p->addChild(c, 4); }},
        {"child, z, tag", [](frost::Node* p, frost::Node* c) { p->addChild(c, 4, 9); }},
    };
    for (const auto& [name, add] : forms) {
        SCOPED_TRACE(name);
        for (frost::Node* parent : std::initializer_list<frost::Node*>{BaseNode::create(), BaseSprite::create()}) {
            // Set before the child exists, so the child can only receive the values at the moment
            // it is added.
            parent->setColor(frost::Rgb8::RED);
            parent->setOpacity(128);
            frost::Sprite* child = frost::Sprite::create();
            add(parent, child);
            EXPECT_EQ(child->color(), frost::Rgb8::RED);
            EXPECT_EQ(child->opacity(), 128);
            EXPECT_EQ(child->parent(), parent);
        }
    }
}

TEST_F(BaseNodeTest, ColourAndOpacityReachTheDirectChildren) {
    for (frost::Node* parent : std::initializer_list<frost::Node*>{BaseNode::create(), BaseSprite::create()}) {
        frost::Sprite* child = frost::Sprite::create();
        frost::Sprite* grandchild = frost::Sprite::create();
        parent->addChild(child);
        // The grandchild hangs under a plain frost::Sprite, which ends the passing: it keeps white
        // and 255 while its parent turns blue with opacity 40.
        child->addChild(grandchild);
        parent->setColor(frost::Rgb8::BLUE);
        parent->setOpacity(40);
        EXPECT_EQ(parent->color(), frost::Rgb8::BLUE);
        EXPECT_EQ(child->color(), frost::Rgb8::BLUE);
        EXPECT_EQ(child->opacity(), 40);
        // A plain sprite does not pass it further.
        EXPECT_EQ(grandchild->color(), frost::Rgb8::WHITE);
        EXPECT_EQ(grandchild->opacity(), 255);
    }
}

TEST_F(BaseNodeTest, SpritesPassVisibilityAndBlendDown) {
    BaseSprite* sprite = BaseSprite::create();
    frost::Sprite* picture = frost::Sprite::create();
    // A child that is no sprite stays in the list when the blend function is set below, so passing
    // the blend down has to cope with it.
    frost::Node* plain = frost::Node::create();
    sprite->addChild(picture);
    sprite->addChild(plain);
    sprite->setVisible(false);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(plain->isVisible());

    sprite->setBlendFunc(frost::BlendFunc::ADDITIVE);
    EXPECT_EQ(sprite->blendFunc(), frost::BlendFunc::ADDITIVE);
    EXPECT_EQ(picture->blendFunc(), frost::BlendFunc::ADDITIVE);
}
