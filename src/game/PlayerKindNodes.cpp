/*
 * Changes single steps of PlayerNode's jump, touch and frame handling for each character, while
 * the base class keeps the motions, timers and flight. The overrides work on state shared with the
 * base: freezingMotion, gravityEnabled, jumpCount, tileCollision and magnetTimer. Where a frame
 * step is added, its place beside the base call matters: the float is counted down before
 * PlayerNode::updateNode, so that gravity is back on for the move of the frame in which the float
 * runs out.
 */
#include "game/PlayerKindNodes.h"

#include "data/CharacterData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "frost/core/action/Call.h"
#include "frost/core/action/Delay.h"
#include "frost/core/action/RotateBy.h"
#include "frost/core/action/Sequence.h"

using nsKWEngine::KWTimer;
using nsKWEngine::_enTimerEventType;

namespace {
constexpr float SPIN_TIME = 0.2f;
}

// ------------------------------------------------------------------- Tavo

PlayerTavoNode* PlayerTavoNode::create(stCharacterData* data, stCharAbility* ability) {
    return createWith<PlayerTavoNode>(data, ability);
}

void PlayerTavoNode::spinDoubleJump(float degrees) {
    // Without a picture no action could run to clear freezingMotion again, so the flag must not be
    // set.
    if (!animation) return;
    freezingMotion = true;
    frost::Action* spin = frost::Sequence::create(
        {frost::RotateBy::create(SPIN_TIME, degrees), frost::Call::create([this] { setFreezingMotion(false); })});
    spin->setTag(PICTURE_ACTION_SPIN);
    animation->runAction(spin);
}

// ------------------------------------------------------------------ Keffa

PlayerKeffaNode* PlayerKeffaNode::create(stCharacterData* data, stCharAbility* ability) {
    return createWith<PlayerKeffaNode>(data, ability);
}

PlayerKeffaNode::~PlayerKeffaNode() = default;

bool PlayerKeffaNode::node() {
    if (!PlayerNode::node()) return false;
    magnetEventTimer = std::make_unique<KWTimer>();
    magnetEventTimer->interval = FREE_MAGNET_INTERVAL;
    magnetEventTimer->repeatCount = 0;
    magnetEventTimer->setTimerListener(this, &PlayerKeffaNode::onMagnetEventTimer);
    magnetEventTimer->start();
    return true;
}

void PlayerKeffaNode::updateNode(float dt) {
    PlayerNode::updateNode(dt);
    if (magnetEventTimer) magnetEventTimer->updateTimer(dt);
}

void PlayerKeffaNode::onMagnetEventTimer(KWTimer* /*timer*/, _enTimerEventType type, int /*count*/) {
    if (type != nsKWEngine::TimerTick) return;
    if (magnetTimer->isRunning()) return;  // a picked-up magnet is never cut short
    // Shares magnetTimer with the picked-up magnet, so isMagnet() holds for both and onMagnetTimer
    // removes the effect when the second is over.
    startOneShot(magnetTimer.get(), FREE_MAGNET_TIME);
    spawnMagnetEffect();
}

// ------------------------------------------------------------------ Wendo

PlayerWendoNode* PlayerWendoNode::create(stCharacterData* data, stCharAbility* ability) {
    return createWith<PlayerWendoNode>(data, ability);
}

bool PlayerWendoNode::checkScreenOut() {
    const frost::Vec2 at = position();
    if (at.x < 0) return true;
    if (at.y >= 0) return false;
    if (rescueCount <= 0) return true;

    // One point above the edge keeps the next y < 0 test from ending the run before the jump has
    // lifted the player. A jumpCount of 1 counts the rescue as the ground jump, so a tap on the
    // way up asks for jump 2.
    setPosition(at.x, 1.0f);
    tileCollision = false;
    jumpCount = 1;
    actionJump(characterData ? characterData->rescueJumpPower : 0);
    onZombiTime(ZOMBIE_TIME);
    // Let it rise through the ground it fell past before tiles hold it again.
    runAction(frost::Sequence::create({frost::Delay::create(RESCUE_TILE_PASS_TIME),
                                       frost::Call::create([this] { setTileCollision(true); })}));
    rescueCount = 0;
    nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onTransTileVisible,
                                                             nsKWEngine::KWEvent::flagData(1));
    return false;
}

// ------------------------------------------------------------------ Ulgar

PlayerUlgarNode* PlayerUlgarNode::create(stCharacterData* data, stCharAbility* ability) {
    return createWith<PlayerUlgarNode>(data, ability);
}

void PlayerUlgarNode::updateNode(float dt) {
    if (floatTime > 0) {
        floatTime -= dt;
        if (floatTime < 0) endFloating();
    }
    PlayerNode::updateNode(dt);
}

void PlayerUlgarNode::actionJumpEvent(int count) {
    // The float before may have switched gravity off, and a jump without it would rise on. Only a
    // character with a maxJumpCount above 2 gets to the float below.
    gravityEnabled = true;
    if (count > 2) {
        actionFloating();
        return;
    }
    PlayerNode::actionJumpEvent(count);
}

void PlayerUlgarNode::callActionFall() {
    if (floatTime != 0) return;
    PlayerNode::callActionFall();
}

void PlayerUlgarNode::touchEnded() { endFloating(); }
void PlayerUlgarNode::touchCancelled() { endFloating(); }

void PlayerUlgarNode::actionFloating() {
    floatTime = FLOAT_TIME;
    velocity.y = FLOAT_SPEED_Y;
    gravityEnabled = false;
    setFormAction(nsPlayerMotion::Float, false);
}

void PlayerUlgarNode::endFloating() {
    floatTime = 0;
    // A flight can start during a float. Lifting the finger then must not bring gravity back; the
    // end of the flight does that.
    if (!isFlying()) gravityEnabled = true;
}
