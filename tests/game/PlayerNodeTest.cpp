// The player on the fixed clock: jumps and their limits, flights with their
// durations and ends, the power-up timers with the character's ability
// bonuses, the giant form, invincibility, death and the four characters'
// own rules.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/PlayerKindNodes.h"
#include "game/SpawnTags.h"
#include "game/WorldObjectKinds.h"

namespace worldtest {
namespace {

namespace ev = nsKWEngine::nsEvent;

// Names come in pairs, an even index for the n_ form and the odd one after it for the s_ form of
// the same motion: 8 is n_doublejump, 9 is s_doublejump. Reordering the list breaks that pairing.
TEST_F(PlayerTest, MotionNamesByIndex) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(0);
    ASSERT_NE(player, nullptr);
    const char* names[] = {"n_idle", "s_idle", "n_scare", "s_scare", "n_run",     "s_run",
                           "n_jump", "s_jump", "n_doublejump", "s_doublejump", "n_fall", "s_fall",
                           "n_r_fly", "s_r_fly", "n_a_fly", "s_a_fly", "n_float", "s_float"};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(player->motionToString(i), names[i]);
    // 18 is the first index past the table and -1 the first below it. Both give an empty string,
    // so an index that is out of range never reads outside the names.
    EXPECT_EQ(player->motionToString(18), "");
    EXPECT_EQ(player->motionToString(-1), "");
}

TEST_F(PlayerTest, TapsJumpThenDoubleJumpThenStop) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(1);
    ASSERT_NE(player, nullptr);
    const stCharacterData* data = player->getCharacterData();
    // The two frames let the spawn settle, and clearing afterwards keeps whatever it sent out of
    // the counts below.
    frames(2);
    recorder->clear();

    player->touchBegan();
    EXPECT_EQ(player->getJumpCount(), 1);
    // Read straight after the tap with no frame run between, so gravity has had no time to change
    // the value.
    EXPECT_FLOAT_EQ(player->getVelocity().y, data->jumpPower);
    EXPECT_EQ(player->getMotionEntryName(), "n_jump");
    EXPECT_FALSE(player->getRunEffectTimer()->isRunning());
    ASSERT_EQ(recorder->spawned.size(), 1u);
    EXPECT_EQ(recorder->spawned[0].tag, nsSpawnTag::nsEffectTag::EffectDustB);
    // The dust appears 50 below the player's position, so a player at y 200 would raise it at 150.
    EXPECT_FLOAT_EQ(recorder->spawned[0].y, player->position().y - 50);

    frames(5);
    player->touchBegan();
    EXPECT_EQ(player->getJumpCount(), 2);
    // The second jump replaces the vertical speed instead of adding to what is left of the first,
    // so the value is exactly doubleJumpPower whatever the five frames did to it.
    EXPECT_FLOAT_EQ(player->getVelocity().y, data->doubleJumpPower);
    EXPECT_EQ(player->getMotionEntryName(), "n_doublejump");
    ASSERT_EQ(recorder->spawned.size(), 2u);
    EXPECT_EQ(recorder->spawned[1].tag, nsSpawnTag::nsEffectTag::EffectWindA);

    // Out of jumps: a third tap changes nothing.
    const float vy = player->getVelocity().y;
    player->touchBegan();
    EXPECT_EQ(player->getJumpCount(), 2);
    EXPECT_FLOAT_EQ(player->getVelocity().y, vy);
    EXPECT_EQ(recorder->spawned.size(), 2u);
}

// The spawn record belongs to its listener; with none nothing is handed
// over (the leak checker of the sanitizer build watches this).
TEST_F(PlayerTest, JumpsWithoutASpawnListenerHandOverNothing) {
    SKIP_WITHOUT_PACK();
    // Takes the recorder off the dispatcher, and with it the code that deletes each spawn record.
    // TearDown calls stop() again, so removing a listener twice has to be harmless.
    recorder->stop();
    PlayerNode* player = spawn(0);
    ASSERT_NE(player, nullptr);
    player->touchBegan();
    player->touchBegan();
    frames(30);
    // The count proves that both jumps really happened. Without it, the empty record list would
    // also fit a player that ignored the taps.
    EXPECT_EQ(player->getJumpCount(), 2);
    EXPECT_TRUE(recorder->spawned.empty());
}

// A fall uses up the ground jump: the first tap in the air takes the count straight to 2, with the
// speed and motion of the double jump. The downward speed has to be set first, because
// callActionFall ignores a rising player.
TEST_F(PlayerTest, WalkingOffAnEdgeLeavesOnlyTheDoubleJump) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(0);
    ASSERT_NE(player, nullptr);
    player->setVelocityY(-10);
    player->callActionFall();
    EXPECT_EQ(player->getMotionEntryName(), "n_fall");
    player->touchBegan();
    EXPECT_EQ(player->getJumpCount(), 2);
    EXPECT_FLOAT_EQ(player->getVelocity().y, player->getCharacterData()->doubleJumpPower);
    EXPECT_EQ(player->getMotionEntryName(), "n_doublejump");
}

// Each half trips one condition alone. First the player rises with its motion free, then it sinks
// with its motion frozen; either is enough to keep n_run in place.
TEST_F(PlayerTest, FallingIsNotShownWhileRisingOrFrozen) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(0);
    ASSERT_NE(player, nullptr);
    player->setVelocityY(10);
    player->callActionFall();
    EXPECT_EQ(player->getMotionEntryName(), "n_run");
    player->setVelocityY(-10);
    player->setFreezingMotion(true);
    player->callActionFall();
    EXPECT_EQ(player->getMotionEntryName(), "n_run");
}

TEST_F(PlayerTest, RunDustFollowsTheRunMotion) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(0);
    ASSERT_NE(player, nullptr);
    // Hovering keeps the player in its run motion at a fixed place, so the dust keeps coming and
    // can be compared with a position that does not change.
    hover(player);
    recorder->clear();
    frames(1 + 12 * 3);  // the start frame, then three 0.2 s intervals
    ASSERT_EQ(recorder->spawned.size(), 3u);
    for (const stSpawnEffectData& dust : recorder->spawned) {
        EXPECT_EQ(dust.tag, nsSpawnTag::nsEffectTag::EffectDustA);
        // Run dust appears 80 to the left of the player: standing at x 300, it leaves dust at 220.
        EXPECT_FLOAT_EQ(dust.x, player->position().x - 80);
    }
}

// Follows an item flight from pick-up to landing. The player climbs to (144, 400) in the n_r_fly
// motion, holds there in n_a_fly until the fly timer is up, then gets gravity and its motions back
// along with two seconds of invincibility. The interval is the character's base time plus the
// ability's bonus.
TEST_F(PlayerTest, FlightHoldsThePlayerThenEndsWithInvincibility) {
    SKIP_WITHOUT_PACK();
    stCharacterData* data = character(0);
    stCharAbility* ability = data->getCharAbility(9);
    PlayerNode* player = spawn(0, {100, 150}, ability);
    ASSERT_NE(player, nullptr);
    recorder->clear();

    player->pickUpItem(nsSpawnTag::nsItemTag::ItemFly);
    EXPECT_EQ(recorder->pickedUp, std::vector<int>{nsSpawnTag::nsItemTag::ItemFly});
    ASSERT_TRUE(player->isFlying());
    EXPECT_FALSE(player->isGravityEnabled());
    EXPECT_TRUE(player->isFreezingMotion());
    EXPECT_EQ(player->getJumpCount(), 1);
    EXPECT_FLOAT_EQ(player->getVelocity().x, data->flySpeed);
    EXPECT_FLOAT_EQ(player->getFlyTimer()->interval, data->flyTime + ability->flyBonus);
    EXPECT_EQ(player->getMotionEntryName(), "n_r_fly");
    // framesUntil tests the condition before running a frame, so the result is the number of
    // frames run, or -1 when the limit passes. It is kept because the climb counts towards the
    // total checked below.
    const int risen = framesUntil([&] { return player->getMotionEntryName() == "n_a_fly"; }, 120);
    EXPECT_GT(risen, 0);
    auto* flyEffect = dynamic_cast<SpriteNode*>(player->childByTag(PlayerNode::CHILD_FLY_EFFECT));
    ASSERT_NE(flyEffect, nullptr);
    // FLY_A belongs to an ordinary flight; the last spurt shows FLY_F instead.
    EXPECT_EQ(flyEffect->getAnimationKey(), "FLY_A");

    // A tap while flying does nothing.
    player->touchBegan();
    EXPECT_EQ(player->getJumpCount(), 1);

    // The run moves the world, not the player: keep its own motion out.
    player->setPhysicsEnabled(false);
    // The climb runs at 600 units a second. From (100, 150) to (144, 400) is about 254 units, so
    // it takes about 0.42 s, or 25 frames.
    const float approach = std::hypot(144.0f - 100, 400.0f - 150) / 600;
    const int ended = framesUntil([&] { return recorder->count(ev::onGameFlyEnd) > 0; }, 400);
    ASSERT_GT(ended, 0);
    // The timer covers only the stay at the top, so the climb is added to it. The three frames of
    // slack, 0.05 s, absorb the rounding of each phase to whole frames.
    EXPECT_NEAR((risen + ended) * FRAME, approach + data->flyTime + ability->flyBonus, 3 * FRAME);
    EXPECT_EQ(player->position(), frost::Vec2(144, 400));
    EXPECT_FALSE(player->isFlying());
    EXPECT_TRUE(player->isGravityEnabled());
    EXPECT_FALSE(player->isFreezingMotion());
    EXPECT_EQ(player->childByTag(PlayerNode::CHILD_FLY_EFFECT), nullptr);
    EXPECT_TRUE(player->isZombie());
    EXPECT_FLOAT_EQ(player->getZombieTimer()->interval, 2.0f);
    // From pick-up to landing the player sends a single speed change, carrying -1.
    EXPECT_EQ(recorder->speedChanges, std::vector<int>{-1});
    EXPECT_EQ(recorder->count(ev::onGamePlayerDie), 0);
}

// A second flight never restarts the timer; it only raises the interval when its own time is
// longer. Fever lasts 0.5 s and an item flyTime plus the bonus, but an item arriving in mid-flight
// counts with flyTime alone. So fever then item moves 0.5 up to flyTime, while item then fever
// keeps the longer time already set.
TEST_F(PlayerTest, SecondFlightStartsExtendButNeverShorten) {
    SKIP_WITHOUT_PACK();
    stCharacterData* data = character(0);
    stCharAbility* ability = data->getCharAbility(9);
    const float itemFlight = data->flyTime + ability->flyBonus;
    const struct {
        const char* name;
        bool firstFever;
        bool secondFever;
        float first;
        float after;
    } cases[] = {
        {"fever then fever", true, true, 0.5f, 0.5f},
        {"fever then item: the base time, no bonus", true, false, 0.5f, data->flyTime},
        {"item then fever", false, true, itemFlight, itemFlight},
        {"item then item", false, false, itemFlight, itemFlight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Spawned on the very spot where flights hold, so there is no distance to climb.
        PlayerNode* player = spawn(0, {144, 400}, ability);
        ASSERT_NE(player, nullptr);
        flyStart(false, c.firstFever);
        EXPECT_FLOAT_EQ(player->getFlyTimer()->interval, c.first);
        frames(10);
        const float elapsed = player->getFlyTimer()->elapsed;
        flyStart(false, c.secondFever);
        EXPECT_FLOAT_EQ(player->getFlyTimer()->interval, c.after);
        // Since the elapsed time carries over, the time left is the new interval minus what has
        // already been flown. After ten frames of fever, an item leaves flyTime less about 0.17 s.
        EXPECT_FLOAT_EQ(player->getFlyTimer()->elapsed, elapsed);  // kept running, not reset
        EXPECT_TRUE(player->isFlying());
        // flyStart reaches players through the dispatcher, not through a pointer, so the player of
        // one case has to leave before the next case spawns its own.
        player->removeFromParent();
    }
}

// The last spurt flies like an item flight but ends by announcing the player's death instead of
// onGameFlyEnd. Once it has begun, further flight starts are refused.
TEST_F(PlayerTest, LastSpurtEndsInDeathAndLocksOutFurtherFlights) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(0, {144, 400});
    ASSERT_NE(player, nullptr);
    // With physics off, the player's own speed cannot carry it away from the holding spot during
    // the flight.
    player->setPhysicsEnabled(false);
    player->lastSpurt();
    ASSERT_TRUE(player->isFlying());
    EXPECT_TRUE(player->isLastSpurtLocked());
    auto* flyEffect = dynamic_cast<SpriteNode*>(player->childByTag(PlayerNode::CHILD_FLY_EFFECT));
    ASSERT_NE(flyEffect, nullptr);
    EXPECT_EQ(flyEffect->getAnimationKey(), "FLY_F");
    const float interval = player->getFlyTimer()->interval;
    flyStart(false, true);  // ignored
    EXPECT_FLOAT_EQ(player->getFlyTimer()->interval, interval);

    const int ended = framesUntil([&] { return recorder->count(ev::onGamePlayerDie) > 0; }, 400);
    ASSERT_GT(ended, 0);
    // No climb from this spot and no bonus at the default ability, so the whole flight lasts
    // flyTime.
    EXPECT_NEAR(ended * FRAME, player->getCharacterData()->flyTime, 3 * FRAME);
    EXPECT_EQ(recorder->count(ev::onGameFlyEnd), 0);
    // The end of the timer only sends the event. The changes to the player come from die(), which
    // the test calls itself.
    player->die();
    EXPECT_FALSE(player->isFlying());
    // With tile collision off and gravity on, the dead player drops through the ground while
    // drifting left at 200.
    EXPECT_FALSE(player->isTileCollision());
    EXPECT_TRUE(player->isGravityEnabled());
    EXPECT_EQ(player->getVelocity(), frost::Vec2(-200, 0));
    EXPECT_EQ(player->childByTag(PlayerNode::CHILD_FLY_EFFECT), nullptr);
}

TEST_F(PlayerTest, DeathStopsAFlightUnderWay) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(1, {100, 150});
    ASSERT_NE(player, nullptr);
    player->pickUpItem(nsSpawnTag::nsItemTag::ItemFly);
    // Three frames cover about 30 of the 254 units, so death comes in the middle of the climb,
    // with the flight action still running.
    frames(3);
    player->die();
    EXPECT_EQ(player->actionWithTag(PlayerNode::NODE_ACTION_FLIGHT), nullptr);
    EXPECT_FALSE(player->isFlying());
    EXPECT_FLOAT_EQ(player->getFlyTimer()->interval, 0);
    frames(200);
    // A flight action that outlived die() would carry on to the holding spot and its normal end.
    // The long wait shows that this does not happen.
    EXPECT_EQ(recorder->count(ev::onGameFlyEnd), 0);
}

// Runs the same pick-ups through the first four characters, each with its own base times. Every
// timer must come out as the character's time plus the bonus of the ability passed to spawn, and
// picking up one item must not disturb the others.
TEST_F(PlayerTest, PowerUpTimersAddTheAbilityBonus) {
    SKIP_WITHOUT_PACK();
    using namespace nsSpawnTag::nsItemTag;
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        stCharacterData* data = character(index);
        stCharAbility* ability = data->getCharAbility(5);
        PlayerNode* player = spawn(index, {300, 200}, ability);
        ASSERT_NE(player, nullptr);
        hover(player);
        recorder->clear();
        player->pickUpItem(ItemMagnet);
        player->pickUpItem(ItemCloud);
        player->pickUpItem(ItemGiant);
        player->pickUpItem(ItemCoinGold);
        EXPECT_TRUE(player->isMagnet());
        EXPECT_FLOAT_EQ(player->getMagnetTimer()->interval, data->magnetTime + ability->magnetBonus);
        EXPECT_TRUE(player->isCloud());
        EXPECT_FLOAT_EQ(player->getCloudTimer()->interval, data->cloudTime + ability->cloudBonus);
        EXPECT_TRUE(player->isGiant());
        EXPECT_FLOAT_EQ(player->getGiantTimer()->interval, data->giantTime + ability->giantBonus);
        EXPECT_NE(player->childByTag(PlayerNode::CHILD_MAGNET_EFFECT), nullptr);
        EXPECT_NE(player->childByTag(PlayerNode::CHILD_GIANT_EFFECT), nullptr);
        EXPECT_EQ(recorder->tileFlags, std::vector<int>{1});
        // The coin starts no timer, yet it is announced like the rest, in the order of picking up.
        EXPECT_EQ(recorder->pickedUp, (std::vector<int>{ItemMagnet, ItemCloud, ItemGiant, ItemCoinGold}));

        // The magnet's picture goes when its time is up.
        const int magnetEnd = framesUntil([&] { return !player->isMagnet(); }, 1200);
        ASSERT_GT(magnetEnd, 0);
        EXPECT_NEAR(magnetEnd * FRAME, data->magnetTime + ability->magnetBonus, 3 * FRAME);
        // Index 1 is Keffa, who also receives magnets without picking them up, so the check on the
        // picture is not applied there.
        if (index != 1) {
            EXPECT_EQ(player->childByTag(PlayerNode::CHILD_MAGNET_EFFECT), nullptr);
        }
        player->removeFromParent();
    }
}

TEST_F(PlayerTest, GiantFormGrowsBlinksAtTheEndAndShrinksBack) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(0);
    ASSERT_NE(player, nullptr);
    hover(player);
    const stCharacterData* data = player->getCharacterData();
    player->pickUpItem(nsSpawnTag::nsItemTag::ItemGiant);
    // Picking up the item sets isGiant() at once, but the form and the size follow only some
    // frames later. Code that needs the real size has to look at the force type instead.
    EXPECT_EQ(player->getForceType(), PlayerForceNormal);  // after the flash
    frames(20);
    EXPECT_EQ(player->getForceType(), PlayerForceStrong);
    EXPECT_EQ(player->contentSize(), data->strongSize);
    EXPECT_EQ(player->getMotionEntryName(), "s_run");
    // The giant's run dust comes every 0.4 s, half as often as the 0.2 s of the normal form.
    EXPECT_FLOAT_EQ(player->getRunEffectTimer()->interval, 0.4f);
    // Giant jumps use the strong motions.
    player->touchBegan();
    EXPECT_EQ(player->getMotionEntryName(), "s_jump");
    hover(player);

    // Blinks in its last 1.4 s.
    framesUntil([&] { return PlayerNode::remainingTime(player->getGiantTimer()) <= 1.4f; }, 600);
    // The loop stops as soon as the time left reaches 1.4 s; one more frame lets the player's
    // update notice it and start the blink.
    frames(1);
    EXPECT_NE(player->getAnimation()->actionWithTag(PlayerNode::PICTURE_ACTION_BLINK), nullptr);
    framesUntil([&] { return !player->isGiant(); }, 600);
    // The giant state ends before the body has shrunk back, and invincibility begins with it, so
    // the player is covered during the change.
    EXPECT_TRUE(player->isZombie());
    frames(20);
    EXPECT_EQ(player->getForceType(), PlayerForceNormal);
    EXPECT_EQ(player->contentSize(), data->normalSize);
}

TEST_F(PlayerTest, ASecondGiantJustBeforeTheFormGoesBackKeepsItGiant) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(0);
    ASSERT_NE(player, nullptr);
    hover(player);
    player->pickUpItem(nsSpawnTag::nsItemTag::ItemGiant);
    framesUntil([&] { return !player->isGiant(); }, 600);
    // The change back to normal is pending; a new giant arrives.
    player->pickUpItem(nsSpawnTag::nsItemTag::ItemGiant);
    // Thirty frames are more than the twenty in which the previous test sees the change back
    // completed. A pending change that was not cancelled would therefore have turned the player
    // normal by now.
    frames(30);
    EXPECT_TRUE(player->isGiant());
    EXPECT_EQ(player->getForceType(), PlayerForceStrong);
}

// Gaining the shield shows the effect named in the character's record and gives no invincibility.
// Losing it removes the effect and starts the two seconds, which are 120 frames.
TEST_F(PlayerTest, ShieldLossGivesTwoSecondsOfInvincibility) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(2);
    ASSERT_NE(player, nullptr);
    hover(player);
    shield(true);
    auto* effect = dynamic_cast<SpriteNode*>(player->childByTag(PlayerNode::CHILD_SHIELD_EFFECT));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getAnimationKey(),
              nsWorldObjectKinds::effectAnimationKey(player->getCharacterData()->shieldEffect));
    EXPECT_FALSE(player->isZombie());
    shield(false);
    EXPECT_EQ(player->childByTag(PlayerNode::CHILD_SHIELD_EFFECT), nullptr);
    EXPECT_TRUE(player->isZombie());
    const int over = framesUntil([&] { return !player->isZombie(); }, 300);
    EXPECT_NEAR(over * FRAME, 2.0f, 3 * FRAME);
    EXPECT_TRUE(player->getAnimation()->isVisible());  // the blink leaves it shown
}

TEST_F(PlayerTest, InvincibilityIsNotCutShort) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(0);
    ASSERT_NE(player, nullptr);
    hover(player);
    player->onZombiTime(5);
    frames(2);
    player->onZombiTime(2);
    EXPECT_FLOAT_EQ(player->getZombieTimer()->interval, 5);
    framesUntil([&] { return PlayerNode::remainingTime(player->getZombieTimer()) <= 2; }, 600);
    player->onZombiTime(2);
    EXPECT_FLOAT_EQ(player->getZombieTimer()->interval, 2);
}

// Zero still counts as on screen for both axes; only a negative x or y is out. Character 0 is used
// because Wendo answers the same call with a rescue.
TEST_F(PlayerTest, ScreenOutOnTheLeftOrBelow) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(0);
    ASSERT_NE(player, nullptr);
    const struct {
        frost::Vec2 at;
        bool out;
    } cases[] = {{{10, 10}, false}, {{0, 0}, false}, {{-1, 100}, true}, {{100, -1}, true}};
    for (const auto& c : cases) {
        player->setPosition(c.at);
        EXPECT_EQ(player->checkScreenOut(), c.out) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PlayerTest, KeffaGetsAFreeMagnetUnlessOneRuns) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(1, {300, 200}, character(1)->getCharAbility(9));
    ASSERT_NE(player, nullptr);
    // The test runs for more than 40 s of game time, and a player under gravity would not stay in
    // place that long.
    hover(player);
    // 1196 frames is just short of 20 s, and the ten that follow cross it. The pair pins the free
    // magnet to that moment.
    frames(1 + 20 * 60 - 5);
    EXPECT_FALSE(player->isMagnet());
    frames(10);
    ASSERT_TRUE(player->isMagnet());
    EXPECT_FLOAT_EQ(player->getMagnetTimer()->interval, 1.0f);
    EXPECT_NE(player->childByTag(PlayerNode::CHILD_MAGNET_EFFECT), nullptr);
    frames(70);
    EXPECT_FALSE(player->isMagnet());

    // A picked-up magnet running at the next free one stays as it is.
    frames(17 * 60);
    player->pickUpItem(nsSpawnTag::nsItemTag::ItemMagnet);
    const float picked = player->getMagnetTimer()->interval;
    // Picked up at about 38.3 s, a magnet of more than 3 s is still running at 40 s. A shorter one
    // would be gone by then, and the check would say nothing about the free magnet leaving it
    // alone.
    EXPECT_GT(picked, 3.0f);
    frames(150);  // past the next free magnet at 40 s
    EXPECT_TRUE(player->isMagnet());
    // Had the free magnet taken over, the interval would now be 1.
    EXPECT_FLOAT_EQ(player->getMagnetTimer()->interval, picked);
}

// For Wendo, checkScreenOut does more than answer. The first time the player is below the screen
// it spends the single rescue, lifts the player to y 1, throws it upwards and returns false.
// Calling it twice for one fall would therefore change the outcome.
TEST_F(PlayerTest, WendoIsRescuedFromOnePitPerRun) {
    SKIP_WITHOUT_PACK();
    auto* player = static_cast<PlayerWendoNode*>(spawn(2));
    ASSERT_NE(player, nullptr);
    recorder->clear();
    player->setPosition(300, -5);
    EXPECT_FALSE(player->checkScreenOut());
    EXPECT_FLOAT_EQ(player->position().y, 1.0f);
    EXPECT_FLOAT_EQ(player->getVelocity().y, player->getCharacterData()->rescueJumpPower);
    // A count of 1 leaves the double jump available on the way up.
    EXPECT_EQ(player->getJumpCount(), 1);
    EXPECT_FALSE(player->isTileCollision());
    EXPECT_TRUE(player->isZombie());
    EXPECT_EQ(player->getRescueCount(), 0);
    EXPECT_EQ(recorder->tileFlags, std::vector<int>{1});
    // Tile collision stays off at first so the player can rise through the ground; it is back
    // within 32 frames, about half a second.
    frames(32);
    EXPECT_TRUE(player->isTileCollision());

    player->setPosition(300, -5);
    EXPECT_TRUE(player->checkScreenOut());
    player->setPosition(-5, 100);
    EXPECT_TRUE(player->checkScreenOut());
}

// The third tap starts a float instead of a jump: gravity goes off and the player sinks at a
// steady 24 for at most 1.4 s. Lifting the finger or running out of time ends it, and both must
// bring gravity back.
TEST_F(PlayerTest, UlgarFloatsOnTheThirdTap) {
    SKIP_WITHOUT_PACK();
    auto* player = static_cast<PlayerUlgarNode*>(spawn(3));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getCharacterData()->maxJumpCount, 3);
    player->touchBegan();
    player->touchBegan();
    EXPECT_EQ(player->getJumpCount(), 2);
    EXPECT_EQ(player->getMotionEntryName(), "n_doublejump");
    // Drops the effects of the first two jumps, so the list can show that the float adds none.
    recorder->clear();
    player->touchBegan();
    EXPECT_EQ(player->getJumpCount(), 3);
    EXPECT_FLOAT_EQ(player->getFloatTime(), 1.4f);
    EXPECT_FLOAT_EQ(player->getVelocity().y, -24);
    EXPECT_FALSE(player->isGravityEnabled());
    EXPECT_EQ(player->getMotionEntryName(), "n_float");
    EXPECT_TRUE(recorder->spawned.empty());  // a float raises no dust
    frames(10);
    EXPECT_FLOAT_EQ(player->getVelocity().y, -24);
    // The player is moving down here, which would normally bring up the fall motion. A float has
    // to keep its own.
    player->callActionFall();
    EXPECT_EQ(player->getMotionEntryName(), "n_float");

    // Letting go ends the float; so does its time running out.
    player->touchEnded();
    EXPECT_FLOAT_EQ(player->getFloatTime(), 0);
    EXPECT_TRUE(player->isGravityEnabled());
    // Setting the count back to 2 makes the next tap a third one again without having to land
    // first.
    player->setJumpCount(2);
    player->touchBegan();
    ASSERT_GT(player->getFloatTime(), 0);
    const int over = framesUntil([&] { return player->getFloatTime() == 0; }, 200);
    // 1.4 s is 84 frames, with two frames of slack.
    EXPECT_NEAR(over * FRAME, 1.4f, 2 * FRAME);
    EXPECT_TRUE(player->isGravityEnabled());
}

TEST_F(PlayerTest, DoubleJumpSpinTurnsTavosPictureAndTheOthersNode) {
    SKIP_WITHOUT_PACK();
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        PlayerNode* player = spawn(index);
        ASSERT_NE(player, nullptr);
        hover(player);
        player->actionDoubleJump(0);
        // The double jump gives the player upward speed, so it has to be held still a second time.
        hover(player);
        // The double-jump motion plays once; its end starts the spin.
        const int spun = framesUntil([&] { return player->isFreezingMotion(); }, 300);
        if (index == 0) {
            ASSERT_GT(spun, 0);
            // For character 0 the spin runs on the picture inside the node, and the motion stays
            // frozen until the spin is over.
            EXPECT_NE(player->getAnimation()->actionWithTag(PlayerNode::PICTURE_ACTION_SPIN), nullptr);
            framesUntil([&] { return !player->isFreezingMotion(); }, 60);
            EXPECT_FALSE(player->isFreezingMotion());
        } else {
            // Waiting the full 300 frames without ever seeing a frozen motion makes framesUntil
            // return -1, so here the timeout is the expected result.
            EXPECT_EQ(spun, -1);  // Keffa starts no spin
        }
        player->removeFromParent();
    }
}

TEST_F(PlayerTest, PauseHoldsThePlayersActions) {
    SKIP_WITHOUT_PACK();
    PlayerNode* player = spawn(0, {100, 150});
    ASSERT_NE(player, nullptr);
    // With physics off, the climb is the only thing that moves the player, so a changed position
    // can only come from the flight action.
    player->setPhysicsEnabled(false);
    player->pickUpItem(nsSpawnTag::nsItemTag::ItemFly);
    frames(5);
    const frost::Vec2 at = player->position();
    nsKWEngine::AppEventDispatcher::getInstance()->dispatch(ev::onPause);
    // The scene keeps running its frames during the pause; the player has to hold its own actions.
    // Otherwise it would climb about 10 units a frame, some 100 in all.
    frames(10);
    EXPECT_EQ(player->position(), at);
    nsKWEngine::AppEventDispatcher::getInstance()->dispatch(ev::onResume);
    // Only 50 of the 254 units were covered before the pause, so there is still climb left to show
    // that the action goes on.
    frames(5);
    EXPECT_NE(player->position(), at);
}

}  // namespace
}  // namespace worldtest
