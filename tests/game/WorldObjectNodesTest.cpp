// The world-object nodes: physics steps on the fixed clock, collision
// rectangles, motion changes and their hooks, tags, updates and lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WorldTestSupport.h"
#include "frost/base/Log.h"
#include "game/EffectNode.h"
#include "game/EnemyKindNodes.h"
#include "game/ItemNode.h"
#include "game/MoveSprite.h"
#include "game/PawnNode.h"
#include "game/TileKindNodes.h"
#include "game/WorldObjectKinds.h"

namespace worldtest {
namespace {

// One physics run: the settings given to a pawn and the number of frames it is stepped.
struct PhysicsCase {
    const char* name;
    bool physics;
    bool gravityOn;
    // Positive values pull down, towards smaller y. It counts only when physics and gravityOn are
    // both set.
    float gravity;
    frost::Vec2 velocity;
    int frameCount;
};

// Where the step "velocity first, then position" puts the node after n
// frames of dt, in closed form.
frost::Vec2 expectedPosition(const PhysicsCase& c, frost::Vec2 start, int n) {
    // With physics off the velocity is ignored and the node stays where it started.
    if (!c.physics) return start;
    // Worked in double so that rounding in the reference stays small beside the test's tolerance
    // of 0.02.
    const double dt = FRAME;
    const double g = c.gravityOn ? c.gravity : 0.0;
    const double x = start.x + n * dt * c.velocity.x;
    // After step k the speed is vy - k * g * dt, and summing k from 1 to n gives n(n + 1) / 2. For
    // n = 2 the drop is 1 + 2 = 3 times g * dt * dt; moving before changing the velocity would
    // give only 1.
    const double y = start.y + n * dt * c.velocity.y - g * dt * dt * n * (n + 1) / 2.0;
    return {static_cast<float>(x), static_cast<float>(y)};
}

TEST_F(WorldTest, PawnsStepOnTheFixedClock) {
    // The first row has a velocity that must have no effect. The two rows with gravity off keep a
    // gravity of 4000, which shows that the switch and not the value decides.
    const PhysicsCase cases[] = {
        {"still, physics off", false, true, 4000, {100, 250}, 30},
        {"falling from rest", true, true, 4000, {0, 0}, 30},
        {"jump of 1500", true, true, 4000, {300, 1500}, 45},
        {"softer gravity", true, true, 2000, {0, 900}, 20},
        {"gravity off keeps vy", true, false, 4000, {0, 300}, 40},
        {"ghost run", true, false, 4000, {nsWorldObjectKinds::GHOST_SPEED_X, 0}, 60},
    };
    const frost::Vec2 start(400, 300);
    for (const PhysicsCase& c : cases) {
        SCOPED_TRACE(c.name);
        PawnNode* pawn = PawnNode::create();
        ASSERT_NE(pawn, nullptr);
        // The defaults are read before the setters below overwrite them.
        EXPECT_FALSE(pawn->isPhysicsEnabled());
        EXPECT_TRUE(pawn->isGravityEnabled());
        EXPECT_FLOAT_EQ(pawn->getGravity(), PawnNode::DEFAULT_GRAVITY);
        pawn->setPhysicsEnabled(c.physics);
        pawn->setGravityEnabled(c.gravityOn);
        pawn->setGravity(c.gravity);
        pawn->setVelocity(c.velocity);
        pawn->setPosition(start);
        scene->addChild(pawn);
        // The node is stepped through the scene's schedule here, so it has to be a child of the
        // scene and have its update switched on before the frames run.
        pawn->autoUpdate();
        frames(c.frameCount);

        const frost::Vec2 at = pawn->position();
        const frost::Vec2 want = expectedPosition(c, start, c.frameCount);
        EXPECT_NEAR(at.x, want.x, 0.02f);
        EXPECT_NEAR(at.y, want.y, 0.02f);
        // The previous position is the one a single step earlier, hence the same formula with n -
        // 1.
        const frost::Vec2 before = expectedPosition(c, start, c.frameCount - 1);
        EXPECT_NEAR(pawn->getPrevPosition().x, before.x, 0.02f);
        EXPECT_NEAR(pawn->getPrevPosition().y, before.y, 0.02f);
        // Time alive counts in the case without physics too: 30 frames there as well.
        EXPECT_NEAR(pawn->getAliveTime(), c.frameCount * FRAME, 1e-4f);
        const float g = (c.physics && c.gravityOn) ? c.gravity : 0.0f;
        // With physics off the velocity is kept as set, 250 in the first case, not cleared.
        // Otherwise each step takes g * dt from it.
        const float vy = c.physics ? c.velocity.y - g * FRAME * c.frameCount : c.velocity.y;
        EXPECT_NEAR(pawn->getVelocity().y, vy, 0.01f);
        EXPECT_FLOAT_EQ(pawn->getVelocity().x, c.velocity.x);
        // Taken out so that the frames of the next case run without this pawn.
        pawn->removeFromParent();
    }
}

// A node with physics off is still re-placed every step: a move made during
// the step (here by the owner between frames) is kept, and prevPosition
// follows it.
TEST_F(WorldTest, APawnWithoutPhysicsKeepsWhereItWasPutAndRemembersIt) {
    PawnNode* pawn = PawnNode::create();
    pawn->setVelocity({500, 500});
    pawn->setPosition(10, 20);
    // Called directly, with no scene or scheduler, so the step length is free. With physics on,
    // half a second at 500 would carry the node 250 sideways.
    pawn->updateNode(0.5f);
    EXPECT_EQ(pawn->position(), frost::Vec2(10, 20));
    pawn->setPosition(30, 40);
    pawn->updateNode(0.25f);
    // The step records where the node stood when it began, so the move made between the two calls
    // shows up and (10, 20) is forgotten.
    EXPECT_EQ(pawn->getPrevPosition(), frost::Vec2(30, 40));
    EXPECT_EQ(pawn->position(), frost::Vec2(30, 40));
    // 0.5 + 0.25; time adds up although the node does not move.
    EXPECT_FLOAT_EQ(pawn->getAliveTime(), 0.75f);
}

// One collision box: the node, the size to give it, and the expected rectangle as left, bottom,
// width and height.
struct RectCase {
    const char* name;
    SpriteNode* node;
    frost::Size size;
    frost::Rect want;
};

TEST_F(WorldTest, CollisionRectanglesAreCentredExceptTheGhostsAndTheSprings) {
    const frost::Vec2 at(200, 100);
    // A centred box starts at the position less half the size: for the sprite 200 - 5 = 195 and
    // 100 - 10 = 90. The ghost's left edge is 200 - 30 - 30 = 140, and the spring's bottom is 100
    // - 17 - 20 = 63.
    const RectCase cases[] = {
        {"sprite", SpriteNode::create(), {10, 20}, {195, 90, 10, 20}},
        {"pawn", PawnNode::create(), {54, 74}, {173, 63, 54, 74}},
        {"oak", EnemyOakNode::create(6), {60, 50}, {170, 75, 60, 50}},
        {"thorn", EnemyThornNode::create(7), {30, 30}, {185, 85, 30, 30}},
        {"tower", EnemyTowerNode::create(8), {70, 110}, {165, 45, 70, 110}},
        {"ghost, 30 to the left", EnemyGhostNode::create(9), {60, 48}, {140, 76, 60, 48}},
        {"cloud", EnemyCloudNode::create(10), {100, 48}, {150, 76, 100, 48}},
        {"coin", ItemNode::create(14), {20, 20}, {190, 90, 20, 20}},
        {"effect", EffectNode::create(), {48, 48}, {176, 76, 48, 48}},
        {"ground", TileNode::create(2), {48, 168}, {176, 16, 48, 168}},
        {"platform", TileCloudNode::create(5), {48, 48}, {176, 76, 48, 48}},
        {"spring, 20 lower", TileSpringNode::create(10), {60, 34}, {170, 63, 60, 34}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The table builds all its nodes before the loop starts, so a failed create is first
        // noticed here.
        ASSERT_NE(c.node, nullptr);
        c.node->setContentSize(c.size);
        c.node->setPosition(at);
        EXPECT_EQ(c.node->getCollsionRect(), c.want);
    }
    // Drawing scale leaves the box alone: a coin drawn at 1.4 still collides as 20 x 20.
    ItemNode* coin = ItemNode::create(12);
    // If the scale counted, the box would be 28 x 28 and start at (186, 86).
    coin->setContentSize({20, 20});
    coin->setScale(1.4f);
    coin->setPosition(at);
    EXPECT_EQ(coin->getCollsionRect(), frost::Rect(190, 90, 20, 20));
}

TEST_F(WorldTest, SetActionChangesTheMotionOnlyWhenItDiffersOrIsForced) {
    SKIP_WITHOUT_PACK();
    // This node's hook notes each change as "old>new" in its changes list, which the checks below
    // compare in order.
    RecordingSpriteNode* node = RecordingSpriteNode::create();
    ASSERT_TRUE(node->setAnimationKey("o_tile_spring"));
    scene->addChild(node);

    node->setAction("t_idle", false);
    EXPECT_EQ(node->getMotionEntryName(), "t_idle");
    // The same motion again: nothing, and no hook.
    node->setAction("t_idle", false);
    // One entry for two calls. The part before the sign is empty because no motion was playing
    // yet.
    EXPECT_EQ(node->changes, (std::vector<std::string>{">t_idle"}));

    node->setAction("t_action", false);
    // Setting a key drops the current motion even when the key is the same, so the next setAction
    // counts as a change although t_action was playing.
    node->setAnimationKey("o_tile_spring");  // forgets the motion
    node->setAction("t_action", false);
    // Moves the animation off zero; otherwise the restart checked below could not be told from no
    // restart.
    node->updateNode(0.05f);
    const float elapsedBefore = node->getAnimation()->getElapsed();
    EXPECT_GT(elapsedBefore, 0.0f);
    // Forced: the hook runs and the motion starts over.
    node->setAction("t_action", true);
    EXPECT_FLOAT_EQ(node->getAnimation()->getElapsed(), 0.0f);
    // The third entry has an empty left side, left by the repeated key. The fourth names the same
    // motion twice, which only a forced call produces here.
    EXPECT_EQ(node->changes, (std::vector<std::string>{">t_idle", "t_idle>t_action", ">t_action", "t_action>t_action"}));

    // By motion number, through motionToString.
    node->setAction(0, false);
    EXPECT_EQ(node->getMotionEntryName(), "t_idle");
    EXPECT_EQ(node->changes.back(), "t_action>t_idle");
    // Emptied so that the check below sees only the second call with the same number.
    node->changes.clear();
    node->setAction(0, false);
    EXPECT_TRUE(node->changes.empty());
}

TEST_F(WorldTest, TheBaseNamesNoMotionsAndANodeWithoutADescriptionPlaysNothing) {
    // Has to exist before the calls below, since the message looked for at the end is logged by
    // them.
    frost::LogCapture log;
    SpriteNode* plain = SpriteNode::create();
    ASSERT_NE(plain, nullptr);
    // Even a node with no description owns an animation object, so callers can ask it for its
    // state.
    ASSERT_NE(plain->getAnimation(), nullptr);
    EXPECT_EQ(plain->motionToString(3), "");
    EXPECT_EQ(plain->getMotionEntryName(), "");

    // An item of a tag outside the table: no key, no description, no motion.
    ItemNode* item = ItemNode::create(25);
    // An unknown tag leaves the code at 0.
    EXPECT_EQ(item->getUniqueCode(), 0);
    // The lookup gives an empty key for 25, and setAnimationKey reports the failure by returning
    // false.
    EXPECT_FALSE(item->setAnimationKey(nsWorldObjectKinds::itemAnimationKey(25)));
    EXPECT_EQ(item->getAnimationKey(), "");
    EXPECT_EQ(item->getAnimation()->getSpriteAnimationInfo(), nullptr);
    item->setAction(nsWorldObjectKinds::ITEM_FIRST_MOTION, false);
    EXPECT_EQ(item->getMotionEntryName(), "");
    // A step with nothing to play must still run through.
    item->updateNode(FRAME);
    EXPECT_TRUE(log.contains("no animation description"));
}

TEST_F(WorldTest, TagSettersTakeTheCodeOfTheirOwnTableOnly) {
    struct Case {
        int tag;
        int enemyCode;  // after a first setEnemyTag(6)
        int itemCode;   // after a first setItemTag(12)
    };
    // Each tag goes to both setters. Tag 7 moves the enemy's code to 3002 and leaves the item at
    // 2001; tag 13 does the reverse. 21, 5 and -1 are in neither table, so both nodes keep their
    // first code.
    const Case cases[] = {
        {6, 3001, 2001},  {7, 3002, 2001},  {8, 3003, 2001},  {9, 3004, 2001},  {10, 3005, 2001},
        {11, 3006, 2001}, {12, 3001, 2001}, {13, 3001, 2002}, {16, 3001, 2005}, {20, 3001, 2009},
        {21, 3001, 2001}, {5, 3001, 2001},  {-1, 3001, 2001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EnemyNode* enemy = EnemyNode::create(6);
        enemy->setEnemyTag(c.tag);
        // The tag is stored even when the table has no row for it, so tag and code can then belong
        // to different kinds.
        EXPECT_EQ(enemy->getEnemyTag(), c.tag);
        EXPECT_EQ(enemy->getUniqueCode(), c.enemyCode);
        ItemNode* item = ItemNode::create(12);
        item->setItemTag(c.tag);
        EXPECT_EQ(item->getItemTag(), c.tag);
        EXPECT_EQ(item->getUniqueCode(), c.itemCode);
    }
    // The spawn tag is not the node's tag.
    EXPECT_EQ(EnemyGhostNode::create(9)->tag(), EnemyNode::create()->tag());
}

TEST_F(WorldTest, AnimationEventsReachTheNodeHook) {
    SKIP_WITHOUT_PACK();
    RecordingSpriteNode* spring = RecordingSpriteNode::create();
    spring->setAnimationKey("o_tile_spring");
    scene->addChild(spring);
    // Events arise as the animation advances, so the node needs its scheduled update.
    spring->autoUpdate();
    spring->setAction("t_action", false);
    frames(30);
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(spring->events.empty());
    EXPECT_EQ(spring->events.front().motion, "t_action");
    EXPECT_EQ(spring->events.front().type, ANIMATION_EVENT_START);
    int finishes = 0;
    for (const auto& event : spring->events)
        if (event.type == ANIMATION_EVENT_FINISH && event.motion == "t_action") ++finishes;
    // The 30 frames must be enough for the motion to end, and the end must be reported once, not
    // again on each later step.
    EXPECT_EQ(finishes, 1);
}

TEST_F(WorldTest, AutoUpdateRestartsAfterACleanupAndStopsOnRequest) {
    PawnNode* pawn = PawnNode::create();
    scene->addChild(pawn);
    pawn->autoUpdate();
    frames(6);
    EXPECT_NEAR(pawn->getAliveTime(), 6 * FRAME, 1e-5f);

    // Removal with cleanup takes the scheduled update away; autoUpdate brings it back.
    pawn->retain();
    // Removal drops the scene's reference, so the test holds its own until the pawn has been added
    // again.
    pawn->removeFromParent(true);
    scene->addChild(pawn);
    pawn->release();
    frames(3);
    // Back in the scene but not scheduled: adding a child does not restart its update, and the
    // three frames leave the time at 6.
    EXPECT_NEAR(pawn->getAliveTime(), 6 * FRAME, 1e-5f);
    pawn->autoUpdate();
    EXPECT_TRUE(pawn->getAutoUpdate());
    frames(3);
    // 6 + 3 = 9; the three frames spent without an update are not made up.
    EXPECT_NEAR(pawn->getAliveTime(), 9 * FRAME, 1e-5f);

    // The pawn stays in the scene this time, so only the request can stop the clock.
    pawn->stopUpdate();
    EXPECT_FALSE(pawn->getAutoUpdate());
    frames(3);
    EXPECT_NEAR(pawn->getAliveTime(), 9 * FRAME, 1e-5f);
}

TEST_F(WorldTest, ANodeRemovedWhileUpdatingIsNotCalledAgain) {
    SKIP_WITHOUT_PACK();
    // The run drops objects all the time; a dropped one must leave the
    // scheduler with it (the sanitizer build catches a late call).
    for (int i = 0; i < 5; ++i) {
        EffectNode* effect = EffectNode::create();
        effect->setAnimationKey("DUST_A");
        effect->setAction(nsWorldObjectKinds::EFFECT_FIRST_MOTION, false);
        scene->addChild(effect);
        effect->autoUpdate();
    }
    // Lets the scheduled updates run before the nodes are dropped.
    frames(2);
    scene->removeAllChildren(false);  // no cleanup: only the destructor turns the update off
    // The pool may still hold the references from create. Draining it lets the destructors run
    // now, before the frames that would show a late call.
    frost::AutoreleasePool::current().drain();
    frames(5);
    // There is no value to compare: getting this far is the result.
    SUCCEED();
}

TEST_F(WorldTest, TilesBuiltWithoutATypeAreBareAndAByteTypeIsATypeToo) {
    SKIP_WITHOUT_PACK();
    TileNode* bare = TileNode::create();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTileType(), 0);
    EXPECT_EQ(bare->getAnimation()->getSpriteAnimationInfo(), nullptr);
    // The class alone does not choose a picture; a spring without a type plays nothing either.
    EXPECT_EQ(TileSpringNode::create()->getMotionEntryName(), "");

    // A map chunk hands types over as bytes; the type must not get lost.
    TileCloudNode* fromByte = TileCloudNode::create(static_cast<uint8_t>(8));
    // Type 8 passed as a byte must give the same tile as the number 8, with its motion already
    // playing.
    EXPECT_EQ(fromByte->getTileType(), 8);
    EXPECT_EQ(fromByte->getMotionEntryName(), "t_idle");
    EXPECT_EQ(TileNode::create(static_cast<uint8_t>(1))->getAnimationKey(), "o_tile_ice_a_left_00.png");
    EXPECT_EQ(TileSpringNode::create(static_cast<uint8_t>(10))->getMotionEntryName(), "t_idle");

    // An unknown type is kept, but there is nothing to show.
    frost::LogCapture log;
    TileNode* unknown = TileNode::create(42);
    // The number can be read back although the table has no row for it, so a tile's type alone
    // does not prove that it has a picture.
    EXPECT_EQ(unknown->getTileType(), 42);
    EXPECT_EQ(unknown->getMotionEntryName(), "");
}

TEST_F(WorldTest, SceneryCloudsShowTheCloudPicture) {
    SKIP_WITHOUT_PACK();
    MoveSprite* cloud = MoveSprite::create(nsWorldObjectKinds::SCENERY_CLOUD_IMAGE);
    ASSERT_NE(cloud, nullptr);
    EXPECT_GT(cloud->contentSize().width, 0.0f);
    // Creating one without a picture is allowed and gives a node.
    ASSERT_NE(MoveSprite::create(), nullptr);
    frost::LogCapture log;
    // A picture that cannot be loaded gives null, not an empty sprite, so callers have to check
    // the result.
    EXPECT_EQ(MoveSprite::create("images/no_such_cloud.png"), nullptr);
}

}  // namespace
}  // namespace worldtest
