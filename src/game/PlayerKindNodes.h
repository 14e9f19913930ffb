#pragma once
// The four playable characters, picked by the character's index (0-3).
// Each changes a detail of PlayerNode:
// - Tavo spins its picture, not the node, after a double jump;
// - Keffa gets a free one-second magnet every 20 s;
// - Wendo is saved once per run from falling into a pit;
// - Ulgar floats slowly down on a third tap while the finger stays down.
#include <memory>

#include "game/PlayerNode.h"

class PlayerTavoNode : public PlayerNode {
public:
    // Records stored, node() run, autoreleased; null when node() fails.
    static PlayerTavoNode* create(stCharacterData* data, stCharAbility* ability);

protected:
    friend class PlayerNode;
    PlayerTavoNode() = default;
    // Turns the picture (action tag 1) without stopping a spin under way.
    void spinDoubleJump(float degrees) override;
};

class PlayerKeffaNode : public PlayerNode {
public:
    // Seconds between free magnets, and how long one lasts.
    static constexpr float FREE_MAGNET_INTERVAL = 20.0f;
    static constexpr float FREE_MAGNET_TIME = 1.0f;

    static PlayerKeffaNode* create(stCharacterData* data, stCharAbility* ability);
    ~PlayerKeffaNode() override;

    // Adds the free-magnet timer, started.
    bool node() override;
    void updateNode(float dt) override;

    nsKWEngine::KWTimer* getMagnetEventTimer() const { return magnetEventTimer.get(); }

protected:
    friend class PlayerNode;
    PlayerKeffaNode() = default;
    void spinDoubleJump(float) override {}
    // A free magnet, unless a magnet runs already.
    void onMagnetEventTimer(nsKWEngine::KWTimer* timer, nsKWEngine::_enTimerEventType type, int count);

    std::unique_ptr<nsKWEngine::KWTimer> magnetEventTimer;
};

class PlayerWendoNode : public PlayerNode {
public:
    // Seconds the tiles let the rescued player through while it rises.
    static constexpr float RESCUE_TILE_PASS_TIME = 0.5f;

    static PlayerWendoNode* create(stCharacterData* data, stCharAbility* ability);

    // Out to the left as usual; below the screen the first time it jumps
    // back up from the bottom edge instead.
    bool checkScreenOut() override;
    int getRescueCount() const { return rescueCount; }

protected:
    friend class PlayerNode;
    PlayerWendoNode() = default;
    void spinDoubleJump(float) override {}

    int rescueCount = 1;
};

class PlayerUlgarNode : public PlayerNode {
public:
    // Seconds a float lasts and its sinking speed (points per second).
    static constexpr float FLOAT_TIME = 1.4f;
    static constexpr float FLOAT_SPEED_Y = -24.0f;

    static PlayerUlgarNode* create(stCharacterData* data, stCharAbility* ability);

    void updateNode(float dt) override;
    // Jumps 1 and 2 as every character; a third floats (no sound, no quest).
    void actionJumpEvent(int jumpCount) override;
    // No falling motion while floating.
    void callActionFall() override;
    void touchEnded() override;
    void touchCancelled() override;

    void actionFloating();
    void endFloating();
    float getFloatTime() const { return floatTime; }
    bool keepsGravityOff() const override { return floatTime > 0; }

protected:
    friend class PlayerNode;
    PlayerUlgarNode() = default;
    void spinDoubleJump(float) override {}

    float floatTime = 0;
};
