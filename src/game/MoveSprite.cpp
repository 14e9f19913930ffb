/*
 * Creates the sprites the run scrolls itself, either bare or with the picture of a file; both ways
 * delete a sprite that fails to build and return null.
 */
#include "game/MoveSprite.h"

#include "frost/base/Log.h"

MoveSprite* MoveSprite::create() {
    auto* created = new MoveSprite();
    if (!created->node()) {
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}

MoveSprite* MoveSprite::create(const std::string& imageFile) {
    auto* created = new MoveSprite();
    if (!created->initFromFile(imageFile)) {
        frost::log("MoveSprite: cannot load \"%s\"", imageFile.c_str());
        delete created;
        return nullptr;
    }
    return frost::autoreleased(created);
}
