/*
 * Plays the motions of a world object by handing them to an animated child that node() creates and
 * listens to. setAnimationKey() gives the child its description, setAction() picks the motion, and
 * updateNode() moves it on. The child is null until node() succeeds, so the methods that use it
 * check for it first.
 */
#include "game/SpriteNode.h"

#include "frost/base/Log.h"
#include "resource/KWAnimationCache.h"

SpriteNode* SpriteNode::create() {
    auto* created = new SpriteNode();
    // A node that failed to build was never autoreleased, so it is deleted here by hand.
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}

SpriteNode::~SpriteNode() {
    setAutoUpdate(false);
    // The child may be kept alive elsewhere; it must not call back into a
    // node that is gone.
    if (animation) animation->setAnimationListener(nullptr, nullptr);
}

bool SpriteNode::node() {
    if (!BaseNode::node()) return false;
    animation = SpriteAnimationNode::create();
    if (!animation) return false;
    animation->setAnimationListener(this, &SpriteNode::onAnimationStateEvent);
    addChild(animation);
    return true;
}

void SpriteNode::updateNode(float dt) {
    if (animation) animation->updateNode(dt);
}

void SpriteNode::changeMotionEntryName(const std::string& /*oldName*/, const std::string& /*newName*/) {}

frost::Rect SpriteNode::getCollsionRect() {
    // A 60 x 50 box at (100, 80) gives the origin (70, 55).
    const frost::Size& size = contentSize();
    const frost::Vec2& at = position();
    return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

void SpriteNode::onAnimationStateEvent(SpriteAnimationNode* /*node*/, const std::string& /*motionName*/,
                                       int /*frameIndex*/, _enAnimationEventType /*eventType*/, int /*playCount*/) {}

void SpriteNode::setAction(const std::string& name, bool force) {
    if (!animation) return;
    const std::string current = animation->getEntryName();
    // Returning before the hook means changeMotionEntryName() runs only for a new motion or a
    // forced restart.
    if (name == current && !force) return;
    changeMotionEntryName(current, name);
    animation->setMotionEntryName(name, force);
}

void SpriteNode::setAction(int motion, bool force) { setAction(motionToString(motion), force); }

std::string SpriteNode::motionToString(int /*motion*/) { return ""; }

void SpriteNode::autoUpdate() {
    // A cleanup (removal from the parent) unschedules the node behind the
    // flag's back, so schedule again whatever the flag says.
    autoUpdateOn = true;
    enableUpdate();
}

void SpriteNode::stopUpdate() {
    autoUpdateOn = false;
    disableUpdate();
}

void SpriteNode::reset() {
    if (animation) animation->reset();
}

std::string SpriteNode::getMotionEntryName() const { return animation ? animation->getEntryName() : ""; }

bool SpriteNode::setAnimationKey(const std::string& key) {
    // The key is stored before the lookup, so getAnimationKey() returns the last key asked for,
    // even one that was not found.
    animationKey = key;
    if (!animation) return false;
    stSpriteAnimationInfo* info = KWAnimationCache::getInstance()->animationForKeyCache(key);
    animation->setSpriteAnimationInfo(info);
    if (!info) frost::log("SpriteNode: no animation description \"%s\"", key.c_str());
    return info != nullptr;
}
