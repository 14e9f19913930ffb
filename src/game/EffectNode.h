#pragma once
// A one-shot picture of the run (dust, light, stars, the ghost warning). It
// normally scrolls with the world; the ghost warning stays fixed on screen
// (followWorld off). The run removes it when its motion has finished.
#include "game/PawnNode.h"

class EffectNode : public PawnNode {
public:
    static EffectNode* create();
    ~EffectNode() override = default;

    bool isFollowWorld() const { return followWorld; }
    void setFollowWorld(bool on) { followWorld = on; }

protected:
    EffectNode() = default;

    bool followWorld = true;
};
