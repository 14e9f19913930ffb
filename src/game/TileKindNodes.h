#pragma once
// The tiles with their own rules. A cloud tile (floating platform 4-6,
// hidden bridge 7-9) carries the player only when it comes down on it; the
// run tests that on the centred rectangle. A spring throws the player up;
// its collision rectangle lies 20 points below the centred one.
#include <cstdint>

#include "game/TileNode.h"

class TileCloudNode : public TileNode {
public:
    static TileCloudNode* create();
    static TileCloudNode* create(int type);
    static TileCloudNode* create(uint8_t type);
    ~TileCloudNode() override = default;

protected:
    TileCloudNode() = default;
};

class TileSpringNode : public TileNode {
public:
    // Points the collision rectangle is moved down from the centred one.
    static constexpr float COLLISION_SHIFT_Y = 20.0f;

    static TileSpringNode* create();
    static TileSpringNode* create(int type);
    static TileSpringNode* create(uint8_t type);
    ~TileSpringNode() override = default;

    frost::Rect getCollsionRect() override;

protected:
    TileSpringNode() = default;
};
