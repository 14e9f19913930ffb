#pragma once
// A tile of the run's terrain (_enMapTileType 1-10). Created with a type, a
// tile takes the animation description of its type and shows "t_idle" at
// once; the run gives it its size (48 x 168 ground, 48 x 48 platform) when it
// places it.
#include <cstdint>

#include "game/SpriteNode.h"

class TileNode : public SpriteNode {
public:
    // The bare node, no type.
    static TileNode* create();
    // Type, description and first motion.
    static TileNode* create(int type);
    // The same from a map chunk's byte-sized type.
    static TileNode* create(uint8_t type);
    ~TileNode() override = default;

    int getTileType() const { return tileType; }
    void setTileType(int type) { tileType = type; }

protected:
    TileNode() = default;

    // node(), then with a type: the type, its description and "t_idle".
    // Deletes the node and returns null when node() fails.
    template <typename T>
    static T* buildTile(T* created, const int* type);

    int tileType = 0;
};

// ---- implementation of the template ----

#include "frost/base/Object.h"
#include "game/WorldObjectKinds.h"

template <typename T>
T* TileNode::buildTile(T* created, const int* type) {
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    frost::autoreleased(created);
    if (!type) return created;
    created->setTileType(*type);
    created->setAnimationKey(nsWorldObjectKinds::tileAnimationKey(*type));
    created->setAction(nsWorldObjectKinds::TILE_FIRST_MOTION, false);
    return created;
}
