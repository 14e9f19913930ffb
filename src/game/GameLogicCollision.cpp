/*
 * Compares the player's current and previous collision rectangles with the world lists and turns
 * contacts into pick-ups, stomps, hits and landings. updateCollsion runs items, then enemies, then
 * tiles, and a later stage works on the position and speed an earlier one left behind. Items and
 * enemies are taken out of their list before itemDestory or enemyDestory counts them and detaches
 * the node, because those two never touch the lists. Stomping an oak or tower and landing on a
 * one-way platform share the crossesTopEdge test. The score is kept apart from this path, in an
 * event handler.
 */
#include "game/GameLogic.h"

// Collisions and pick-ups: the player against items, enemies and tiles,
// the pick-up score and the removal of items and enemies with their counts.

#include "data/CharacterData.h"
#include "data/UserData.h"
#include "engine/CollisionUtils.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/KWDirectionRect.h"
#include "frost/core/Node.h"
#include "game/EffectNode.h"
#include "game/EnemyNode.h"
#include "game/ItemNode.h"
#include "game/PlayerNode.h"
#include "game/SpawnTags.h"
#include "game/TileNode.h"
#include "game/WorldObjectKinds.h"
#include "resource/SoundManager.h"

using nsKWEngine::CollisionUtils;
using nsKWEngine::KWEvent;
namespace nsEvent = nsKWEngine::nsEvent;
namespace nsKinds = nsWorldObjectKinds;
using namespace nsSpawnTag;

namespace {

// Points per coin, by item tag 12-16.
constexpr int COIN_POINTS[] = {3, 5, 10, 30, 50};
// Quest codes counted for every coin and every enemy, besides the kind's own.
constexpr int QUEST_ANY_COIN = 2000;
constexpr int QUEST_ANY_ENEMY = 3000;
// First argument of processInGameQuest, telling enemy reports from item reports.
constexpr int QUEST_TYPE_ENEMY = 2;
constexpr int QUEST_TYPE_ITEM = 3;

// Radius around the player within which a magnet or a flight reaches (points).
constexpr float PULL_RADIUS = 450;
// An oak or tower whose top is at most this far above the player's feet is
// stomped (points).
constexpr float STOMP_MARGIN = 5;
// The previous corner is lifted this much before the crossing test, so a
// player standing exactly on a platform edge still counts as crossing it.
constexpr float EDGE_TOLERANCE = 0.01f;
// Where the collected item's sparkle appears, from the item (points).
const frost::Vec2 COLLECT_EFFECT_OFFSET(-62, 0);

// The origin is the lower left corner and y grows upwards: with origin.y 100 and height 40 the
// bottom is 100 and the top 140.
float left(const frost::Rect& r) { return r.origin.x; }
float right(const frost::Rect& r) { return r.origin.x + r.size.width; }
float bottom(const frost::Rect& r) { return r.origin.y; }
float top(const frost::Rect& r) { return r.origin.y + r.size.height; }

// The answer is seen from the player: BlockBottom means the other rectangle lies under it,
// BlockRight that it stands in the way on the right.
nsKWEngine::_enBlockDirection sideOf(const frost::Rect& player, const frost::Rect& other) {
    return nsKWEngine::KWDirectionRect(player).getIsCheckCollision(other);
}

}  // namespace

// ------------------------------------------------------------ the test

void GameLogic::updateCollsion(float /*dt*/) {
    if (!player) return;
    // A dead player drifts off through the world: it neither collects nor
    // meets anything any more.
    if (player->getLife() > 0) {
        collideItems();
        collideEnemies();
    }
    // Tiles come after the enemies, so they are tested against the position and speed that a stomp
    // or bump has just set. A flying player skips them.
    if (!player->isFlying() && player->isTileCollision()) collideTiles();
    player->callActionFall();
}

void GameLogic::collideItems() {
    const bool pulling = player->isMagnet() || player->isFlying();
    // Erasing moves the next item into slot i, so the index advances only past an item that was
    // not touched.
    for (std::size_t i = 0; i < items.size();) {
        ItemNode* item = items[i];
        const int tag = item->getItemTag();
        // Being magnetized does not collect the item: that still takes the rectangle contact
        // below. Power-ups are left out of the pull and have to be touched where they are.
        if (pulling && !nsKinds::isPowerUpItem(tag) &&
            CollisionUtils::Ellipse_Collision(player->position(), PULL_RADIUS, item->position(),
                                              item->contentSize().width / 2))
            item->setMagnetized(true);
        if (!CollisionUtils::Rectangle_Collision(player->getCollsionRect(), item->getCollsionRect())) {
            ++i;
            continue;
        }
        // Out of the list before the player reacts: the pick-up's events may
        // change the world.
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        player->pickUpItem(tag);
        itemDestory(item, true, true);
        // The pick-up's events may have cleared the player, which the next pass would dereference.
        if (!player) return;
    }
}

void GameLogic::collideEnemies() {
    // Read once, so one pass treats the whole list either as a flight or as normal contact.
    const bool flying = player->isFlying();
    for (std::size_t i = 0; i < enemies.size();) {
        EnemyNode* enemy = enemies[i];
        const frost::Rect hit = enemy->getCollsionRect();
        if (flying) {
            // A flight smashes everything near the player.
            if (CollisionUtils::Ellipse_Collision(player->position(), PULL_RADIUS, enemy->position(),
                                                  enemy->contentSize().width / 2))
                removeEnemyAt(i);
            else ++i;
            // Either removeEnemyAt filled slot i with the next enemy or the index was advanced, so
            // nothing is skipped or tested twice.
            continue;
        }
        // Taken afresh for each enemy, because a stomp or bump earlier in the loop moves the
        // player.
        const frost::Rect body = player->getCollsionRect();
        if (!CollisionUtils::Rectangle_Collision(body, hit)) {
            ++i;
            continue;
        }
        // A giant removes whatever it touches, from any side, so contactWith is not asked.
        if (player->isGiant()) {
            removeEnemyAt(i);
            continue;
        }
        switch (contactWith(enemy, body, hit)) {
            case EnemyContact::Stomp:
                // The index stays put after a stomp or bump: the enemy is erased and the next one
                // takes its slot. hit is a copy of the rectangle and outlives the node.
                stompEnemyAt(i, hit);
                break;
            case EnemyContact::Bump:
                bumpEnemyAt(i, hit);
                break;
            case EnemyContact::Hit:
                // One hit a frame: the shield or the death takes it.
                playerDieEvent(false);
                return;
            case EnemyContact::None:
                ++i;
                break;
        }
        if (!player) return;
    }
}

GameLogic::EnemyContact GameLogic::contactWith(EnemyNode* enemy, const frost::Rect& body, const frost::Rect& hit) {
    switch (enemy->getEnemyTag()) {
        case nsEnemyTag::EnemyOak:
        case nsEnemyTag::EnemyTower:
            // The margin forgives a shallow overlap: with the player's bottom at 100, a top at 104
            // is a stomp at once, while one at 110 needs the feet to have crossed the edge since
            // the previous position.
            if (top(hit) <= bottom(body) + STOMP_MARGIN || crossesTopEdge(hit)) return EnemyContact::Stomp;
            return EnemyContact::Hit;
        case nsEnemyTag::EnemyFly:
            return contactWithFly(body, hit);
        default:  // thorn, ghost, cloud
            return EnemyContact::Hit;
    }
}

GameLogic::EnemyContact GameLogic::contactWithFly(const frost::Rect& body, const frost::Rect& hit) {
    // The side alone cannot tell a front contact while falling from one while rising, so the
    // previous rectangle decides.
    const frost::Rect before = player->getPrevCollsionRect();
    switch (sideOf(body, hit)) {
        case nsKWEngine::BlockBottom:
            return EnemyContact::Stomp;
        case nsKWEngine::BlockRight:
            // Falling from bottom 130 to 120, the player stomps a fly whose top is 125, since it
            // was above it before. With the top at 135 it was already beside the fly and is hit.
            if (bottom(before) > bottom(body))  // coming down onto its front
                return bottom(before) > top(hit) ? EnemyContact::Stomp : EnemyContact::Hit;
            // Level or rising: a player whose top was below the fly's underside came from beneath
            // and bumps it. Otherwise it ran into the front.
            return top(before) < bottom(hit) ? EnemyContact::Bump : EnemyContact::Hit;
        case nsKWEngine::BlockTop:
            return EnemyContact::Bump;
        default:
            return EnemyContact::None;
    }
}

void GameLogic::stompEnemyAt(std::size_t index, const frost::Rect& hit) {
    // The position is the player's centre, so half its height above the enemy's top puts the feet
    // on that edge.
    const frost::Vec2 landed(player->position().x, top(hit) + player->contentSize().height / 2);
    player->setPosition(landed);
    // The previous position moves along, so the correction does not count as movement of the
    // player.
    player->setPrevPosition(landed);
    // The bounce counts as a first jump, unlike a landing, which sets the count to 0.
    player->setJumpCount(1);
    if (const stCharacterData* data = player->getCharacterData()) player->actionJump(data->doubleJumpPower);
    removeEnemyAt(index);
}

void GameLogic::bumpEnemyAt(std::size_t index, const frost::Rect& hit) {
    // Puts the player's head right at the enemy's underside; clearing the upward speed below keeps
    // it from rising on through the spot.
    player->setPosition(player->position().x, bottom(hit) - player->contentSize().height / 2);
    player->setJumpCount(1);
    player->setVelocityY(0);
    player->setFreezingMotion(false);
    player->callActionFall();
    removeEnemyAt(index);
}

void GameLogic::removeEnemyAt(std::size_t index) {
    EnemyNode* enemy = enemies[index];
    // The list lets go of the pointer before the node is detached, so enemies never holds a
    // removed node. Later enemies move down one slot, which collideEnemies relies on.
    enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(index));
    enemyDestory(enemy, true, true);
}

void GameLogic::collideTiles() {
    for (TileNode* tile : groundTiles)
        if (nsKinds::isGroundTile(tile->getTileType())) collideGround(tile);
    // One-way platforms: only a player coming down through the top lands.
    auto landFromAbove = [this](TileNode* tile) {
        // A speed of exactly 0 counts as coming down, because landOn leaves a running player at 0
        // and it must keep its footing in the next test.
        if (player->getVelocity().y <= 0 && crossesTopEdge(tile->getCollsionRect())) landOn(tile->getCollsionRect());
    };
    // Hidden bridges sit in groundTiles too, but are one-way and carry the player only while
    // visible.
    for (TileNode* tile : groundTiles)
        if (nsKinds::isHiddenBridgeTile(tile->getTileType()) && tile->isVisible()) landFromAbove(tile);
    for (TileNode* tile : skyTiles) landFromAbove(tile);
    for (TileNode* tile : objectTiles) {
        // The motion name serves as the used flag: once the action motion is set, the tile no
        // longer passes this test.
        if (tile->getTileType() != MapTileSpring || tile->getMotionEntryName() != nsKinds::TILE_FIRST_MOTION) continue;
        if (!CollisionUtils::Rectangle_Collision(player->getCollsionRect(), tile->getCollsionRect())) continue;
        // A spring throws once: its action motion is never put back.
        tile->setAction(nsKinds::SPRING_ACTION_MOTION, false);
        // Any overlap sets the spring off, whatever the player's speed or side.
        player->setJumpCount(1);
        if (const stCharacterData* data = player->getCharacterData()) player->actionJump(data->rescueJumpPower);
        SoundManager::getInstance()->playEffect(nsSoundFile::item_spring);
    }
}

void GameLogic::collideGround(TileNode* tile) {
    // The rectangle of this moment: an earlier tile may have moved the player.
    const frost::Rect body = player->getCollsionRect();
    const frost::Rect ground = tile->getCollsionRect();
    switch (sideOf(body, ground)) {
        case nsKWEngine::BlockRight:
            // Only x changes, so a player pressed against a step keeps falling or rising. With the
            // wall at 300 and a body 40 wide, the centre goes to 280.
            player->setPosition(left(ground) - body.size.width / 2, player->position().y);
            break;
        case nsKWEngine::BlockBottom:
            // While the player rises the contact is ignored; landing here would cancel a jump just
            // begun.
            if (player->getVelocity().y <= 0) landOn(ground);
            break;
        default:
            break;  // ground tiles have no ceiling and no wall on the left
    }
}

// Follows both lower corners from the previous rectangle to the current one and asks whether
// either path meets the top edge. A fast fall from 130 to 80 is thus caught by a platform at 100
// even when the two rectangles no longer overlap.
bool GameLogic::crossesTopEdge(const frost::Rect& surface) const {
    const frost::Rect now = player->getCollsionRect();
    const frost::Rect before = player->getPrevCollsionRect();
    const frost::Vec2 edgeLeft(left(surface), top(surface));
    const frost::Vec2 edgeRight(right(surface), top(surface));
    for (bool rightCorner : {false, true}) {
        const float xBefore = rightCorner ? right(before) : left(before);
        const float xNow = rightCorner ? right(now) : left(now);
        // Only the starting point is lifted: feet at 100 on an edge at 100 start from 100.01, so a
        // drop to 98 crosses it.
        const frost::Vec2 from(xBefore, bottom(before) + EDGE_TOLERANCE);
        const frost::Vec2 to(xNow, bottom(now));
        if (CollisionUtils::GetIntersectPoint(from, to, edgeLeft, edgeRight, nullptr)) return true;
    }
    return false;
}

void GameLogic::landOn(const frost::Rect& surface) {
    const frost::Rect body = player->getCollsionRect();
    player->setVelocityY(0);
    // Centres on the collision rectangle and keeps x: a surface top of 96 and a body 60 high give
    // y 126.
    player->setPosition(body.origin.x + body.size.width / 2, top(surface) + body.size.height / 2);
    player->actionRun();
    player->setJumpCount(0);
}

// -------------------------------------------------------------- pick-ups

void GameLogic::gamePickUpItemHandler(KWEvent* event) {
    const auto* tag = event ? static_cast<const int32_t*>(event->getData()) : nullptr;
    // Only coins score. The check also keeps the index below inside COIN_POINTS: tag 14 is index
    // 2, worth 10 points.
    if (!tag || !nsKinds::isCoinItem(*tag)) return;
    score += static_cast<uint32_t>(COIN_POINTS[*tag - nsItemTag::ItemFirst]);
    nsKWEngine::KWByteArray payload;
    // Sends the new total, not the points gained. The payload lives on the stack and is gone when
    // this handler returns.
    payload.writeUnsignedInt(score);
    nsKWEngine::GameEventDispatcher::getInstance()->dispatch(nsEvent::onGameUIUpdateScore, &payload);
}

// Does not touch items; the caller must have taken the pointer out first. With collected false the
// item goes without sound, count or quest progress.
void GameLogic::itemDestory(ItemNode* item, bool collected, bool withEffect) {
    if (!item) return;
    const int tag = item->getItemTag();
    if (collected) {
        const bool coin = nsKinds::isCoinItem(tag);
        SoundManager::getInstance()->playEffect(coin ? nsSoundFile::coin_01 : nsSoundFile::item_02);
        const int kind = tag - FIRST_ITEM_TAG;
        // Tags outside the counter range are skipped rather than written past the array.
        if (kind >= 0 && kind < ITEM_COUNT_KINDS) ++itemCounts[static_cast<std::size_t>(kind)];
        UserData* user = player ? userData() : nullptr;
        if (user) {
            user->processInGameQuest(QUEST_TYPE_ITEM, 0, item->getUniqueCode(), 1);
            // A coin reports twice, under its own code and under the shared one, so quests for one
            // kind and for any coin both advance.
            if (coin) user->processInGameQuest(QUEST_TYPE_ITEM, 0, QUEST_ANY_COIN, 1);
        }
    }
    if (withEffect) spawnEffect(item->position() + COLLECT_EFFECT_OFFSET, nsEffectTag::EffectStarC);
    item->removeFromParent(true);
}

void GameLogic::itemAllDestory(bool collected, bool withEffect) {
    std::vector<ItemNode*> taken;
    // The member list is empty before the first node goes, so code reached from itemDestory cannot
    // disturb this loop or meet a removed item.
    taken.swap(items);
    for (ItemNode* item : taken) itemDestory(item, collected, withEffect);
}

void GameLogic::enemyDestory(EnemyNode* enemy, bool counted, bool withEffect) {
    if (!enemy) return;
    if (counted) {
        const int kind = enemy->getEnemyTag() - FIRST_ENEMY_TAG;
        if (kind >= 0 && kind < ENEMY_KILL_KINDS) ++enemyKillsByKind[static_cast<std::size_t>(kind)];
        // The total also grows for a kind that has no counter of its own.
        ++enemyKills;
        UserData* user = player ? userData() : nullptr;
        if (user) {
            user->processInGameQuest(QUEST_TYPE_ENEMY, 0, enemy->getUniqueCode(), 1);
            user->processInGameQuest(QUEST_TYPE_ENEMY, 0, QUEST_ANY_ENEMY, 1);
        }
    }
    // The sound goes with the effect here, whereas for items it goes with being collected. The
    // position is read before the node is detached.
    if (withEffect) {
        spawnEffect(enemy->position(), nsEffectTag::EffectDustC);
        SoundManager::getInstance()->playEffect(nsSoundFile::enemy_death);
    }
    enemy->removeFromParent(true);
}

void GameLogic::enemyAllDestory(bool counted, bool withEffect) {
    std::vector<EnemyNode*> taken;
    taken.swap(enemies);
    for (EnemyNode* enemy : taken) enemyDestory(enemy, counted, withEffect);
}
