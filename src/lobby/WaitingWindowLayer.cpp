/*
 * Stacks three pictures on one centre point and sets two of them moving. create runs init, which
 * sizes and centres the container before createWindow places the pictures in it. The actions
 * repeat without end, so nothing here updates them frame by frame. A picture that fails to load is
 * logged and left out while the others are still tried.
 */
#include "lobby/WaitingWindowLayer.h"

#include "engine/Logger.h"
#include "frost/core/action/RepeatForever.h"
#include "frost/core/action/RotateBy.h"
#include "frost/render/Animation.h"
#include "frost/render/FrameAnimation.h"
#include "frost/render/Sprite.h"

namespace {
constexpr const char* TAG = "WaitingWindowLayer";
constexpr const char* RING_OUT = "images/u_loding_img_ring_out.png";
constexpr const char* RING_INNER = "images/u_loding_img_ring_inner.png";
constexpr const char* SNOW_FRAMES[] = {"images/u_loding_img_ring_snow_00.png",
                                       "images/u_loding_img_ring_snow_01.png"};
constexpr frost::Size SCREEN{768, 480};
}  // namespace

WaitingWindowLayer* WaitingWindowLayer::create() {
    auto* window = new WaitingWindowLayer();
    // On success the caller gets an autoreleased window and must add or retain it to keep it; a
    // failed init deletes it.
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

bool WaitingWindowLayer::init() {
    if (!BaseWindowLayer::init()) return false;
    container->setContentSize(SCREEN);
    container->setPosition(SCREEN.width / 2, SCREEN.height / 2);
    createWindow();
    return true;
}

void WaitingWindowLayer::createWindow() {
    const frost::Vec2 centre = getHalfContanerSizeToPoint();
    auto addPicture = [&](const char* file, int tag) -> frost::Sprite* {
        frost::Sprite* picture = frost::Sprite::create(file);
        if (!picture) {
            nsKWEngine::Logger::getInstance()->w(TAG, "missing picture %s", file);
            return nullptr;
        }
        picture->setPosition(centre);
        // The tag doubles as z-order, so 1, 2 and 3 put the snow above both rings.
        container->addChild(picture, tag, tag);
        return picture;
    };
    addPicture(RING_OUT, RingOutTag);
    if (frost::Sprite* inner = addPicture(RING_INNER, RingInnerTag))
        inner->runAction(frost::RepeatForever::create(frost::RotateBy::create(RING_TURN_SECONDS, 360)));
    frost::Sprite* snow = addPicture(SNOW_FRAMES[0], SnowTag);
    if (!snow) return;
    frost::Animation* animation = frost::Animation::create();
    animation->setFrameDelay(SNOW_FRAME_SECONDS);
    // Each pass ends on the first frame again.
    animation->setRestoreOnStop(true);
    for (const char* file : SNOW_FRAMES) animation->addFrameFromFile(file);
    // Without a loaded frame there is nothing to play; with both, a pass lasts 2 x 0.05 = 0.1
    // seconds.
    if (!animation->frames().empty())
        snow->runAction(frost::RepeatForever::create(frost::FrameAnimation::create(animation)));
}
