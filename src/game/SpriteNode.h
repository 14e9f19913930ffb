#pragma once
// The animated world object: a plain node with one SpriteAnimationNode child
// that plays the object's motions. Enemies, items, effects, tiles, the player
// and the lobby illustrations all build on it.
//
// The node's per-frame update (setAutoUpdate / autoUpdate) calls
// updateNode(dt), which advances the animation; objects that the run moves
// itself are updated by the run instead. Its collision rectangle is the
// content size centred on the position, in points; the content size is the
// collision box, not the size of the picture.
#include <string>

#include "engine/BaseNode.h"
#include "frost/base/Geometry.h"
#include "resource/SpriteAnimationNode.h"

class SpriteNode : public BaseNode {
public:
    // Autoreleased; null when node() fails.
    static SpriteNode* create();
    // Turns the automatic update off before anything else goes.
    ~SpriteNode() override;

    // Creates the animated child, listens to its events and adds it.
    bool node() override;
    // Advances the animation; dt in seconds.
    void updateNode(float dt) override;

    // Hooks, in this order after those of BaseNode.
    // Called by setAction just before another motion starts; nothing here.
    virtual void changeMotionEntryName(const std::string& oldName, const std::string& newName);
    // (x - w/2, y - h/2, w, h) of the content size around the position.
    virtual frost::Rect getCollsionRect();
    // The animated child's events (start, end of a pass, finish); nothing here.
    virtual void onAnimationStateEvent(SpriteAnimationNode* node, const std::string& motionName, int frameIndex,
                                       _enAnimationEventType eventType, int playCount);
    // Plays the motion unless it is playing already (force restarts it).
    virtual void setAction(const std::string& name, bool force);
    virtual void setAction(int motion, bool force);
    // The motion name of a motion number; "" here, so setAction(int) plays
    // nothing unless a subclass names its motions.
    virtual std::string motionToString(int motion);

    // (Re)starts the engine's per-frame update, also after a cleanup took it
    // away; stopUpdate() ends it.
    void autoUpdate();
    void stopUpdate();
    // Restarts the current motion.
    void reset();
    // The motion the animated child plays ("" before any).
    std::string getMotionEntryName() const;

    // Gives the animated child its own copy of the description cached under
    // `key` (KWAnimationCache). A key the cache lacks leaves the child with no
    // description, and says so in the log. Returns whether the key was found.
    bool setAnimationKey(const std::string& key);
    const std::string& getAnimationKey() const { return animationKey; }

    SpriteAnimationNode* getAnimation() const { return animation; }

protected:
    SpriteNode() = default;

    // The animated child; null before node().
    SpriteAnimationNode* animation = nullptr;
    std::string animationKey;
};
