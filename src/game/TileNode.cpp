#include "game/TileNode.h"

TileNode* TileNode::create() { return buildTile(new TileNode(), nullptr); }

TileNode* TileNode::create(int type) { return buildTile(new TileNode(), &type); }

// A byte type is still a type: it gets its description like any other.
TileNode* TileNode::create(uint8_t type) { return create(static_cast<int>(type)); }
