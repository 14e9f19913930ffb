#include "game/PawnNode.h"

PawnNode* PawnNode::create() {
    auto* created = new PawnNode();
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}

void PawnNode::updateNode(float dt) {
    aliveTime += dt;
    prevPosition = position();
    frost::Vec2 next = position();
    SpriteNode::updateNode(dt);
    if (physicsEnabled) {
        // Velocity first, then position: the step the jump heights of the
        // map chunks are worked out with.
        if (gravityEnabled) velocity.y -= dt * gravity;
        next += velocity * dt;
    }
    setPosition(next);
}
