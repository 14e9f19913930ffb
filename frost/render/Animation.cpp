/*
 * Builds the frame list of an animation. The add calls meet in addFrame, which wraps the sprite
 * frame in a retaining AnimationFrame and keeps a running total of units, so duration() needs no
 * walk over the list.
 */
#include "frost/render/Animation.h"

#include "frost/base/Log.h"
#include "frost/render/SpriteFrame.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"

namespace frost {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    if (!frame) return nullptr;
    auto* entry = new AnimationFrame();
    frame->retain();
    entry->frame_ = frame;
    // Zero, negative and NaN delays become one unit.
    entry->delayUnits_ = delayUnits > 0 ? delayUnits : 1;
    return autoreleased(entry);
}

AnimationFrame::~AnimationFrame() {
    if (frame_) frame_->release();
}

Animation* Animation::create() { return autoreleased(new Animation()); }

void Animation::setFrameDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; }

void Animation::setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }

bool Animation::addFrameFromFile(const std::string& file) {
    Texture* texture = textureCache()->load(file);
    if (!texture) {
        log("Animation: frame image %s not loaded", file.c_str());
        return false;
    }
    addFrame(SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->contentSize())));
    return true;
}

bool Animation::addFrameWithName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance()->find(frameName);
    if (!frame) return false;
    addFrame(frame);
    return true;
}

void Animation::addFrame(SpriteFrame* frame, float delayUnits) {
    AnimationFrame* entry = AnimationFrame::create(frame, delayUnits);
    // A null sprite frame leaves both the list and the total unchanged.
    if (!entry) return;
    frames_.push(entry);
    // Read back from the entry because create() may have replaced the value: a delay of -2 adds 1
    // here, matching what the frame stores.
    totalUnits_ += entry->delayUnits();
}

}  // namespace frost
