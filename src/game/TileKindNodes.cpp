/*
 * Builds cloud and spring tiles through buildTile(), where a null type makes a bare node.
 */
#include "game/TileKindNodes.h"

TileCloudNode* TileCloudNode::create() { return buildTile(new TileCloudNode(), nullptr); }

TileCloudNode* TileCloudNode::create(int type) { return buildTile(new TileCloudNode(), &type); }

TileCloudNode* TileCloudNode::create(uint8_t type) { return create(static_cast<int>(type)); }

TileSpringNode* TileSpringNode::create() { return buildTile(new TileSpringNode(), nullptr); }

TileSpringNode* TileSpringNode::create(int type) { return buildTile(new TileSpringNode(), &type); }

TileSpringNode* TileSpringNode::create(uint8_t type) { return create(static_cast<int>(type)); }

frost::Rect TileSpringNode::getCollsionRect() {
    frost::Rect rect = TileNode::getCollsionRect();
    // Only the origin moves: a 34 high spring at y 100 spans 83 to 117 centred, and 63 to 97 here.
    rect.origin.y -= COLLISION_SHIFT_Y;
    return rect;
}
