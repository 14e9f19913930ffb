/*
 * Runs the player of a run: motions, jumps, items, flight, invincibility and the change between
 * normal and strong form. A touch goes through callActionJump to actionJumpEvent, which sets
 * velocity.y; PawnNode::updateNode turns that into movement. Items start timers that updateNode
 * advances, while a flight is started by an event and ended by a tagged action sequence that
 * reports back through events. Spins and flights share freezingMotion, which holds back the fall
 * motion, so whatever stops one of them early must also clear the flag. node() has to succeed
 * before updateNode is called, because it creates the timers.
 */
#include "game/PlayerNode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "data/CharacterData.h"
#include "data/UserData.h"
#include "effect/ActionFlash.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "frost/base/Log.h"
#include "frost/core/action/Blink.h"
#include "frost/core/action/Call.h"
#include "frost/core/action/Delay.h"
#include "frost/core/action/MoveTo.h"
#include "frost/core/action/RotateBy.h"
#include "frost/core/action/Sequence.h"
#include "game/EffectNode.h"
#include "game/GameNodeUtils.h"
#include "game/SpawnEffectData.h"
#include "game/SpawnTags.h"
#include "resource/SoundManager.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"

using nsKWEngine::AppEventDispatcher;
using nsKWEngine::GameEventDispatcher;
using nsKWEngine::KWEvent;
using nsKWEngine::KWTimer;
using nsKWEngine::_enTimerEventType;
namespace nsEvent = nsKWEngine::nsEvent;

namespace {

// Indexed by motion number, with each normal entry directly followed by its strong twin: n_run is
// entry 4, s_run entry 5. setFormAction and the jumps add 1 to reach the strong form, so a new
// motion has to come as such a pair, in the same order as the numbers in nsPlayerMotion.
constexpr std::array<const char*, nsPlayerMotion::Count> MOTION_NAMES = {
    "n_idle", "s_idle", "n_scare",   "s_scare",   "n_run",   "s_run",   "n_jump",  "s_jump",  "n_doublejump",
    "s_doublejump", "n_fall", "s_fall", "n_r_fly", "s_r_fly", "n_a_fly", "s_a_fly", "n_float", "s_float"};

constexpr float STRONG_EFFECT_SCALE = 1.4f;
const frost::Vec2 FLY_EFFECT_NORMAL_AT(-40, 0);
const frost::Vec2 FLY_EFFECT_STRONG_AT(-26, -12);
const frost::Vec2 GIANT_EFFECT_AT(10, -40);
constexpr float FORM_FLASH_TIME = 0.2f;
constexpr float FORM_CHANGE_DELAY = 0.1f;
constexpr float SPIN_TIME = 0.2f;
constexpr float NORMAL_SPIN_DEGREES = 720.0f;
constexpr float STRONG_SPIN_DEGREES = 360.0f;

bool isJumpMotion(const std::string& name) {
    return name == "n_jump" || name == "s_jump" || name == "n_doublejump" || name == "s_doublejump";
}

// Null when there is no application data or when it is of another type, as dynamic_cast gives null
// for both. Callers have to check.
UserData* currentUserData() {
    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    return data ? data->getUserData() : nullptr;
}

}  // namespace

PlayerNode::~PlayerNode() {
    // Set as the last step of node(), so a player whose node() failed has nothing to take back.
    if (!listening) return;
    // The dispatchers may already be gone at shut-down; do not make new ones.
    if (AppEventDispatcher::hasInstance()) {
        AppEventDispatcher* app = AppEventDispatcher::getInstance();
        app->removeEventListener(nsEvent::onPause, this);
        app->removeEventListener(nsEvent::onResume, this);
    }
    if (GameEventDispatcher::hasInstance()) {
        GameEventDispatcher* game = GameEventDispatcher::getInstance();
        game->removeEventListener(nsEvent::onGameFlyStart, this);
        game->removeEventListener(nsEvent::onGameFlyEnd, this);
        game->removeEventListener(nsEvent::onGameShieldEffect, this);
    }
}

void PlayerNode::setCharacterData(stCharacterData* data, stCharAbility* abilityBonus) {
    characterData = data;
    // May be null, which counts as no bonus. Both records are read again at later jumps, items and
    // flights, so they must stay valid as long as the player is in use.
    ability = abilityBonus;
    if (characterData) setContentSize(characterData->normalSize);
}

bool PlayerNode::node() {
    if (!PawnNode::node()) return false;
    runEffectTimer = std::make_unique<KWTimer>();
    runEffectTimer->interval = RUN_DUST_INTERVAL;
    runEffectTimer->repeatCount = 0;
    runEffectTimer->setTimerListener(this, &PlayerNode::onRunEffectTimer);
    magnetTimer = std::make_unique<KWTimer>();
    magnetTimer->setTimerListener(this, &PlayerNode::onMagnetTimer);
    cloudTimer = std::make_unique<KWTimer>();
    cloudTimer->setTimerListener(this, &PlayerNode::onCloudTimer);
    flyTimer = std::make_unique<KWTimer>();
    flyTimer->setTimerListener(this, &PlayerNode::onFlyTimer);
    giantTimer = std::make_unique<KWTimer>();
    giantTimer->setTimerListener(this, &PlayerNode::onGiantTimer);
    zombieTimer = std::make_unique<KWTimer>();
    zombieTimer->setTimerListener(this, &PlayerNode::onZombieTimer);
    // No timer may count as running before something starts it. A running flyTimer, for example,
    // would make isFlying() true and so block jumps and the run motion.
    for (KWTimer* timer : {runEffectTimer.get(), magnetTimer.get(), cloudTimer.get(), flyTimer.get(),
                           giantTimer.get(), zombieTimer.get()})
        timer->stop();

    AppEventDispatcher* app = AppEventDispatcher::getInstance();
    app->addEventListener(nsEvent::onPause, this, &PlayerNode::appPauseHandler);
    app->addEventListener(nsEvent::onResume, this, &PlayerNode::appResumeHandler);
    GameEventDispatcher* game = GameEventDispatcher::getInstance();
    game->addEventListener(nsEvent::onGameFlyStart, this, &PlayerNode::gameFlyStartHandler);
    game->addEventListener(nsEvent::onGameFlyEnd, this, &PlayerNode::gameFlyEndHandler);
    game->addEventListener(nsEvent::onGameShieldEffect, this, &PlayerNode::gameShieldEffectHandler);
    listening = true;
    return true;
}

void PlayerNode::updateNode(float dt) {
    // Movement comes first, so the timers and the flight check below see the position of this
    // frame. checkFlightState has to follow the update of flyTimer to notice in the same frame
    // that it has run out.
    PawnNode::updateNode(dt);
    runEffectTimer->updateTimer(dt);
    magnetTimer->updateTimer(dt);
    cloudTimer->updateTimer(dt);
    flyTimer->updateTimer(dt);
    giantTimer->updateTimer(dt);
    if (giantTimer->isRunning()) {
        const float remaining = remainingTime(giantTimer.get());
        // Reached on every frame of the last GIANT_BLINK_TIME seconds. Without force, onBlink
        // leaves a blink under way alone, so the warning starts once and lasts for the remaining
        // time instead of beginning anew each frame.
        if (remaining <= GIANT_BLINK_TIME) onBlink(remaining, 6, false);
    }
    zombieTimer->updateTimer(dt);
    checkFlightState();

    // Giant effects play once and go; the carried effects play on.
    std::vector<SpriteNode*> finished;
    for (frost::Node* child : children()) {
        if (child->tag() != CHILD_GIANT_EFFECT) continue;
        auto* effect = dynamic_cast<SpriteNode*>(child);
        if (!effect) continue;
        effect->updateNode(dt);
        if (!effect->getAnimation() || !effect->getAnimation()->isPlaying()) finished.push_back(effect);
    }
    // Removal waits until the loop is done, because it changes the child list that the loop walks
    // through.
    for (SpriteNode* effect : finished) removeChild(effect, true);
    for (int tag : {CHILD_FLY_EFFECT, CHILD_SHIELD_EFFECT, CHILD_MAGNET_EFFECT})
        if (auto* effect = dynamic_cast<SpriteNode*>(childByTag(tag))) effect->updateNode(dt);
}

// ------------------------------------------------------------------ motions

std::string PlayerNode::motionToString(int motion) {
    if (motion < 0 || motion >= nsPlayerMotion::Count) return "";
    return MOTION_NAMES[motion];
}

void PlayerNode::setFormAction(int normalMotion, bool force) {
    setAction(normalMotion + (forceType == PlayerForceStrong ? 1 : 0), force);
}

void PlayerNode::changeMotionEntryName(const std::string& oldName, const std::string& newName) {
    if (newName == "n_run" || newName == "s_run") {
        // The dust timer runs during the two run motions only, at the pace of the form. Coming
        // from another motion or form it starts from zero, so the first dust appears a full
        // interval later.
        runEffectTimer->interval = newName == "n_run" ? RUN_DUST_INTERVAL : STRONG_RUN_DUST_INTERVAL;
        runEffectTimer->repeatCount = 0;
        runEffectTimer->reset();
        runEffectTimer->start();
    } else {
        runEffectTimer->stop();
    }
    // Tavo spins the picture instead of the node, so its angle is put straight when a jump motion
    // gives way to the next one.
    if (isJumpMotion(oldName) && animation) animation->setRotation(0);
}

void PlayerNode::onAnimationStateEvent(SpriteAnimationNode* /*node*/, const std::string& motionName,
                                       int /*frameIndex*/, _enAnimationEventType eventType, int /*playCount*/) {
    if (eventType == ANIMATION_EVENT_START) return;
    // The rise plays through once before the flight holds; its start event
    // arrives as it is set, so only a pass end or the finish moves on.
    if (motionName == "n_r_fly" || motionName == "s_r_fly") {
        actionAFly();
        return;
    }
    if (eventType != ANIMATION_EVENT_FINISH) return;
    // The spin starts once the double-jump pictures have played through: two full turns in normal
    // form, one in strong form, both within SPIN_TIME. Both are whole turns, so a spin that runs
    // to its end leaves the node upright.
    if (motionName == "n_doublejump") spinDoubleJump(NORMAL_SPIN_DEGREES);
    else if (motionName == "s_doublejump") spinDoubleJump(STRONG_SPIN_DEGREES);
}

void PlayerNode::spinDoubleJump(float degrees) {
    // An older spin would add its turn to this one, and its closing call would release
    // freezingMotion while the new spin is still going.
    stopActionWithTag(NODE_ACTION_SPIN);
    freezingMotion = true;
    frost::Action* spin = frost::Sequence::create(
        {frost::RotateBy::create(SPIN_TIME, degrees), frost::Call::create([this] { setFreezingMotion(false); })});
    spin->setTag(NODE_ACTION_SPIN);
    runAction(spin);
}

void PlayerNode::actionRun() {
    if (isFlying()) return;
    setFormAction(nsPlayerMotion::Run, false);
}

void PlayerNode::actionFall() { setFormAction(nsPlayerMotion::Fall, false); }
void PlayerNode::actionRFly() { setFormAction(nsPlayerMotion::RiseFly, false); }
void PlayerNode::actionAFly() { setFormAction(nsPlayerMotion::AboveFly, false); }

void PlayerNode::callActionFall() {
    // Spins and flights set freezingMotion, so a downward speed alone does not replace their
    // motion with the fall.
    if (velocity.y < 0 && !freezingMotion) actionFall();
}

// ------------------------------------------------------------------ jumping

void PlayerNode::touchBegan() { callActionJump(); }

void PlayerNode::callActionJump() {
    if (!characterData) return;
    if (jumpCount >= characterData->maxJumpCount || isFlying()) return;
    // Walking off an edge uses up the ground jump.
    const std::string motion = getMotionEntryName();
    if ((motion == "n_fall" || motion == "s_fall") && jumpCount == 0) jumpCount = 1;
    // With a maxJumpCount of 2, a player who walked off an edge goes from 0 to 1 above and to 2
    // here. The tap becomes a double jump, and the next one is refused by the test at the top.
    ++jumpCount;
    actionJumpEvent(jumpCount);
}

void PlayerNode::actionJumpEvent(int count) {
    if (!characterData) return;
    int code = QUEST_CODE_JUMP;
    // Every count above 1 is handled as a double jump, with its power, sound and quest code. The
    // count was already raised by callActionJump and is not changed here.
    if (count > 1) {
        SoundManager::getInstance()->playEffect(nsSoundFile::jump_02);
        actionDoubleJump(characterData->doubleJumpPower);
        code = QUEST_CODE_DOUBLE_JUMP;
    } else {
        SoundManager::getInstance()->playEffect(nsSoundFile::jump_01);
        actionJump(characterData->jumpPower);
    }
    countQuest(code);
}

void PlayerNode::countQuest(int code) {
    UserData* user = currentUserData();
    if (!user) return;  // no player progress (a bare run in a test or a tool)
    user->processInGameQuest(1, 0, code, 1);
    user->processQuest(1, 0, code, 1);
}

void PlayerNode::actionJump(float velocityY) {
    // The speed is replaced, not added to, so a jump rises equally high however fast the player
    // was falling. Under DEFAULT_GRAVITY a speed of 1200 reaches about 1200 * 1200 / (2 * 4000) =
    // 180 points.
    velocity.y = velocityY;
    const frost::Vec2 at = position();
    if (forceType == PlayerForceStrong) {
        setAction(nsPlayerMotion::Jump + 1, false);
        dispatchSpawnEffect(at.x, at.y - 50, nsSpawnTag::nsEffectTag::EffectStarB);
    } else {
        setAction(nsPlayerMotion::Jump, false);
        dispatchSpawnEffect(at.x, at.y - 50, nsSpawnTag::nsEffectTag::EffectDustB);
    }
}

void PlayerNode::actionDoubleJump(float velocityY) {
    velocity.y = velocityY;
    // Stopping the spin also drops its closing call, the one that would have ended the freeze. The
    // flag is therefore cleared by hand; otherwise the fall motion would stay blocked until
    // another spin or flight ended.
    freezingMotion = false;
    stopActionWithTag(NODE_ACTION_SPIN);
    const frost::Vec2 at = position();
    if (forceType == PlayerForceStrong) {
        setAction(nsPlayerMotion::DoubleJump + 1, true);
        dispatchSpawnEffect(at.x - 50, at.y - 54, nsSpawnTag::nsEffectTag::EffectWindA);
    } else {
        setAction(nsPlayerMotion::DoubleJump, true);
        dispatchSpawnEffect(at.x - 30, at.y - 40, nsSpawnTag::nsEffectTag::EffectWindA);
    }
}

void PlayerNode::dispatchSpawnEffect(float x, float y, int tag) {
    GameEventDispatcher* game = GameEventDispatcher::getInstance();
    // The listener frees the record; with no listener it would be lost.
    if (!game->hasEventListener(nsEvent::onGameEventSpawnEffect)) return;
    auto* record = new stSpawnEffectData{x, y, tag};
    game->dispatch(nsEvent::onGameEventSpawnEffect, record);
}

// ------------------------------------------------------------- collisions

frost::Rect PlayerNode::getPrevCollsionRect() {
    const frost::Size& size = contentSize();
    // Positions are centres, so half the size is taken off on each axis: a size of 80 x 100 at
    // (200, 150) gives the corner (160, 100). The size is the present one, so after a change of
    // form the earlier rectangle has the new size too.
    return {prevPosition.x - size.width / 2, prevPosition.y - size.height / 2, size.width, size.height};
}

// Tests the centre, so half of the body is already past the edge when this becomes true. A centre
// at exactly 0 is still in.
bool PlayerNode::checkScreenOut() { return position().x < 0 || position().y < 0; }

// ----------------------------------------------------------------- items

void PlayerNode::startOneShot(KWTimer* timer, float seconds) {
    // A timer already running starts afresh: with 2 of 10 seconds left, another item gives 10
    // seconds, not 12. The single repeat is what leads to the TimerComplete event that the magnet
    // and giant listeners wait for.
    timer->reset();
    timer->interval = seconds;
    timer->repeatCount = 1;
    timer->start();
}

void PlayerNode::pickUpItem(int tag) {
    using namespace nsSpawnTag::nsItemTag;
    const float magnetBonus = ability ? ability->magnetBonus : 0;
    const float giantBonus = ability ? ability->giantBonus : 0;
    const float cloudBonus = ability ? ability->cloudBonus : 0;
    GameEventDispatcher* game = GameEventDispatcher::getInstance();
    if (characterData) {
        switch (tag) {
            case ItemMagnet:
                startOneShot(magnetTimer.get(), characterData->magnetTime + magnetBonus);
                spawnMagnetEffect();
                break;
            case ItemFly: {
                // The player starts its own flight through the event it listens to, so other
                // listeners hear of it as well. The two flags are last spurt and fever, and
                // gameFlyStartHandler reads them in this order. The payload lives on the stack and
                // has to be read before dispatch returns.
                nsKWEngine::KWByteArray payload;
                payload.writeBoolean(false);
                payload.writeBoolean(false);
                game->dispatch(nsEvent::onGameFlyStart, &payload);
                break;
            }
            case ItemGiant:
                startOneShot(giantTimer.get(), characterData->giantTime + giantBonus);
                // Giant effects are added next to one still playing instead of replacing it.
                // updateNode removes each when its animation stops.
                if (EffectNode* effect = GameNodeUtils::createEffect(characterData->giantEffect)) {
                    addChild(effect, 0, CHILD_GIANT_EFFECT);
                    effect->setPosition(GIANT_EFFECT_AT);
                }
                // The timer is already running while the form still waits for its flash, so the
                // strong form lasts slightly less than the giant time at its start.
                delayPlayerForceType(PlayerForceStrong);
                break;
            case ItemCloud:
                startOneShot(cloudTimer.get(), characterData->cloudTime + cloudBonus);
                game->dispatch(nsEvent::onTransTileVisible, KWEvent::flagData(1));
                break;
            default: break;  // coins score in the run
        }
    }
    // Sent for every tag, coins included, and also without character data. Listeners get the
    // address of this local copy, which is valid during the dispatch only.
    int32_t itemTag = tag;
    game->dispatch(nsEvent::onGamePickUpItem, &itemTag);
}

void PlayerNode::lastSpurt() {
    nsKWEngine::KWByteArray payload;
    // The first flag marks a last spurt: its flight ends with onGamePlayerDie instead of
    // onGameFlyEnd, and no other flight can start once it has begun.
    payload.writeBoolean(true);
    payload.writeBoolean(false);
    GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameFlyStart, &payload);
}

// --------------------------------------------------------------- effects

void PlayerNode::replaceEffectChild(int childTag, int effectTag) {
    // The old effect goes even when no new one can be created, so this path leaves at most one
    // effect under the tag.
    removeChildWithTag(childTag, true);
    if (EffectNode* effect = GameNodeUtils::createEffect(effectTag)) addChild(effect, 0, childTag);
}

void PlayerNode::spawnFlyEffect(bool lastSpurtFlight) {
    if (!characterData) return;
    // Unlike the shield and magnet versions this does not call updateEffect, so the caller has to
    // do it afterwards to give the effect its place and scale.
    replaceEffectChild(CHILD_FLY_EFFECT,
                       lastSpurtFlight ? int(nsSpawnTag::nsEffectTag::EffectFlyF) : characterData->flyEffect);
}

void PlayerNode::spawnShieldEffect() {
    if (!characterData) return;
    replaceEffectChild(CHILD_SHIELD_EFFECT, characterData->shieldEffect);
    updateEffect();
}

void PlayerNode::spawnMagnetEffect() {
    if (!characterData) return;
    replaceEffectChild(CHILD_MAGNET_EFFECT, characterData->magnetEffect);
    updateEffect();
}

void PlayerNode::removeShieldEffect() { removeChildWithTag(CHILD_SHIELD_EFFECT, true); }
void PlayerNode::removeMagnetEffect() { removeChildWithTag(CHILD_MAGNET_EFFECT, true); }

void PlayerNode::updateEffect() {
    // Has to run after a change of form and after a new effect is added, since a fresh effect
    // knows nothing of the present form. Effects that are not there are skipped.
    const bool strong = forceType == PlayerForceStrong;
    const float scale = strong ? STRONG_EFFECT_SCALE : 1.0f;
    if (frost::Node* fly = childByTag(CHILD_FLY_EFFECT)) {
        fly->setScale(scale);
        fly->setPosition(strong ? FLY_EFFECT_STRONG_AT : FLY_EFFECT_NORMAL_AT);
    }
    if (frost::Node* shield = childByTag(CHILD_SHIELD_EFFECT)) shield->setScale(scale);
    if (frost::Node* magnet = childByTag(CHILD_MAGNET_EFFECT)) magnet->setScale(scale);
}

// ----------------------------------------------------------------- flight

bool PlayerNode::isFlying() const { return flyTimer && flyTimer->isRunning(); }
bool PlayerNode::isMagnet() const { return magnetTimer && magnetTimer->isRunning(); }
bool PlayerNode::isCloud() const { return cloudTimer && cloudTimer->isRunning(); }
bool PlayerNode::isGiant() const { return giantTimer && giantTimer->isRunning(); }
bool PlayerNode::isZombie() const { return zombieTimer && zombieTimer->isRunning(); }

float PlayerNode::remainingTime(const KWTimer* timer) {
    // A stopped timer has nothing left, whatever its fields still say. With an interval of 10 and
    // 7.5 elapsed the result is 2.5.
    if (!timer || !timer->isRunning()) return 0;
    return timer->interval - timer->elapsed;
}

void PlayerNode::gameFlyStartHandler(KWEvent* event) {
    // A dead player takes no flight (a fever can start in the frame of a death).
    if (lastSpurtLocked || dead || !characterData) return;
    // An event without a payload starts an ordinary flight. The order of the two reads has to
    // match the order in which the flags were written.
    bool lastSpurtFlight = false;
    bool fever = false;
    if (nsKWEngine::KWByteArray* payload = event ? event->getByteArray() : nullptr) {
        lastSpurtFlight = payload->readBoolean();
        fever = payload->readBoolean();
    }
    const float flyBonus = ability ? ability->flyBonus : 0;
    float duration = 0;
    if (!isFlying()) {
        freezingMotion = true;
        velocity.y = 0;
        gravityEnabled = false;
        // Remembers that it was the flight that switched gravity off, so checkFlightState restores
        // it only for a flight and not for some other reason.
        flightHoldsGravity = true;
        actionRFly();
        // A fever flight has its own fixed time; the character's fly time and bonus do not count
        // for it.
        duration = fever ? FEVER_FLIGHT_TIME : characterData->flyTime + flyBonus;
        flyTimer->reset();
        flyTimer->interval = duration;
        flyTimer->start();
        // The flight uses up the ground jump, so a tap after it asks for jump 2.
        jumpCount = 1;
        velocity.x = characterData->flySpeed;
        if (lastSpurtFlight) lastSpurtLocked = true;
        spawnFlyEffect(lastSpurtFlight);
        updateEffect();
    } else {
        // A second start extends the flight, never shortens it.
        velocity.x = characterData->flySpeed;
        duration = std::max(fever ? FEVER_FLIGHT_TIME : characterData->flyTime, flyTimer->interval);
        flyTimer->interval = duration;
    }

    const frost::Vec2 hold(FLIGHT_HOLD_X, FLIGHT_HOLD_Y);
    const frost::Vec2 at = position();
    // Time is distance over speed, so the player nears the hold point equally fast from anywhere:
    // 300 points across and 400 up make 500 points to cover. The hold delay begins after the
    // approach, so the sequence lasts for both together.
    const float approach = std::hypot(hold.x - at.x, hold.y - at.y) / FLIGHT_APPROACH_SPEED;
    // When a flight is extended, the older sequence would still reach its closing call and end the
    // longer flight too early.
    stopActionWithTag(NODE_ACTION_FLIGHT);
    frost::Action* flight = frost::Sequence::create(
        {frost::MoveTo::create(approach, hold), frost::Delay::create(duration),
         frost::Call::create([this, lastSpurtFlight] { finishFlight(lastSpurtFlight); })});
    flight->setTag(NODE_ACTION_FLIGHT);
    runAction(flight);
}

// Only puts the player's own state back and reports nothing, so the end event, a death and
// finishFlight can all use it. The horizontal speed stays as the flight left it.
void PlayerNode::endFlightState() {
    removeChildWithTag(CHILD_FLY_EFFECT, true);
    freezingMotion = false;
    gravityEnabled = true;
    flightHoldsGravity = false;
    flyTimer->interval = 0;
    flyTimer->stop();
}

void PlayerNode::finishFlight(bool lastSpurtFlight) {
    // A listener may let go of the player while the end is reported.
    frost::RetainGuard<PlayerNode> keep(this);
    // For an ordinary flight the player hears its own event: gameFlyEndHandler has normally ended
    // the state by the time dispatch returns, and the test below then finds nothing to do.
    GameEventDispatcher::getInstance()->dispatch(lastSpurtFlight ? nsEvent::onGamePlayerDie : nsEvent::onGameFlyEnd);
    // The end of a last spurt is a death the run carries out; without one
    // the flight still ends here.
    if (isFlying()) endFlightState();
}

void PlayerNode::checkFlightState() {
    // The closing call runs as part of the tagged sequence. A running timer without that sequence
    // therefore means nothing is left to end the flight, and the player would hang in the air.
    if (isFlying() && !actionWithTag(NODE_ACTION_FLIGHT)) {
        // The sequence that ends the flight was stopped from outside.
        frost::log("PlayerNode: a flight lost its end; it ends now");
        // The flag held by the lost sequence is gone with it, but lastSpurtLocked still tells
        // whether this was a last spurt.
        finishFlight(lastSpurtLocked);
        return;
    }
    // Covers the opposite case, a timer that no longer runs while the flight still holds gravity.
    // Ulgar's float answers keepsGravityOff() and goes on without gravity.
    if (flightHoldsGravity && !isFlying()) {
        flightHoldsGravity = false;
        if (!keepsGravityOff()) gravityEnabled = true;
        freezingMotion = false;
    }
}

void PlayerNode::gameFlyEndHandler(KWEvent* /*event*/) {
    endFlightState();
    onZombiTime(ZOMBIE_TIME);
    GameEventDispatcher::callEventGameChangePlayerSpeed(-1);
}

void PlayerNode::gameShieldEffectHandler(KWEvent* event) {
    nsKWEngine::KWByteArray* payload = event ? event->getByteArray() : nullptr;
    // An event without a payload changes nothing. Otherwise true puts the shield on, and false
    // takes it off with a spell of invincibility.
    if (!payload) return;
    if (payload->readBoolean()) {
        spawnShieldEffect();
        return;
    }
    removeShieldEffect();
    onZombiTime(ZOMBIE_TIME);
}

void PlayerNode::appPauseHandler(KWEvent* /*event*/) {
    pause();
    // Blinks and form changes run as actions on the picture, so it is paused along with the node.
    if (animation) animation->pause();
}

void PlayerNode::appResumeHandler(KWEvent* /*event*/) {
    resume();
    if (animation) animation->resume();
}

void PlayerNode::die() {
    dead = true;
    // Has to go before the state is reset: its closing call would otherwise report the end of a
    // flight that a death has already ended.
    stopActionWithTag(NODE_ACTION_FLIGHT);
    endFlightState();
    tileCollision = false;
    // Set last and as a whole, so no speed from a flight or jump remains. endFlightState has
    // switched gravity on and tiles no longer hold, so the body drops from rest.
    velocity = frost::Vec2(DEATH_SPEED_X, 0);
}

// ------------------------------------------------- invincibility and form

void PlayerNode::onZombiTime(float duration) {
    // A longer invincibility already running is not cut short.
    if (remainingTime(zombieTimer.get()) > ZOMBIE_TIME) return;
    zombieTimer->repeatCount = 1;
    zombieTimer->interval = duration;
    zombieTimer->reset();
    zombieTimer->start();
    // Forced, because the warning blink of the giant form may still be under way when its end
    // brings this invincibility.
    onBlink(duration, 10, true);
}

void PlayerNode::onBlink(float duration, int times, bool force) {
    if (!animation) return;
    if (animation->actionWithTag(PICTURE_ACTION_BLINK)) {
        if (!force) return;
        // A blink stopped halfway may leave the picture hidden. The new sequence ends by showing
        // it, so it cannot stay that way.
        animation->stopActionWithTag(PICTURE_ACTION_BLINK);
    }
    SpriteAnimationNode* picture = animation;
    frost::Action* blink = frost::Sequence::create(
        {frost::Blink::create(duration, times), frost::Call::create([picture] { picture->setVisible(true); })});
    blink->setTag(PICTURE_ACTION_BLINK);
    animation->runAction(blink);
}

void PlayerNode::delayPlayerForceType(int force) {
    if (!animation) return;
    if (force == forceType) {
        // A change back to the other form still pending would undo this one.
        animation->stopActionWithTag(PICTURE_ACTION_FORM);
        return;
    }
    animation->stopActionWithTag(PICTURE_ACTION_FORM);
    // The flash (0.2 s) and the delay (0.1 s) come before the change, so form and size switch
    // about 0.3 s after the call. Until then forceType still holds the old form, which is what the
    // comparison above relies on.
    frost::Action* change = frost::Sequence::create(
        {ActionFlash::create(FORM_FLASH_TIME, frost::Rgb8::WHITE), frost::Delay::create(FORM_CHANGE_DELAY),
         frost::Call::create([this, force] { callChangePlayerForceType(force); })});
    change->setTag(PICTURE_ACTION_FORM);
    animation->runAction(change);
}

void PlayerNode::callChangePlayerForceType(int force) {
    // Set before the rest, because updateEffect and the motion chosen below both read it.
    forceType = force;
    updateEffect();
    if (characterData) {
        if (force == PlayerForceNormal) setContentSize(characterData->normalSize);
        else if (force == PlayerForceStrong) setContentSize(characterData->strongSize);
    }
    // The size changes around the centre; the run's ground test settles the
    // feet again on the next frame.
    if (isFlying()) actionAFly();
    else actionRun();
    setPosition(position());
}

// ----------------------------------------------------------------- timers

void PlayerNode::onRunEffectTimer(KWTimer* /*timer*/, _enTimerEventType type, int /*count*/) {
    if (type != nsKWEngine::TimerTick) return;
    const frost::Vec2 at = position();
    if (forceType == PlayerForceStrong) dispatchSpawnEffect(at.x - 80, at.y - 40, nsSpawnTag::nsEffectTag::EffectStarA);
    else dispatchSpawnEffect(at.x - 80, at.y, nsSpawnTag::nsEffectTag::EffectDustA);
}

void PlayerNode::onMagnetTimer(KWTimer* /*timer*/, _enTimerEventType type, int /*count*/) {
    // Serves picked-up magnets and Keffa's free ones, as both run on magnetTimer.
    if (type == nsKWEngine::TimerComplete) removeMagnetEffect();
}

// Nothing to do on the event: isCloud() asks the timer directly, and a flight is ended by its
// sequence and checkFlightState.
void PlayerNode::onCloudTimer(KWTimer*, _enTimerEventType, int) {}
void PlayerNode::onFlyTimer(KWTimer*, _enTimerEventType, int) {}

void PlayerNode::onGiantTimer(KWTimer* /*timer*/, _enTimerEventType type, int /*count*/) {
    if (type != nsKWEngine::TimerComplete) return;
    // Invincibility starts before the flash, so it already covers the moment when the player
    // shrinks back.
    onZombiTime(ZOMBIE_TIME);
    delayPlayerForceType(PlayerForceNormal);
}

// isZombie() asks the timer, and the blink ends by itself.
void PlayerNode::onZombieTimer(KWTimer*, _enTimerEventType, int) {}
