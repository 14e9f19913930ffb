#pragma once
// Window 19, the waiting popup: a spinning ring with a twinkling snowflake
// over the whole screen while the game waits for the host. Only the layer
// controller adds and removes it; the back key cannot dismiss it, and it
// keeps every touch from the screen below.
#include "ui/BaseWindowLayer.h"

class WaitingWindowLayer : public BaseWindowLayer {
public:
    enum enTag { RingOutTag = 1, RingInnerTag = 2, SnowTag = 3 };
    static constexpr float RING_TURN_SECONDS = 2;    // one full turn of the inner ring
    static constexpr float SNOW_FRAME_SECONDS = 0.05f;

    static WaitingWindowLayer* create();

    bool init() override;
    void createWindow() override;
    // Waiting is not the player's to cancel.
    void backButtonEvent() override {}

protected:
    WaitingWindowLayer() = default;
};
