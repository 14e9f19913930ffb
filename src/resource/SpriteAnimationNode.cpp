#include "resource/SpriteAnimationNode.h"

#include <cmath>

#include "frost/base/Log.h"
#include "frost/render/SpriteFrameCache.h"

SpriteAnimationNode* SpriteAnimationNode::create() {
    auto* sprite = new SpriteAnimationNode();
    if (!sprite->node()) {
        delete sprite;
        return nullptr;
    }
    return frost::autoreleased(sprite);
}

SpriteAnimationNode::~SpriteAnimationNode() = default;

bool SpriteAnimationNode::node() { return BaseSprite::node(); }

void SpriteAnimationNode::updateNode(float delta) {
    // A listener may remove this node from its parent during the step.
    frost::RetainGuard<SpriteAnimationNode> keepAlive(this);
    stateUpdate(delta);
    stateApply();
}

void SpriteAnimationNode::setContentSize(const frost::Size& size) { BaseSprite::setContentSize(size); }

void SpriteAnimationNode::setSpriteAnimationInfo(stSpriteAnimationInfo* newInfo) {
    if (newInfo == info.get()) return;
    ++motionSerial;
    entry = nullptr;
    entryName.clear();
    playing = false;
    frameDirty = false;
    elapsed = 0;
    frameEnd = 0;
    frameIndex = 0;
    info.reset(newInfo);
}

void SpriteAnimationNode::setMotionEntryName(std::string name, bool force) {
    if (name == entryName && !force) return;
    stAnimationMotionEntry* found = info ? info->findEntry(name) : nullptr;
    if (!found) {
        frost::log("SpriteAnimationNode: no motion \"%s\" to play", name.c_str());
        return;
    }
    frost::RetainGuard<SpriteAnimationNode> keepAlive(this);
    const unsigned serial = ++motionSerial;
    elapsed = 0;
    frameEnd = 0;
    frameIndex = 0;
    entryName = std::move(name);
    entry = found;
    playCount = entry->startCount;
    playLimit = entry->playLimit;
    playing = true;
    frameDirty = true;
    onAnimationStateEvent(entryName, 0, ANIMATION_EVENT_START, playCount);
    if (serial != motionSerial) return;  // the listener started something else
    stateApply();
}

void SpriteAnimationNode::reset() { setMotionEntryName(entryName, true); }

void SpriteAnimationNode::setAnimationListener(frost::Object* target, SpriteAnimationListener method) {
    listenerTarget = target;
    listenerMethod = method;
}

int SpriteAnimationNode::frameSearch(int n) {
    if (!entry || entry->frames.empty()) return n;
    const unsigned serial = motionSerial;
    const int lastFrame = entry->frameCount() - 1;
    if (n < 0) n = 0;
    int passes = 0;
    // A loop rather than a recursion: frames of zero or tiny delay may end
    // many passes in one step.
    for (;;) {
        if (n <= lastFrame) {
            const float end = frameEnd + entry->frames[static_cast<size_t>(n)]->delay;
            if (!(elapsed > end)) return n;
            frameEnd = end;
            ++n;
            continue;
        }
        ++playCount;
        if (playLimit > 0 && playCount >= playLimit) return finishMotion(lastFrame, serial);

        const float passLength = frameEnd;
        elapsed -= frameEnd;
        frameEnd = 0;
        onAnimationStateEvent(entryName, lastFrame, ANIMATION_EVENT_PASS_END, playCount);
        if (serial != motionSerial) return frameIndex;
        if (!(passLength > 0)) {
            // Frames without length use up no time: one pass per step.
            elapsed = 0;
            return 0;
        }
        // Tiny delays: subtracting a pass may not even change the elapsed
        // time, so fold what is left into one pass.
        if (++passes >= MAX_PASSES_PER_STEP) elapsed = std::fmod(elapsed, passLength);
        n = 0;
    }
}

int SpriteAnimationNode::finishMotion(int lastFrame, unsigned serial) {
    playing = false;
    onAnimationStateEvent(entryName, lastFrame, ANIMATION_EVENT_PASS_END, playCount);
    if (serial != motionSerial) return frameIndex;
    onAnimationStateEvent(entryName, lastFrame, ANIMATION_EVENT_FINISH, playCount);
    if (serial != motionSerial) return frameIndex;
    if (!entry->nextEntryName.empty()) {
        // Forced, so a motion that chains to itself starts over instead of
        // freezing.
        const std::string next = entry->nextEntryName;
        setMotionEntryName(next, true);
        if (serial != motionSerial) return frameIndex;
    }
    return lastFrame;
}

void SpriteAnimationNode::stateUpdate(float delta) {
    if (!entry) return;
    // A finished motion holds its last frame: searching again would report
    // its end once more whenever the last step overshot the last frame.
    if (!playing) return;
    if (std::isfinite(delta) && delta > 0) elapsed += delta;
    if (entry->frames.empty()) return;
    const unsigned serial = motionSerial;
    const int found = frameSearch(frameIndex);
    if (serial != motionSerial) return;
    if (found != frameIndex) {
        frameIndex = found;
        frameDirty = true;
    }
}

void SpriteAnimationNode::stateApply() {
    if (!frameDirty) return;
    frameDirty = false;
    const stAnimationMotionFrame* frame = entry ? entry->frameAt(frameIndex) : nullptr;
    if (!frame) return;
    switch (frame->type) {
        case stAnimationMotionFrame::TYPE_IMAGE_FILE:
            setTexture(frame->name);
            break;
        case stAnimationMotionFrame::TYPE_SPRITE_FRAME:
            if (frost::SpriteFrame* picture = frost::SpriteFrameCache::instance()->find(frame->name)) setFrame(picture);
            break;
        default:
            break;
    }
}

void SpriteAnimationNode::onAnimationStateEvent(const std::string& name, int eventFrame, _enAnimationEventType type,
                                                int count) {
    if (!listenerTarget || !listenerMethod) return;
    // A copy: the listener may start another motion, which changes entryName.
    const std::string motion = name;
    (listenerTarget->*listenerMethod)(this, motion, eventFrame, type, count);
}
