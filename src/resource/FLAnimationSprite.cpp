/*
 * Wraps an engine animation in an action and tracks whether it is playing. init() takes the first
 * frame and the loop count, runAnimation() builds either an endless repeat or a sequence that ends
 * in onPlayed(), and stopAnimation() returns to frame 0. The action pointer is changed through
 * setCurrentAction(), which keeps its reference count balanced.
 */
#include "resource/FLAnimationSprite.h"

#include "frost/base/Log.h"
#include "frost/core/action/Call.h"
#include "frost/core/action/RepeatForever.h"
#include "frost/core/action/Sequence.h"
#include "frost/render/FrameAnimation.h"
#include "frost/render/SpriteFrame.h"

FLAnimationSprite* FLAnimationSprite::create(frost::Animation* animation, int loops) {
    auto* sprite = new FLAnimationSprite();
    if (!sprite->init(animation, loops)) {
        delete sprite;
        return nullptr;
    }
    return frost::autoreleased(sprite);
}

FLAnimationSprite* FLAnimationSprite::create(const std::vector<std::string>& files, float delay, int loops) {
    frost::Animation* animation = frost::Animation::create();
    animation->setFrameDelay(delay);
    for (const std::string& file : files) animation->addFrameFromFile(file);
    // With an empty file list the animation has no frames, so init() refuses it and the result is
    // null.
    return create(animation, loops);
}

FLAnimationSprite::~FLAnimationSprite() {
    // The node's own destruction removes its actions; only our hold goes.
    if (currentAction) currentAction->release();
    if (animation) animation->release();
}

bool FLAnimationSprite::init(frost::Animation* source, int loopCount) {
    if (!source || source->frames().empty()) {
        frost::log("FLAnimationSprite: an animation without frames");
        return false;
    }
    // A failure here leaves the earlier animation and loop count as they were.
    if (!initFromFrame(source->frames().at(0)->spriteFrame())) return false;
    // Retained before the old one is released, so passing the animation already held cannot free
    // it.
    source->retain();
    if (animation) animation->release();
    animation = source;
    loops = loopCount;
    // A loop count of 3 gives 3 passes and 0 gives 1; -1 also gives 1, because RepeatForever
    // starts each new pass.
    animation->setLoops(playsForever() ? 1u : static_cast<unsigned>(loops > 0 ? loops : 1));
    return true;
}

void FLAnimationSprite::setSpriteFrame(unsigned index) {
    if (!animation || index >= animation->frames().size()) return;
    setFrame(animation->frames().at(index)->spriteFrame());
}

void FLAnimationSprite::runAnimation(Callback callback) {
    stopAnimation();
    if (!animation) return;
    running = true;
    frost::FrameAnimation* play = frost::FrameAnimation::create(animation);
    frost::Action* action = nullptr;
    if (playsForever()) {
        action = frost::RepeatForever::create(play);
    } else {
        action = frost::Sequence::create(play, frost::Call::create([this, callback = std::move(callback)] {
            onPlayed(callback);
        }));
    }
    setCurrentAction(action);
    runAction(action);
}

void FLAnimationSprite::onPlayed(const Callback& callback) {
    running = false;
    // The sequence is in its last step: it is done with, and a runAnimation()
    // from the callback must not stop it again.
    setCurrentAction(nullptr);
    if (!callback) return;
    // The callback may drop the last other reference to this sprite, for instance by removing it
    // from its parent.
    frost::RetainGuard<FLAnimationSprite> keepAlive(this);
    callback(this);
}

void FLAnimationSprite::stopAnimation() {
    if (frost::Action* action = currentAction) {
        // setCurrentAction(nullptr) gives up the sprite's hold, so this extra one keeps the action
        // valid for stopAction().
        action->retain();
        setCurrentAction(nullptr);
        stopAction(action);
        action->release();
    }
    setSpriteFrame(0);
    running = false;
}

void FLAnimationSprite::setCurrentAction(frost::Action* action) {
    if (action) action->retain();
    if (currentAction) currentAction->release();
    currentAction = action;
}
