#pragma once
// A world object that can move by itself: simple ballistic physics on the
// run's fixed clock. Each updateNode(dt) first remembers where the node was
// (prevPosition, for the collision side tests), then, with physics on,
// applies gravity to the velocity and the velocity to the position.
//
// Units: points, seconds; velocity in points per second, gravity in points
// per second squared (downwards, y is up).
#include "frost/base/Geometry.h"
#include "game/SpriteNode.h"

class PawnNode : public SpriteNode {
public:
    static constexpr float DEFAULT_GRAVITY = 4000.0f;

    static PawnNode* create();
    ~PawnNode() override = default;

    // Ages the node, keeps its position as prevPosition, advances the
    // animation, then moves it when physics is on. The position is set again
    // in every case.
    void updateNode(float dt) override;

    bool isPhysicsEnabled() const { return physicsEnabled; }
    void setPhysicsEnabled(bool on) { physicsEnabled = on; }
    bool isGravityEnabled() const { return gravityEnabled; }
    void setGravityEnabled(bool on) { gravityEnabled = on; }
    float getGravity() const { return gravity; }
    void setGravity(float value) { gravity = value; }
    const frost::Vec2& getVelocity() const { return velocity; }
    void setVelocity(const frost::Vec2& value) { velocity = value; }
    void setVelocityX(float x) { velocity.x = x; }
    void setVelocityY(float y) { velocity.y = y; }
    // The position at the start of the last updateNode.
    const frost::Vec2& getPrevPosition() const { return prevPosition; }
    // A node put somewhere by the run (a stomp) did not travel there.
    void setPrevPosition(const frost::Vec2& value) { prevPosition = value; }
    // Seconds of updateNode calls so far.
    float getAliveTime() const { return aliveTime; }

protected:
    PawnNode() = default;

    bool physicsEnabled = false;
    frost::Vec2 prevPosition;
    float aliveTime = 0;
    float gravity = DEFAULT_GRAVITY;
    bool gravityEnabled = true;
    frost::Vec2 velocity;
};
