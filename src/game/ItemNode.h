#pragma once
// A pick-up of the run: a coin or a power-up (nsSpawnTag::nsItemTag, 12-20),
// with the code quests count for it. A magnetized item flies towards the
// player; the run moves it.
#include "game/PawnNode.h"

class ItemNode : public PawnNode {
public:
    static ItemNode* create();
    // Sets the tag before node(), the order the object factory keeps.
    static ItemNode* create(int itemTag);
    ~ItemNode() override = default;

    // Stores the tag and, for the item tags 12-20, the kind's unique code;
    // for any other tag the code stays as it was.
    void setItemTag(int tag);
    int getItemTag() const { return itemTag; }
    int getUniqueCode() const { return uniqueCode; }

    bool isMagnetized() const { return magnetized; }
    void setMagnetized(bool on) { magnetized = on; }

protected:
    ItemNode() = default;

    int itemTag = 0;
    int uniqueCode = 0;
    bool magnetized = false;
};
