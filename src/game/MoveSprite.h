#pragma once
// A plain picture that the run scrolls itself, at its own pace: the clouds
// drifting behind the world.
#include <string>

#include "engine/BaseSprite.h"

class MoveSprite : public BaseSprite {
public:
    static MoveSprite* create();
    // The picture of the image file; null (and a log line) when it cannot
    // be loaded.
    static MoveSprite* create(const std::string& imageFile);
    ~MoveSprite() override = default;

protected:
    MoveSprite() = default;
};
