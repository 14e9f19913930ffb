/*
 * Places pictures, found by frame name, inside a parent node. addFrame and addStretched take the
 * same course: look the frame up, build the node, position it and add it with its tag as z-order
 * too. addTitle is two addFrame calls on one frame, and moveTitleLine only shifts a line already
 * in the container. A null parent ends a call without a log line.
 */
#include "lobby/WindowPictures.h"

#include "engine/Logger.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/render/Sprite.h"
#include "ui/BaseWindowLayer.h"
#include "ui/NodeUtils.h"

namespace nsWindowPictures {
namespace {
constexpr const char* TAG = "WindowPictures";

void logMissing(const char* frame) { nsKWEngine::Logger::getInstance()->w(TAG, "missing picture %s", frame); }
}  // namespace

frost::Sprite* addFrame(frost::Node* parent, const char* frame, const frost::Vec2& position, int tag) {
    if (!parent) return nullptr;
    frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(frame);
    frost::Sprite* sprite = picture ? frost::Sprite::createFromFrame(picture) : nullptr;
    if (!sprite) {
        logMissing(frame);
        return nullptr;
    }
    sprite->setPosition(position);
    parent->addChild(sprite, tag, tag);
    return sprite;
}

frost::Node* addStretched(frost::Node* parent, const char* frame, const frost::Size& size,
                          const frost::Vec2& position, int tag, const frost::Rect& capInsets) {
    if (!parent) return nullptr;
    frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(frame);
    if (!picture) {
        logMissing(frame);
        return nullptr;
    }
    frost::Rect insets = capInsets;
    // One side of zero or less, as in the default ZERO, replaces the whole rectangle: a 60 x 30
    // picture gets x 20, y 10, width 20, height 10.
    if (insets.size.width <= 0 || insets.size.height <= 0) {
        const frost::Size original = picture->originalSize();
        insets = {original.width / 3, original.height / 3, original.width / 3, original.height / 3};
    }
    frost::NineSliceSprite* slice = frost::NineSliceSprite::createWithSpriteFrame(picture, insets);
    if (!slice) {
        logMissing(frame);
        return nullptr;
    }
    slice->setContentSize(size);
    slice->setPosition(position);
    parent->addChild(slice, tag, tag);
    return slice;
}

frost::Sprite* addTitle(frost::Node* parent, const char* frame, const frost::Vec2& position, int tag,
                        int shadowTag) {
    // The shadow needs the lower tag to lie beneath, whatever the order of adding. A title at
    // (100, 200) has its shadow at (103, 197).
    if (frost::Sprite* shadow = addFrame(parent, frame, position + TITLE_SHADOW_OFFSET, shadowTag)) {
        shadow->setColor(frost::Rgb8::BLACK);
        shadow->setOpacity(TITLE_SHADOW_OPACITY);
    }
    return addFrame(parent, frame, position, tag);
}

void moveTitleLine(frost::Node* container, float below) {
    if (!container) return;
    frost::Node* line = container->childByTag(BaseWindowLayer::TitleLineTag);
    if (!line) return;
    const frost::Size size = container->contentSize();
    // y grows upward, so 60 below the top of a 412 high container is y 352.
    line->setPosition(size.width / 2, size.height - below);
}
}  // namespace nsWindowPictures
