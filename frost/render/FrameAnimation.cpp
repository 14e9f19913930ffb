/*
 * Plays an Animation on a sprite by turning interval progress into a frame index. Initialisation
 * retains the animation and precomputes where each frame's share of a loop ends; start() remembers
 * what the sprite showed, update() looks up the frame for the progress and swaps it in when it
 * changed, and stop() may put the remembered frame back. The action holds its own references to
 * the animation and the remembered frame.
 */
#include "frost/render/FrameAnimation.h"

#include <cmath>

#include "frost/render/Animation.h"
#include "frost/render/Sprite.h"
#include "frost/render/SpriteFrame.h"

namespace frost {

FrameAnimation* FrameAnimation::create(Animation* animation) {
    auto* action = new FrameAnimation();
    if (!action->initWithAnimation(animation)) {
        delete action;
        return nullptr;
    }
    return autoreleased(action);
}

FrameAnimation::~FrameAnimation() {
    if (originalFrame_) originalFrame_->release();
    if (animation_) animation_->release();
}

bool FrameAnimation::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    animation->retain();
    animation_ = animation;
    init(animation->duration() * static_cast<float>(animation->loops()));
    // Running sums divided by the total: delays of 1, 2 and 1 units give ends 0.25, 0.75 and 1.
    // With a total of zero each end is 1, so the first frame stays until progress reaches 1.
    float units = 0;
    ends_.clear();
    for (AnimationFrame* frame : animation->frames()) {
        units += frame->delayUnits();
        ends_.push_back(animation->totalUnits() > 0 ? units / animation->totalUnits() : 1);
    }
    return true;
}

FrameAnimation* FrameAnimation::clone() const {
    FrameAnimation* copy = create(animation_);
    if (copy) copy->setTag(getTag());
    return copy;
}

void FrameAnimation::start(Node* target) {
    IntervalAction::start(target);
    current_ = -1;
    SpriteFrame* original = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        original = sprite->frame();
        // A sprite showing a plain texture rectangle gets it back as a frame.
        if (!original && sprite->texture())
            original = SpriteFrame::create(sprite->texture(), sprite->textureRegion());
    }
    // Retain before release, because the new and the old frame can be the same object.
    if (original) original->retain();
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = original;
}

int FrameAnimation::frameIndexAt(float t) const {
    if (ends_.empty()) return -1;
    // Handled first because at t = 1 the fractional part below is 0, which would select the first
    // frame again.
    if (t >= 1) return static_cast<int>(ends_.size()) - 1;
    const float loops = static_cast<float>(animation_->loops());
    // With 2 loops, t = 0.7 gives 1.4, so 0.4 within the second loop; with ends 0.25, 0.75 and 1
    // that is frame 1.
    const float withinLoop = t * loops - std::floor(t * loops);
    for (std::size_t i = 0; i < ends_.size(); ++i)
        if (withinLoop < ends_[i]) return static_cast<int>(i);
    // Reached when rounding leaves the last end slightly below 1.
    return static_cast<int>(ends_.size()) - 1;
}

void FrameAnimation::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite) return;
    const int index = frameIndexAt(t);
    if (index < 0 || index == current_) return;
    current_ = index;
    sprite->setFrame(animation_->frames().at(static_cast<std::size_t>(index))->spriteFrame());
}

void FrameAnimation::stop() {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (sprite && animation_->restoresOnStop() && originalFrame_) sprite->setFrame(originalFrame_);
    if (originalFrame_) {
        originalFrame_->release();
        originalFrame_ = nullptr;
    }
    IntervalAction::stop();
}

}  // namespace frost
