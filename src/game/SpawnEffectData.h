#pragma once
// The record a player hands over with "onGameEventSpawnEffect": where (points,
// in the run world's space) and which effect (nsSpawnTag::nsEffectTag) to
// spawn. The listener owns it once dispatched and deletes it.
#include <cstdint>

struct stSpawnEffectData {
    float x = 0;
    float y = 0;
    int32_t tag = 0;
};
