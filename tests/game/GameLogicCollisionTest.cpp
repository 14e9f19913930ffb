// Collisions and pick-ups of the run: ground, walls and one-way platforms,
// springs, coins and power-ups with their points, the magnet, stomps, bumps
// and hits, the shield, invincibility, the giant form, flights, and falls
// off the screen with Wendo's one rescue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunTestSupport.h"
#include "game/PlayerKindNodes.h"
#include "game/SpawnTags.h"

namespace {

using namespace runtest;
using namespace nsSpawnTag::nsItemTag;
using namespace nsSpawnTag::nsEnemyTag;
using namespace nsSpawnTag;
namespace nsEvent = nsKWEngine::nsEvent;

class GameLogicCollisionTest : public RunTest {
protected:
    // A run started on flat ground with nothing else in the world.
    bool startOnFlatGround() {
        // A failed start is passed on as false, so callers wrap this in ASSERT_TRUE and stop
        // before they use the player or the lists.
        if (!startRun()) return false;
        logic->enemyAllDestory(false, false);
        logic->itemAllDestory(false, false);
        return true;
    }
    int deaths() const { return heard->count(nsEvent::onGamePlayerDie); }
    // A row of floating platform tiles (4, 5 ..., 6) with their top at `top`,
    // from screen x `left`, `count` tiles long; bridges (7-9) when `bridge`.
    void platformRow(float left, int count, float top, bool bridge) {
        // The first type is the left end, the next the middle and the one after it the right end:
        // ten plain tiles are 4, eight times 5, then 6. The left end is tested first, so a row of
        // one tile is just a left end.
        const int first = bridge ? 7 : 4;
        for (int k = 0; k < count; ++k) {
            const int type = k == 0 ? first : k == count - 1 ? first + 2 : first + 1;
            // Tiles are placed by their centre and are 48 points square, hence the 24s. A row of
            // ten from x 100 has centres from 124 to 556 and covers 100 to 580.
            logic->spawnTile({left + 24 + 48.0f * static_cast<float>(k), top - 24}, type);
        }
    }
};

TEST_F(GameLogicCollisionTest, ThePlayerLandsOnTheGroundAndAgainAfterAJump) {
    SKIP_WITHOUT_PACK();
    ASSERT_TRUE(startOnFlatGround());
    step(5);
    EXPECT_FLOAT_EQ(playerBottom(), BASE_SURFACE);
    EXPECT_EQ(player()->getJumpCount(), 0);
    EXPECT_EQ(player()->getMotionEntryName(), "n_run");

    tap();
    // The jump has to be under way before the wait below starts, since that wait ends on a jump
    // count of 0, which is also the count before the jump.
    step(1);
    EXPECT_EQ(player()->getJumpCount(), 1);
    float highest = playerBottom();
    const int airborne = stepUntil(
        [&] {
            // The condition doubles as the sampler of the highest point. Heights are seen once a
            // frame and not at the exact peak, so the check further down allows a few points.
            highest = std::max(highest, playerBottom());
            return player()->getJumpCount() == 0;
        },
        120);
    EXPECT_NEAR(airborne, 33, 2);  // a ground jump lasts about 0.55 s
    EXPECT_NEAR(highest - BASE_SURFACE, 142, 3);
    EXPECT_FLOAT_EQ(playerBottom(), BASE_SURFACE);
    EXPECT_EQ(player()->getVelocity().y, 0);
    EXPECT_EQ(player()->getMotionEntryName(), "n_run");
}

TEST_F(GameLogicCollisionTest, AWallPushesThePlayerBackUntilItIsCarriedOffTheScreen) {
    SKIP_WITHOUT_PACK();
    ChunkBuilder chunk(64);
    // From column 30 on the ground is 72 points higher, and the step's side is the wall. The
    // player is not made to jump, so the scroll runs him into it.
    chunk.ground(0, 30).ground(30, 64, BASE_SURFACE + 72);
    installChunk(START_MAP, chunk.build());
    ASSERT_TRUE(startRun());
    const int frames = stepUntil([&] { return deaths() > 0; }, 240);
    ASSERT_GT(frames, 0) << "the wall never carried the player off";
    EXPECT_TRUE(logic->screenOutHandled);
    // Leaving the screen sideways is reported with the same cause as dropping into a pit.
    EXPECT_EQ(logic->lastDeathCause, "fall");
}

TEST_F(GameLogicCollisionTest, OneWayPlatformsAreJumpedThroughAndLandedOnFromAbove) {
    SKIP_WITHOUT_PACK();
    struct Case {
        const char* name;
        bool bridge;
        bool shown;
        bool lands;
    };
    for (const Case& c : {Case{"platform", false, true, true}, Case{"shown bridge", true, true, true},
                          Case{"hidden bridge", true, false, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startOnFlatGround());
        // A ground jump rises about 142 points, so a top 96 points up is cleared by some 46,
        // comfortably more than the 20 checked below.
        const float top = BASE_SURFACE + 96;
        platformRow(100, 10, top, c.bridge);
        logic->setTransTileVisible(c.shown);
        tap();
        float highest = 0;
        const int frames = stepUntil(
            [&] {
                highest = std::max(highest, playerBottom());
                // Both conditions are needed to recognise a landing: at the peak of the jump the
                // vertical speed passes through zero as well, but the jump count does not return
                // to 0 until the player stands.
                return player()->getJumpCount() == 0 && player()->getVelocity().y == 0;
            },
            90);
        ASSERT_GT(frames, 0);
        EXPECT_GT(highest, top + 20) << "the player rose up through the platform";
        // A hidden bridge must not carry the player, so he comes all the way back to the ground.
        EXPECT_FLOAT_EQ(playerBottom(), c.lands ? top : BASE_SURFACE);
    }
}

TEST_F(GameLogicCollisionTest, ASpringThrowsThePlayerOnceOnly) {
    SKIP_WITHOUT_PACK();
    // Code 10 is the spring, placed at column 30 so that the running player reaches it by himself.
    installChunk(START_MAP, flatChunkWith(10, 30));
    ASSERT_TRUE(startRun());
    ASSERT_EQ(logic->objectTiles.size(), 1u);
    TileNode* spring = logic->objectTiles[0];
    // The wait ends on the frame of the throw, before gravity has taken anything off, so the speed
    // can be compared with exactly 1500 below.
    ASSERT_GT(stepUntil([&] { return player()->getVelocity().y > 1000; }, 120), 0);
    EXPECT_EQ(spring->getMotionEntryName(), "t_action");
    EXPECT_EQ(player()->getJumpCount(), 1);
    EXPECT_FLOAT_EQ(player()->getVelocity().y, 1500);

    ASSERT_GT(stepUntil([&] { return player()->getJumpCount() == 0; }, 120), 0);
    // Brought back under the running player, the used spring does nothing.
    spring->setPosition(player()->position().x + 10, BASE_SURFACE + 17);
    step(3);
    EXPECT_EQ(player()->getJumpCount(), 0);
    EXPECT_FLOAT_EQ(playerBottom(), BASE_SURFACE);
}

TEST_F(GameLogicCollisionTest, PickUpsScoreTheirPointsAndCountByKind) {
    SKIP_WITHOUT_PACK();
    struct Case {
        int code;
        int tag;
        uint32_t points;
        // A getter of the state the item should switch on. It is null for coins, which give points
        // and no power.
        bool (PlayerNode::*power)() const;
    };
    // Codes are what a map holds and tags are what the game counts, and they need not agree: code
    // 11 gives tag 12. Code 16 is left out because it draws one of the four power-ups at random.
    for (const Case& c : {Case{11, ItemCoinBronze, 3, nullptr}, Case{12, ItemCoinSilver, 5, nullptr},
                          Case{13, ItemCoinGold, 10, nullptr}, Case{14, ItemCoinZem, 30, nullptr},
                          Case{15, ItemCoinSnow, 50, nullptr}, Case{17, ItemMagnet, 0, &PlayerNode::isMagnet},
                          Case{18, ItemFly, 0, &PlayerNode::isFlying}, Case{19, ItemGiant, 0, &PlayerNode::isGiant},
                          Case{20, ItemCloud, 0, &PlayerNode::isCloud}}) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        installChunk(START_MAP, flatChunkWith(c.code, 30));
        ASSERT_TRUE(startRun());
        // The start itself raises events, so the record is emptied to leave just those of the
        // pick-up.
        heard->clear();
        ASSERT_EQ(logic->items.size(), 1u);
        ASSERT_GT(stepUntil([&] { return logic->items.empty(); }, 120), 0);
        EXPECT_EQ(logic->score, c.points);
        EXPECT_EQ(itemCount(c.tag), 1);
        EXPECT_EQ(heard->pickedUp, std::vector<int>{c.tag});
        // The score event belongs to points, not to pick-ups: a coin raises it once, a power-up
        // worth 0 not at all.
        EXPECT_EQ(heard->count(nsEvent::onGameUIUpdateScore), c.points > 0 ? 1 : 0);
        if (c.power) {
            EXPECT_TRUE((player()->*c.power)());
        }
        // The collected item leaves its sparkle behind.
        EXPECT_GE(countTag(logic->effects, nsEffectTag::EffectStarC), 1);
    }
}

TEST_F(GameLogicCollisionTest, TheMagnetPullsCoinsInReachButNeverPowerUps) {
    SKIP_WITHOUT_PACK();
    ASSERT_TRUE(startOnFlatGround());
    player()->pickUpItem(ItemMagnet);
    const frost::Vec2 at = player()->position();
    // The near coin is about 427 points away (400 across, 150 up), inside the reach of 450, while
    // the far one is 470 away. The power-up is the closest at 250, so its kind alone keeps it from
    // being pulled.
    ItemNode* near = logic->spawnItem({at.x + 400, at.y + 150}, ItemCoinGold);
    ItemNode* far = logic->spawnItem({at.x + 470, at.y}, ItemCoinGold);
    ItemNode* power = logic->spawnItem({at.x + 200, at.y + 150}, ItemGiant);
    step(1);
    EXPECT_TRUE(near->isMagnetized());
    EXPECT_FALSE(far->isMagnetized()) << "beyond 450 + half its width";
    EXPECT_FALSE(power->isMagnetized());
    ASSERT_GT(stepUntil([&] { return itemCount(ItemCoinGold) == 1; }, 30), 0);
    // 2200 points a second: the coin arrives within a quarter of a second.
    EXPECT_EQ(logic->score, 10u);
    EXPECT_EQ(itemCount(ItemGiant), 0);
}

struct EnemyContactCase {
    const char* name;
    int enemyTag;
    frost::Vec2 enemyAt;  // relative to the player's x, absolute y
    float playerBottom;   // where the player is held (points)
    // Positive is upwards: -600 is a player coming down on the enemy, 600 one rising into it from
    // below.
    float playerVelocityY;
    const char* outcome;  // "stomp", "bump" or "hit"
};

// The player's rectangle is 54 x 74; the enemy moves 8.3 points left per frame.
const EnemyContactCase CONTACTS[] = {
    {"oak from above", EnemyOak, {0, 169}, 200, -600, "stomp"},
    {"oak from the front", EnemyOak, {62, 169}, BASE_SURFACE, 0, "hit"},
    {"tower from above", EnemyTower, {0, 199}, 260, -600, "stomp"},
    {"thorn from above", EnemyThorn, {0, 159}, 180, -600, "hit"},
    {"cloud from below", EnemyCloud, {0, 330}, 230, 600, "hit"},
    {"fly from above", EnemyFly, {0, 181}, 205, -600, "stomp"},
    {"fly from below", EnemyFly, {0, 300}, 201, 600, "bump"},
    {"fly head-on", EnemyFly, {62, 181}, BASE_SURFACE, 0, "hit"},
};

TEST_F(GameLogicCollisionTest, EnemiesAreStompedBumpedOrHitByHowThePlayerMeetsThem) {
    SKIP_WITHOUT_PACK();
    for (const EnemyContactCase& c : CONTACTS) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startOnFlatGround());
        heard->clear();
        const float x = player()->position().x;
        // The running speed is kept and put back below, so that a case changes the vertical speed
        // alone.
        const float runSpeed = player()->getVelocity().x;
        // Positions are centres, so half of the 74-point height turns the wanted bottom edge into
        // a position.
        holdPlayer({x, c.playerBottom + 37});
        player()->setVelocity({runSpeed, c.playerVelocityY});
        EnemyNode* enemy = logic->spawnEnemy({0, 0}, c.enemyTag);
        ASSERT_NE(enemy, nullptr);
        enemy->setPosition(x + c.enemyAt.x, c.enemyAt.y);
        // The rectangle is taken before the step, because a beaten enemy is removed during it and
        // the pointer must not be used afterwards.
        const frost::Rect hit = enemy->getCollsionRect();
        // A head-on enemy starts 62 points ahead and comes 8.3 closer a frame, so it is about 45
        // away after two frames and the rectangles have met.
        step(2);
        const std::string outcome = c.outcome;
        if (outcome == "hit") {
            EXPECT_EQ(deaths(), 1);
            // The checks that follow describe a player who survived and an enemy that was beaten,
            // so a hit ends the case here.
            continue;
        }
        EXPECT_EQ(deaths(), 0);
        EXPECT_TRUE(logic->enemies.empty());
        EXPECT_EQ(killCount(c.enemyTag), 1);
        EXPECT_EQ(logic->enemyKills, 1);
        EXPECT_EQ(player()->getJumpCount(), 1);
        if (outcome == "stomp") {
            EXPECT_FLOAT_EQ(player()->getVelocity().y, 900);  // bounced with the double-jump power
            EXPECT_GT(playerBottom(), hit.origin.y + hit.size.height);
        } else {
            EXPECT_EQ(player()->getVelocity().y, 0);
            // Adding the height of 74 gives the player's top edge. After a bump it must be no
            // higher than the enemy's lower edge was.
            EXPECT_LE(player()->getCollsionRect().origin.y + 74, hit.origin.y);
        }
    }
}

TEST_F(GameLogicCollisionTest, AShieldTakesTheFirstHitAndGivesTwoSecondsOfInvincibility) {
    SKIP_WITHOUT_PACK();
    // The booster has to be owned before the run starts, because the shield is put on at the
    // start.
    giveBooster(5003, 1);
    ASSERT_TRUE(startOnFlatGround());
    ASSERT_TRUE(logic->shield);
    const float x = player()->position().x;
    // The scroll carries the thorn about 8.3 points a frame towards the player, who keeps his
    // place on the screen. That is why the same x serves for all three thorns.
    logic->spawnEnemy({x + 40, BASE_SURFACE + 39}, EnemyThorn);
    step(3);
    EXPECT_EQ(deaths(), 0);
    EXPECT_FALSE(logic->shield);
    EXPECT_TRUE(player()->isZombie());
    EXPECT_EQ(heard->count(nsEvent::onGameShieldEffect), 2);  // put on at the start, taken off by the hit

    // The thorn is still there; while invincible the player runs through it.
    step(20);
    EXPECT_EQ(deaths(), 0);
    logic->spawnEnemy({x + 40, BASE_SURFACE + 39}, EnemyThorn);
    // Two seconds are about 120 frames and 23 have passed since the thorn was placed, so roughly
    // 100 remain and the limit of 200 leaves room. The second thorn passes the player during this
    // wait.
    ASSERT_GT(stepUntil([&] { return !player()->isZombie(); }, 200), 0);
    logic->spawnEnemy({x + 40, BASE_SURFACE + 39}, EnemyThorn);
    step(5);
    EXPECT_EQ(deaths(), 1) << "once invincibility is over a hit kills";
}

TEST_F(GameLogicCollisionTest, TheGiantFormDestroysWhatItTouches) {
    SKIP_WITHOUT_PACK();
    ASSERT_TRUE(startOnFlatGround());
    player()->pickUpItem(ItemGiant);
    step(30);  // the form changes after its flash
    ASSERT_EQ(player()->getForceType(), PlayerForceStrong);
    const float x = player()->position().x;
    // In the normal form a thorn and a cloud both hurt the player on contact. Four frames of
    // scroll bring them from 70 and 80 points ahead to about 37 and 47, well into the giant's
    // reach.
    logic->spawnEnemy({x + 70, BASE_SURFACE + 39}, EnemyThorn);
    logic->spawnEnemy({x + 80, BASE_SURFACE + 40}, EnemyCloud);
    step(4);
    EXPECT_EQ(deaths(), 0);
    EXPECT_TRUE(logic->enemies.empty());
    EXPECT_EQ(killCount(EnemyThorn), 1);
    EXPECT_EQ(killCount(EnemyCloud), 1);
}

TEST_F(GameLogicCollisionTest, AFlightSmashesEnemiesNearThePlayerAndIgnoresTiles) {
    SKIP_WITHOUT_PACK();
    ASSERT_TRUE(startOnFlatGround());
    player()->pickUpItem(ItemFly);
    ASSERT_TRUE(player()->isFlying());
    const frost::Vec2 at = player()->position();
    // The cloud is about 316 points away and does not touch the player, so it is distance and not
    // contact that destroys it. The tower at 600 is out of reach and must survive the same frame.
    logic->spawnEnemy({at.x + 300, at.y + 100}, EnemyCloud);
    EnemyNode* far = logic->spawnEnemy({at.x + 600, at.y}, EnemyTower);
    step(1);
    EXPECT_EQ(killCount(EnemyCloud), 1);
    ASSERT_EQ(logic->enemies.size(), 1u);
    EXPECT_EQ(logic->enemies[0], far);
    EXPECT_EQ(deaths(), 0);
}

TEST_F(GameLogicCollisionTest, AFallOffTheScreenEndsTheRunOnce) {
    SKIP_WITHOUT_PACK();
    installChunk(START_MAP, gapChunk(64, 20, 64));
    ASSERT_TRUE(startRun());
    ASSERT_GT(stepUntil([&] { return deaths() > 0; }, 240), 0);
    EXPECT_TRUE(logic->gameOverPending);
    EXPECT_EQ(player()->getLife(), 0);
    // The player stays off the screen for these 30 frames, and the death must not be reported
    // again.
    step(30);
    EXPECT_EQ(deaths(), 1);
}

TEST_F(GameLogicCollisionTest, WendoIsRescuedFromTheFirstFallOnly) {
    SKIP_WITHOUT_PACK();
    // The character is chosen before the start, which creates the player node. The cast below
    // fails if the choice did not take effect.
    useCharacter(nsUniqueCode::CharacterWendo);
    installChunk(START_MAP, gapChunk(64, 20, 64));
    ASSERT_TRUE(startRun());
    auto* wendo = dynamic_cast<PlayerWendoNode*>(player());
    ASSERT_NE(wendo, nullptr);
    // The count holds the rescues left, so reaching 0 marks the moment the one rescue is spent.
    ASSERT_GT(stepUntil([&] { return wendo->getRescueCount() == 0; }, 240), 0);
    EXPECT_EQ(deaths(), 0);
    EXPECT_GT(wendo->getVelocity().y, 1000) << "thrown up from the bottom edge";
    EXPECT_TRUE(wendo->isZombie());
    EXPECT_EQ(heard->tileFlags, std::vector<int>{1});
    // The pit is still below: the second fall ends the run.
    ASSERT_GT(stepUntil([&] { return deaths() > 0; }, 240), 0);
    EXPECT_EQ(deaths(), 1);
}

TEST_F(GameLogicCollisionTest, ADeadPlayerCollectsNothing) {
    SKIP_WITHOUT_PACK();
    ASSERT_TRUE(startOnFlatGround());
    // The death is sent as an event instead of being played out, so the player is dead but still
    // stands in place, where the coin can be put right on him.
    nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsEvent::onGamePlayerDie);
    ASSERT_EQ(player()->getLife(), 0);
    const frost::Vec2 at = player()->position();
    logic->spawnItem(at, ItemCoinSnow);
    step(2);
    EXPECT_EQ(logic->score, 0u);
    EXPECT_EQ(itemCount(ItemCoinSnow), 0);
}

}  // namespace
