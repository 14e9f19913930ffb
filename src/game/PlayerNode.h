#pragma once
// The runner the user controls. It runs to the right by itself, jumps and
// double-jumps on taps, takes the power-ups (magnet, fly, giant, cloud), can
// carry a shield, is briefly invincible after a hit or a flight, and dies
// when it falls off the screen or meets an enemy. The run moves the world
// and tests collisions; the player reacts through these operations and the
// game events it listens to ("onGameFlyStart", "onGameFlyEnd",
// "onGameShieldEffect") and the application's "onPause"/"onResume".
//
// Power-up and invincibility times run on the player's own timers, fed by
// updateNode(dt), so the run's clock (and its pause) governs them. Units:
// points, seconds, points per second.
#include <memory>
#include <string>

#include "engine/KWEvent.h"
#include "engine/KWTimer.h"
#include "game/PawnNode.h"

struct stCharacterData;
struct stCharAbility;

enum _enPlayerForceType {
    PlayerForceNormal = 0,
    PlayerForceStrong = 1,  // the giant form
};

// Motion numbers: the normal form's motion, plus 1 for the strong form.
namespace nsPlayerMotion {
enum _enMotion {
    Idle = 0,
    Scare = 2,
    Run = 4,
    Jump = 6,
    DoubleJump = 8,
    Fall = 10,
    RiseFly = 12,   // rising into a flight
    AboveFly = 14,  // holding the flight
    Float = 16,
    Count = 18,
};
}  // namespace nsPlayerMotion

class PlayerNode : public PawnNode {
public:
    // Child tags of the effects the player carries.
    static constexpr int CHILD_FLY_EFFECT = 1;
    static constexpr int CHILD_GIANT_EFFECT = 2;
    static constexpr int CHILD_MAGNET_EFFECT = 3;
    static constexpr int CHILD_SHIELD_EFFECT = 4;
    // Action tags on the node and on its picture.
    static constexpr int NODE_ACTION_SPIN = 1;
    static constexpr int NODE_ACTION_FLIGHT = 2;
    static constexpr int PICTURE_ACTION_FORM = 0;
    static constexpr int PICTURE_ACTION_SPIN = 1;
    static constexpr int PICTURE_ACTION_BLINK = 4;

    // Where a flight holds the player (screen points) and how fast it gets
    // there (points per second).
    static constexpr float FLIGHT_HOLD_X = 144.0f;
    static constexpr float FLIGHT_HOLD_Y = 400.0f;
    static constexpr float FLIGHT_APPROACH_SPEED = 600.0f;
    static constexpr float FEVER_FLIGHT_TIME = 0.5f;
    // Invincibility after a hit, a flight or the giant form (seconds).
    static constexpr float ZOMBIE_TIME = 2.0f;
    // The giant form blinks its last seconds.
    static constexpr float GIANT_BLINK_TIME = 1.4f;
    static constexpr float RUN_DUST_INTERVAL = 0.2f;
    static constexpr float STRONG_RUN_DUST_INTERVAL = 0.4f;
    static constexpr float DEATH_SPEED_X = -200.0f;
    // Quest codes of the two jumps.
    static constexpr int QUEST_CODE_JUMP = 6001;
    static constexpr int QUEST_CODE_DOUBLE_JUMP = 6002;

    ~PlayerNode() override;

    // Stores both records (not owned) and takes the normal form's size.
    void setCharacterData(stCharacterData* data, stCharAbility* ability);
    stCharacterData* getCharacterData() const { return characterData; }
    stCharAbility* getAbility() const { return ability; }

    // Timers stopped, listeners registered.
    bool node() override;
    // Physics, the six timers, the giant blink, then the effect children.
    void updateNode(float dt) override;

    // Run-effect timer changes with the run motions; leaving a jump puts the
    // picture's rotation back.
    void changeMotionEntryName(const std::string& oldName, const std::string& newName) override;
    // The double-jump spin and the rise into the holding flight.
    void onAnimationStateEvent(SpriteAnimationNode* node, const std::string& motionName, int frameIndex,
                               _enAnimationEventType eventType, int playCount) override;
    // The names of nsPlayerMotion; "" above 17.
    std::string motionToString(int motion) override;

    // Hooks, in this order after those of SpriteNode.
    virtual void startRunEffect() {}
    virtual void stopRunEffect() {}
    virtual void spawnRunEffect() {}
    // A tap: the next jump, unless flying or out of jumps.
    virtual void callActionJump();
    // Shows falling once the player moves down, unless a spin or flight
    // holds the motion.
    virtual void callActionFall();
    // Jump number n since the ground: 1 jumps, more double-jumps.
    virtual void actionJumpEvent(int jumpCount);
    // The centred collision rectangle around prevPosition.
    virtual frost::Rect getPrevCollsionRect();
    virtual void spawnFlyEffect(bool lastSpurt);
    virtual void spawnShieldEffect();
    virtual void spawnMagnetEffect();
    virtual void removeShieldEffect();
    virtual void removeMagnetEffect();
    // Out when x < 0 or y < 0.
    virtual bool checkScreenOut();
    virtual void touchBegan();
    virtual void touchEnded() {}
    virtual void touchCancelled() {}

    // The run's report of a touched item (nsSpawnTag::nsItemTag).
    void pickUpItem(int tag);
    // The held last-spurt booster's final flight; its end is a death.
    void lastSpurt();

    void actionJump(float velocityY);
    void actionDoubleJump(float velocityY);
    void actionIdle() {}
    void actionRun();
    void actionFall();
    void actionRFly();
    void actionAFly();
    // The run's death: the flight ends, the player drops through the tiles.
    void die();
    // Blinks the picture `times` times over `duration` seconds; a blink
    // already running is kept unless `force`.
    void onBlink(float duration, int times, bool force);
    // Invincible for `duration` seconds, unless more than 2 s are left.
    void onZombiTime(float duration);
    // Flashes white, then changes to the form (nothing for the current one).
    void delayPlayerForceType(int force);
    void callChangePlayerForceType(int force);
    // Scale and place the carried effects for the form.
    void updateEffect();

    void setFreezingMotion(bool on) { freezingMotion = on; }
    bool isFreezingMotion() const { return freezingMotion; }
    void setTileCollision(bool on) { tileCollision = on; }
    bool isTileCollision() const { return tileCollision; }
    int getLife() const { return life; }
    void setLife(int value) { life = value; }
    int getJumpCount() const { return jumpCount; }
    void setJumpCount(int value) { jumpCount = value; }
    int getForceType() const { return forceType; }
    bool isLastSpurtLocked() const { return lastSpurtLocked; }

    // Power-up states, from the timers.
    bool isFlying() const;
    bool isMagnet() const;
    bool isCloud() const;
    bool isGiant() const;
    // Invincible while the zombie timer runs.
    bool isZombie() const;
    // Seconds left on a timer that runs, else 0.
    static float remainingTime(const nsKWEngine::KWTimer* timer);

    nsKWEngine::KWTimer* getRunEffectTimer() const { return runEffectTimer.get(); }
    nsKWEngine::KWTimer* getMagnetTimer() const { return magnetTimer.get(); }
    nsKWEngine::KWTimer* getCloudTimer() const { return cloudTimer.get(); }
    nsKWEngine::KWTimer* getFlyTimer() const { return flyTimer.get(); }
    nsKWEngine::KWTimer* getGiantTimer() const { return giantTimer.get(); }
    nsKWEngine::KWTimer* getZombieTimer() const { return zombieTimer.get(); }

    // Event handlers.
    void gameFlyStartHandler(nsKWEngine::KWEvent* event);
    void gameFlyEndHandler(nsKWEngine::KWEvent* event);
    void gameShieldEffectHandler(nsKWEngine::KWEvent* event);
    void appPauseHandler(nsKWEngine::KWEvent* event);
    void appResumeHandler(nsKWEngine::KWEvent* event);

    // Whether a flight holds gravity off right now.
    bool isFlightHoldingGravity() const { return flightHoldsGravity; }
    bool isDead() const { return dead; }

protected:
    PlayerNode() = default;

    // Builds, stores the records and runs node(); autoreleased, null when
    // node() fails. The factory adds physics and the animation.
    template <typename T>
    static T* createWith(stCharacterData* data, stCharAbility* ability) {
        auto* created = new T();
        created->setCharacterData(data, ability);
        if (!created->node()) {
            delete created;
            return nullptr;
        }
        return frost::autoreleased(created);
    }

    // The motion of the current form.
    void setFormAction(int normalMotion, bool force);
    // The spin after a double jump; the base turns the node.
    virtual void spinDoubleJump(float degrees);
    // Hands the effect spawn to the run (nothing when no one listens).
    void dispatchSpawnEffect(float x, float y, int tag);
    // Replaces the child of that tag by a new effect of `effectTag`.
    void replaceEffectChild(int childTag, int effectTag);
    // Counts a jump for the daily, standing and in-run quests.
    void countQuest(int code);
    // The flight's end, whoever reports it: the fly timer stops, the
    // effect goes and gravity comes back. Safe to call when not flying.
    void endFlightState();
    // The end of the flight's hold: the end event, then the flight state
    // ends even when no listener ended it.
    void finishFlight(bool lastSpurtFlight);
    // Keeps the flight's two clocks together: a flight whose sequence is
    // gone is finished, and gravity held off by a flight that is over comes
    // back.
    void checkFlightState();
    // Whether something other than a flight holds gravity off (Ulgar's float).
    virtual bool keepsGravityOff() const { return false; }
    // Starts a one-shot power-up timer of `seconds`.
    static void startOneShot(nsKWEngine::KWTimer* timer, float seconds);

    void onRunEffectTimer(nsKWEngine::KWTimer* timer, nsKWEngine::_enTimerEventType type, int count);
    void onMagnetTimer(nsKWEngine::KWTimer* timer, nsKWEngine::_enTimerEventType type, int count);
    void onCloudTimer(nsKWEngine::KWTimer* timer, nsKWEngine::_enTimerEventType type, int count);
    void onFlyTimer(nsKWEngine::KWTimer* timer, nsKWEngine::_enTimerEventType type, int count);
    void onGiantTimer(nsKWEngine::KWTimer* timer, nsKWEngine::_enTimerEventType type, int count);
    void onZombieTimer(nsKWEngine::KWTimer* timer, nsKWEngine::_enTimerEventType type, int count);

    bool lastSpurtLocked = false;
    std::unique_ptr<nsKWEngine::KWTimer> runEffectTimer;
    std::unique_ptr<nsKWEngine::KWTimer> magnetTimer;
    std::unique_ptr<nsKWEngine::KWTimer> cloudTimer;
    std::unique_ptr<nsKWEngine::KWTimer> flyTimer;
    std::unique_ptr<nsKWEngine::KWTimer> giantTimer;
    std::unique_ptr<nsKWEngine::KWTimer> zombieTimer;
    stCharacterData* characterData = nullptr;  // not owned
    stCharAbility* ability = nullptr;          // not owned
    int forceType = PlayerForceNormal;
    int jumpCount = 0;
    bool freezingMotion = false;
    bool tileCollision = true;
    int life = 0;

    bool flightHoldsGravity = false;
    bool dead = false;

private:
    bool listening = false;
};
